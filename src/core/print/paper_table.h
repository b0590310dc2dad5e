#pragma once
// The built-in table of paper identifiers: entry k describes the paper with
// identifier k + 1 (1 Letter ... 9 A4 ... 68 A3 Extra Transverse), with its
// name and its size in millimetres, portrait.

#include <cstdint>
#include <string>

#include "print/print_types.h"

namespace kelp {

struct TPaperInfo {
  std::u16string Name;
  TDotSize Size;  // millimetres
};

inline constexpr int kPaperInfoCount = 68;
inline constexpr int kPaperA4 = 9;  // the identifier assumed when the printer tells none

// The entry of paper identifier `id` (1 ... 68); null for any other.
const TPaperInfo* PaperInfoOf(int64_t id);

}  // namespace kelp
