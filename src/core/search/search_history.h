#pragma once
// The search and replace histories: most recent first, each text once.

#include <string>
#include <string_view>
#include <vector>

namespace kelp {

// Puts `text` at the front of `list`, removing the first entry equal to it.
// Answers whether the list changed (it does not when `text` is already the
// first entry).
bool PutHistory(std::vector<std::u16string>& list, std::u16string_view text);

}  // namespace kelp
