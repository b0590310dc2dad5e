// The worker's reader against the reader in one go: any file, read with any
// encoding (the first byte picks it, or detection) and cut into small pieces
// (the second byte sets their size), gives the same text, encoding and NUL
// flag; its progress only grows, and ends at the whole when a text came in.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "encoding/text_file.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  static const std::string path = "/tmp/kelp_fuzz_pieces_" + std::to_string(getpid()) + ".txt";
  const auto code = static_cast<kelp::TFileCode>(data[0] % 16);  // beyond the codes: detection or nothing
  const size_t piece = 2 + data[1] % 40;
  const bool replaceNul = data[1] & 0x80;
  {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return 0;
    std::fwrite(data + 2, 1, size - 2, f);
    std::fclose(f);
  }
  kelp::TFileCode wholeCode = code;
  bool wholeFailed = false, wholeNul = false;
  const std::u16string whole = kelp::LoadTextFile(path, wholeCode, replaceNul, wholeFailed, wholeNul);

  kelp::TFileCode pieceCode = code;
  bool failed = false, hadNul = false, stopped = false;
  uint64_t last = 0, all = 0;
  const std::u16string text = kelp::LoadTextFileInPieces(
      path, pieceCode, replaceNul, failed, hadNul,
      [&](uint64_t done, uint64_t total) {
        Check(done >= last && done <= total);
        last = done;
        all = total;
        return true;
      },
      stopped, piece);
  Check(!stopped && failed == wholeFailed);
  Check(text == whole && pieceCode == wholeCode && hadNul == wholeNul);
  // A text that came in was decoded to its end.
  Check(text.empty() || last == all);
  unlink(path.c_str());
  return 0;
}
