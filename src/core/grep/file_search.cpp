#include "grep/file_search.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>

#include "base/file_bytes.h"
#include "base/utf.h"
#include "encoding/byte_order.h"
#include "encoding/detect_code.h"
#include "encoding/text_file.h"
#include "grep/utf8_bytes.h"

namespace kelp {

namespace {

// Finds lines in a text whose line ends are all LF, counting them as it goes
// forward.
template <class Char>
class TLineCursor {
 public:
  TLineCursor(const Char* text, size_t length) : t_(text), n_(length) {}

  // The line that holds position p (not before the last line left): its
  // 0-based number, first position and end (its LF, or the end of the text).
  // An LF that ends the text starts no line of its own.
  void Locate(size_t p, int64_t& number, size_t& start, size_t& end) {
    if (p >= n_) {
      p = n_;
      if (n_ > 0 && t_[n_ - 1] == Char('\n')) p = n_ - 1;
    }
    while (counted_ < p) {
      const size_t lf = Find(counted_, p);
      if (lf == p) break;
      ++line_;
      lineStart_ = lf + 1;
      counted_ = lf + 1;
    }
    counted_ = p;
    number = line_;
    start = lineStart_;
    end = Find(p, n_);
  }

  // Moves past the line that ends at `end`.
  void Leave(size_t end) {
    if (end >= n_) return;
    counted_ = end + 1;
    lineStart_ = end + 1;
    ++line_;
  }

 private:
  // The first LF in [from, to), or `to`.
  size_t Find(size_t from, size_t to) const {
    if constexpr (sizeof(Char) == 1) {
      const void* q = std::memchr(t_ + from, '\n', to - from);
      return q != nullptr ? static_cast<size_t>(static_cast<const Char*>(q) - t_) : to;
    } else {
      for (size_t i = from; i < to; ++i)
        if (t_[i] == Char('\n')) return i;
      return to;
    }
  }

  const Char* t_;
  size_t n_;
  size_t counted_ = 0;  // the LFs before this position are counted
  size_t lineStart_ = 0;
  int64_t line_ = 0;
};

// Turns CR LF and lone CR into LF from `begin` on, in place.
template <class Str>
void UnifyLineEnds(Str& s, size_t begin) {
  using Char = typename Str::value_type;
  size_t r = begin;
  if constexpr (sizeof(Char) == 1) {
    const void* q = std::memchr(s.data() + begin, '\r', s.size() - begin);
    if (q == nullptr) return;
    r = static_cast<size_t>(static_cast<const char*>(q) - s.data());
  } else {
    while (r < s.size() && s[r] != Char('\r')) ++r;
    if (r == s.size()) return;
  }
  size_t w = r;
  for (; r < s.size(); ++r) {
    if (s[r] == Char('\r')) {
      s[w++] = Char('\n');
      if (r + 1 < s.size() && s[r + 1] == Char('\n')) ++r;
    } else {
      s[w++] = s[r];
    }
  }
  s.resize(w);
}

bool HasNul(std::string_view bytes, size_t begin) {
  return std::memchr(bytes.data() + begin, 0, bytes.size() - begin) != nullptr;
}

// Reads a whole regular file no larger than the reader's limit. One byte
// more than its size is asked for, so that a short read tells the end
// without another call.
bool ReadWhole(const std::string& path, std::string& bytes) {
  uint64_t size = 0;
  const int fd = OpenRegularFile(path, &size);
  if (fd < 0) return false;
  if (size > kTextFileReadLimit) {
    close(fd);
    return false;
  }
  bytes.resize(static_cast<size_t>(size) + 1);
  size_t got = 0;
  bool ok = true;
  for (;;) {
    if (got == bytes.size()) {
      // The file grew since it was opened: read on, up to the limit.
      if (bytes.size() > kTextFileReadLimit) {
        ok = false;
        break;
      }
      bytes.resize(std::min<size_t>(bytes.size() * 2, kTextFileReadLimit + 1));
    }
    const ssize_t r = read(fd, bytes.data() + got, bytes.size() - got);
    if (r < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    got += static_cast<size_t>(r);
    if (r == 0 || got < bytes.size()) break;
  }
  close(fd);
  bytes.resize(ok ? got : 0);
  return ok && got <= kTextFileReadLimit;
}

bool HasLineEnd(std::u16string_view s) { return s.find_first_of(u"\r\n") != std::u16string_view::npos; }

}  // namespace

TGrepFileSearch::TGrepFileSearch(std::u16string_view text, bool ignoreCase, bool useRegEx, TFileCode fileCode)
    : FRegEx(text), FIgnoreCase(ignoreCase), FUseRegEx(useRegEx), FFileCode(fileCode) {
  if (useRegEx) {
    FOniRegExp.Compile(text, ignoreCase);
    FError = FOniRegExp.ErrorText();
    if (FError.empty()) FUtf8Regex.Compile(text, ignoreCase);
  } else if (!HasLineEnd(text)) {
    // A pattern with a line end may match across lines; such are searched
    // in the decoded text.
    FNeedle.SetNeedle(Utf8Needle(text, ignoreCase));
  }
}

TSearchBM& TGrepFileSearch::SearchBM() {
  if (FSearchBM == nullptr) {
    FSearchBM = std::make_unique<TSearchBM>();
    FSearchBM->SetIgCase(FIgnoreCase);
    FSearchBM->SetSubStr(FRegEx);
  }
  return *FSearchBM;
}

void TGrepFileSearch::SearchFile(const std::string& path, TGrepSink& sink, const std::atomic<bool>& stop) {
  if (FRegEx.empty() || !FError.empty()) return;
  try {
    if (!ReadWhole(path, FBytes)) return;
    SearchBytes(path, FBytes, sink, stop);
  } catch (const std::exception&) {
    // A file too large for memory, or any other failure, ends that file
    // silently, like one that cannot be read.
  }
  // The buffers serve the next file; a large file's are given back.
  constexpr size_t kKeep = 4 << 20;
  FText.clear();
  if (FText.capacity() > kKeep) FText.shrink_to_fit();
  if (FBytes.capacity() > kKeep) {
    FBytes.clear();
    FBytes.shrink_to_fit();
  }
}

void TGrepFileSearch::SearchBytes(const std::string& path, std::string& bytes, TGrepSink& sink,
                                  const std::atomic<bool>& stop) {
  if (FRegEx.empty() || !FError.empty()) return;
  TFileCode code = FFileCode;
  if (code == fcNONE) {
    if (!IsTextStart(bytes)) return;
    const TFileCode sniffed = SniffByteOrder(bytes);
    if (sniffed == fcUTF8W) {
      SearchUtf8(path, bytes, 3, fcUTF8W, sink, stop);
      return;
    }
    if (sniffed != fcNONE) {
      SearchDecoded(path, bytes, sniffed, sink, stop);
      return;
    }
    // Text with NUL bytes reads as empty, whatever detection would say; the
    // UTF-8 search looks for them only once it has found something.
    if (DetectCode(bytes) == kDetectUtf8) {
      SearchUtf8(path, bytes, 0, fcNONE, sink, stop);
    } else {
      SearchDecoded(path, bytes, fcNONE, sink, stop);
    }
    return;
  }
  if (code == fcUTF8U || code == fcUTF8W) {
    // The reader drops a first character that starts with EF BB.
    const bool mark = bytes.size() > 2 && static_cast<unsigned char>(bytes[0]) == 0xEF &&
                      static_cast<unsigned char>(bytes[1]) == 0xBB;
    const bool wholeMark = mark && static_cast<unsigned char>(bytes[2]) == 0xBF;
    if (!mark || wholeMark) {
      SearchUtf8(path, bytes, wholeMark ? 3 : 0, code, sink, stop);
      return;
    }
  }
  SearchDecoded(path, bytes, code, sink, stop);
}

void TGrepFileSearch::SearchDecoded(const std::string& path, std::string& bytes, TFileCode code,
                                    TGrepSink& sink, const std::atomic<bool>& stop) {
  bool hadNul = false;
  FText = DecodeText(std::move(bytes), code, false, hadNul);
  bytes.clear();
  UnifyLineEnds(FText, 0);
  const size_t n = FText.size();
  if (n == 0) return;
  const auto len = static_cast<int64_t>(n);
  TLineCursor<char16_t> cursor(FText.data(), n);
  if (FUseRegEx) FOniRegExp.SetInputString(FText.data());
  size_t pos = 0;  // the first position of the lines not yet reported
  while (pos < n) {
    if (stop.load(std::memory_order_relaxed)) return;
    size_t at;
    if (FUseRegEx) {
      if (!FOniRegExp.Exec(static_cast<int64_t>(pos) + 1, len, len, true, true)) return;
      at = static_cast<size_t>(FOniRegExp.MatchPos() - 1);
    } else {
      const int64_t m = SearchBM().Search(FText.data(), len, static_cast<int64_t>(pos), len, true);
      if (m == 0) return;
      at = static_cast<size_t>(m - 1);
    }
    int64_t number;
    size_t start, end;
    cursor.Locate(at, number, start, end);
    if (stop.load(std::memory_order_relaxed)) return;
    sink.AddRow(TGrepRow{path, number, FText.substr(start, end - start)});
    cursor.Leave(end);
    pos = end + 1;
  }
}

void TGrepFileSearch::SearchUtf8(const std::string& path, std::string& bytes, size_t begin, TFileCode code,
                                 TGrepSink& sink, const std::atomic<bool>& stop) {
  const bool byLiteral = !FUseRegEx && !FNeedle.Needle().empty();
  const bool byExpression = FUseRegEx && FUtf8Regex.Compiled() &&
                            IsWellFormedUtf8(std::string_view(bytes).substr(std::min(begin, bytes.size())));
  if (!FByteSearch || (!byLiteral && !byExpression)) {
    SearchDecoded(path, bytes, code, sink, stop);
    return;
  }
  if (bytes.size() <= begin) return;
  // Most files hold no match: a literal is looked for before the bytes are
  // checked for NUL and their line ends made LF (which moves no needle, as
  // it holds no line end).
  if (byLiteral && FNeedle.Find(bytes.data() + begin, bytes.data() + bytes.size()) == nullptr) return;
  if (HasNul(bytes, begin)) return;  // the text reads as empty
  UnifyLineEnds(bytes, begin);
  const char* t = bytes.data() + begin;
  const size_t n = bytes.size() - begin;
  TLineCursor<char> cursor(t, n);
  size_t pos = 0;
  while (pos < n) {
    if (stop.load(std::memory_order_relaxed)) return;
    size_t at;
    if (byLiteral) {
      const char* q = FNeedle.Find(t + pos, t + n);
      if (q == nullptr) return;
      at = static_cast<size_t>(q - t);
    } else {
      const int64_t r = FUtf8Regex.Search(t, n, pos);
      if (r < 0) return;
      at = static_cast<size_t>(r);
    }
    int64_t number;
    size_t start, end;
    cursor.Locate(at, number, start, end);
    FLine = Utf8ToUtf16(std::string_view(t + start, end - start));
    // The needle only says where a match may be; the line decides.
    const auto lineLength = static_cast<int64_t>(FLine.size());
    if (byExpression || SearchBM().Search(FLine.data(), lineLength, 0, lineLength, true) != 0) {
      if (stop.load(std::memory_order_relaxed)) return;
      sink.AddRow(TGrepRow{path, number, FLine});
    }
    cursor.Leave(end);
    pos = end + 1;
  }
}

}  // namespace kelp
