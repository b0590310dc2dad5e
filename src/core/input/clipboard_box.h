#pragma once
// The clipboard's text as the editor reads and writes it, apart from the
// clipboard itself: the text of a paste and the bytes of the box markers.

#include <string>
#include <string_view>

namespace kelp {

// Text from the clipboard as it is pasted: the zeros some programs leave at
// its end are no part of it.
std::u16string PastedText(std::u16string text);

// The bytes a box marker carries: the UTF-16 text (in the machine's order)
// with its terminating zero.
std::string BoxMarkerBytes(std::u16string_view text);

}  // namespace kelp
