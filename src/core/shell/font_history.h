#pragma once
// The captions of the font history submenu: the face name abbreviated like a
// long folder, and on the first item the size of the current font in points.

#include <cstdint>
#include <string>
#include <string_view>

namespace kelp {

inline constexpr int kFontHistoryItems = 16;  // "&0) " ... "&F) "

// The size of a font `pixels` high at 96 dots per inch, to the half point,
// followed by "pt": pixels × 1.5 rounded to a whole number (halves to the
// even neighbour), then halved ("12pt", "10.5pt").
std::u16string FontPointText(int32_t pixels);

// Item `index` (0 ... 15): "&", one hexadecimal digit, ") " and the
// abbreviated name; the first item adds "," and the point text of `pixels`.
std::u16string FontHistoryCaption(int index, std::u16string_view name, int32_t pixels);

}  // namespace kelp
