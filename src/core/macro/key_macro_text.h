#pragma once
// The keyboard macro's text file: one line per record, such as
//   CN_CHAR: 48386, CharCode: 97, KeyData: 1, Shift: 0, Ctrl: 0, Alt: 0 // a
// Reading takes the first six integers of every line that holds any token
// and ignores everything else. A macro file is untrusted: any bytes give
// either a recording or a failure, and the memory used is bounded by the
// record limit (kMaxKeyMacroRecords) and the line limit below.

#include <cstddef>
#include <string>
#include <string_view>

#include "macro/key_macro_data.h"

namespace kelp {

// Shift_JIS (code page 932) stands in for the system's default code page.
inline constexpr int kKeyMacroCodePage = 932;
// The longest line read, in bytes; a written line is about 90.
inline constexpr size_t kMaxKeyMacroLine = 4096;

// One record's line with its line break (CR LF), in the code page.
std::string MacroDataLine(const TKeyMacroData& data, int codePage = kKeyMacroCodePage);
// Every record's line.
std::string MacroDataToText(const TKeyMacroDataList& list, int codePage = kKeyMacroCodePage);

// Reads a macro text given in pieces of any size into a list, which it
// clears first. Lines end at CR, LF or CR LF; lines without tokens are
// skipped. It is an error when a line with tokens holds fewer than six
// integers and another line with tokens follows, an integer does not fit
// in 64 bits, a record's kind is not one of the three or a value does not
// fit its field, a line is longer than kMaxKeyMacroLine, or there are more
// than kMaxKeyMacroRecords records. After an error the list is empty and
// stays so.
class TKeyMacroTextReader {
 public:
  explicit TKeyMacroTextReader(TKeyMacroDataList& list);
  // Takes the next bytes; false once the text is known to be invalid.
  bool Feed(std::string_view bytes);
  // The end of the text: true when it was valid.
  bool Finish();

 private:
  bool EndLine();
  bool Fail();

  TKeyMacroDataList& FList;
  std::string FLine;
  bool FAfterCR = false;
  bool FFailed = false;
  // The last line with tokens had fewer than six integers.
  bool FShortLine = false;
};

// Reads a whole text into the list; false (and an empty list) on an error.
bool TextToMacroData(std::string_view text, TKeyMacroDataList& list);

}  // namespace kelp
