#pragma once
// The arithmetic of a printed page, in printer dots: millimetres to dots,
// the unprintable margins, the printable rectangle, the header and footer
// areas, and the columns with their line-number areas.

#include <cstdint>

#include "print/print_types.h"

namespace kelp {

class TNotePadString;

// round(mm * dpi / 25.4).
int64_t DotsFromMillimetres(int64_t mm, int64_t dpi);

// The unprintable margins: the paper (w x h dots) centred around the
// printable page (pw x ph dots), each side at least 0.
TPaperOffset PaperOffsetOf(TDotSize paper, TDotSize page);

// The rectangle inside the margins (given in dots from the paper's edge) on
// a printable page of `page`, whose origin lies `offset` inside the paper.
TDotRect PrintableRect(TDotSize page, const TPaperOffset& offset, int64_t left, int64_t top, int64_t right,
                       int64_t bottom);

// The header area: one and a half rows at the top of r, or empty at r's top
// when there is no header; the footer area likewise at the bottom.
TDotRect HeaderArea(const TDotRect& r, bool shown, int64_t rowHeight);
TDotRect FooterArea(const TDotRect& r, bool shown, int64_t rowHeight);

// Decimal digits of n (1 for 0).
int64_t DecimalDigits(int64_t n);

// The first column of a page: its line-number area and text area (both
// spanning the body) and the wrap width in units that fits the text area.
struct TColumnLayout {
  TDotRect Number;
  TDotRect Text;
  int64_t WrapWidth = 0;  // the document's wrap width afterwards
  int64_t Step = 0;       // from one column to the next
};

// Lays out the columns and wraps `doc` to fit: starts from the widest wrap,
// then sets the width the text area allows until it no longer changes (a
// re-wrap can change the row count and with it the number area) or is
// clamped. `ideographicSpace` is the page width of U+3000, kept free at the
// end of each row.
TColumnLayout LayoutColumns(TNotePadString& doc, const TDotRect& printable, int64_t bodyTop,
                            int64_t bodyBottom, bool lineNumbers, int64_t unit, int64_t gap,
                            int64_t columnCount, int64_t ideographicSpace);

}  // namespace kelp
