#include "encoding/sjis_codec.h"

#include <cstdint>
#include <cstring>

#include "encoding/sjis_tables.h"

namespace kelp {

namespace {

using Byte = unsigned char;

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

}  // namespace

std::u16string SjisToUnicode(std::string_view bytes) {
  const auto* b = reinterpret_cast<const Byte*>(bytes.data());
  std::u16string out;
  out.reserve(bytes.size());
  DecodeInto(b, b + bytes.size(), out);
  return out;
}

void AppendSjisToUnicode(std::string_view bytes, std::u16string& out) {
  const auto* b = reinterpret_cast<const Byte*>(bytes.data());
  DecodeInto(b, b + bytes.size(), out);
}

}  // namespace kelp
