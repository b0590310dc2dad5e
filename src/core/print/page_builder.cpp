/*
 * Draws a print job onto an IPageCanvas page by page. Build measures the header, footer and column
 * areas, then walks every row of the wrapped document. For each row it parses token colours,
 * decides whether the row starts a new column or page, draws the line number and hands the row to
 * DrawRow. StartPage and FinishPage bracket each page and draw its header and footer. FCanvas
 * points at the canvas only while Build runs.
 */
#include "print/page_builder.h"

#include <memory>

#include "document/notepad_string.h"
#include "print/header_text.h"
#include "syntax/document_lines.h"
#include "syntax/notepad_mode.h"
#include "syntax/notepad_parser.h"

namespace kelp {

namespace {

constexpr TColor kBlack = 0x00000000;
constexpr TColor kWhite = 0x00FFFFFF;
constexpr char16_t kTab = u'\t';
constexpr char16_t kSpace = u' ';
constexpr char16_t kIdeographicSpace = 0x3000;

bool Shown(TStringsPrinterHeaderAlign align, const std::u16string& text) {
  return align != haNone && !text.empty();
}

std::u16string Number(int64_t n) {
  const std::string s = std::to_string(n) + ":";
  return std::u16string(s.begin(), s.end());
}

}  // namespace

TPageBuilder::TPageBuilder(TNotePadPrinterSettings& settings, TNotePadString& doc, const TNotePadMode& mode,
                           TPageWidths& widths)
    : FSettings(settings), FDoc(doc), FMode(mode), FWidths(widths) {
  ColorFromToken = [this](TTokenCode c) { return FSettings.Options().ColorFromToken(c); };
  StyleFromToken = [this](TTokenCode c) { return FSettings.Options().StyleFromToken(c); };
  HeaderText = [this](std::u16string_view s) {
    // THeaderClock{} is empty, so by default %y, %m and %d give 0 and %t gives nothing.
    return ParseHeaderText(s, FSettings.PageNumber(), FSettings.FileName(), THeaderClock{});
  };
}

TColor TPageBuilder::TextColor() const {
  return FSettings.PrintMode() == pmColorToken ? FSettings.Options().ColorFore : kBlack;
}

void TPageBuilder::DrawHeaderOrFooter(const TDotRect& r, const std::u16string& text,
                                      TStringsPrinterHeaderAlign align) {
  if (!Shown(align, text)) return;
  const TTextAlign a = align == haCenter ? taCenter : align == haRight ? taRight : taLeft;
  FCanvas->DrawTextLine(r, HeaderText(text), a, TextColor());
}

void TPageBuilder::StartPage() {
  ++FPageCount;
  FCanvas->BeginPage(FSettings.PrintMode() == pmColorToken ? FSettings.Options().ColorBack : kWhite);
  DrawHeaderOrFooter(FHeaderRect, FSettings.Header(), FSettings.HeaderAlign());
}

void TPageBuilder::FinishPage() {
  DrawHeaderOrFooter(FFooterRect, FSettings.Footer(), FSettings.FooterAlign());
  FCanvas->EndPage();
}

void TPageBuilder::DrawRow(int64_t r, int64_t left, int64_t top) {
  const std::u16string_view line = FDoc.LineView(r);
  // tokens[j] is read at the character's own index, so the token codes must line up one to one
  // with the row's characters.
  const TTokenCode* tokens = LineTokens().data();
  const TStringsPrinterPrintMode mode = FSettings.PrintMode();
  const TColor fore = FSettings.Options().ColorFore;
  const int64_t unit = FSetup.Unit;
  const int64_t tabCount = FDoc.TabCount();
  const int64_t ascent = FSettings.Ascent();
  int64_t x = 0;
  for (size_t j = 0; j < line.size(); ++j) {
    const char16_t c = line[j];
    // Tabs and spaces only move x: nothing is drawn for them, not even an underline.
    if (c == kTab) {
      x += TabPixelWidth(x, unit, tabCount);
      continue;
    }
    const int64_t w = FWidths.Width(c);
    if (c == kSpace || c == kIdeographicSpace) {
      x += w;
      continue;
    }
    // Black-and-white printing uses no styles and black. Colour printing uses the options'
    // foreground wherever a token has no colour (clNone).
    const TFontStyles style = mode == pmBW ? TFontStyles(0) : StyleFromToken(tokens[j]);
    TColor color = kBlack;
    if (mode == pmColorToken) {
      color = ColorFromToken(tokens[j]);
      if (color == clNone) color = fore;
    }
    FCanvas->DrawChar(left + x, top, c, color, static_cast<TFontStyles>(style & ~fsUnderline));
    // The underline is a separate line one character wide, drawn at the ascent below the cell's
    // top.
    if (style & fsUnderline) FCanvas->DrawLine(left + x, top + ascent, left + x + w, top + ascent, color);
    x += w;
  }
}

bool TPageBuilder::Build(const TPageSetup& setup, IPageCanvas& canvas) {
  FCanvas = &canvas;
  FSetup = setup;
  FPageCount = 0;
  const int64_t H = setup.RowHeight;
  FHeaderRect = HeaderArea(setup.Printable, Shown(FSettings.HeaderAlign(), FSettings.Header()), H);
  FFooterRect = FooterArea(setup.Printable, Shown(FSettings.FooterAlign(), FSettings.Footer()), H);
  const int64_t bodyTop = FHeaderRect.Bottom;
  const int64_t bodyBottom = FFooterRect.Top;
  FLayout = LayoutColumns(FDoc, setup.Printable, bodyTop, bodyBottom, FSettings.LineNumber(), setup.Unit,
                          setup.ColumnGap, FSettings.ColumnCount(), FWidths.Width(kIdeographicSpace));
  // Every page lays its columns out as the first did: the text and the
  // widths are the same, so is the layout.
  TDotRect number = FLayout.Number;
  TDotRect text = FLayout.Text;

  // Starts one below the first number because each new logical line adds one before its number is
  // drawn.
  FSettings.SetPrintLineNumber(FSettings.FirstLineNumber() - 1);
  FSettings.SetPageNumber(1);
  StartPage();

  TDocumentLines target(FDoc);
  const std::unique_ptr<TNotePadParser> parser = FMode.NewParser(target);
  const bool countWrapped = FSettings.Options().LeftBarCountWrap;
  const bool limited = FSettings.LineRangeOption() == roLimited;
  const int64_t count = FDoc.Count();
  int64_t c = 0;
  int64_t lastNumbered = -1;
  int64_t column = 1;
  int64_t rowTop = bodyTop;
  for (int64_t r = 0; r < count; ++r) {
    // A cancel returns before FinishPage, so the page in progress gets no footer and no EndPage.
    if (Progress && !Progress(count - 1, r)) {
      FCanvas = nullptr;
      return false;
    }
    // c counts logical lines from 0. It grows after a row that ends in a line feed, or after every
    // row when wrapped rows count. Rows that continue a wrapped line keep the same c, so they get
    // no number of their own.
    if (r > 0 && (countWrapped || FDoc.Items(r - 1).LineEnd == leLF)) ++c;
    parser->ParseLineColor(r);
    // StartLine and LastLine count from 1 and c counts from 0, so a range of 3 to 5 prints c from
    // 2 to 4. Rows outside the range have still been parsed.
    if (limited && (c < FSettings.StartLine() - 1 || c > FSettings.LastLine() - 1)) continue;
    // A row that does not fit moves on to the next column or page, unless it
    // is the first of its column: a row taller than the body takes a column
    // of its own instead of leaving one empty.
    if (FFooterRect.Top < rowTop + H + setup.RowGap && rowTop > bodyTop) {
      // For example, with the footer top at 1000, a row height of 50 and a row gap of 10, a row at
      // 950 would reach 1010, so it moves on.
      if (column < FSettings.ColumnCount()) {
        number.Left += FLayout.Step;
        number.Right += FLayout.Step;
        text.Left += FLayout.Step;
        text.Right += FLayout.Step;
        ++column;
      } else {
        // The page number rises between FinishPage and StartPage, so the footer shows the old page
        // and the header the new one.
        FinishPage();
        FSettings.SetPageNumber(FSettings.PageNumber() + 1);
        StartPage();
        number = FLayout.Number;
        text = FLayout.Text;
        column = 1;
      }
      rowTop = bodyTop;
    }
    if (FSettings.LineNumber() && c != lastNumbered) {
      lastNumbered = c;
      FSettings.SetPrintLineNumber(FSettings.PrintLineNumber() + 1);
      FCanvas->DrawTextLine({number.Left, rowTop, number.Right, rowTop + H},
                            Number(FSettings.PrintLineNumber()), taRight, TextColor());
    }
    DrawRow(r, text.Left, rowTop);
    rowTop += H + setup.RowGap;
  }
  FinishPage();
  FCanvas = nullptr;
  return true;
}

}  // namespace kelp
