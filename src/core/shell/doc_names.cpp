/*
 * Builds the names shown for a document: a file name cut to a byte budget, a folder shortened
 * around dots, and the two joined as the long name. Every measure goes through SjisCharBytes,
 * which walks UTF-16 text one character at a time and reports the code units it consumed, so a cut
 * never splits a surrogate pair. DoubleAmpersands runs after measuring, so the doubled "&" never
 * counts toward a limit.
 */
#include "shell/doc_names.h"

namespace kelp {

namespace {

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// A prefix or suffix of at least 9 characters that measures at least 19 bytes.
constexpr int kPartChars = 9;
// Both loops below stop only once a part has 9 characters and 19 bytes. Nine characters reach at
// most 18 bytes, so the byte bound decides, and a part ends at 19 bytes, or at 20 when a two-byte
// character overshoots.
constexpr int kPartBytes = 19;

}  // namespace

int SjisCharBytes(std::u16string_view text, size_t i, size_t& len) {
  const char16_t c = text[i];
  len = 1;
  // A high surrogate without its low partner counts as one unit of two bytes.
  if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
    len = 2;
    return 2;
  }
  if (c < 0x80 || (c >= 0xFF61 && c <= 0xFF9F)) return 1;
  return 2;
}

int SjisBytes(std::u16string_view text) {
  int bytes = 0;
  for (size_t i = 0, len = 0; i < text.size(); i += len) bytes += SjisCharBytes(text, i, len);
  return bytes;
}

std::u16string DoubleAmpersands(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (char16_t c : text) {
    out += c;
    if (c == u'&') out += u'&';
  }
  return out;
}

std::u16string_view FileNamePart(std::u16string_view path) {
  const size_t slash = path.rfind(u'/');
  return slash == std::u16string_view::npos ? path : path.substr(slash + 1);
}

std::u16string_view FolderPart(std::u16string_view path) {
  const size_t slash = path.rfind(u'/');
  if (slash == std::u16string_view::npos) return {};
  if (slash == 0) return path.substr(0, 1);
  return path.substr(0, slash);
}

std::u16string ShortDocName(std::u16string_view path, int limit) {
  const std::u16string_view file = FileNamePart(path);
  // The extension starts at the last dot of the file name alone, so a dot in a folder name is
  // ignored. For ".bashrc" the name is empty and the whole text is the extension.
  const size_t dot = file.rfind(u'.');
  const std::u16string_view ext = dot == std::u16string_view::npos ? std::u16string_view() : file.substr(dot);
  std::u16string name(file.substr(0, file.size() - ext.size()));

  int bytes = 0;
  for (size_t i = 0, len = 0; i < name.size(); i += len) {
    bytes += SjisCharBytes(name, i, len);
    // With limit 8, "abcdefghij" passes the limit at "i" (9 bytes) and only "j" follows, so it
    // stays whole. "abcdefghijk" becomes "abcdefghi~", keeping the character that passed.
    if (bytes <= limit) continue;
    // This character passes the limit: the name stays whole when nothing,
    // or a single one-byte character, follows it.
    const size_t end = i + len;
    bool whole = end == name.size();
    if (!whole) {
      size_t restLen = 0;
      whole = SjisCharBytes(name, end, restLen) == 1 && end + restLen == name.size();
    }
    if (!whole) name = name.substr(0, end) + u"~";
    break;
  }
  name += ext;
  return DoubleAmpersands(name);
}

std::u16string AbbreviatedFolder(std::u16string_view folder) {
  if (SjisBytes(folder) <= kFolderBytes) return DoubleAmpersands(folder);

  size_t headEnd = 0;
  int headBytes = 0;
  // The folder is over 42 bytes and each part takes at most 20, so head and tail can never
  // overlap.
  for (int chars = 0; headEnd < folder.size() && (chars < kPartChars || headBytes < kPartBytes); ++chars) {
    size_t len = 0;
    headBytes += SjisCharBytes(folder, headEnd, len);
    headEnd += len;
  }
  size_t tailStart = folder.size();
  int tailBytes = 0;
  for (int chars = 0; tailStart > 0 && (chars < kPartChars || tailBytes < kPartBytes); ++chars) {
    size_t start = tailStart - 1;
    // Steps back over a surrogate pair as one character.
    if (start > 0 && IsLowSurrogate(folder[start]) && IsHighSurrogate(folder[start - 1])) --start;
    size_t len = 0;
    tailBytes += SjisCharBytes(folder, start, len);
    tailStart = start;
  }
  // Dots fill the abbreviation up to 42 bytes.
  const int dots = 2 + (headBytes == kPartBytes ? 1 : 0) + (tailBytes == kPartBytes ? 1 : 0);
  std::u16string out(folder.substr(0, headEnd));
  out.append(static_cast<size_t>(dots), u'.');
  out += folder.substr(tailStart);
  return DoubleAmpersands(out);
}

std::u16string LongDocName(std::u16string_view path) {
  // A bare file name has an empty folder and shows "()".
  return ShortDocName(path, kFrameNameBytes) + u" \t(" + AbbreviatedFolder(FolderPart(path)) + u")";
}

}  // namespace kelp
