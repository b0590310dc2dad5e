#pragma once
// What the build-time table generators share: writing a table as C++ source.

#include <cstddef>
#include <cstdio>
#include <vector>

namespace kelp::tools {

// Writes `decl = { ... };` with the values in hexadecimal, `perRow` to a
// line, each at least `digits` digits wide.
inline void WriteArray(FILE* f, const char* decl, const std::vector<unsigned>& v, int perRow = 12,
                       int digits = 4) {
  std::fprintf(f, "%s = {", decl);
  for (size_t i = 0; i < v.size(); ++i) {
    if (i % static_cast<size_t>(perRow) == 0) std::fprintf(f, "\n   ");
    std::fprintf(f, " 0x%0*X,", digits, v[i]);
  }
  std::fprintf(f, "\n};\n\n");
}

}  // namespace kelp::tools
