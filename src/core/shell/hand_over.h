#pragma once
// The hand-over between a second start of the program and the main window
// that already runs: a series of strings, each sent as one frame
//   [32-bit big-endian length][that many bytes of UTF-8]
// and answered with one acknowledgement byte once the main window has taken
// it, so the strings arrive in order and the sender waits for each. The
// empty string ends a series. The reader trusts nothing: a frame that is too
// long, not well-formed UTF-8 or holds a NUL is refused.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kelp {

// The longest frame text accepted, in bytes: far beyond any path.
inline constexpr uint32_t kHandOverFrameLimit = 64 * 1024;
// The bytes of a frame's length field.
inline constexpr size_t kHandOverHeaderSize = 4;
// The byte that acknowledges one frame.
inline constexpr char kHandOverAck = 0x06;

enum class THandOverParse : uint8_t {
  hpNeedMore,  // the frame is not complete yet
  hpFrame,     // one frame read
  hpBad,       // the bytes are no frame: drop the sender
};

// Reads the frame at the front of `bytes` (what has arrived so far). On
// hpFrame, `text` holds its string and `used` the bytes it took. A length
// beyond the limit is refused as soon as the length field is complete.
THandOverParse ParseHandOverFrame(std::string_view bytes, std::u16string& text, size_t& used);

// The frame that carries `text`; empty when its UTF-8 is longer than the
// limit or holds a NUL (no such frame would be accepted).
std::string EncodeHandOverFrame(std::u16string_view text);

}  // namespace kelp
