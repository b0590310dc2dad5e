#pragma once
// What one grep is asked for, and the rows it finds.

#include <cstdint>
#include <string>
#include <vector>

#include "encoding/file_code.h"

namespace kelp {

struct TGrepRequest {
  std::u16string Text;             // the text searched: plain, or an expression
  std::vector<std::string> Paths;  // folders to walk (a file named here is searched itself)
  std::string Filter = "*.*";      // file name mask (file_mask.h)
  bool IgnoreCase = true;
  bool UseRegEx = false;
  bool SubDir = false;
  TFileCode FileCode = fcNONE;  // fcNONE: each file's encoding is detected
};

// One matching line.
struct TGrepRow {
  std::string Path;     // full path of the file
  int64_t Line = 0;     // 0-based line number
  std::u16string Text;  // the line, without its line end
};

// Receives the rows in the order they are found, on the searching thread.
class TGrepSink {
 public:
  virtual ~TGrepSink() = default;
  virtual void AddRow(TGrepRow&& row) = 0;
};

}  // namespace kelp
