#pragma once
// A recovery copy: the text of one modified document with what is needed to
// give it back as it was (path, encoding, line ends, caret), in one file.
//
// The file is a short UTF-8 header of "key=value" lines ending with an empty
// line, then the text as UTF-16LE code units, exactly as the document holds
// it (LF line ends). The header names the text's length, so that a cut-off
// copy is known as such.

#include <cstdint>
#include <string>
#include <string_view>

#include "document/line_data.h"
#include "encoding/file_code.h"

namespace kelp {

struct TRecoveryInfo {
  std::u16string Path;  // empty: an untitled document
  TFileCode Code = fcNONE;
  TLineEnds LineEnds = lsCRLF;
  int64_t Caret = 0;
  friend bool operator==(const TRecoveryInfo&, const TRecoveryInfo&) = default;
};

// The header for a text of `length` code units.
std::string RecoveryHeader(const TRecoveryInfo& info, int64_t length);

// Writes the copy of the text head + tail to `path`: into a temporary file in
// the same folder (mode 0600), flushed to disk, renamed over `path`, and the
// folder flushed. False on any failure, which leaves an older copy as it was.
bool WriteRecoveryFile(const std::string& path, const TRecoveryInfo& info, std::u16string_view head,
                       std::u16string_view tail);

// Reads a copy; false when the file is missing, not a copy, or cut off.
bool ReadRecoveryFile(const std::string& path, TRecoveryInfo& info, std::u16string& text);

// Reads only the header (for listing copies); false as above, except that the
// text's length is not checked against the file's.
bool ReadRecoveryInfo(const std::string& path, TRecoveryInfo& info, int64_t& length);

}  // namespace kelp
