#include "shell/font_history.h"

#include <cstdlib>

#include "shell/doc_names.h"

namespace kelp {

namespace {

std::u16string Digits(int64_t n) {
  std::u16string s;
  do {
    s.insert(s.begin(), static_cast<char16_t>(u'0' + n % 10));
    n /= 10;
  } while (n != 0);
  return s;
}

}  // namespace

std::u16string FontPointText(int32_t pixels) {
  // Half points: 3 × pixels / 2; an odd product lies on a half, which goes to
  // the even neighbour.
  const int64_t triple = 3 * std::abs(static_cast<int64_t>(pixels));
  int64_t halfPoints = triple / 2;
  if (triple % 2 != 0 && halfPoints % 2 != 0) ++halfPoints;
  std::u16string text = Digits(halfPoints / 2);
  if (halfPoints % 2 != 0) text += u".5";
  return text + u"pt";
}

std::u16string FontHistoryCaption(int index, std::u16string_view name, int32_t pixels) {
  static constexpr char16_t kHex[] = u"0123456789ABCDEF";
  std::u16string caption = u"&";
  caption += kHex[index & 15];
  caption += u") ";
  caption += AbbreviatedFolder(name);
  if (index == 0) caption += u"," + FontPointText(pixels);
  return caption;
}

}  // namespace kelp
