/*
 * Maps between client pixels and caret positions: a point to a pixel offset and row, a caret to
 * its client place, and the area for input composition. Every result adds or removes the bar
 * width, scroll offsets and ruler row held in TViewGeometry.
 */
#include "input/geometry.h"

#include <algorithm>

#include "view/text_margins.h"

namespace kelp {

namespace {

// Integer division rounding toward minus infinity, so that points above the
// client area fall on the rows above.
int64_t FloorDiv(int64_t a, int64_t b) {
  const int64_t q = a / b;
  // Plain division truncates toward zero; FloorDiv(-1, 20) gives q 0, signs differ, so -1.
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

}  // namespace

TPixelRow PointToCaret(TNotePadString& doc, const TViewGeometry& g, int64_t x, int64_t y, bool round) {
  const int64_t lh = std::max<int64_t>(g.LineHeight, 1);
  // The ruler, when shown, takes the top row, so it is taken off the row count.
  const int64_t r = FloorDiv(y, lh) + g.FirstVisibleLine - g.ShowRuler;
  const int64_t p = std::max<int64_t>(0, x - g.LeftBarWidth + g.FirstVisiblePix - kTextAreaX);
  const int64_t row = std::max<int64_t>(r, 0);
  // A point above the text rows snaps to whole units; with Unit 8 and p 13, rem 5 exceeds 4, so
  // rounding gives 16.
  if (r < g.FirstVisibleLine) {
    const int64_t u = std::max<int64_t>(g.Unit, 1);
    const int64_t rem = p % u;
    int64_t snapped = p - rem;
    if (round && rem > u / 2) snapped += u;
    return {snapped, row};
  }
  // Rows below the last line fall on the last line.
  const int64_t line = std::min(row, doc.Count() - 1);
  bool over = false;
  const int64_t k = doc.FromCaretX(p, line, over);
  if (over) return {p, row};
  const int64_t cx = doc.GetCaretX(k, line);
  // At the line's end there is no next character to measure.
  if (k >= doc.InternalLines().LengthOf(line)) return {cx, row};
  const int64_t w = doc.GetCaretX(k + 1, line) - cx;
  // Past half of the character's width the caret goes to its right edge.
  if (round && (p - cx) * 2 > w) return {cx + w, row};
  return {cx, row};
}

TCaretPlace CaretClientPlace(TNotePadString& doc, const TViewGeometry& g, TNativePoint at) {
  const int64_t p = doc.GetCaretX(at.X, at.Y) - g.FirstVisiblePix;
  const int64_t d = at.Y - g.FirstVisibleLine;
  // Visible only when the caret is right of the scroll offset and not above the first visible
  // line.
  return {g.LeftBarWidth + kTextX + p, (d + g.ShowRuler) * g.LineHeight + g.LineMargin / 2, p >= 0 && d >= 0};
}

TNativePoint CompletePoint(TNotePadString& doc, const TViewGeometry& g) {
  const TCaretPlace c = CaretClientPlace(doc, g, doc.SelEndPos());
  // Just below the caret's row, by the font's ascent plus descent.
  return {c.X, c.Y + g.Ascent + g.Descent};
}

TPixelRect CompositionArea(const TViewGeometry& g, int64_t clientWidth, int64_t clientHeight) {
  return {g.LeftBarWidth + kTextX, 0, std::max<int64_t>(clientWidth - g.Unit, 0), clientHeight};
}

}  // namespace kelp
