/*
 * Formats the captions of the font history menu. The point size is worked out in whole half
 * points, so no floating-point rounding enters.
 */
#include "shell/font_history.h"

#include <cstdlib>
#include <string>

#include "shell/doc_names.h"

namespace kelp {

namespace {

std::u16string Digits(int64_t n) {
  const std::string narrow = std::to_string(n);
  return std::u16string(narrow.begin(), narrow.end());
}

}  // namespace

std::u16string FontPointText(int32_t pixels) {
  // Half points: 3 × pixels / 2; an odd product lies on a half, which goes to
  // the even neighbour.
  const int64_t triple = 3 * std::abs(static_cast<int64_t>(pixels));
  int64_t halfPoints = triple / 2;
  // For 15 px, triple is 45 and halfPoints 22, which is even and stays, giving "11pt". For 13 px,
  // 39 gives 19, which is odd and goes to 20, giving "10pt". For 14 px, 42 gives 21, giving
  // "10.5pt". The sign of pixels is dropped by abs.
  if (triple % 2 != 0 && halfPoints % 2 != 0) ++halfPoints;
  std::u16string text = Digits(halfPoints / 2);
  if (halfPoints % 2 != 0) text.append(u".5");
  text.append(u"pt");
  return text;
}

std::u16string FontHistoryCaption(int index, std::u16string_view name, int32_t pixels) {
  static constexpr char16_t kHex[] = u"0123456789ABCDEF";
  std::u16string caption = u"&";
  // Only the low four bits are used, so index 16 shows as "0". The name's own "&" signs are
  // doubled, which leaves this one as the accelerator.
  caption += kHex[index & 15];
  caption += u") ";
  caption += AbbreviatedFolder(name);
  if (index == 0) {
    caption.push_back(u',');
    caption.append(FontPointText(pixels));
  }
  return caption;
}

}  // namespace kelp
