#pragma once
// The search of one file for grep: read through the reader's regular-file
// guard, the text-file check under detection, the encoding decided exactly as
// the reader decides it, and one row per line that holds a match.
//
// Line ends are CR LF, CR or LF. A match belongs to the line it begins in; a
// line is reported once however many matches it holds. An empty match counts
// like any other (a search for "^" lists every line, the first one too).
//
// UTF-8 files are searched in their own bytes: a literal through a byte
// needle that every match must hold, confirmed on the decoded line; an
// expression compiled for UTF-8. Only the lines reported are decoded. Other
// encodings, and whatever the byte search cannot answer exactly, are decoded
// whole and searched as the editor searches a document. Both give the same
// rows.
//
// One object per searching thread; it holds at most one file's bytes and text.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "grep/byte_finder.h"
#include "grep/grep_request.h"
#include "grep/utf8_regex.h"
#include "search/oni_regexp2.h"
#include "search/search_bm.h"

namespace kelp {

class TGrepFileSearch {
 public:
  TGrepFileSearch(std::u16string_view text, bool ignoreCase, bool useRegEx, TFileCode fileCode);

  // Why the expression does not compile; empty when it does (or is plain).
  const std::u16string& ErrorText() const { return FError; }

  // Off: every file is decoded whole (for comparing the two ways).
  void SetByteSearch(bool on) { FByteSearch = on; }

  // Searches the file at `path` (skipped silently when it is not a regular
  // file, cannot be read, is larger than the reader's limit, or fails the
  // text-file check under detection). Stops before the next match once
  // `stop` is set, so the sink sees no row after it.
  void SearchFile(const std::string& path, TGrepSink& sink, const std::atomic<bool>& stop);

  // The same for bytes already read; `bytes` is used as work space.
  void SearchBytes(const std::string& path, std::string& bytes, TGrepSink& sink,
                   const std::atomic<bool>& stop);

 private:
  TSearchBM& SearchBM();
  void SearchDecoded(const std::string& path, std::string& bytes, TFileCode code, TGrepSink& sink,
                     const std::atomic<bool>& stop);
  // `code` is how the bytes are decoded where the byte search cannot answer.
  void SearchUtf8(const std::string& path, std::string& bytes, size_t begin, TFileCode code, TGrepSink& sink,
                  const std::atomic<bool>& stop);

  std::u16string FRegEx;
  bool FIgnoreCase;
  bool FUseRegEx;
  TFileCode FFileCode;
  bool FByteSearch = true;
  std::u16string FError;
  std::unique_ptr<TSearchBM> FSearchBM;  // made when first needed: its tables are large
  TOniRegexp2 FOniRegExp;
  TUtf8Regex FUtf8Regex;
  TByteFinder FNeedle;   // bytes every UTF-8 match holds; empty: decode instead
  std::string FBytes;    // the file's bytes, kept for the next file's reading
  std::u16string FText;  // the decoded text of the file searched
  std::u16string FLine;  // a decoded line
};

}  // namespace kelp
