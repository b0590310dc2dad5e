#pragma once
// UTF-8 bytes as grep searches them without decoding.

#include <string>
#include <string_view>

namespace kelp {

// The UTF-8 bytes of the longest run of the pattern's characters that every
// match of the literal search (with or without regard to case) holds exactly
// as written: a run never takes in a character that case folding joins with
// another, a line end, NUL, U+FFFD or half of a surrogate pair. Empty when no
// character qualifies. A line of UTF-8 text can match only if it holds these
// bytes.
std::string Utf8Needle(std::u16string_view pattern, bool ignoreCase);

}  // namespace kelp
