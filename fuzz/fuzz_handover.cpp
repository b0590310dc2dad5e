// The hand-over reader on arbitrary bytes from a sender: every frame it
// accepts must encode back to exactly the bytes it took, and reading the
// same bytes as they trickle in, a few at a time, must give the same frames
// and refuse at the same point as reading them all at once.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "shell/hand_over.h"

namespace {

struct Reading {
  std::vector<std::u16string> frames;
  bool refused = false;
};

// Reads frames from what has arrived, as the main window does after each
// arrival: consumed bytes leave the front of the buffer.
void ReadArrived(std::string& buffer, Reading& out) {
  while (!out.refused) {
    std::u16string text;
    size_t used = 0;
    switch (kelp::ParseHandOverFrame(buffer, text, used)) {
      case kelp::THandOverParse::hpNeedMore:
        return;
      case kelp::THandOverParse::hpBad:
        out.refused = true;
        return;
      case kelp::THandOverParse::hpFrame:
        if (used < kelp::kHandOverHeaderSize || used > buffer.size()) __builtin_trap();
        if (kelp::EncodeHandOverFrame(text) != std::string_view(buffer).substr(0, used)) __builtin_trap();
        out.frames.push_back(std::move(text));
        buffer.erase(0, used);
        break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte sets the size of the pieces the bytes arrive in.
  const size_t piece = 1 + data[0] % 7;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

  Reading whole;
  std::string buffer(bytes);
  ReadArrived(buffer, whole);

  Reading trickled;
  buffer.clear();
  for (size_t at = 0; at < bytes.size() && !trickled.refused; at += piece) {
    buffer.append(bytes.substr(at, piece));
    ReadArrived(buffer, trickled);
  }
  if (whole.frames != trickled.frames || whole.refused != trickled.refused) __builtin_trap();
  return 0;
}
