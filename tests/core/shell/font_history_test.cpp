#include "shell/font_history.h"

#include <gtest/gtest.h>

namespace kelp {
namespace {

TEST(FontHistoryTest, PointsAreThePixelsTimesOneAndAHalfToTheEvenHalfPoint) {
  const std::pair<int32_t, std::u16string> cases[] = {
      {16, u"12pt"},    // 24 half points
      {14, u"10.5pt"},  // 21 half points
      {13, u"10pt"},    // 19.5 goes to 20
      {11, u"8pt"},     // 16.5 goes to 16
      {15, u"11pt"},    // 22.5 goes to 22
      {17, u"13pt"},    // 25.5 goes to 26
      {8, u"6pt"},     {100, u"75pt"},
  };
  for (const auto& [pixels, expected] : cases) EXPECT_EQ(FontPointText(pixels), expected) << pixels;
}

TEST(FontHistoryTest, CaptionsNumberInHexAndOnlyTheFirstShowsTheSize) {
  EXPECT_EQ(FontHistoryCaption(0, u"IPAGothic", 16), u"&0) IPAGothic,12pt");
  EXPECT_EQ(FontHistoryCaption(1, u"DejaVu Sans Mono", 16), u"&1) DejaVu Sans Mono");
  EXPECT_EQ(FontHistoryCaption(15, u"M&S Gothic", 13), u"&F) M&&S Gothic");
  // Past 42 bytes the name keeps its head and tail around dots.
  EXPECT_EQ(FontHistoryCaption(0, u"Abcdefghij Klmnopqrst Uvwxyz Monospaced Font", 13),
            u"&0) Abcdefghij Klmnopqr....xyz Monospaced Font,10pt");
}

}  // namespace
}  // namespace kelp
