#pragma once
// Building the pages of a print job: the private document, wrapped to the
// width of a printed column, is drawn row by row onto pages, with line
// numbers left of each row, up to three columns a page, and a header and a
// footer on every page. The drawing goes to an IPageCanvas, which records
// it (the program) or inspects it (tests).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "print/page_geometry.h"
#include "print/page_widths.h"
#include "print/print_types.h"
#include "print/printer_settings.h"
#include "syntax/token_codes.h"
#include "view/notepad_options.h"

namespace kelp {

class TNotePadString;
class TNotePadMode;

// Where a line of text stands in its rectangle.
enum TTextAlign : uint8_t { taLeft = 0, taCenter = 1, taRight = 2 };

// The drawing of pages, in dots from the top left of the printable page.
class IPageCanvas {
 public:
  virtual ~IPageCanvas() = default;
  // A new page, filled with `background`.
  virtual void BeginPage(TColor background) = 0;
  // One character with the top of its cell at `top`, in `color` and
  // `style` (never underlined: underlines come as lines).
  virtual void DrawChar(int64_t x, int64_t top, char16_t c, TColor color, TFontStyles style) = 0;
  virtual void DrawLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2, TColor color) = 0;
  // One line of text at the top of r, placed as `align` says, in the print
  // font's own style; no prefix characters.
  virtual void DrawTextLine(const TDotRect& r, std::u16string_view text, TTextAlign align, TColor color) = 0;
  virtual void EndPage() = 0;
};

// The page and font measures a build works with, all in dots.
struct TPageSetup {
  TDotSize Page;       // the printable page
  TDotRect Printable;  // inside the margins
  int64_t RowHeight = 1;
  int64_t Unit = 1;  // width of "0"
  int64_t ColumnGap = 0;
  int64_t RowGap = 0;
};

class TPageBuilder {
 public:
  // `doc` is wrapped with the page's width table already; `widths` are the
  // page widths of the characters.
  TPageBuilder(TNotePadPrinterSettings& settings, TNotePadString& doc, const TNotePadMode& mode,
               TPageWidths& widths);

  // The colours and styles of token codes; the options' own by default.
  std::function<TColor(TTokenCode)> ColorFromToken;
  std::function<TFontStyles(TTokenCode)> StyleFromToken;
  // The header or footer text with its placeholders filled for the page
  // being built; by default the page number and file name, without a clock.
  std::function<std::u16string(std::u16string_view)> HeaderText;
  // Called before each row with (row count - 1, row); answers false when the
  // user cancelled.
  std::function<bool(int64_t range, int64_t position)> Progress;

  // Draws every page; false, and no more drawing, when cancelled.
  bool Build(const TPageSetup& setup, IPageCanvas& canvas);

  // The areas of the last build.
  const TColumnLayout& Layout() const { return FLayout; }
  const TDotRect& HeaderRect() const { return FHeaderRect; }
  const TDotRect& FooterRect() const { return FFooterRect; }
  int64_t PageCount() const { return FPageCount; }

 private:
  void StartPage();
  void FinishPage();
  void DrawHeaderOrFooter(const TDotRect& r, const std::u16string& text, TStringsPrinterHeaderAlign align);
  void DrawRow(int64_t r, int64_t left, int64_t top);
  TColor TextColor() const;

  TNotePadPrinterSettings& FSettings;
  TNotePadString& FDoc;
  const TNotePadMode& FMode;
  TPageWidths& FWidths;
  IPageCanvas* FCanvas = nullptr;
  TPageSetup FSetup;
  TColumnLayout FLayout;
  TDotRect FHeaderRect;
  TDotRect FFooterRect;
  int64_t FPageCount = 0;
};

}  // namespace kelp
