#pragma once
// The horizontal layout of the view's left edge, in pixels from the right
// side of the line-number bar (its width): the bar's rule stands at +3 and
// its cells end there, the text's first column starts at +5, and the text
// area proper (what a point's column and the room for text count from) at +6.

#include <cstdint>

namespace kelp {

inline constexpr int64_t kBarRuleX = 3;
inline constexpr int64_t kTextX = 5;
inline constexpr int64_t kTextAreaX = 6;

}  // namespace kelp
