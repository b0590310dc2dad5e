/*
 * Pure arithmetic for the view's layout and scrolling: sizes from client size and font metrics,
 * wrap width, scroll targets, scroll-bar values, wheel notches and caret following. Rows count in
 * display lines; the horizontal position is kept in pixels (FirstPix) and divided by Unit to give
 * a column. Three units of room are allowed past each extent.
 */
#include "view/view_geometry.h"

#include <algorithm>

#include "document/notepad_string.h"
#include "view/text_margins.h"

namespace kelp {

// One digit per decimal place of count plus one spare cell, times the font width, times
// showLeftBar, so 0 hides the bar; e.g. count 1234 with font width 8 gives 5 * 8 = 40.
int64_t LeftBarWidthOf(int64_t count, int64_t fontWidth, int64_t showLeftBar) {
  int64_t digits = 1;
  for (int64_t n = count; n >= 10; n /= 10) ++digits;
  return (digits + 1) * fontWidth * showLeftBar;
}

int64_t VisibleLineCountOf(int64_t clientHeight, int64_t lineHeight, int64_t showRuler) {
  if (lineHeight <= 0) return 5;
  // The + 1 counts a partly shown row and the ruler takes one; e.g. 400 / 16 with a ruler gives 25
  // - 1 + 1 = 25, never fewer than 5.
  return std::max<int64_t>(clientHeight / lineHeight - showRuler + 1, 5);
}

int64_t VisibleByteCountOf(int64_t clientWidth, int64_t leftBarWidth, int64_t fontWidth) {
  if (fontWidth <= 0) return 20;
  // E.g. width 800, bar 40, font 8: (800 - 40 - 6) / 8 + 1 = 95 columns, never fewer than 20.
  return std::max<int64_t>((clientWidth - leftBarWidth - kTextAreaX) / fontWidth + 1, 20);
}

int64_t WrapWidthOf(TWordWrap mode, int64_t wordWrapCount, int64_t clientWidth, int64_t leftBarWidth,
                    int64_t fontWidth) {
  int64_t n;
  switch (mode) {
    case wwCount:
      n = wordWrapCount;
      break;
    case wwRight:
      // Wrapping at the window edge leaves three columns spare; with no font width the widest wrap
      // is used.
      n = fontWidth > 0 ? (clientWidth - leftBarWidth - kTextAreaX) / fontWidth - 3 : MaxWrapByte;
      break;
    default:
      n = MaxWrapByte;
      break;
  }
  return std::clamp(n, MinWrapByte, MaxWrapByte);
}

int64_t MaxFirstLine(const TScrollState& s) { return std::max<int64_t>(s.Count - s.VisibleLines + 3, 0); }

int64_t MaxFirstColumn(const TScrollState& s) {
  return std::max<int64_t>(s.WrapByte - s.VisibleBytes + 3, 0);
}

namespace {
// One axis: from `first`, with `page` units in view of `extent`, the unit a
// scroll request lands on. A page keeps three units of the last one; the end
// leaves three units of room past the extent.
int64_t ScrollTarget(int64_t first, int64_t page, int64_t extent, TScrollCode code, int64_t pos) {
  int64_t to = first;
  switch (code) {
    case scLineUp:
      to = first - 1;
      break;
    case scLineDown:
      to = first + 1;
      break;
    case scPageUp:
      to = first - (page - 3);
      break;
    case scPageDown:
      to = first + (page - 3);
      break;
    case scThumb:
      to = pos;
      break;
    case scTop:
      to = 0;
      break;
    case scBottom:
      to = extent - page + 3;
      break;
  }
  // E.g. first 10, page 25, extent 100: PageDown gives 32, while Bottom and any larger target give
  // 78. The lower bound 0 is applied last, so it wins when the extent is shorter than the page.
  return std::max<int64_t>(std::min(to, extent - page + 3), 0);
}
}  // namespace

int64_t VerticalScrollTarget(const TScrollState& s, TScrollCode code, int64_t pos) {
  return ScrollTarget(s.FirstLine, s.VisibleLines, s.Count, code, pos);
}

int64_t HorizontalScrollTarget(const TScrollState& s, TScrollCode code, int64_t pos) {
  // The result is a column, not pixels; with no Unit the view counts as being at column 0.
  return ScrollTarget(s.Unit > 0 ? s.FirstPix / s.Unit : 0, s.VisibleBytes, s.WrapByte, code, pos);
}

TScrollBarInfo VerticalBarInfo(const TScrollState& s) {
  return {std::max(s.Count + 2, s.FirstLine + s.VisibleLines - 1), s.VisibleLines, s.FirstLine};
}

TScrollBarInfo HorizontalBarInfo(const TScrollState& s) {
  const int64_t c = s.Unit > 0 ? s.FirstPix / s.Unit : 0;
  return {std::max(s.WrapByte + 2, c + s.VisibleBytes - 1), s.VisibleBytes, c};
}

TWheelScroll WheelScroll(int16_t& accumulated, int delta, int scrollLines) {
  const int sum = accumulated + delta;
  TWheelScroll r;
  // 120 is one wheel notch. Whole notches become requests and any remainder is dropped, while a
  // partial turn waits in accumulated. scrollLines -1 asks for a page per notch; e.g. delta 240
  // with scrollLines 3 gives six line-up requests.
  if (sum >= 120) {
    accumulated = 0;
    const int n = sum / 120;
    r.Code = scrollLines == -1 ? scPageUp : scLineUp;
    r.Requests = scrollLines == -1 ? n : std::max(n * scrollLines, 0);
  } else if (sum <= -120) {
    accumulated = 0;
    const int n = sum / 120;
    r.Code = scrollLines == -1 ? scPageDown : scLineDown;
    r.Requests = scrollLines == -1 ? -n : std::max(-n * scrollLines, 0);
  } else {
    accumulated = static_cast<int16_t>(sum);
  }
  return r;
}

TScrollPosition FollowCaret(const TScrollState& s, int64_t caretRow, int64_t caretX) {
  TScrollPosition p{s.FirstLine, s.FirstPix};
  const int64_t y = caretRow;
  // The caret is kept out of the top three rows and the bottom four when the view can scroll that
  // way; e.g. with first 10 and visible 25, row 11 gives first 9 and row 40 gives 19.
  if (y < s.FirstLine + 3 && s.FirstLine > 0) {
    p.FirstLine = std::max<int64_t>(y - 2, 0);
  } else if (y > s.FirstLine + s.VisibleLines - 4 && s.FirstLine < s.Count - s.VisibleLines + 3) {
    p.FirstLine = std::max<int64_t>(y - s.VisibleLines + 4, 0);
  }
  p.FirstLine = std::min(p.FirstLine, s.Count - 1);
  const int64_t U = s.Unit;
  if (U > 0) {
    const int64_t x = caretX;
    if (x < s.FirstPix + 3 * U && s.FirstPix > 0) {
      // The same margins apply horizontally in units, rounded down to a whole column.
      p.FirstPix = std::max<int64_t>((x / U - 2) * U, 0);
    } else if (x > s.FirstPix + (s.VisibleBytes - 4) * U &&
               s.FirstPix / U < s.WrapByte - s.VisibleBytes + 3) {
      p.FirstPix = std::max<int64_t>((x / U - s.VisibleBytes + 4) * U, 0);
    }
    p.FirstPix = std::min(p.FirstPix, U * (s.WrapByte - 1));
  }
  return p;
}

TScrollPosition ClampAfterChange(const TScrollState& s, bool rulerDrag) {
  TScrollPosition p{s.FirstLine, s.FirstPix};
  if (p.FirstLine > s.Count - 3) p.FirstLine = std::max<int64_t>(s.Count - 3, 0);
  if (rulerDrag) {
    // The upper bound is applied first, so when the two bounds cross, the lower one wins.
    p.FirstPix = std::min(p.FirstPix, s.WrapByte * s.Unit);
    p.FirstPix = std::max(p.FirstPix, (s.WrapByte - s.VisibleBytes + 3) * s.Unit);
  }
  return p;
}

bool SelectScrollWanted(const TScrollState& s, int64_t x, int64_t y, int64_t clientWidth,
                        int64_t clientHeight) {
  if (y < 0 && s.FirstLine > 0) return true;
  if (y >= clientHeight && s.FirstLine + s.VisibleLines < s.Count) return true;
  const int64_t firstColumn = s.Unit > 0 ? s.FirstPix / s.Unit : 0;
  if (x < 0 && s.FirstPix > 0) return true;
  return x >= clientWidth && firstColumn + s.VisibleBytes < s.WrapByte;
}

}  // namespace kelp
