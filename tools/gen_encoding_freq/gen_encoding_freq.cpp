// Writes the character-class tables by which the encoding candidates are
// scored, as a C++ source. Two sources on the build machine feed them:
//
// - How often each character is used, per language, counted in the message
//   translations that Debian's own base packages install (coreutils, dpkg,
//   apt, tar, bash, grep, sed, findutils, diffutils and login), read from
//   their compiled catalogues LOCALE_DIR/<language>/LC_MESSAGES/<domain>.mo.
// - iconv's tables: which byte pairs each code page defines and what they
//   stand for, and the common sets the standards define (JIS X 0208 level 1
//   with the kana, the hangul of KS X 1001, GB 2312 level 1, the frequent
//   hanzi of Big5).
//
// Every byte (single-byte code pages) or byte pair (double-byte code pages)
// gets one value: its class in the low three bits (0 not a character of the
// code page, 1 a character the language rarely uses, 2 in the language's
// common set or seen more than once, 3 among the characters that make up 97%
// of the language's text, 4 among those that make up 80%), 0x10 for kana and
// 0x20 for letters and 0x40 for capital letters. Exits non-zero, and so fails the build, when a converter
// or a catalogue is missing or a count is off.
//
//   gen_encoding_freq OUT.cpp LOCALE_DIR

#include <iconv.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "../gen_common.h"

namespace {

constexpr const char* kDomains[] = {"coreutils", "dpkg", "apt",       "tar",       "bash",
                                    "grep",      "sed",  "findutils", "diffutils", "shadow"};

struct Language {
  const char* name;
  std::vector<const char*> locales;
  long minimum;  // characters above U+007F the catalogues must hold at least
};

const Language kJapanese{"Japanese", {"ja"}, 40000};
const Language kKorean{"Korean", {"ko"}, 40000};
const Language kSimplified{"simplified Chinese", {"zh_CN"}, 40000};
const Language kTraditional{"traditional Chinese", {"zh_TW"}, 40000};
const Language kWestern{
    "Western European", {"fr", "de", "es", "it", "pt", "pt_BR", "nl", "sv", "da", "ca"}, 20000};
const Language kCyrillic{"Cyrillic", {"ru", "uk", "bg", "sr"}, 100000};

enum : uint8_t {
  kInvalid = 0,
  kRare = 1,
  kCommon = 2,
  kFrequent = 3,
  kTop = 4,
  kKana = 0x10,
  kLetter = 0x20,
  kUpper = 0x40,
};

uint32_t Le32(const std::string& s, size_t at, bool swap) {
  if (at + 4 > s.size()) return 0;
  uint32_t v;
  std::memcpy(&v, s.data() + at, 4);
  return swap ? __builtin_bswap32(v) : v;
}

// Appends the code points of a UTF-8 string; malformed bytes are skipped.
void DecodeUtf8(const char* p, size_t n, std::vector<char32_t>& out) {
  const auto* b = reinterpret_cast<const unsigned char*>(p);
  for (size_t i = 0; i < n;) {
    const unsigned char c = b[i];
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > n) {
      ++i;
      continue;
    }
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      if ((b[i + k] & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (b[i + k] & 0x3F);
    }
    if (ok) out.push_back(cp);
    i += ok ? len : 1;
  }
}

// Counts the characters above U+007F of every translation in one catalogue.
// Returns false when the file is missing or is not a catalogue.
bool CountCatalogue(const std::string& path, std::map<char32_t, long>& counts, long& total) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  const std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  uint32_t magic = Le32(s, 0, false);
  bool swap = false;
  if (magic == 0xDE120495) {
    swap = true;
  } else if (magic != 0x950412DE) {
    return false;
  }
  const uint32_t n = Le32(s, 8, swap), originals = Le32(s, 12, swap), translations = Le32(s, 16, swap);
  std::vector<char32_t> cps;
  for (uint32_t i = 0; i < n; ++i) {
    if (Le32(s, originals + 8 * i, swap) == 0) continue;  // the catalogue's header entry
    const uint32_t len = Le32(s, translations + 8 * i, swap), off = Le32(s, translations + 8 * i + 4, swap);
    if (static_cast<size_t>(off) + len > s.size()) return false;
    cps.clear();
    DecodeUtf8(s.data() + off, len, cps);
    for (char32_t c : cps) {
      if (c < 0x80) continue;
      ++counts[c];
      ++total;
    }
  }
  return true;
}

// Per code point of one language: its class, from the catalogues' counts and
// the language's common set.
std::map<char32_t, uint8_t> Classes(const Language& lang, const std::string& localeDir,
                                    const std::vector<char32_t>& commonSet, bool& ok) {
  std::map<char32_t, long> counts;
  long total = 0;
  int files = 0;
  for (const char* locale : lang.locales)
    for (const char* domain : kDomains)
      if (CountCatalogue(localeDir + "/" + locale + "/LC_MESSAGES/" + domain + ".mo", counts, total)) ++files;
  if (total < lang.minimum) {
    std::fprintf(stderr,
                 "gen_encoding_freq: the %s message catalogues under %s hold %ld characters (%d files), "
                 "at least %ld are needed; are the translations of coreutils, dpkg, apt, tar and bash "
                 "installed?\n",
                 lang.name, localeDir.c_str(), total, files, lang.minimum);
    ok = false;
  }
  std::vector<std::pair<long, char32_t>> ranked;
  for (auto [c, n] : counts) ranked.push_back({n, c});
  std::sort(ranked.begin(), ranked.end(),
            [](auto a, auto b) { return a.first != b.first ? a.first > b.first : a.second < b.second; });
  std::map<char32_t, uint8_t> classes;
  long seen = 0;
  for (auto [n, c] : ranked) {
    const double before = total ? static_cast<double>(seen) / static_cast<double>(total) : 1.0;
    seen += n;
    classes[c] = before < 0.80 ? kTop : before < 0.97 ? kFrequent : n >= 2 ? kCommon : kRare;
  }
  for (char32_t c : commonSet) {
    uint8_t& v = classes[c];
    if (v < kCommon) v = kCommon;
  }
  return classes;
}

// Decodes `bytes` as one character; 0 when iconv rejects them or gives more
// or less than one code point.
char32_t DecodeOne(iconv_t cd, const unsigned char* bytes, size_t n) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char in[4];
  std::memcpy(in, bytes, n);
  char* src = in;
  size_t srcLeft = n;
  char32_t out[4];
  char* dst = reinterpret_cast<char*>(out);
  size_t dstLeft = sizeof out;
  if (iconv(cd, &src, &srcLeft, &dst, &dstLeft) == static_cast<size_t>(-1)) return 0;
  if (srcLeft != 0 || sizeof out - dstLeft != 4) return 0;
  return out[0];
}

iconv_t Open(const char* from, bool& ok) {
  iconv_t cd = iconv_open("UTF-32LE", from);
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    std::fprintf(stderr, "gen_encoding_freq: iconv has no %s converter\n", from);
    ok = false;
  }
  return cd;
}

bool IsKana(char32_t c) {
  return (c >= 0x3041 && c <= 0x3096) || (c >= 0x30A1 && c <= 0x30FA) || c == 0x30FC;
}

bool IsUpper(char32_t c) {
  return (c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x400 && c <= 0x42F) || c == 0x160 || c == 0x152 ||
         c == 0x17D || c == 0x178;
}

bool IsLetter(char32_t c) {
  if (c >= 0xC0 && c <= 0x24F) return c != 0xD7 && c != 0xF7;
  return (c >= 0x400 && c <= 0x4FF) || c == 0x83 || c == 0x8A || c == 0x8C || c == 0x8E || c == 0x9A ||
         c == 0x9C || c == 0x9E || c == 0x9F;
}

uint8_t ValueOf(char32_t c, const std::map<char32_t, uint8_t>& classes) {
  if (c == 0) return kInvalid;
  const auto it = classes.find(c);
  uint8_t v = it == classes.end() ? uint8_t{kRare} : it->second;
  if (IsKana(c)) v |= kKana;
  if (IsLetter(c)) v |= kLetter;
  if (IsUpper(c)) v |= kUpper;
  return v;
}

// The characters of a range of double-byte codes, decoded by iconv.
std::vector<char32_t> CodesOf(iconv_t cd, unsigned firstLead, unsigned lastLead, unsigned firstTrail,
                              unsigned lastTrail, unsigned lastCode = 0xFFFF) {
  std::vector<char32_t> out;
  for (unsigned lead = firstLead; lead <= lastLead; ++lead)
    for (unsigned trail = firstTrail; trail <= lastTrail; ++trail) {
      if (lead * 256 + trail > lastCode) break;
      const unsigned char b[2] = {static_cast<unsigned char>(lead), static_cast<unsigned char>(trail)};
      if (const char32_t c = DecodeOne(cd, b, 2)) out.push_back(c);
    }
  return out;
}

// One table per double-byte code page: the value of every pair with a lead
// byte 0x80 to 0xFF, at index (lead - 0x80) * 256 + trail, and of every single
// byte 0x80 to 0xFF the code page reads alone.
struct CodeTable {
  std::vector<unsigned> single = std::vector<unsigned>(256, 0);
  std::vector<unsigned> pair = std::vector<unsigned>(128 * 256, 0);
};

CodeTable Tabulate(iconv_t cd, const std::map<char32_t, uint8_t>& classes, bool pairs) {
  CodeTable t;
  for (unsigned b = 0x80; b <= 0xFF; ++b) {
    const unsigned char one[1] = {static_cast<unsigned char>(b)};
    t.single[b] = ValueOf(DecodeOne(cd, one, 1), classes);
    if (!pairs || t.single[b] != kInvalid) continue;
    for (unsigned trail = 0x00; trail <= 0xFF; ++trail) {
      const unsigned char two[2] = {static_cast<unsigned char>(b), static_cast<unsigned char>(trail)};
      t.pair[(b - 0x80) * 256 + trail] = ValueOf(DecodeOne(cd, two, 2), classes);
    }
  }
  return t;
}

int CountPairs(const CodeTable& t) {
  return static_cast<int>(std::count_if(t.pair.begin(), t.pair.end(), [](unsigned v) { return v != 0; }));
}

bool Check(const char* what, size_t got, size_t want) {
  if (got == want) return true;
  std::fprintf(stderr, "gen_encoding_freq: %s has %zu entries, expected %zu\n", what, got, want);
  return false;
}

// Sixteen values to a line, `width` digits each.
void WriteArray(FILE* f, const char* decl, const std::vector<unsigned>& v, int width) {
  kelp::tools::WriteArray(f, decl, v, 16, width);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: gen_encoding_freq OUT.cpp LOCALE_DIR\n");
    return 2;
  }
  const std::string localeDir = argv[2];
  bool ok = true;
  iconv_t sjis = Open("CP932", ok), eucJp = Open("EUC-JP", ok), gbk = Open("CP936", ok),
          big5 = Open("BIG5", ok), uhc = Open("CP949", ok), eucKr = Open("EUC-KR", ok),
          gb2312 = Open("GB2312", ok), cp1252 = Open("CP1252", ok), cp1251 = Open("CP1251", ok);
  if (!ok) return 1;

  // The common sets, as the standards define them.
  std::vector<char32_t> japanese = CodesOf(eucJp, 0xA1, 0xA5, 0xA1, 0xFE);  // symbols, digits, letters, kana
  const std::vector<char32_t> level1 = CodesOf(eucJp, 0xB0, 0xCF, 0xA1, 0xFE, 0xCFD3);
  japanese.insert(japanese.end(), level1.begin(), level1.end());
  for (char32_t c = 0xFF61; c <= 0xFF9F; ++c) japanese.push_back(c);  // JIS X 0201 katakana
  const std::vector<char32_t> hangul = CodesOf(eucKr, 0xB0, 0xC8, 0xA1, 0xFE);
  const std::vector<char32_t> gbLevel1 = CodesOf(gb2312, 0xB0, 0xD7, 0xA1, 0xFE);
  std::vector<char32_t> big5Frequent = CodesOf(big5, 0xA4, 0xC6, 0x40, 0x7E, 0xC67E);
  const std::vector<char32_t> big5High = CodesOf(big5, 0xA4, 0xC5, 0xA1, 0xFE);
  big5Frequent.insert(big5Frequent.end(), big5High.begin(), big5High.end());
  ok = Check("JIS X 0208 level 1", level1.size(), 2965) && ok;
  ok = Check("the hangul of KS X 1001", hangul.size(), 2350) && ok;
  ok = Check("GB 2312 level 1", gbLevel1.size(), 3755) && ok;
  ok = Check("the frequent hanzi of Big5", big5Frequent.size(), 5401) && ok;
  std::vector<char32_t> western, cyrillic;
  for (char32_t c = 0xC0; c <= 0xFF; ++c)
    if (IsLetter(c)) western.push_back(c);
  for (char32_t c = 0x410; c <= 0x44F; ++c) cyrillic.push_back(c);
  cyrillic.push_back(0x401), cyrillic.push_back(0x451);

  const auto ja = Classes(kJapanese, localeDir, japanese, ok);
  const auto ko = Classes(kKorean, localeDir, hangul, ok);
  const auto zhCn = Classes(kSimplified, localeDir, gbLevel1, ok);
  const auto zhTw = Classes(kTraditional, localeDir, big5Frequent, ok);
  const auto west = Classes(kWestern, localeDir, western, ok);
  const auto cyr = Classes(kCyrillic, localeDir, cyrillic, ok);
  if (!ok) return 1;

  const CodeTable sjisTable = Tabulate(sjis, ja, true);
  const CodeTable eucJpTable = Tabulate(eucJp, ja, true);
  const CodeTable gbkTable = Tabulate(gbk, zhCn, true);
  const CodeTable big5Table = Tabulate(big5, zhTw, true);
  const CodeTable uhcTable = Tabulate(uhc, ko, true);
  const CodeTable cp1252Table = Tabulate(cp1252, west, false);
  const CodeTable cp1251Table = Tabulate(cp1251, cyr, false);
  // Code page 932 as the JIS tables have it; EUC-JP's JIS X 0208 and half-width katakana.
  ok = Check("the code page 932 pairs", static_cast<size_t>(CountPairs(sjisTable)), 9604) && ok;
  ok = Check("the EUC-JP pairs", static_cast<size_t>(CountPairs(eucJpTable)), 6879 + 63) && ok;
  for (const CodeTable* t : {&gbkTable, &big5Table, &uhcTable})
    if (CountPairs(*t) < 10000) {
      std::fprintf(stderr, "gen_encoding_freq: a Chinese or Korean code page has only %d pairs\n",
                   CountPairs(*t));
      ok = false;
    }
  if (!ok) return 1;

  // Unicode: the best value any language gives, for the UTF encodings.
  std::map<char32_t, unsigned> unicode;
  for (const auto* classes : {&ja, &ko, &zhCn, &zhTw, &west, &cyr})
    for (auto [c, v] : *classes) {
      if (c > 0xFFFF || (v & 7) < kCommon) continue;
      const unsigned value = ValueOf(c, *classes);
      unsigned& best = unicode[c];
      best = std::max(best & 7, value & 7) | ((best | value) & (kKana | kLetter | kUpper));
    }
  std::vector<unsigned> unicodeTable;
  for (auto [c, v] : unicode) unicodeTable.push_back(static_cast<unsigned>(c) << 8 | v);

  const std::string path = argv[1];
  const std::string tmp = path + ".tmp";
  FILE* f = std::fopen(tmp.c_str(), "w");
  if (!f) {
    std::perror(tmp.c_str());
    return 1;
  }
  std::fprintf(f,
               "// Generated by tools/gen_encoding_freq from iconv's tables and the message catalogues.\n");
  std::fprintf(f, "#include \"encoding/encoding_frequency.h\"\n\nnamespace kelp::freq {\n\n");
  const struct {
    const char* name;
    const CodeTable* table;
    bool pairs;
  } tables[] = {{"Sjis", &sjisTable, true},     {"EucJp", &eucJpTable, true}, {"Gbk", &gbkTable, true},
                {"Big5", &big5Table, true},     {"Uhc", &uhcTable, true},     {"Cp1252", &cp1252Table, false},
                {"Cp1251", &cp1251Table, false}};
  for (const auto& t : tables) {
    WriteArray(f, (std::string("const uint8_t k") + t.name + "Single[256]").c_str(), t.table->single, 2);
    if (t.pairs)
      WriteArray(f, (std::string("const uint8_t k") + t.name + "Pair[kPairTableSize]").c_str(), t.table->pair,
                 2);
  }
  WriteArray(f, "const uint32_t kUnicode[]", unicodeTable, 8);
  std::fprintf(f, "const size_t kUnicodeSize = %zu;\n\n", unicodeTable.size());
  std::fprintf(f, "}  // namespace kelp::freq\n");
  if (std::fclose(f) != 0 || std::rename(tmp.c_str(), path.c_str()) != 0) {
    std::perror(path.c_str());
    return 1;
  }
  for (iconv_t cd : {sjis, eucJp, gbk, big5, uhc, eucKr, gb2312, cp1252, cp1251}) iconv_close(cd);
  return 0;
}
