#include "grep/file_mask.h"

#include <fnmatch.h>

#include <string>

namespace kelp {

bool MaskMatches(std::string_view mask, std::string_view name) {
  if (mask.empty()) return false;
  if (mask == "*.*" || mask == "*") return true;
  // Hidden files are files like any other here: no FNM_PERIOD.
  return fnmatch(std::string(mask).c_str(), std::string(name).c_str(), 0) == 0;
}

}  // namespace kelp
