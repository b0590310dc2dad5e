#pragma once
// The small types of printing: page ranges, header alignment, print modes and
// rectangles in printer dots.

#include <cstdint>

namespace kelp {

// roLimited: only the pages (or lines) of the range are printed.
enum TStringsPrinterRangeOption : uint8_t { roWhole = 0, roLimited = 1 };

// Where the header or footer stands; haNone: it is not printed.
enum TStringsPrinterHeaderAlign : uint8_t { haNone = 0, haLeft = 1, haCenter = 2, haRight = 3 };

// pmBW: black, plain; pmBWFontStyle: black with the token styles;
// pmColorToken: token colours and styles on the background colour.
enum TStringsPrinterPrintMode : uint8_t { pmBW = 0, pmBWFontStyle = 1, pmColorToken = 2 };

// A rectangle in printer dots; Right and Bottom are outside it.
struct TDotRect {
  int64_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  int64_t Width() const { return Right - Left; }
  int64_t Height() const { return Bottom - Top; }
  friend bool operator==(const TDotRect&, const TDotRect&) = default;
};

// A width and height (paper in millimetres, pages in dots).
struct TDotSize {
  int64_t Width = 0, Height = 0;
  friend bool operator==(const TDotSize&, const TDotSize&) = default;
};

// The unprintable margins of the paper, in dots.
struct TPaperOffset {
  int64_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  friend bool operator==(const TPaperOffset&, const TPaperOffset&) = default;
};

}  // namespace kelp
