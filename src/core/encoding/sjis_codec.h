#pragma once
// The editor's own code page 932 decoder. It gives exactly what
// CodePageToUnicode(932, ...) gives for every input, bad bytes included,
// from tables read off iconv at build time.

#include <string>
#include <string_view>

namespace kelp {

// The text is written once, straight into the string returned (its spare
// capacity is never touched): for a large file that costs less than
// decoding halves in two threads and joining them.
std::u16string SjisToUnicode(std::string_view bytes);
// The same appended to `out`, for a text decoded a piece at a time into room
// reserved once.
void AppendSjisToUnicode(std::string_view bytes, std::u16string& out);

}  // namespace kelp
