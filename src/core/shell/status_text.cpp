/*
 * Formats the status bar's character text: a selection count, "EOF", "改行", or "0x" with four
 * hexadecimal digits.
 */
#include "shell/status_text.h"

namespace kelp {

std::u16string CaretCharText(int64_t selLength, char16_t c, bool eof) {
  std::u16string out;
  if (selLength > 0) {
    for (char c : std::to_string(selLength)) out.push_back(static_cast<char16_t>(c));
    return out + u"文字選択";
  }
  if (eof) return u"EOF";
  if (c == u'\n') return u"改行";
  static constexpr char16_t kHex[] = u"0123456789ABCDEF";
  out = u"0x";
  // The shifts 12, 8, 4 and 0 take the nibbles high first, so code unit 0x3042 gives "0x3042".
  for (int shift = 12; shift >= 0; shift -= 4) out.push_back(kHex[(c >> shift) & 15]);
  return out;
}

}  // namespace kelp
