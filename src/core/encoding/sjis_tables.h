#pragma once
// The tables of the Shift_JIS (code page 932) decoder, generated at build time
// from iconv's CP932 converter (tools/gen_sjis_tables).

#include <cstddef>
#include <cstdint>

namespace kelp::sjis {

inline constexpr size_t kLeadCount = 60;

// Per byte: the character it gives on its own. A byte that iconv rejects has
// the code-page layer's replacement; so has a lead byte, for when no pair
// follows it.
extern const char16_t kSingle[256];

// Per byte: 0, or 1 + its row in kPairs when it starts a pair.
extern const uint8_t kLead[256];

// Per lead byte's row, the 256 second bytes: the pair's character, or 0 when
// iconv rejects the pair.
extern const char16_t kPairs[kLeadCount * 256];

}  // namespace kelp::sjis
