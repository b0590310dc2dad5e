#pragma once
// Turning a text's line ends into LF in place, for a whole text that is
// taken as the document's: CR LF and a lone CR become LF.

#include <cstddef>
#include <string>

#include "document/line_data.h"

namespace kelp {

// The first `c` in [p, p + n), or null; four units are tested at a time.
const char16_t* FindUnit(const char16_t* p, size_t n, char16_t c);

// When the text holds a line end, *found is set to the kind of the last one
// (lsLF, lsCRLF or lsCR); otherwise it is left.
void FoldLineEnds(std::u16string& text, TLineEnds* found);

}  // namespace kelp
