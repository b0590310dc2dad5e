#pragma once
// The highlight a grep hit opens with: the searched text, its case flag and
// whether it is an expression become the search text that every document's
// editor marks, and that new documents take from the sub-editor.

#include <string>

namespace kelp {

void ShowGrepHighlight(const std::u16string& text, bool ignoreCase, bool regEx);

}  // namespace kelp
