/*
 * Tests TPageBuilder by having it draw onto a recording canvas and then checking what landed where
 * on each page. The fixture gives every character 8 dots (full width 16), a unit of 8, rows of 20
 * dots and a printable rectangle from (100, 200) to (1900, 2800). Build makes a fresh builder from
 * the settings, document, highlight mode and widths, runs it, and keeps its layout and header and
 * footer rectangles for the checks. Tests change settings or setup before each Build, and clear
 * canvas.pages between builds because each BeginPage appends a page.
 */
#include "print/page_builder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "document/notepad_string.h"
#include "syntax/notepad_mode.h"

namespace kelp {
namespace {

// What a build drew, page by page.
struct TDrawnChar {
  // x is the dot where the character's cell starts and top is the dot row it was drawn on, as
  // passed to DrawChar.
  int64_t x, top;
  char16_t c;
  TColor color;
  TFontStyles style;
};
struct TDrawnLine {
  int64_t x1, y1, x2, y2;
  TColor color;
};
struct TDrawnText {
  TDotRect r;
  std::u16string text;
  TTextAlign align;
  TColor color;
};
struct TDrawnPage {
  // Stays 0 only until BeginPage stores the background the builder asked for.
  TColor background = 0;
  std::vector<TDrawnChar> chars;
  std::vector<TDrawnLine> lines;
  std::vector<TDrawnText> texts;
  // Set only by EndPage, so a build that stops midway leaves its last page at false.
  bool ended = false;
  // The texts drawn in the rectangle's horizontal span at `top`.
  std::vector<std::u16string> TextsAt(int64_t left, int64_t top) const {
    std::vector<std::u16string> out;
    for (const auto& t : texts)
      if (t.r.Left == left && t.r.Top == top) out.push_back(t.text);
    return out;
  }
  // Joins every character drawn at this top in drawing order, so undrawn spaces and tabs vanish
  // ("int x; // c" reads "intx;//c"), and with two columns both columns' characters at that top
  // are joined.
  std::u16string Row(int64_t top) const {
    std::u16string s;
    for (const auto& c : chars)
      if (c.top == top) s += c.c;
    return s;
  }
};

// Every draw call appends to pages.back(), the page opened by the latest BeginPage; pages keeps
// growing across builds.
class TRecordingCanvas : public IPageCanvas {
 public:
  std::vector<TDrawnPage> pages;
  void BeginPage(TColor background) override {
    pages.emplace_back();
    pages.back().background = background;
  }
  void DrawChar(int64_t x, int64_t top, char16_t c, TColor color, TFontStyles style) override {
    pages.back().chars.push_back({x, top, c, color, style});
  }
  void DrawLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2, TColor color) override {
    pages.back().lines.push_back({x1, y1, x2, y2, color});
  }
  void DrawTextLine(const TDotRect& r, std::u16string_view text, TTextAlign align, TColor color) override {
    pages.back().texts.push_back({r, std::u16string(text), align, color});
  }
  void EndPage() override { pages.back().ended = true; }
};

// Joins n copies with '\n' and no trailing newline, so Lines(3, u"x") is "x\nx\nx", three lines.
std::u16string Lines(int n, std::u16string_view line) {
  std::u16string s;
  for (int i = 0; i < n; ++i) {
    if (i) s += u'\n';
    s += line;
  }
  return s;
}

// Gives each line distinct text, "line1" to "lineN", so a test can tell which line landed on a
// row.
std::u16string Numbered(int n) {
  std::u16string s;
  for (int i = 1; i <= n; ++i) {
    if (i > 1) s += u'\n';
    const std::string t = "line" + std::to_string(i);
    s.append(t.begin(), t.end());
  }
  return s;
}

// A print job on fixed widths: characters 8 dots (full width 16), unit 8,
// rows 20 dots high, ascent 15.
class PageBuilderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The document wraps with the same 8-dot measure that the builder draws with, so wrap widths
    // and drawn positions agree.
    doc.SetCharWidths(std::make_shared<TCharWidths>(std::make_shared<TFixedWidthMeasurer>(8, 16), 8));
    widths.Clear(std::make_shared<TFixedWidthMeasurer>(8, 16));
    // Underlines are drawn at row top plus this ascent: 200 + 15 = 215 for the first row.
    settings.SetAscent(15);
    setup.Page = {2000, 3000};
    // A body 1800 dots wide and 2600 high when there is no header or footer.
    setup.Printable = {100, 200, 1900, 2800};
    setup.RowHeight = 20;
    setup.Unit = 8;
  }
  bool Build(THighlightMode mode = hmDefault) {
    TPageBuilder b(settings, doc, ModeOf(mode), widths);
    // The builder's own Progress is replaced only when a test has set one.
    if (progress) b.Progress = progress;
    const bool ok = b.Build(setup, canvas);
    // Read after Build, so these hold the result of the latest build only.
    layout = b.Layout();
    header = b.HeaderRect();
    footer = b.FooterRect();
    return ok;
  }

  TNotePadPrinterSettings settings;
  TNotePadString doc;
  TPageWidths widths;
  TPageSetup setup;
  TRecordingCanvas canvas;
  TColumnLayout layout;
  TDotRect header, footer;
  std::function<bool(int64_t, int64_t)> progress;
};

TEST_F(PageBuilderTest, ThousandRowsTakeANumberAreaOfSixUnits) {
  settings.SetLineNumber(true);
  doc.SetText(Lines(1000, u"x"));
  ASSERT_TRUE(Build());
  // "1000:" right-aligned with one unit spare: 4 digits + 2 = 6 units.
  EXPECT_EQ(layout.Number, (TDotRect{100, 200, 148, 2800}));
  EXPECT_EQ(layout.Text.Left, 148);
  const TDrawnPage& first = canvas.pages.front();
  ASSERT_FALSE(first.texts.empty());
  EXPECT_EQ(first.texts[0].text, u"1:");
  EXPECT_EQ(first.texts[0].r, (TDotRect{100, 200, 148, 220}));
  EXPECT_EQ(first.texts[0].align, taRight);
  EXPECT_EQ(first.chars[0].x, 148);
  EXPECT_EQ(first.chars[0].top, 200);
  // 130 rows of 20 dots fill the 2600 dots of the body: 8 pages, the last number 1000.
  EXPECT_EQ(canvas.pages.size(), 8u);
  // The first page held rows 1 to 130, so the second begins at 131.
  EXPECT_EQ(canvas.pages[1].texts.front().text, u"131:");
  EXPECT_EQ(canvas.pages.back().texts.back().text, u"1000:");
  for (const auto& p : canvas.pages) EXPECT_TRUE(p.ended);
}

// Width left after the 236 gap and two 200-dot number areas is 4017 - 236 - 400 = 3381, halved to
// 1690; each column is 2126 dots right of the one before.
TEST_F(PageBuilderTest, SecondColumnStartsOneStepRight) {
  // A4 at 600 dpi, 20 mm margins, 10 mm gap; characters 50 dots, unit 50.
  doc.SetCharWidths(std::make_shared<TCharWidths>(std::make_shared<TFixedWidthMeasurer>(50, 100), 50));
  widths.Clear(std::make_shared<TFixedWidthMeasurer>(50, 100));
  setup.Page = {4961, 7016};
  setup.Printable = {472, 472, 4489, 6544};
  setup.RowHeight = 100;
  setup.Unit = 50;
  setup.ColumnGap = 236;
  settings.SetLineNumber(true);
  settings.SetColumnCount(2);
  doc.SetText(Lines(70, u"ab"));
  ASSERT_TRUE(Build());
  ASSERT_EQ(canvas.pages.size(), 1u);
  const TDrawnPage& p = canvas.pages[0];
  // 60 rows of 100 dots fit between 472 and 6544; row 61 opens column 2.
  EXPECT_EQ(p.TextsAt(472, 472 + 59 * 100), std::vector<std::u16string>{u"60:"});
  EXPECT_EQ(p.TextsAt(472 + 2126, 472), std::vector<std::u16string>{u"61:"});
  int64_t firstOfColumn2 = -1;
  // Looks on the top row for the first character past column 1's text right edge at 2362.
  for (const auto& c : p.chars)
    if (c.top == 472 && c.x > 2362) {
      firstOfColumn2 = c.x;
      break;
    }
  // Column 2's text area: 672 + 2126 = 2798, to 2362 + 2126 = 4488.
  EXPECT_EQ(firstOfColumn2, 2798);
  EXPECT_EQ(layout.Text, (TDotRect{672, 472, 2362, 6544}));
}

TEST_F(PageBuilderTest, WrappedLineIsNumberedLikeTheView) {
  // Number area 3 units (one digit), text area 176 dots: (176 - 16) / 8 = 20 units.
  setup.Printable = {0, 0, 200, 1000};
  settings.SetLineNumber(true);
  doc.SetText(u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWX\nz");
  // Builds twice on the same document, once numbering every wrapped row and once only each logical
  // line.
  for (bool countWrap : {true, false}) {
    TNotePadOptions o;
    o.LeftBarCountWrap = countWrap;
    settings.SetOptions(o);
    canvas.pages.clear();
    ASSERT_TRUE(Build());
    // Count is the document's row count after the build rewrapped it: 20 + 20 + 10 characters for
    // the first line, then "z".
    ASSERT_EQ(doc.Count(), 4) << "the first line takes three rows";
    const TDrawnPage& p = canvas.pages[0];
    EXPECT_EQ(p.Row(0), u"abcdefghijklmnopqrst");
    EXPECT_EQ(p.Row(40), u"OPQRSTUVWX");
    // With the printable left at 0, text starts just right of the 24-dot number area.
    EXPECT_EQ(p.chars[0].x, 24);
    std::vector<std::u16string> numbers;
    for (const auto& t : p.texts) numbers.push_back(t.text);
    if (countWrap) {
      EXPECT_EQ(numbers, (std::vector<std::u16string>{u"1:", u"2:", u"3:", u"4:"}));
    } else {
      EXPECT_EQ(numbers, (std::vector<std::u16string>{u"1:", u"2:"}));
      // The second logical line is row 4, and its top is (4 - 1) * 20 = 60.
      EXPECT_EQ(p.texts[1].r.Top, 60);  // on the row of "z"
    }
  }
}

// %F gives the file name without its folder and %p the page number; the header is centred, the
// footer right-aligned.
TEST_F(PageBuilderTest, HeaderAndFooterCarryThePageNumber) {
  settings.SetHeader(u"%F - %p");
  settings.SetHeaderAlign(haCenter);
  settings.SetFooter(u"%p");
  settings.SetFooterAlign(haRight);
  settings.SetFileName(u"/doc/a.txt");
  doc.SetText(Numbered(300));
  ASSERT_TRUE(Build());
  // Header 30 dots, footer 30 dots: 2540 dots of body, 127 rows a page.
  EXPECT_EQ(header, (TDotRect{100, 200, 1900, 230}));
  EXPECT_EQ(footer, (TDotRect{100, 2770, 1900, 2800}));
  ASSERT_EQ(canvas.pages.size(), 3u);
  const TDrawnPage& third = canvas.pages[2];
  ASSERT_EQ(third.texts.size(), 2u);
  EXPECT_EQ(third.texts[0].text, u"a.txt - 3");
  EXPECT_EQ(third.texts[0].align, taCenter);
  EXPECT_EQ(third.texts[0].r, header);
  EXPECT_EQ(third.texts[1].text, u"3");
  EXPECT_EQ(third.texts[1].align, taRight);
  EXPECT_EQ(third.Row(230), u"line255");
  // The settings keep the number of the last page built.
  EXPECT_EQ(settings.PageNumber(), 3);
  // An empty text is not printed even when aligned; no alignment, no header.
  settings.SetHeader(u"");
  settings.SetFooterAlign(haNone);
  canvas.pages.clear();
  ASSERT_TRUE(Build());
  EXPECT_TRUE(canvas.pages[0].texts.empty());
  EXPECT_EQ(canvas.pages[0].Row(200), u"line1");
}

// The body is 50 dots high and a row 60, yet each row is still drawn at top 0 on a page of its
// own.
TEST_F(PageBuilderTest, RowTallerThanTheBodyTakesAPageOfItsOwn) {
  setup.Printable = {0, 0, 400, 50};
  setup.RowHeight = 60;
  doc.SetText(u"one\ntwo\nthree");
  ASSERT_TRUE(Build());
  ASSERT_EQ(canvas.pages.size(), 3u);
  EXPECT_EQ(canvas.pages[0].Row(0), u"one");
  EXPECT_EQ(canvas.pages[1].Row(0), u"two");
  EXPECT_EQ(canvas.pages[2].Row(0), u"three");
  // With two columns each row takes a column.
  settings.SetColumnCount(2);
  canvas.pages.clear();
  ASSERT_TRUE(Build());
  ASSERT_EQ(canvas.pages.size(), 2u);
  // Page 1 holds "one" and "two" in its two columns, 6 characters.
  EXPECT_EQ(canvas.pages[0].chars.size(), 6u);
  EXPECT_EQ(canvas.pages[1].Row(0), u"three");
}

// Each case gives the colours and styles expected for one print mode; underlines counts one line
// per character of "int".
TEST_F(PageBuilderTest, PrintModesChooseColoursStylesAndBackground) {
  TNotePadOptions o;
  o.ColorBack = 0x00E0F0FF;
  o.ColorFore = 0x00101010;
  o.ColorReserve = 0x000000C0;
  o.StyleReserve = fsBold | fsUnderline;
  o.ColorComment = 0x00008000;
  settings.SetOptions(o);
  doc.SetText(u"int x; // c");
  const struct {
    TStringsPrinterPrintMode mode;
    TColor background, keyword, plain, comment;
    TFontStyles keywordStyle;
    size_t underlines;
  } cases[] = {
      {pmBW, 0x00FFFFFF, 0, 0, 0, 0, 0},
      {pmBWFontStyle, 0x00FFFFFF, 0, 0, 0, fsBold, 3},
      {pmColorToken, 0x00E0F0FF, 0x000000C0, 0x00101010, 0x00008000, fsBold, 3},
  };
  for (const auto& c : cases) {
    settings.SetPrintMode(c.mode);
    canvas.pages.clear();
    ASSERT_TRUE(Build(hmCpp));
    const TDrawnPage& p = canvas.pages[0];
    EXPECT_EQ(p.background, c.background) << int(c.mode);
    // Spaces are not drawn, so the row reads without them.
    ASSERT_EQ(p.Row(200), u"intx;//c");
    EXPECT_EQ(p.chars[0].color, c.keyword) << int(c.mode);
    EXPECT_EQ(p.chars[0].style, c.keywordStyle) << int(c.mode);  // never with underline
    EXPECT_EQ(p.chars[3].color, c.plain) << int(c.mode);         // x
    EXPECT_EQ(p.chars[3].style, 0) << int(c.mode);
    // chars[7] is the 'c' inside the comment.
    EXPECT_EQ(p.chars[7].color, c.comment) << int(c.mode);
    ASSERT_EQ(p.lines.size(), c.underlines) << int(c.mode);
    if (c.underlines) {
      // Under "i": from its left to its right, at row top + ascent.
      EXPECT_EQ(p.lines[0].x1, 100);
      EXPECT_EQ(p.lines[0].x2, 108);
      EXPECT_EQ(p.lines[0].y1, 215);
      EXPECT_EQ(p.lines[0].y2, 215);
      EXPECT_EQ(p.lines[0].color, c.keyword);
    }
  }
}

// With a tab count of 4, tab stops fall every 4 units of 8 dots, that is every 32 dots.
TEST_F(PageBuilderTest, TabsAndSpacesAdvanceWithoutDrawing) {
  doc.SetTabCount(4);
  doc.SetText(u"a\tb c\u3000d\u0001");
  ASSERT_TRUE(Build());
  const auto& chars = canvas.pages[0].chars;
  // Only a, b, c, d and the control character are drawn; the tab and both kinds of space only move
  // x.
  ASSERT_EQ(chars.size(), 5u);
  // a at 0; the tab from 8 to the stop at 32; b, a space of 8, c, a
  // full-width space of 16, d; the control character is drawn as itself.
  const int64_t xs[] = {0, 32, 48, 72, 80};
  const char16_t cs[] = {u'a', u'b', u'c', u'd', 0x01};
  for (size_t i = 0; i < chars.size(); ++i) {
    EXPECT_EQ(chars[i].x, 100 + xs[i]) << i;
    EXPECT_EQ(chars[i].c, cs[i]) << i;
  }
}

TEST_F(PageBuilderTest, LineRangePrintsOnlyItsLines) {
  settings.SetLineNumber(true);
  settings.SetLineRangeOption(roLimited);
  settings.SetStartLine(3);
  settings.SetLastLine(5);
  settings.SetFirstLineNumber(3);
  doc.SetText(Numbered(10));
  ASSERT_TRUE(Build());
  const TDrawnPage& p = canvas.pages[0];
  EXPECT_EQ(p.Row(200), u"line3");
  EXPECT_EQ(p.Row(220), u"line4");
  EXPECT_EQ(p.Row(240), u"line5");
  EXPECT_EQ(p.chars.size(), 15u);
  ASSERT_EQ(p.texts.size(), 3u);
  EXPECT_EQ(p.texts[0].text, u"3:");
  EXPECT_EQ(p.texts[2].text, u"5:");
  // The settings keep the number of the last line printed.
  EXPECT_EQ(settings.PrintLineNumber(), 5);
}

TEST_F(PageBuilderTest, RowGapSpacesTheRows) {
  // Each row then steps 20 + 7 = 27 dots: tops 200, 227, 254.
  setup.RowGap = 7;
  doc.SetText(u"a\nb\nc");
  ASSERT_TRUE(Build());
  EXPECT_EQ(canvas.pages[0].Row(200), u"a");
  EXPECT_EQ(canvas.pages[0].Row(227), u"b");
  EXPECT_EQ(canvas.pages[0].Row(254), u"c");
}

TEST_F(PageBuilderTest, CancelStopsTheBuild) {
  // A body of 600 dots holds 30 rows of 20.
  setup.Printable = {100, 200, 1900, 800};
  doc.SetText(Numbered(100));
  std::vector<int64_t> seen;
  progress = [&](int64_t range, int64_t pos) {
    // The range is the last row index, 100 rows - 1 = 99.
    EXPECT_EQ(range, 99);
    seen.push_back(pos);
    // Returns false first at pos 40, which stops the build after 41 calls.
    return pos < 40;
  };
  EXPECT_FALSE(Build());
  ASSERT_EQ(seen.size(), 41u);
  EXPECT_EQ(seen.back(), 40);
  // Rows 0 to 39 were drawn on two pages (30 rows a page); the second never ended.
  ASSERT_EQ(canvas.pages.size(), 2u);
  EXPECT_FALSE(canvas.pages[1].ended);
  // "line40" is row index 39, the last row drawn.
  EXPECT_EQ(canvas.pages[1].chars.back().c, u'0');  // "line40"
}

}  // namespace
}  // namespace kelp
