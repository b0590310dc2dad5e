// Writes the decoding tables of the editor's own code page 932 decoder as a
// C++ source, read off iconv's CP932 converter byte by byte and pair by pair,
// with the single bytes that iconv rejects replaced as the code-page layer
// replaces them. Exits non-zero (and so fails the build) when iconv behaves
// in a way the decoder cannot follow, or a count differs.
//
//   gen_sjis_tables OUT.cpp

#include <errno.h>
#include <iconv.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// What iconv makes of a few bytes from its initial state.
struct Outcome {
  enum Kind { kChar, kIncomplete, kInvalid, kOther } kind = kOther;
  char16_t unit = 0;
};

Outcome DecodeOne(iconv_t cd, const unsigned char* bytes, size_t n) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char in[4];
  std::memcpy(in, bytes, n);
  char* src = in;
  size_t srcLeft = n;
  unsigned char out[16];
  char* dst = reinterpret_cast<char*>(out);
  size_t dstLeft = sizeof out;
  const size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
  const size_t produced = sizeof out - dstLeft;
  Outcome o;
  if (r != static_cast<size_t>(-1)) {
    if (srcLeft == 0 && produced == 2) {
      o.kind = Outcome::kChar;
      o.unit = static_cast<char16_t>(out[0] | (out[1] << 8));
    }
    return o;
  }
  // The decoder can only follow a converter that stops before the whole
  // sequence it rejects.
  if (srcLeft != n || produced != 0) return o;
  if (errno == EINVAL) o.kind = Outcome::kIncomplete;
  if (errno == EILSEQ) o.kind = Outcome::kInvalid;
  return o;
}

// The code unit of a single byte that iconv rejects: the Windows table's
// character where it has one, otherwise U+FFFD.
char16_t Rejected(unsigned b) {
  if (b == 0x80) return 0x0080;
  if (b == 0xA0) return 0xF8F0;
  if (b >= 0xFD) return static_cast<char16_t>(0xF8F1 + (b - 0xFD));
  return 0xFFFD;
}

bool Check(const char* what, int got, int want) {
  if (got == want) return true;
  std::fprintf(stderr, "gen_sjis_tables: %s: %d, expected %d\n", what, got, want);
  return false;
}

void WriteArray(FILE* f, const char* decl, const std::vector<unsigned>& v) {
  std::fprintf(f, "%s = {", decl);
  for (size_t i = 0; i < v.size(); ++i) {
    if (i % 12 == 0) std::fprintf(f, "\n   ");
    std::fprintf(f, " 0x%04X,", v[i]);
  }
  std::fprintf(f, "\n};\n\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: gen_sjis_tables OUT.cpp\n");
    return 2;
  }
  iconv_t cd = iconv_open("UTF-16LE", "CP932");
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    std::fprintf(stderr, "gen_sjis_tables: iconv has no CP932 converter\n");
    return 1;
  }

  // Single bytes: a character, or the start of a pair (a lead byte).
  std::vector<unsigned> single(256, 0);
  std::vector<unsigned> lead(256, 0);  // 1 + the lead byte's row in the pair table, or 0
  int leads = 0;
  for (unsigned b = 0; b < 256; ++b) {
    const unsigned char s[1] = {static_cast<unsigned char>(b)};
    const Outcome o = DecodeOne(cd, s, 1);
    switch (o.kind) {
      case Outcome::kChar:
        single[b] = o.unit;
        break;
      case Outcome::kIncomplete:
        lead[b] = static_cast<unsigned>(++leads);
        single[b] = Rejected(b);  // what the lead byte gives when no pair follows
        break;
      case Outcome::kInvalid:
        single[b] = Rejected(b);
        break;
      default:
        std::fprintf(stderr, "gen_sjis_tables: byte %02X decodes to more or less than one unit\n", b);
        return 1;
    }
  }

  // Pairs: per lead byte, the 256 second bytes; 0 where iconv rejects the pair
  // (it then stops before the lead byte).
  std::vector<unsigned> pairs(static_cast<size_t>(leads) * 256, 0);
  std::vector<unsigned> trail(256, 0);  // 1 where the byte ends some pair
  int pairCount = 0;
  for (unsigned b = 0; b < 256; ++b) {
    if (!lead[b]) continue;
    for (unsigned t = 0; t < 256; ++t) {
      const unsigned char s[2] = {static_cast<unsigned char>(b), static_cast<unsigned char>(t)};
      const Outcome o = DecodeOne(cd, s, 2);
      if (o.kind == Outcome::kChar) {
        pairs[(lead[b] - 1) * 256 + t] = o.unit;
        trail[t] = 1;
        ++pairCount;
      } else if (o.kind != Outcome::kInvalid) {
        std::fprintf(stderr, "gen_sjis_tables: pair %02X%02X is neither a character nor rejected\n", b, t);
        return 1;
      }
    }
  }
  iconv_close(cd);

  // The decoder takes every byte below 0x80 as a character of its own.
  for (unsigned b = 0; b < 0x80; ++b)
    if (lead[b]) {
      std::fprintf(stderr, "gen_sjis_tables: byte %02X starts a pair\n", b);
      return 1;
    }
  bool ok = Check("lead bytes", leads, 60);
  ok = Check("pairs", pairCount, 9604) && ok;
  if (!ok) return 1;

  const std::string path = argv[1];
  const std::string tmp = path + ".tmp";
  FILE* f = std::fopen(tmp.c_str(), "w");
  if (!f) {
    std::perror(tmp.c_str());
    return 1;
  }
  std::fprintf(f, "// Generated by tools/gen_sjis_tables from iconv's CP932 mapping.\n");
  std::fprintf(f, "#include \"encoding/sjis_tables.h\"\n\nnamespace kelp::sjis {\n\n");
  WriteArray(f, "const char16_t kSingle[256]", single);
  WriteArray(f, "const uint8_t kLead[256]", lead);
  WriteArray(f, "const uint8_t kTrail[256]", trail);
  std::fprintf(f, "const char16_t kPairs[kLeadCount * 256] = {");
  for (size_t i = 0; i < pairs.size(); ++i) {
    if (i % 12 == 0) std::fprintf(f, "\n   ");
    std::fprintf(f, " 0x%04X,", pairs[i]);
  }
  std::fprintf(f, "\n};\n\n}  // namespace kelp::sjis\n");
  if (std::fclose(f) != 0 || std::rename(tmp.c_str(), path.c_str()) != 0) {
    std::perror(path.c_str());
    return 1;
  }
  return 0;
}
