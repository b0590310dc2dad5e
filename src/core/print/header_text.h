#pragma once
// Header and footer texts: placeholders for the page number, the file name,
// the date and the time.

#include <cstdint>
#include <string>
#include <string_view>

namespace kelp {

// Today and now, as the placeholders show them.
struct THeaderClock {
  int64_t Year = 0, Month = 0, Day = 0;
  std::u16string Time;  // in the user's long time format
};

// The text with each "%" and the character after it replaced:
//   %p  the page number          %f  the file name with its folder
//   %F  the name after the last "/"
//   %y %m %d  year, month, day as plain decimal numbers
//   %t  the time
//   %x  for any other x, x itself (so "%%" gives "%")
// A "%" that ends the text stays as it is.
std::u16string ParseHeaderText(std::u16string_view text, int64_t page, std::u16string_view fileName,
                               const THeaderClock& clock);

// The file name without its folder: the text after the last "/".
std::u16string_view FileNameWithoutFolder(std::u16string_view path);

}  // namespace kelp
