/*
 * Reads and writes the length-prefixed frames of the hand-over. Parsing works on whatever has
 * arrived so far: the caller passes its buffer, removes `used` bytes on hpFrame, and calls again
 * for the next frame. On any other result, `text` and `used` are left untouched.
 */
#include "shell/hand_over.h"

#include "base/utf.h"

namespace kelp {

THandOverParse ParseHandOverFrame(std::string_view bytes, std::u16string& text, size_t& used) {
  if (bytes.size() < kHandOverHeaderSize) return THandOverParse::hpNeedMore;
  uint32_t length = 0;
  for (size_t i = 0; i < kHandOverHeaderSize; ++i) {
    // The length is big-endian: bytes 00 00 01 02 give 258.
    length = (length << 8) | static_cast<unsigned char>(bytes[i]);
  }
  if (length > kHandOverFrameLimit) return THandOverParse::hpBad;
  // The subtraction cannot underflow, because bytes holds at least the header here.
  if (bytes.size() - kHandOverHeaderSize < length) return THandOverParse::hpNeedMore;
  std::string_view body = bytes.substr(kHandOverHeaderSize, length);
  if (body.find('\0') != std::string_view::npos || !IsWellFormedUtf8(body)) return THandOverParse::hpBad;
  text = Utf8ToUtf16(body);
  used = kHandOverHeaderSize + length;
  return THandOverParse::hpFrame;
}

std::string EncodeHandOverFrame(std::u16string_view text) {
  std::string body = Utf16ToUtf8(text);
  // An empty text still makes a four-byte frame of length zero, the end of a series. So an empty
  // return always means the text was refused.
  if (body.size() > kHandOverFrameLimit || body.find('\0') != std::string::npos) return {};
  const auto length = static_cast<uint32_t>(body.size());
  std::string frame;
  frame.reserve(kHandOverHeaderSize + body.size());
  for (int shift = 24; shift >= 0; shift -= 8) frame.push_back(static_cast<char>((length >> shift) & 0xFF));
  frame += body;
  return frame;
}

}  // namespace kelp
