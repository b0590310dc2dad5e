#pragma once
// An expression of the regular-expression matcher compiled for UTF-8 bytes,
// so that grep can search a UTF-8 file without decoding it. It matches as the
// matcher does on the decoded text (same library, syntax, options and retry
// limit); expressions whose meaning could differ between the two forms (byte
// and code escapes, "\G", the ones the matcher searches position by
// position) are refused, and those are searched in decoded text instead.
//
// One object per searching thread.

#include <cstddef>
#include <cstdint>
#include <string_view>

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

  // The byte offset of the leftmost match that begins at or after `start`
  // in the well-formed UTF-8 text [text, text + length); -1 when there is
  // none (or the retry limit was passed, which counts as none).
  int64_t Search(const char* text, size_t length, size_t start);

 private:
  void Free();
  struct Impl;
  Impl* FRegex = nullptr;
};

}  // namespace kelp
