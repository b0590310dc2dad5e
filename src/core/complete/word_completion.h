#pragma once
// One word completion at an editor's caret, without a window: the word
// list from the word file and the document, the prefix typed so far, the
// narrowing, the word put in place and what each key does while the list is
// open.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "complete/word_list.h"

namespace kelp {

// What a completion starts from.
struct TCompleteSource {
  // The whole document (line breaks as LF) and its selection.
  std::u16string_view Text;
  int64_t SelStart = 0;
  int64_t SelLength = 0;
  // The document's extension with its dot ("" when it has none).
  std::u16string Ext;
  // The extensions of the editor's syntax mode, in their order, with dots.
  std::vector<std::u16string> ModeExts;
  // The folders of word files, the first one preferred; each ends with "/".
  std::vector<std::string> Folders;
};

// The extension of a file name: from the last "." after the last "/", "\"
// or ":" to the end, dot included; empty when there is none.
std::u16string CompleteExtension(std::u16string_view fileName);

// Where the word being completed starts: from `caret` back over word
// characters, then forward over digits (and "-" with `dash`) while short of
// the caret.
int64_t CompleteWordStart(std::u16string_view text, int64_t caret, bool dash);

// The end of the word that starts at `start`.
int64_t CompleteWordEnd(std::u16string_view text, int64_t start, bool dash);

// Reads the first word file that has any text: the file named by `ext`,
// then those of `modeExts` in order; for each name the folders are tried in
// order. A file is read as Shift_JIS; a missing or unreadable file, or one
// holding NUL bytes, counts as empty. `path` is the last file tried.
std::u16string ReadWordFile(const std::vector<std::string>& folders, std::u16string_view ext,
                            const std::vector<std::u16string>& modeExts, std::string& path);

// The keys the list handles while it has the focus.
enum class TCompleteKey : uint8_t { Left, Right, Backspace, Enter, Escape, Char, Other };

// What the list does with a key.
enum class TCompleteAction : uint8_t {
  PassOn,     // to the list's own handling only (Up, Down, ...); never to the editor
  Nothing,    // taken, and nothing happens
  Left,       // the prefix loses its last character; the caret moves left
  Right,      // the caret moves right over the next word character
  Backspace,  // the prefix loses its last character; the editor deletes it
  Type,       // the character goes on the prefix and into the editor
  Choose,     // the list closes and the highlighted word goes in place
  Close,      // the list closes
};

// `ch` is the character typed (Char) and `next` the character after the
// prefix in the text (Right; 0 at the end of the text).
TCompleteAction CompleteKeyAction(TCompleteKey key, char16_t ch, char16_t next, bool prefixEmpty, bool dash);

class TWordCompletion {
 public:
  // Builds the list again from nothing; true when there is at least one
  // candidate. Also finds the prefix.
  bool BuildWordList(const TCompleteSource& source);
  // The candidates for the prefix: a range of List().
  std::pair<int64_t, int64_t> Filter() const { return FList.PrefixRange(FCompString); }

  const TCompleteWordList& List() const { return FList; }
  bool Dash() const { return F2D; }
  int64_t CompleteStart() const { return FCompleteStart; }
  const std::u16string& Prefix() const { return FCompString; }
  void AppendPrefix(char16_t c) { FCompString += c; }
  void DropPrefixLast() {
    if (!FCompString.empty()) FCompString.pop_back();
  }
  // The word file read, or the last one tried.
  const std::string& WordFilePath() const { return FWordFile; }

  // The replacement that puts `value` in place of the word at the start:
  // the start and length to replace, or nothing when the word already stands
  // there complete with the caret after it. `fromStart` is the text from
  // CompleteStart() on (at least the word there and the character after it).
  std::optional<std::pair<int64_t, int64_t>> InsertRange(std::u16string_view fromStart, int64_t selStart,
                                                         std::u16string_view value) const;

 private:
  TCompleteWordList FList;
  std::u16string FCompString;
  int64_t FCompleteStart = 0;
  bool F2D = false;
  std::string FWordFile;
};

}  // namespace kelp
