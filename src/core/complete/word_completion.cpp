/*
 * Finds the word being completed, reads the word file for a document's extension, and decides what
 * each key does while the list is open. It also works out the range that a chosen word replaces.
 * BuildWordList must run first: it reads the word file and takes from it whether "-" is a word
 * character. It then adds the document's words with that setting and sorts them. Only after that
 * does it fix the prefix start and text that Filter and InsertRange rely on.
 */
#include "complete/word_completion.h"

#include <sys/stat.h>

#include "base/utf.h"
#include "complete/word_chars.h"
#include "encoding/text_file.h"

namespace kelp {

std::u16string CompleteExtension(std::u16string_view fileName) {
  // The dot must come after the last separator: "a.b/c" has no extension, and "c.tar.gz" gives
  // ".gz".
  const size_t sep = fileName.find_last_of(u"/\\:");
  const size_t dot = fileName.rfind(u'.');
  if (dot == std::u16string_view::npos || (sep != std::u16string_view::npos && dot < sep)) return {};
  return std::u16string(fileName.substr(dot));
}

int64_t CompleteWordStart(std::u16string_view text, int64_t caret, bool dash) {
  int64_t i = caret;
  while (i > 0 && IsCompleteWordChar(text[static_cast<size_t>(i - 1)], dash)) --i;
  // Skips leading digits (and dashes) so a word never starts with one: in " 12x" with the caret at
  // 4, the step back stops at 1, and this loop moves on to 3.
  while (i < caret) {
    const char16_t c = text[static_cast<size_t>(i)];
    if (!IsCompleteDigit(c) && !(dash && c == u'-')) break;
    ++i;
  }
  return i;
}

int64_t CompleteWordEnd(std::u16string_view text, int64_t start, bool dash) {
  int64_t i = start;
  const auto n = static_cast<int64_t>(text.size());
  while (i < n && IsCompleteWordChar(text[static_cast<size_t>(i)], dash)) ++i;
  return i;
}

namespace {

// stat follows links, and only regular files count, so a folder bearing a word file's name is
// passed over.
bool IsFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Reads one word file if it exists: empty when it does not, cannot be read
// or holds NUL bytes.
std::u16string ReadOne(const std::string& path) {
  if (!IsFile(path)) return {};
  TFileCode code = fcANSI;
  bool failed = false;
  bool hadNul = false;
  std::u16string text = LoadTextFile(path, code, false, failed, hadNul);
  // A failed load answers empty even if some text came back, so the next folder or extension is
  // tried.
  return failed ? std::u16string() : text;
}

}  // namespace

std::u16string ReadWordFile(const std::vector<std::string>& folders, std::u16string_view ext,
                            const std::vector<std::u16string>& modeExts, std::string& path) {
  path.clear();
  std::u16string text;
  const auto tryExt = [&](std::u16string_view e) {
    // Only an extension with something after its dot names a file.
    if (e.size() <= 1) return;
    // The dot is dropped: ".cpp" names "cpp.txt" in each folder.
    const std::string name = Utf16ToUtf8(e.substr(1)) + ".txt";
    // A name that could climb out of the folder is no word file.
    if (name.find('/') != std::string::npos) return;
    for (const std::string& folder : folders) {
      // Stops at the first folder whose file gave text; `path` then names that file, or else the
      // last one tried.
      if (!text.empty()) return;
      path = folder + name;
      text = ReadOne(path);
    }
  };
  tryExt(ext);
  // The mode's extensions are tried only while nothing has been found, so the document's own
  // extension comes first.
  for (size_t i = 0; i < modeExts.size() && text.empty(); ++i) tryExt(modeExts[i]);
  return text;
}

TCompleteAction CompleteKeyAction(TCompleteKey key, char16_t ch, char16_t next, bool prefixEmpty, bool dash) {
  switch (key) {
    case TCompleteKey::Left:
      return prefixEmpty ? TCompleteAction::Nothing : TCompleteAction::Left;
    case TCompleteKey::Right:
      // The next character is crossed only where it could extend the word: a letter always, a
      // digit or dash only after a non-empty prefix, which is the rule CompleteWordStart keeps.
      if (IsCompleteLetter(next) || (!prefixEmpty && (IsCompleteDigit(next) || (dash && next == u'-'))))
        return TCompleteAction::Right;
      return TCompleteAction::Nothing;
    case TCompleteKey::Backspace:
      return prefixEmpty ? TCompleteAction::Nothing : TCompleteAction::Backspace;
    case TCompleteKey::Enter:
      return TCompleteAction::Choose;
    case TCompleteKey::Escape:
      return TCompleteAction::Close;
    case TCompleteKey::Char:
      if (IsCompleteLetter(ch)) return TCompleteAction::Type;
      if (!prefixEmpty && (IsCompleteDigit(ch) || (dash && ch == u'-'))) return TCompleteAction::Type;
      return TCompleteAction::PassOn;
    case TCompleteKey::Other:
      break;
  }
  return TCompleteAction::PassOn;
}

bool TWordCompletion::BuildWordList(const TCompleteSource& source) {
  FList.Clear();
  FCompString.clear();
  const std::u16string words = ReadWordFile(source.Folders, source.Ext, source.ModeExts, FWordFile);
  FList.AddLines(words);
  // The dash setting comes from the word file alone, and it must be known before the document's
  // text is split into words.
  F2D = words.find(u'-') != std::u16string::npos;
  FList.AddDocumentWords(source.Text, F2D, source.SelStart);
  FList.Sort();
  // With no candidates the prefix stays cleared and the start is left as it was.
  if (FList.Empty()) return false;
  // The end of the selection, clamped to the text, is the caret that the prefix runs back from.
  const int64_t e =
      std::min<int64_t>(source.SelStart + source.SelLength, static_cast<int64_t>(source.Text.size()));
  FCompleteStart = CompleteWordStart(source.Text, e, F2D);
  FCompString.assign(
      source.Text.substr(static_cast<size_t>(FCompleteStart), static_cast<size_t>(e - FCompleteStart)));
  return true;
}

std::optional<std::pair<int64_t, int64_t>> TWordCompletion::InsertRange(std::u16string_view fromStart,
                                                                        int64_t selStart,
                                                                        std::u16string_view value) const {
  // The length of the word already standing at the start: with "pri" there and value "print", len
  // is 3 and (start, 3) is replaced.
  const int64_t len = CompleteWordEnd(fromStart, 0, F2D);
  if (static_cast<int64_t>(value.size()) == len && FCompleteStart + len == selStart &&
      fromStart.substr(0, static_cast<size_t>(len)) == value)
    return std::nullopt;
  return std::make_pair(FCompleteStart, len);
}

}  // namespace kelp
