#pragma once
// The editor's own code page 932 decoder. It gives exactly what
// CodePageToUnicode(932, ...) gives for every input, bad bytes included,
// from tables read off iconv at build time.

#include <string>
#include <string_view>

namespace kelp {

// Large inputs are decoded in two halves at once, split after a byte that
// neither starts nor ends a pair.
std::u16string SjisToUnicode(std::string_view bytes);

}  // namespace kelp
