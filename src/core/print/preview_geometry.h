#pragma once
// The arithmetic of the print preview: the size of the picture of a page in
// each fit mode, where the printable page stands on the paper in it, and
// where the picture stands in the scroll area.

#include <cstdint>

#include "print/print_types.h"

namespace kelp {

// pmHundred: the paper at its real size; pmWidth: as wide as the area;
// pmHeight: as high as the area.
enum TPreviewMode : uint8_t { pmHundred = 0, pmWidth = 1, pmHeight = 2 };

struct TPicturePlace {
  int64_t Left = 0, Top = 0;
  friend bool operator==(const TPicturePlace&, const TPicturePlace&) = default;
};

// The paper (W x H dots: the printable page plus its unprintable margins).
TDotSize PaperDots(TDotSize page, const TPaperOffset& offset);

// The picture of the paper, in screen pixels: `ratio` is screen dots per
// printer dot; `area` the scroll area, `scrollBarWidth` and
// `scrollBarHeight` the widths of its vertical and horizontal bars.
TDotSize PreviewPictureSize(TPreviewMode mode, TDotSize paper, double ratio, TDotSize area,
                            int64_t scrollBarWidth, int64_t scrollBarHeight);

// Where the printable page is drawn in a picture of `picture` pixels.
TDotRect PageRectInPicture(TDotSize picture, TDotSize page, const TPaperOffset& offset);

// The picture's place in the area: centred in a direction where it is
// smaller than the area (less the other direction's bar when that bar is
// needed), else at the start.
TPicturePlace PlacePicture(TDotSize picture, TDotSize area, int64_t scrollBarWidth, int64_t scrollBarHeight);

}  // namespace kelp
