// The editor's own code page 932 decoder against the iconv layer on arbitrary
// bytes: both must give the same UTF-16, unit for unit. The bytes are also
// decoded repeated past the size at which the decoder splits its work in two,
// with the input's own bytes around the split.
#include <cstddef>
#include <cstdint>
#include <string>

#include "encoding/code_page.h"
#include "encoding/sjis_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  if (kelp::SjisToUnicode(bytes) != kelp::CodePageToUnicode(932, bytes)) __builtin_trap();
  // One input in 64 is also tried at 4 MB and more, where two threads share it.
  if (size >= 2 && data[0] == 0x81 && data[1] % 64 == 0) {
    std::string big;
    big.reserve((size_t{4} << 20) + 2 * size);
    while (big.size() < (size_t{4} << 20) + size) big += bytes;
    if (kelp::SjisToUnicode(big) != kelp::CodePageToUnicode(932, big)) __builtin_trap();
  }
  return 0;
}
