#pragma once
// Turning a text's line ends into LF in place, for a whole text that is
// taken as the document's: CR LF and a lone CR become LF.

#include <string>

#include "document/line_data.h"

namespace kelp {

// When the text holds a line end, *found is set to the kind of the last one
// (lsLF, lsCRLF or lsCR); otherwise it is left.
void FoldLineEnds(std::u16string& text, TLineEnds* found);

}  // namespace kelp
