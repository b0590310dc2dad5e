#include "encoding/text_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <memory>
#include <new>
#include <thread>

#include "base/file_bytes.h"
#include "encoding/byte_order.h"
#include "encoding/code_page.h"
#include "encoding/code_page_mask.h"
#include "encoding/detect_code.h"
#include "encoding/euc_codec.h"
#include "encoding/jis_codec.h"
#include "encoding/safe_write.h"
#include "encoding/sjis_codec.h"

namespace kelp {

namespace {

// With replaceNul every U+0000 becomes a space; without it any U+0000 empties
// the text. Either way hadNul tells that one was there.
void NulRule(std::u16string& text, bool replaceNul, bool& hadNul) {
  if (text.find(u'\0') == std::u16string::npos) return;
  hadNul = true;
  if (replaceNul)
    std::replace(text.begin(), text.end(), u'\0', u' ');
  else
    text.clear();
}

std::u16string FromUtf16Le(std::string_view bytes) {
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
      static_cast<unsigned char>(bytes[1]) == 0xFE)
    bytes.remove_prefix(2);
  return Utf16LeToUnicode(bytes);
}

// A file's bytes, changed in place where decoding needs it (byte order, NULs).
struct TBytes {
  char* p;
  size_t n;
  operator std::string_view() const { return {p, n}; }
  char* begin() const { return p; }
  char* end() const { return p + n; }
  size_t find(char c) const { return std::string_view(p, n).find(c); }
};

void SwapPairs(TBytes bytes) {
  for (size_t i = 0; i + 1 < bytes.n; i += 2) std::swap(bytes.p[i], bytes.p[i + 1]);
}

std::u16string FromUtf8(std::string_view bytes) {
  std::u16string text = CodePageToUnicode(kCodePageUtf8, bytes);
  if (bytes.size() > 2 && static_cast<unsigned char>(bytes[0]) == 0xEF &&
      static_cast<unsigned char>(bytes[1]) == 0xBB && !text.empty())
    text.erase(0, 1);
  return text;
}

int CodePageOf(TFileCode code) {
  switch (code) {
    case fcASCII:
      return 1252;
    case fc1251:
      return 1251;
    case fcBIG5:
      return 950;
    case fcGB2312:
      return 936;
    case fcEUCKR:
      return 949;
    default:
      return 932;
  }
}

// What detection settles for bytes read without an encoding: the encoding
// the caller is told, the one the bytes are decoded by, and whether a mark
// at the start is dropped. NULs in 8-bit text are replaced here (hadNul), or
// the text is to stay empty.
struct TSettled {
  TFileCode Told = fcNONE;
  TFileCode DecodeAs = fcANSI;
  bool Mark = false;
  bool Empty = false;
};

TSettled Settle(TBytes bytes, bool replaceNul, bool& hadNul) {
  const TFileCode sniffed = SniffByteOrder(bytes);
  if (sniffed == fcUNICODE || sniffed == fcBIGEND || sniffed == fcUTF8W) return {sniffed, sniffed, true, false};
  if (bytes.find('\0') != std::string::npos) {
    if (!replaceNul) return {fcNONE, fcANSI, false, true};
    std::replace(bytes.begin(), bytes.end(), '\0', ' ');
    hadNul = true;
  }
  switch (DetectCode(bytes)) {
    case kDetectEuc:
      return {fcEUC, fcEUC, false, false};
    case kDetectJis:
      return {fcJIS, fcJIS, false, false};
    case kDetectUtf7:
      return {fcUTF7, fcUTF7, false, false};
    case kDetectUtf8:
      return {fcUTF8U, fcUTF8U, false, false};
    case kDetectShiftJis:
      return {fcANSI, fcANSI, false, false};
    default:
      return {fcNONE, fcANSI, false, false};
  }
}

// Decodes bytes by `as`, without the NUL rule. With `mark`, a byte-order mark
// (UTF-16) or the UTF-8 mark at the start is dropped. UTF-16 big-endian
// bytes come already swapped.
std::u16string DecodeRun(TBytes bytes, TFileCode as, bool mark) {
  switch (as) {
    case fcNONE:
    case fcANSI:
      return SjisToUnicode(bytes);
    case fcUNICODE:
    case fcBIGEND:
      return mark ? FromUtf16Le(bytes) : Utf16LeToUnicode(bytes);
    case fcUTF8W:
    case fcUTF8U:
      return mark ? FromUtf8(bytes) : CodePageToUnicode(kCodePageUtf8, bytes);
    case fcUTF7:
      return CodePageToUnicode(kCodePageUtf7, bytes);
    case fcEUC:
      return EucToUnicode(bytes);
    case fcJIS:
      return JisToUnicode(bytes);
    case fcASCII:
      std::replace(bytes.begin(), bytes.end(), '\0', ' ');
      return CodePageToUnicode(1252, bytes);
    case fc1251:
    case fcBIG5:
    case fcGB2312:
    case fcEUCKR:
      return CodePageToUnicode(CodePageOf(as), bytes);
    default:
      return {};  // fcBIN and unknown values read nothing
  }
}

std::u16string DetectAndDecode(TBytes bytes, TFileCode& code, bool replaceNul, bool& hadNul) {
  const TSettled settled = Settle(bytes, replaceNul, hadNul);
  if (settled.Empty) return {};
  code = settled.Told;
  if (settled.DecodeAs == fcBIGEND) SwapPairs(bytes);
  std::u16string text = DecodeRun(bytes, settled.DecodeAs, settled.Mark);
  NulRule(text, replaceNul, hadNul);
  return text;
}

std::u16string DecodeBytes(TBytes bytes, TFileCode& code, bool replaceNul, bool& hadNul) {
  hadNul = false;
  if (code == fcNONE) return DetectAndDecode(bytes, code, replaceNul, hadNul);
  if (code == fcBIGEND) SwapPairs(bytes);
  std::u16string text = DecodeRun(bytes, code, true);
  NulRule(text, replaceNul, hadNul);
  return text;
}

}  // namespace

std::u16string DecodeText(std::string bytes, TFileCode& code, bool replaceNul, bool& hadNul) {
  return DecodeBytes(TBytes{bytes.data(), bytes.size()}, code, replaceNul, hadNul);
}

std::optional<uint64_t> TextFileSize(const std::string& path) {
  uint64_t size = 0;
  const int fd = OpenRegularFile(path, &size);
  if (fd < 0) return std::nullopt;
  close(fd);
  return size;
}

std::u16string LoadTextFile(const std::string& path, TFileCode& code, bool replaceNul, bool& failed,
                            bool& hadNul) {
  failed = false;
  hadNul = false;
  try {
    // A file past the limit is refused rather than read in part.
    const std::optional<uint64_t> size = TextFileSize(path);
    if (size && *size > kTextFileReadLimit) {
      failed = true;
      return {};
    }
    // The bytes are read into a buffer that is not cleared first.
    TFileBuffer bytes;
    if (!ReadRegularFileBuffer(path, kTextFileReadLimit, bytes)) {
      failed = true;
      return {};
    }
    return DecodeBytes(TBytes{bytes.data.get(), bytes.size}, code, replaceNul, hadNul);
  } catch (const std::bad_alloc&) {
    failed = true;
    return {};
  }
}

namespace {

enum class ReadRun { kDone, kShort, kFailed, kStopped };

// The end of the piece that starts at `from`: about `piece` bytes on, where a
// cut splits no character. UTF-16 is cut between code units; the 8-bit and
// multi-byte encodings after an LF, which never stands inside a character;
// ISO-2022-JP and UTF-7, whose shift state runs on, are decoded whole.
size_t PieceEnd(TBytes bytes, size_t from, TFileCode as, size_t piece) {
  if (as == fcJIS || as == fcUTF7 || bytes.n - from <= piece) return bytes.n;
  if (as == fcUNICODE || as == fcBIGEND) return from + piece;
  const std::string_view rest(bytes.p + from, piece);
  const size_t lf = rest.rfind('\n');
  return lf == std::string_view::npos ? bytes.n : from + lf + 1;
}

}  // namespace

std::u16string LoadTextFileInPieces(const std::string& path, TFileCode& code, bool replaceNul, bool& failed,
                                    bool& hadNul, const TLoadProgress& progress, bool& stopped,
                                    size_t pieceBytes) {
  failed = false;
  hadNul = false;
  stopped = false;
  try {
    uint64_t size = 0;
    const int fd = OpenRegularFile(path, &size);
    pieceBytes = std::max<size_t>(pieceBytes & ~size_t{1}, 2);  // UTF-16 pieces hold whole code units
    if (fd < 0 || size > kTextFileReadLimit) {
      if (fd >= 0) close(fd);
      failed = true;
      return {};
    }
    // Reading is the first half of the way, decoding the second. The file is
    // read in two halves at once, the second by a thread of its own; this
    // thread tells the progress of both.
    const uint64_t total = 2 * size;
    auto data = std::make_unique_for_overwrite<char[]>(size);
    std::atomic<size_t> readBytes{0};
    std::atomic<bool> stop{false};
    const auto readRange = [&](size_t from, size_t to, bool tell) {
      for (size_t at = from; at < to && !stop;) {
        size_t n = 0;
        const size_t want = std::min(pieceBytes, to - at);
        if (!ReadUpTo(fd, data.get() + at, want, n, static_cast<int64_t>(at))) return ReadRun::kFailed;
        at += n;
        readBytes += n;
        if (n < want) return ReadRun::kShort;  // the file became shorter
        if (tell && !progress(readBytes, total)) {
          stop = true;
          return ReadRun::kStopped;
        }
      }
      return ReadRun::kDone;
    };
    const size_t half = size >= 2 * pieceBytes ? size / 2 : size;
    ReadRun second = ReadRun::kDone;
    std::thread worker;
    if (half < size) worker = std::thread([&] { second = readRange(half, size, false); });
    const ReadRun first = readRange(0, half, true);
    if (worker.joinable()) worker.join();
    if (first == ReadRun::kStopped || (second == ReadRun::kDone && first == ReadRun::kDone && !progress(readBytes, total))) {
      close(fd);
      stopped = true;
      return {};
    }
    if (first == ReadRun::kFailed || second == ReadRun::kFailed) {
      close(fd);
      failed = true;
      return {};
    }
    // A short read leaves a gap: the reader of small files reads the file again.
    size_t got = first == ReadRun::kDone && second == ReadRun::kDone ? size : 0;
    char probe[1];
    size_t more = 0;
    const bool again = got != size || !ReadUpTo(fd, probe, 1, more, static_cast<int64_t>(size)) || more != 0;
    close(fd);
    TBytes bytes{data.get(), got};
    TFileBuffer whole;
    if (again) {
      // A file that grew or shrank, or one whose size says nothing (as under
      // /proc): the reader of small files reads it to its end.
      data.reset();
      if (!ReadRegularFileBuffer(path, kTextFileReadLimit, whole)) {
        failed = true;
        return {};
      }
      bytes = TBytes{whole.data.get(), whole.size};
      got = whole.size;
    }

    TFileCode as = code;
    bool mark = true;
    // Detection has dealt with NULs in 8-bit text already.
    bool nulsLeft = true;
    if (code == fcNONE) {
      const TSettled settled = Settle(bytes, replaceNul, hadNul);
      if (settled.Empty) return {};
      code = settled.Told;
      as = settled.DecodeAs;
      mark = settled.Mark;
      nulsLeft = settled.Mark;
    }
    if (as == fcBIGEND) SwapPairs(bytes);
    // Each code unit comes from at least one byte: the room reserved is never
    // outgrown, and what the text does not fill is never touched. A large
    // text is decoded in two halves at once, cut where a piece may be cut;
    // the second half is then appended to the first.
    const bool wide = as == fcUNICODE || as == fcBIGEND;
    const size_t mid = got >= 2 * pieceBytes && as != fcJIS && as != fcUTF7
                           ? PieceEnd(bytes, 0, as, (got / 2) & ~size_t{1})
                           : got;
    std::atomic<size_t> decoded{0};
    const auto decodeRange = [&](size_t from, size_t to, std::u16string& out, bool tell) {
      out.reserve(wide ? (to - from) / 2 : to - from);
      while (from < to && !stop) {
        const size_t end = std::min(PieceEnd(bytes, from, as, pieceBytes), to);
        if (as == fcANSI || as == fcNONE) {
          AppendSjisToUnicode(std::string_view(bytes.p + from, end - from), out);  // no copy
        } else {
          out += DecodeRun(TBytes{bytes.p + from, end - from}, as, mark && from == 0);
        }
        decoded += end - from;
        from = end;
        if (tell && !progress(size + decoded * size / std::max<size_t>(got, 1), total)) stop = true;
      }
    };
    std::u16string text;
    text.reserve(wide ? got / 2 : got);
    std::u16string tail;
    if (mid < got) worker = std::thread([&] { decodeRange(mid, got, tail, false); });
    decodeRange(0, mid, text, true);
    if (worker.joinable()) worker.join();
    // The bytes go before the halves are joined.
    data.reset();
    whole = TFileBuffer{};
    if (!stop && mid < got) {
      text += tail;
      tail = std::u16string();
      if (!progress(total, total)) stop = true;
    }
    if (stop) {
      stopped = true;
      return {};
    }
    if (nulsLeft) NulRule(text, replaceNul, hadNul);
    return text;
  } catch (const std::bad_alloc&) {
    failed = true;
    return {};
  }
}

std::string EncodeText(std::u16string_view text, TFileCode code, bool* usedDefault) {
  std::string out;
  switch (code) {
    case fcUNICODE:
    case fcBIGEND: {
      const bool big = code == fcBIGEND;
      out.resize(2 * (text.size() + 1));
      auto put = [&](size_t i, char16_t c) {
        out[2 * i + (big ? 1 : 0)] = static_cast<char>(c & 0xFF);
        out[2 * i + (big ? 0 : 1)] = static_cast<char>(c >> 8);
      };
      put(0, 0xFEFF);
      for (size_t i = 0; i < text.size(); ++i) put(i + 1, text[i]);
      return out;
    }
    case fcUTF8W:
      return "\xEF\xBB\xBF" + UnicodeToCodePage(kCodePageUtf8, text, usedDefault);
    case fcUTF8U:
      return UnicodeToCodePage(kCodePageUtf8, text, usedDefault);
    case fcUTF7:
      return UnicodeToCodePage(kCodePageUtf7, text, usedDefault);
    case fcEUC: {
      out = UnicodeToEuc(text);
      if (usedDefault && !IsRepresentable(text, fcEUC)) *usedDefault = true;
      return out;
    }
    case fcJIS:
      return UnicodeToJis(text, usedDefault);
    case fcBIN:
      out.resize(2 * text.size());
      for (size_t i = 0; i < text.size(); ++i) {
        out[2 * i] = static_cast<char>(text[i] >> 8);
        out[2 * i + 1] = static_cast<char>(text[i] & 0xFF);
      }
      return out;
    default:
      return UnicodeToCodePage(CodePageOf(code), text, usedDefault);
  }
}

bool SaveTextFile(const std::string& path, std::u16string_view text, TFileCode code) {
  std::string bytes;
  try {
    bytes = EncodeText(text, code);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return WriteFileReplacing(path, bytes);
}

}  // namespace kelp
