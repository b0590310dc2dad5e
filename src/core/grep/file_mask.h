#pragma once
// The file name mask of grep: shell wildcards ("*", "?", "[...]") matched
// against the name without its folder, case-sensitive as names are on Linux.
// "*.*" means every file, as it always has to users of the mask, whether the
// name has a dot or not; an empty mask matches nothing.

#include <string_view>

namespace kelp {

bool MaskMatches(std::string_view mask, std::string_view name);

}  // namespace kelp
