#pragma once
// Which encodings a file's bytes are likely to be in, with a confidence each,
// and whether the reader's own choice is sure. The reader (LoadTextFile with
// fcNONE) never changes its choice because of this; the editor uses it to
// tell the user when it guessed, and to offer the likely alternatives with a
// preview.
//
// The evidence is what a decoder can prove: invalid sequences, undefined
// codes, the zero bytes of UTF-16 in even or odd places, and how well the
// characters read fit the language the encoding is written in (the share of
// the language's frequent and common characters). Only a bounded sample is
// looked at: the first 64 KiB and, for longer files, 16 KiB from the middle.
//
// Typical use after opening a file with detection:
//
//   const TOpenEncodingReport report = AssessOpenedFile(path, code);  // code from LoadTextFile
//   if (!report.Sure && !report.Alternatives.empty()) {
//     // offer report.Alternatives (best first); for each, a preview:
//     PreviewLines(report.Sample, report.Alternatives[0].Code);
//   }

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "encoding/file_code.h"

namespace kelp {

inline constexpr size_t kSampleHeadSize = 64 * 1024;
inline constexpr size_t kSampleMiddleSize = 16 * 1024;

// The bytes looked at: the first kSampleHeadSize bytes, and for a file longer
// than kSampleHeadSize + kSampleMiddleSize, kSampleMiddleSize bytes from the
// middle (starting at an even offset, so UTF-16 stays aligned).
struct TEncodingSample {
  std::string Head;
  std::string Middle;
  uint64_t FileSize = 0;
};

TEncodingSample SampleOf(std::string_view bytes);

// Reads the sample of a regular file without reading the rest; false when it
// cannot be opened or read.
bool ReadEncodingSample(const std::string& path, TEncodingSample& sample);

struct TEncodingCandidate {
  TFileCode Code;
  int Score;   // 0 to 100
  bool Clean;  // no invalid sequence or undefined code in the sample
};

// The 13 encodings a text file can have (fcANSI to fcEUCKR), scored.
class TEncodingCandidates {
 public:
  // A candidate at or above this score fits the data well.
  static constexpr int kScoresWell = 50;
  // When the chosen reading is not clean, a clean one at or above this score
  // is worth offering even on little evidence (one accented letter, say).
  static constexpr int kCleanReading = 25;

  explicit TEncodingCandidates(const TEncodingSample& sample);
  explicit TEncodingCandidates(std::string_view bytes) : TEncodingCandidates(SampleOf(bytes)) {}

  // All 13, best first; equal scores keep the order of TFileCode.
  const std::vector<TEncodingCandidate>& Ranked() const { return FRanked; }

  // The score of one encoding; fcNONE scores as code page 932 (fcANSI), which
  // is how the reader decodes it; fcBIN and unknown values score 0.
  int ScoreOf(TFileCode code) const;
  const TEncodingCandidate* Find(TFileCode code) const;

  // What to offer instead of `chosen`: up to `max` other encodings, best
  // first, that score no worse than `chosen` does and either score well or
  // read cleanly where `chosen` does not. fcNONE and fcANSI are the same
  // reading, and so are fcUTF8U and fcUTF8W.
  std::vector<TEncodingCandidate> Alternatives(TFileCode chosen, size_t max = 3) const;

 private:
  std::vector<TEncodingCandidate> FRanked;
};

// Whether the reader's choice is sure. `chosen` is the encoding LoadTextFile
// returned when asked to detect. Sure when:
// - a byte-order mark decided it (FF FE, FE FF, EF BB BF at the start);
// - the text is pure ASCII (fcNONE with only 7-bit bytes in the sample, and
//   no reading of it as UTF-7 that scores well);
// - the choice was UTF-8 and the sample is well-formed UTF-8;
// - the choice was Shift_JIS, EUC-JP or ISO-2022-JP and its reading of the
//   sample has no invalid sequence, at least 90% of the characters are common
//   Japanese characters and at least 10% are kana.
// Otherwise unsure. An encoding the user chose himself (fcASCII and the
// others the reader never picks) is sure.
bool ReaderIsSure(const TEncodingSample& sample, TFileCode chosen);

// The first `maxLines` lines of the sample as `code` reads them (fcNONE as
// code page 932), joined by "\n", with at most `maxChars` code units. Line
// ends are CR LF, LF or CR; a byte-order mark is dropped; NUL becomes a space.
std::u16string PreviewLines(const TEncodingSample& sample, TFileCode code, int maxLines = 2,
                            size_t maxChars = 160);

// What the editor needs after opening a file with detection: whether the
// choice is sure, and only when it is not, the alternatives that score well.
struct TOpenEncodingReport {
  bool Read = false;  // false when the file's sample could not be read
  bool Sure = true;
  TEncodingSample Sample;
  std::vector<TEncodingCandidate> Alternatives;  // empty when sure
};

TOpenEncodingReport AssessOpenedFile(const std::string& path, TFileCode chosen);
TOpenEncodingReport AssessOpenedBytes(std::string_view bytes, TFileCode chosen);

}  // namespace kelp
