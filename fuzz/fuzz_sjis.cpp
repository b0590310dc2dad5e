// The editor's own code page 932 decoder against the iconv layer on arbitrary
// bytes: both must give the same UTF-16, unit for unit. (Inputs longer than
// the decoder's pieces are compared in the unit tests.)
#include <cstddef>
#include <cstdint>
#include <string>

#include "encoding/code_page.h"
#include "encoding/sjis_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  if (kelp::SjisToUnicode(bytes) != kelp::CodePageToUnicode(932, bytes)) __builtin_trap();
  return 0;
}
