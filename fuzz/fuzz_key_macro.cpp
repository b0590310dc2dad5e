// The keyboard macro's text reader on any bytes, given in pieces whose sizes
// the first byte picks; whatever it reads, written and read again, is the same.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "macro/key_macro_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t piece = 1 + data[0] % 64;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

  kelp::TKeyMacroDataList list;
  kelp::TKeyMacroTextReader reader(list);
  bool ok = true;
  for (size_t at = 0; ok && at < bytes.size(); at += piece) ok = reader.Feed(bytes.substr(at, piece));
  ok = ok && reader.Finish();
  if (!ok && !list.Empty()) __builtin_trap();
  if (list.Count() > kelp::kMaxKeyMacroRecords) __builtin_trap();

  // The same bytes in one piece read the same.
  kelp::TKeyMacroDataList whole;
  if (kelp::TextToMacroData(bytes, whole) != ok || !(whole == list)) __builtin_trap();

  kelp::TKeyMacroDataList again;
  if (!kelp::TextToMacroData(kelp::MacroDataToText(list), again) || !(again == list)) __builtin_trap();
  return 0;
}
