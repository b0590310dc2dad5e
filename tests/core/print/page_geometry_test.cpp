#include "print/page_geometry.h"

#include <gtest/gtest.h>

#include <memory>

#include "document/notepad_string.h"
#include "print/preview_geometry.h"

namespace kelp {
namespace {

TEST(PageGeometry, MillimetresToDots) {
  const struct {
    int64_t mm, dpi, dots;
  } cases[] = {
      {20, 600, 472}, {10, 600, 236}, {210, 1200, 9921}, {297, 1200, 14031},
      {25, 96, 94},   {0, 1200, 0},   {100, 1200, 4724}, {210, 600, 4961},
  };
  for (const auto& c : cases) EXPECT_EQ(DotsFromMillimetres(c.mm, c.dpi), c.dots) << c.mm << " " << c.dpi;
}

TEST(PageGeometry, PaperOffsetCentresThePaperAroundThePage) {
  EXPECT_EQ(PaperOffsetOf({9921, 14031}, {9583, 13699}), (TPaperOffset{169, 166, 169, 166}));
  EXPECT_EQ(PaperOffsetOf({101, 100}, {100, 100}), (TPaperOffset{0, 0, 1, 0}));
  // A page larger than the paper gives no negative margin.
  EXPECT_EQ(PaperOffsetOf({100, 100}, {110, 90}), (TPaperOffset{0, 5, 0, 5}));
}

TEST(PageGeometry, PrintableRectangle) {
  EXPECT_EQ(PrintableRect({4961, 7016}, {}, 472, 472, 472, 472), (TDotRect{472, 472, 4489, 6544}));
  EXPECT_EQ(PrintableRect({4961, 7016}, {10, 20, 30, 40}, 472, 472, 472, 472),
            (TDotRect{462, 452, 4519, 6584}));
  // Margins inside the unprintable area stop at the page's edges.
  EXPECT_EQ(PrintableRect({4961, 7016}, {10, 20, 30, 40}, 5, 0, 0, 0), (TDotRect{0, 0, 4961, 7016}));
}

TEST(PageGeometry, HeaderAndFooterAreasAreOneAndAHalfRows) {
  const TDotRect r{100, 200, 900, 1000};
  EXPECT_EQ(HeaderArea(r, true, 21), (TDotRect{100, 200, 900, 231}));
  EXPECT_EQ(FooterArea(r, true, 21), (TDotRect{100, 969, 900, 1000}));
  EXPECT_EQ(HeaderArea(r, false, 21), (TDotRect{100, 200, 900, 200}));
  EXPECT_EQ(FooterArea(r, false, 21), (TDotRect{100, 1000, 900, 1000}));
}

TEST(PageGeometry, DecimalDigits) {
  const int64_t cases[][2] = {{0, 1}, {9, 1}, {10, 2}, {999, 3}, {1000, 4}, {999999, 6}};
  for (const auto& c : cases) EXPECT_EQ(DecimalDigits(c[0]), c[1]) << c[0];
}

std::u16string Lines(int n, std::u16string_view line) {
  std::u16string s;
  for (int i = 0; i < n; ++i) {
    if (i) s += u'\n';
    s += line;
  }
  return s;
}

// Each character 50 dots wide, full-width ones 100; the unit is 50.
std::shared_ptr<TCharWidths> Widths50() {
  return std::make_shared<TCharWidths>(std::make_shared<TFixedWidthMeasurer>(50, 100), 50);
}

// A4 portrait at 600 dpi with 20 mm margins and a 10 mm gap.
TEST(PageGeometry, TwoColumnsShareWhatTheGapAndNumberAreasLeave) {
  TNotePadString doc;
  doc.SetCharWidths(Widths50());
  doc.SetText(Lines(70, u"x"));
  const TDotRect r{472, 472, 4489, 6544};
  const TColumnLayout l = LayoutColumns(doc, r, 472, 6544, true, 50, 236, 2, 100);
  // 70 rows: two digits, so the number area is 4 units.
  EXPECT_EQ(l.Number, (TDotRect{472, 472, 672, 6544}));
  // (4017 - 236 - 2 * 200) / 2 = 1690.
  EXPECT_EQ(l.Text, (TDotRect{672, 472, 2362, 6544}));
  EXPECT_EQ(l.Step, 200 + 1690 + 236);
  // (1690 - 100) / 50 = 31 units.
  EXPECT_EQ(l.WrapWidth, 31);
  EXPECT_EQ(doc.WrapByte(), 31);

  const TColumnLayout three = LayoutColumns(doc, r, 472, 6544, false, 50, 236, 3, 100);
  EXPECT_EQ(three.Number, (TDotRect{472, 472, 472, 6544}));
  EXPECT_EQ(three.Text, (TDotRect{472, 472, 1653, 6544}));  // (4017 - 2 * 236) / 3 = 1181
  EXPECT_EQ(three.Step, 1181 + 236);
  EXPECT_EQ(three.WrapWidth, 21);
}

TEST(PageGeometry, ColumnLayoutFollowsTheRowCountAndStopsAtTheNarrowestWrap) {
  TNotePadString doc;
  doc.SetCharWidths(Widths50());
  // Nine logical lines of 60 characters. One digit: number area 150, text
  // area 1600, wrap (1600 - 100) / 50 = 30, each line two rows, 18 rows; two
  // digits: number area 200, wrap 29, each line three rows, 27 rows, and the
  // width settles there.
  doc.SetText(Lines(9, std::u16string(60, u'x')));
  const TDotRect r{0, 0, 1750, 5000};
  const TColumnLayout l = LayoutColumns(doc, r, 0, 5000, true, 50, 0, 1, 100);
  EXPECT_EQ(l.Number.Right, 200);
  EXPECT_EQ(l.Text.Right, 1750);
  EXPECT_EQ(l.WrapWidth, 29);
  EXPECT_EQ(doc.Count(), 27);

  // Too narrow for the least wrap width: the width is clamped and the loop ends.
  const TColumnLayout narrow = LayoutColumns(doc, {0, 0, 500, 5000}, 0, 5000, false, 50, 0, 1, 100);
  EXPECT_EQ(narrow.WrapWidth, MinWrapByte);
}

TEST(PreviewGeometry, PictureSizes) {
  const TDotSize a4At600{4961, 7016};
  // 100 % on a 96 dpi screen: the paper at its real size.
  EXPECT_EQ(PreviewPictureSize(pmHundred, a4At600, 96.0 / 600.0, {820, 600}, 17, 17), (TDotSize{794, 1123}));
  // As wide as the area without its vertical bar, and about 1.41 times as high.
  EXPECT_EQ(PreviewPictureSize(pmWidth, a4At600, 0.16, {820, 600}, 17, 17), (TDotSize{803, 1136}));
  EXPECT_EQ(PreviewPictureSize(pmHeight, a4At600, 0.16, {820, 600}, 17, 17), (TDotSize{412, 583}));
  EXPECT_EQ(PaperDots({4761, 6816}, {100, 90, 100, 110}), (TDotSize{4961, 7016}));
  // The printable page keeps the paper's margins white.
  EXPECT_EQ(PageRectInPicture({794, 1123}, {4761, 6816}, {100, 100, 100, 100}),
            (TDotRect{16, 16, 778, 1107}));
}

TEST(PreviewGeometry, PlacingThePicture) {
  // Smaller than the area both ways: centred.
  EXPECT_EQ(PlacePicture({400, 300}, {820, 600}, 17, 17), (TPicturePlace{210, 150}));
  // Higher than the area: at the top; its vertical bar leaves exactly its width.
  EXPECT_EQ(PlacePicture({803, 1136}, {820, 600}, 17, 17), (TPicturePlace{0, 0}));
  EXPECT_EQ(PlacePicture({700, 1136}, {820, 600}, 17, 17), (TPicturePlace{51, 0}));
  // Wider: the horizontal bar takes its height from the centring.
  EXPECT_EQ(PlacePicture({1000, 300}, {820, 600}, 17, 17), (TPicturePlace{0, 141}));
}

}  // namespace
}  // namespace kelp
