/*
 * Tests the conversion between stored view settings and editor options: font height and point size
 * at 96 dots per inch, and a full trip of every TViewSettings field through TNotePadOptions and
 * back.
 */
#include "settings/view_options.h"

#include <gtest/gtest.h>

namespace kelp {
namespace {

// Points are the pixel height times 72/96, rounded: 13 pixels give 9.75, which rounds to 10
// points.
TEST(ViewOptions, FontHeightsAndPointsAt96DotsPerInch) {
  EXPECT_EQ(FontPointsOfHeight(13), 10);
  EXPECT_EQ(FontPointsOfHeight(16), 12);
  EXPECT_EQ(FontHeightOfPoints(10), 13);
  EXPECT_EQ(FontHeightOfPoints(12), 16);
}

TEST(ViewOptions, EveryStoredOptionReachesTheEditorAndComesBack) {
  // A value other than the default in every field.
  TViewSettings v;
  v.RulerEnabled = false;
  v.FontName = u"Noto Sans Mono";
  v.FontHeight = 16;
  v.LineMargin = 5;
  int32_t c = 0x10;
  // The fourteen colours get 0x10 to 0x1D in turn, so ColorMark, the last, is 0x1D.
  for (int32_t* field : {&v.ColorFore, &v.ColorBack, &v.ColorRuler, &v.ColorLeftBar, &v.ColorCaretLine,
                         &v.ColorSBSpace, &v.ColorDBSpace, &v.ColorTab, &v.ColorEOF, &v.ColorLineEnd,
                         &v.ColorWrap, &v.ColorWrapLine, &v.ColorWideChar, &v.ColorMark})
    *field = c++;
  v.ShowRuler = false;
  v.ShowLeftBar = false;
  v.ShowSBSpace = true;
  v.ShowDBSpace = true;
  v.ShowTab = true;
  v.ShowEOF = true;
  v.ShowLineEnd = false;
  v.ShowWrap = true;
  v.ShowWrapLine = false;
  v.TabCount = 4;
  v.AutoIndent = 0;
  v.KeepCol = true;
  v.LeftBarCountWrap = false;
  for (int e = 0; e < kTokenElementCount; ++e) {
    v.TokenColors[static_cast<size_t>(e)] = 0x100 + e;
    v.TokenStyles[static_cast<size_t>(e)] = static_cast<uint8_t>(e % 16);
  }
  v.BackGroundBMP = u"/pictures/back.png";
  v.AlphaBlend = 33;
  v.DrawNot = true;
  v.WrapType = 2;
  v.WrapCount = 120;

  TNotePadOptions o;
  ApplyViewSettings(v, o);
  EXPECT_EQ(o.Font.Name, u"Noto Sans Mono");
  EXPECT_EQ(o.Font.Size, 12);
  EXPECT_EQ(o.ColorMark, 0x1Du);
  // Token element 22 feeds ColorHere and StyleHere: 0x100 + 22 is 0x116, and its style is 22 % 16.
  EXPECT_EQ(o.ColorHere, 0x116u);
  EXPECT_EQ(o.StyleHere, 22 % 16);
  EXPECT_TRUE(o.DrawNot);
  EXPECT_EQ(o.TabCount, 4);

  TViewSettings back;
  StoreViewSettings(o, back);
  // Wrapping is not an editor option: it stays as it was.
  back.WrapType = v.WrapType;
  back.WrapCount = v.WrapCount;
  // Equality after the trip back shows that no field is lost or swapped in either direction.
  EXPECT_EQ(back, v);
}

}  // namespace
}  // namespace kelp
