/*
 * Caches code-unit widths, measuring only on a miss; Clear empties the cache so every width is
 * measured again with the new measurer.
 */
#include "print/page_widths.h"

#include <algorithm>

namespace kelp {

void TPageWidths::Clear(std::shared_ptr<const ITextMeasurer> measurer) {
  std::fill(FCache.begin(), FCache.end(), uint16_t(0));
  FMeasurer = std::move(measurer);
}

int64_t TPageWidths::Measure(char16_t c) {
  int64_t w = 1;
  if (FMeasurer) {
    const char16_t one[1] = {c};
    w = FMeasurer->TextPixelWidth(std::u16string_view(one, 1));
  }
  // Never 0, which Width reads as not yet measured; capped so it fits uint16_t.
  w = std::clamp<int64_t>(w, 1, 0xFFFF);
  FCache[c] = static_cast<uint16_t>(w);
  return w;
}

}  // namespace kelp
