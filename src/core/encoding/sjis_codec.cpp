#include "encoding/sjis_codec.h"

#include <cstdint>
#include <cstring>
#include <exception>
#include <system_error>
#include <thread>

#include "encoding/sjis_tables.h"

namespace kelp {

namespace {

using Byte = unsigned char;

// Below this the second thread costs more than it saves.
constexpr size_t kSplitAtLeast = size_t{4} << 20;
// Characters are decoded into a small buffer and appended from there, so that
// the text's pages are written once and its spare capacity never.
constexpr size_t kChunk = 16384;

// Decodes the characters that start in [p, limit); a pair may read its second
// byte at limit when that is before end. Returns the units written to out
// (at most limit - p) and sets *stop after the last byte used.
size_t DecodeSpan(const Byte* p, const Byte* limit, const Byte* end, char16_t* out, const Byte** stop) {
  char16_t* o = out;
  while (p < limit) {
    const Byte c = *p;
    if (c < 0x80) {
      // Eight bytes below 0x80 are eight characters of their own.
      uint64_t w;
      if (limit - p >= 8 && (std::memcpy(&w, p, 8), (w & 0x8080808080808080ull) == 0)) {
        for (int i = 0; i < 8; ++i) o[i] = sjis::kSingle[p[i]];
        o += 8;
        p += 8;
        continue;
      }
    } else if (const unsigned lead = sjis::kLead[c]; lead && p + 1 < end) {
      if (const char16_t u = sjis::kPairs[(lead - 1) * 256 + p[1]]) {
        *o++ = u;
        p += 2;
        continue;
      }
    }
    *o++ = sjis::kSingle[c];
    ++p;
  }
  *stop = p;
  return static_cast<size_t>(o - out);
}

// Appends the decoding of [from, end) to out.
void DecodeInto(const Byte* from, const Byte* end, std::u16string& out) {
  char16_t buf[kChunk];
  const Byte* p = from;
  while (p < end) {
    const Byte* limit = end - p > static_cast<ptrdiff_t>(kChunk) - 1 ? p + kChunk - 1 : end;
    const size_t n = DecodeSpan(p, limit, end, buf, &p);
    out.append(buf, n);
  }
}

// The offset after the first byte from `from` on that neither starts nor ends
// a pair, or 0 when there is none.
size_t SafeSplit(const Byte* b, size_t from, size_t n) {
  for (size_t k = from; k < n; ++k)
    if (!sjis::kLead[b[k]] && !sjis::kTrail[b[k]]) return k + 1;
  return 0;
}

}  // namespace

std::u16string SjisToUnicode(std::string_view bytes) {
  const auto* b = reinterpret_cast<const Byte*>(bytes.data());
  const size_t n = bytes.size();
  std::u16string out;
  out.reserve(n);
  size_t split = 0;
  if (n >= kSplitAtLeast && std::thread::hardware_concurrency() >= 2) split = SafeSplit(b, n / 2, n);
  if (split == 0 || split >= n) {
    DecodeInto(b, b + n, out);
    return out;
  }
  std::u16string second;
  std::exception_ptr failure;
  std::thread worker;
  try {
    worker = std::thread([&] {
      try {
        second.reserve(n - split);
        DecodeInto(b + split, b + n, second);
      } catch (...) {
        failure = std::current_exception();
      }
    });
  } catch (const std::system_error&) {
    DecodeInto(b, b + n, out);  // no thread to be had: in one go
    return out;
  }
  try {
    DecodeInto(b, b + split, out);
  } catch (...) {
    worker.join();
    throw;
  }
  worker.join();
  if (failure) std::rethrow_exception(failure);
  out.append(second);
  return out;
}

}  // namespace kelp
