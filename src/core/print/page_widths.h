#pragma once
// The advance widths of characters as the page draws them: each code unit
// measured by itself (control characters too, which the page draws as
// themselves), at least 1 dot, cached until the next layout clears it.

#include <cstdint>
#include <memory>
#include <vector>

#include "width/char_width.h"

namespace kelp {

class TPageWidths {
 public:
  TPageWidths() : FCache(65536, 0) {}

  // Forgets every width and measures with `measurer` from now on.
  void Clear(std::shared_ptr<const ITextMeasurer> measurer);
  int64_t Width(char16_t c) {
    const uint16_t w = FCache[c];
    return w != 0 ? w : Measure(c);
  }

 private:
  int64_t Measure(char16_t c);

  std::vector<uint16_t> FCache;
  std::shared_ptr<const ITextMeasurer> FMeasurer;
};

}  // namespace kelp
