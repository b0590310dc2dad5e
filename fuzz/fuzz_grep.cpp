// Grep's search of a file in its own bytes against decoding the file whole:
// the same rows for any bytes, pattern and options.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/utf.h"
#include "grep/file_search.h"

namespace {

class Collect : public kelp::TGrepSink {
 public:
  void AddRow(kelp::TGrepRow&& row) override { rows.emplace_back(row.Line, std::move(row.Text)); }
  std::vector<std::pair<int64_t, std::u16string>> rows;
};

}  // namespace

// Input: one byte of options, one byte of pattern length, the pattern in
// UTF-8, then the file's bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const uint8_t options = data[0];
  const size_t patternLength = data[1] % 16;
  if (size < 2 + patternLength) return 0;
  const std::string pattern8(reinterpret_cast<const char*>(data + 2), patternLength);
  const std::string file(reinterpret_cast<const char*>(data + 2 + patternLength), size - 2 - patternLength);
  const bool regex = (options & 1) != 0;
  const bool ignoreCase = (options & 2) != 0;
  const kelp::TFileCode codes[] = {kelp::fcNONE, kelp::fcUTF8U, kelp::fcUTF8W, kelp::fcANSI};
  const kelp::TFileCode code = codes[(options >> 2) & 3];
  const std::u16string pattern = kelp::Utf8ToUtf16(pattern8);

  std::vector<std::pair<int64_t, std::u16string>> results[2];
  for (int byteSearch = 0; byteSearch < 2; ++byteSearch) {
    kelp::TGrepFileSearch search(pattern, ignoreCase, regex, code);
    search.SetByteSearch(byteSearch != 0);
    std::string bytes = file;
    Collect rows;
    const std::atomic<bool> stop{false};
    search.SearchBytes("f", bytes, rows, stop);
    results[byteSearch] = std::move(rows.rows);
  }
  if (results[0] != results[1]) std::abort();
  return 0;
}
