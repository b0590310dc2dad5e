// The encoding candidates, the confidence of the reader's choice and the
// preview on arbitrary bytes, also as a head and a middle piece cut anywhere.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "encoding/encoding_candidates.h"

namespace {

void Check(const kelp::TEncodingSample& sample) {
  const kelp::TEncodingCandidates candidates(sample);
  if (candidates.Ranked().size() != 13) __builtin_trap();
  int previous = 100;
  for (const kelp::TEncodingCandidate& c : candidates.Ranked()) {
    if (c.Score < 0 || c.Score > previous) __builtin_trap();
    previous = c.Score;
  }
  if (candidates.Alternatives(kelp::fcNONE).size() > 3) __builtin_trap();
  for (int code = 0; code < kelp::kFileCodeCount; ++code) {
    kelp::ReaderIsSure(sample, static_cast<kelp::TFileCode>(code));
    if (kelp::PreviewLines(sample, static_cast<kelp::TFileCode>(code), 3, 40).size() > 40) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  Check(kelp::SampleOf(bytes));
  // A file four times as long, of which these are the head and a middle piece.
  kelp::TEncodingSample split;
  split.Head = bytes.substr(0, size / 2);
  split.Middle = bytes.substr(size / 2);
  split.FileSize = 4 * size + 1;
  Check(split);
  return 0;
}
