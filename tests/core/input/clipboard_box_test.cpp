// The clipboard's text apart from the clipboard: what a paste takes and what
// the box markers carry.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "input/clipboard_box.h"

namespace kelp {
namespace {

TEST(ClipboardBox, PastedTextLosesOnlyTrailingZeros) {
  const struct {
    std::u16string in;
    std::u16string out;
  } cases[] = {
      {u"", u""},
      {std::u16string(u"ab\0", 3), u"ab"},
      {std::u16string(u"ab\0\0\0", 5), u"ab"},
      {std::u16string(u"a\0b", 3), std::u16string(u"a\0b", 3)},  // a zero inside stays
      {std::u16string(u"\0", 1), u""},
      {u"あ\r\nい", u"あ\r\nい"},
  };
  for (const auto& c : cases) EXPECT_EQ(PastedText(c.in), c.out);
}

TEST(ClipboardBox, MarkerBytesAreTheUtf16TextWithItsZero) {
  EXPECT_EQ(BoxMarkerBytes(u""), std::string(2, '\0'));
  const std::u16string text = u"aあ";
  const std::string bytes = BoxMarkerBytes(text);
  ASSERT_EQ(bytes.size(), 6u);
  std::u16string back(2, u'\0');
  std::memcpy(back.data(), bytes.data(), 4);
  EXPECT_EQ(back, text);
  EXPECT_EQ(bytes.substr(4), std::string(2, '\0'));
}

}  // namespace
}  // namespace kelp
