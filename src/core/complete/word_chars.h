#pragma once
// The characters of completion words: ASCII only. A word starts with a
// letter or "_" and goes on with letters, "_", digits and, when the word
// file read holds a "-", with "-".

namespace kelp {

constexpr bool IsCompleteLetter(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
}

constexpr bool IsCompleteDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

constexpr bool IsCompleteWordChar(char16_t c, bool dash) {
  return IsCompleteLetter(c) || IsCompleteDigit(c) || (dash && c == u'-');
}

}  // namespace kelp
