/*
 * Computes the measures of a printed page in dots: millimetre conversion, centred unprintable
 * margins, the printable rectangle, the header and footer bands and the column layout. Only
 * LayoutColumns changes its document. It re-wraps the document until the wrap width and the
 * line-number area, which depends on the row count, agree.
 */
#include "print/page_geometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "document/notepad_string.h"

namespace kelp {

int64_t DotsFromMillimetres(int64_t mm, int64_t dpi) {
  // For example, 10 mm at 600 dpi gives 6000 / 25.4 = 236.2, which rounds to 236.
  return static_cast<int64_t>(std::llround(static_cast<double>(mm) * static_cast<double>(dpi) / 25.4));
}

TPaperOffset PaperOffsetOf(TDotSize paper, TDotSize page) {
  TPaperOffset o;
  // An odd difference puts the extra dot on the right or the bottom: paper 101 dots wide around a
  // 100-dot page gives 0 on the left and 1 on the right.
  o.Left = std::max<int64_t>((paper.Width - page.Width) / 2, 0);
  o.Top = std::max<int64_t>((paper.Height - page.Height) / 2, 0);
  o.Right = std::max<int64_t>(paper.Width - page.Width - o.Left, 0);
  o.Bottom = std::max<int64_t>(paper.Height - page.Height - o.Top, 0);
  return o;
}

TDotRect PrintableRect(TDotSize page, const TPaperOffset& offset, int64_t left, int64_t top, int64_t right,
                       int64_t bottom) {
  TDotRect r;
  r.Left = std::max<int64_t>(left - offset.Left, 0);
  r.Top = std::max<int64_t>(top - offset.Top, 0);
  r.Right = std::min<int64_t>(page.Width - right + offset.Right, page.Width);
  r.Bottom = std::min<int64_t>(page.Height - bottom + offset.Bottom, page.Height);
  return r;
}

TDotRect HeaderArea(const TDotRect& r, bool shown, int64_t rowHeight) {
  // The halving is integer division, so a row height of 25 gives a 37-dot header.
  return {r.Left, r.Top, r.Right, shown ? r.Top + 3 * rowHeight / 2 : r.Top};
}

TDotRect FooterArea(const TDotRect& r, bool shown, int64_t rowHeight) {
  return {r.Left, shown ? r.Bottom - 3 * rowHeight / 2 : r.Bottom, r.Right, r.Bottom};
}

int64_t DecimalDigits(int64_t n) {
  int64_t d = 1;
  while (n >= 10) {
    n /= 10;
    ++d;
  }
  return d;
}

TColumnLayout LayoutColumns(TNotePadString& doc, const TDotRect& printable, int64_t bodyTop,
                            int64_t bodyBottom, bool lineNumbers, int64_t unit, int64_t gap,
                            int64_t columnCount, int64_t ideographicSpace) {
  TColumnLayout l;
  unit = std::max<int64_t>(unit, 1);
  columnCount = std::max<int64_t>(columnCount, 1);
  int64_t w = 0;
  auto measure = [&] {
    const int64_t numberRight =
        lineNumbers ? printable.Left + (DecimalDigits(doc.Count()) + 2) * unit : printable.Left;
    l.Number = {printable.Left, bodyTop, numberRight, bodyBottom};
    // Every column after the first also needs a gap and its own number area, and the width that
    // remains is shared evenly among the columns.
    const int64_t textWidth =
        ((printable.Right - numberRight) - (gap + l.Number.Width()) * (columnCount - 1)) / columnCount;
    l.Text = {numberRight, bodyTop, numberRight + textWidth, bodyBottom};
    w = (textWidth - ideographicSpace) / unit;
  };
  doc.SetWrapByte(MaxWrapByte);
  std::vector<int64_t> tried;
  for (;;) {
    measure();
    if (w == doc.WrapByte()) break;
    if (std::find(tried.begin(), tried.end(), w) != tried.end()) {
      // The row count crosses a power of ten back and forth with the width:
      // the narrower width fits the wider number area too.
      doc.SetWrapByte(std::min(w, doc.WrapByte()));
      measure();
      break;
    }
    tried.push_back(w);
    doc.SetWrapByte(w);
    if (doc.WrapByte() != w) {  // clamped: the number area still fits the rows there are
      measure();
      break;
    }
  }
  l.WrapWidth = doc.WrapByte();
  l.Step = l.Number.Width() + l.Text.Width() + gap;
  return l;
}

}  // namespace kelp
