#pragma once
// An expression of the regular-expression matcher compiled for UTF-8 bytes,
// so that grep can search a UTF-8 file without decoding it. It matches as the
// matcher does on the decoded text (same library, syntax, options and retry
// limit); expressions whose meaning could differ between the two forms (byte
// and code escapes, "\G", the ones the matcher searches position by
// position) are refused, and those are searched in decoded text instead.
//
// One object per searching thread.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace kelp {

class TUtf8Regex {
 public:
  TUtf8Regex();
  ~TUtf8Regex();
  TUtf8Regex(const TUtf8Regex&) = delete;
  TUtf8Regex& operator=(const TUtf8Regex&) = delete;

  // False when the expression is refused or does not compile.
  bool Compile(std::u16string_view expression, bool ignoreCase);
  bool Compiled() const { return FRegex != nullptr; }

  // When every match begins with one of a few characters, read off the
  // expression's start ("[ァ-ヶー]{5,}", "検索.*"), only the positions of
  // those characters are tried; otherwise the library searches.
  bool KnowsFirstCharacters() const { return !FFirst.empty(); }

  // The byte offset of the leftmost match that begins at or after `start`
  // in the well-formed UTF-8 text [text, text + length); -1 when there is
  // none (or the retry limit was passed, which counts as none).
  int64_t Search(const char* text, size_t length, size_t start);

 private:
  void Free();
  bool Begins(char32_t c) const;
  // Where the next first character is from p on, or `length`.
  size_t NextFirst(const unsigned char* t, size_t length, size_t p) const;
  struct Impl;
  Impl* FRegex = nullptr;
  std::vector<std::pair<char32_t, char32_t>> FFirst;  // ranges of the characters a match begins with
  size_t FMinRun = 1;                                 // how many of them in a row it begins with
  std::array<bool, 256> FLead{};                      // the first bytes of those characters
  std::vector<bool> FPair;                            // their first two bytes (lead * 256 + next)
  std::vector<std::pair<unsigned char, unsigned char>> FFewPairs;  // all of those, when there are few
};

}  // namespace kelp
