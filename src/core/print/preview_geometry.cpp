/*
 * Does the preview's size and placement arithmetic in doubles and rounds each result to the
 * nearest whole dot. PaperDots gives the whole paper, PreviewPictureSize scales it into a picture,
 * and PageRectInPicture maps the printable page into that picture by the same proportions.
 * PlacePicture then centres the picture in the scroll area.
 */
#include "print/preview_geometry.h"

#include <algorithm>
#include <cmath>

namespace kelp {

namespace {

int64_t Round(double v) { return static_cast<int64_t>(std::llround(v)); }

}  // namespace

TDotSize PaperDots(TDotSize page, const TPaperOffset& o) {
  return {page.Width + o.Left + o.Right, page.Height + o.Top + o.Bottom};
}

TDotSize PreviewPictureSize(TPreviewMode mode, TDotSize paper, double ratio, TDotSize area,
                            int64_t scrollBarWidth, int64_t scrollBarHeight) {
  // Sides below 1 count as 1, so the divisions below never divide by zero.
  const double W = static_cast<double>(std::max<int64_t>(paper.Width, 1));
  const double H = static_cast<double>(std::max<int64_t>(paper.Height, 1));
  TDotSize s;
  switch (mode) {
    case pmHundred:
      s = {Round(W * ratio), Round(H * ratio)};
      break;
    case pmWidth:
      s.Width = area.Width - scrollBarWidth;
      // Example: an area 800 wide with a 17-pixel bar and paper of 2100 x 2970 gives a width of
      // 783 and a height of round(783 * 2970 / 2100) = 1107.
      s.Height = Round(static_cast<double>(s.Width) * H / W);
      break;
    case pmHeight:
      s.Height = area.Height - scrollBarHeight;
      s.Width = Round(W * static_cast<double>(s.Height) / H);
      break;
  }
  // The floor of 1 also covers an area smaller than its scroll bar.
  s.Width = std::max<int64_t>(s.Width, 1);
  s.Height = std::max<int64_t>(s.Height, 1);
  return s;
}

TDotRect PageRectInPicture(TDotSize picture, TDotSize page, const TPaperOffset& o) {
  const TDotSize paper = PaperDots(page, o);
  const double W = static_cast<double>(std::max<int64_t>(paper.Width, 1));
  const double H = static_cast<double>(std::max<int64_t>(paper.Height, 1));
  const double w = static_cast<double>(picture.Width);
  const double h = static_cast<double>(picture.Height);
  return {Round(static_cast<double>(o.Left) * w / W), Round(static_cast<double>(o.Top) * h / H),
          Round(static_cast<double>(page.Width + o.Left) * w / W),
          Round(static_cast<double>(page.Height + o.Top) * h / H)};
}

TPicturePlace PlacePicture(TDotSize picture, TDotSize area, int64_t scrollBarWidth, int64_t scrollBarHeight) {
  TPicturePlace p;
  // The horizontal bar is counted only when the picture is wider than the area; it then takes its
  // height off the room for vertical centring.
  const int64_t height = area.Height - (picture.Width > area.Width ? scrollBarHeight : 0);
  if (picture.Height < height) p.Top = (height - picture.Height) / 2;
  const int64_t width = area.Width - (picture.Height > area.Height ? scrollBarWidth : 0);
  if (picture.Width < width) p.Left = (width - picture.Width) / 2;
  return p;
}

}  // namespace kelp
