#pragma once
// What the status bar's character panel shows for a caret or a selection.

#include <cstdint>
#include <string>

namespace kelp {

// The text for a selection length, or for the code unit `c` (eof: none).
std::u16string CaretCharText(int64_t selLength, char16_t c, bool eof);

// With a selection its length and "文字選択"; otherwise the character at
// `caret`: "EOF" at the end of the text, "改行" at a line end, else "0x" and
// the code unit in four upper-case hexadecimal digits.
// `at(caret)` is asked only when 0 <= caret < textLength.
template <typename At>
std::u16string CaretCharText(int64_t textLength, int64_t caret, int64_t selLength, At&& at) {
  if (selLength > 0 || caret < 0 || caret >= textLength) return CaretCharText(selLength, 0, true);
  return CaretCharText(0, at(caret), false);
}

}  // namespace kelp
