/*
 * Scores how well a sample of a file's bytes reads in each of thirteen encodings, to judge whether
 * the encoding the reader chose is certain and which others to offer. A sample is a head and, for
 * larger files, a middle piece starting at an even offset. One reader per encoding walks the
 * sample and records each character's frequency class and each invalid sequence in a TTally.
 * ScoreOfTally turns a tally into 0 to 100. TEncodingCandidates ranks every code by score, and
 * Alternatives filters that ranking against the chosen code; ReaderIsSure decides first whether
 * alternatives are needed.
 */
#include "encoding/encoding_candidates.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>

#include "base/file_bytes.h"
#include "encoding/byte_order.h"
#include "encoding/encoding_frequency.h"
#include "encoding/jis_tables.h"
#include "encoding/text_file.h"

namespace kelp {

namespace {

using namespace freq;

// What a character adds to the fit, by class.
constexpr std::array<double, 5> kWeight = {0.0, 0.1, 0.5, 0.8, 1.0};
// What an invalid sequence takes away.
constexpr double kBadWeight = 2.0;

// What one reading of the sample proved.
struct TTally {
  // Counts every character added, invalid ones included, so Bad never exceeds Chars.
  uint64_t Chars = 0;  // characters that tell encodings apart
  uint64_t Bad = 0;    // invalid sequences and undefined codes
  uint64_t Common = 0;
  uint64_t Kana = 0;
  double Weight = 0;

  // The low bits (kClassMask) are the class. An invalid value counts toward Chars and Bad but adds
  // no weight. Other values add their class weight, with classes above kTop weighed as kTop, and
  // flag bits such as kKana are read apart from the class.
  void Add(uint8_t value) {
    const unsigned cls = value & kClassMask;
    ++Chars;
    if (cls == kInvalid) {
      ++Bad;
      return;
    }
    Weight += kWeight[std::min<unsigned>(cls, kTop)];
    if (cls >= kCommon) ++Common;
    if (value & kKana) ++Kana;
  }
  void AddBad() { Add(kInvalid); }
  // Lets the head and middle tallies be judged as one reading.
  TTally& operator+=(const TTally& o) {
    Chars += o.Chars, Bad += o.Bad, Common += o.Common, Kana += o.Kana, Weight += o.Weight;
    return *this;
  }
};

// One piece of the sample: its bytes, and whether the file goes on before
// and after it (then a character cut at an edge is not held against it).
struct TPiece {
  std::string_view Bytes;
  bool CutStart = false;
  bool CutEnd = false;
};

bool InRange(unsigned char b, unsigned lo, unsigned hi) { return b >= lo && b <= hi; }

// Control bytes that plain text never holds (TAB, LF, VT, FF, CR, the old
// end-of-file mark 1A and ESC are allowed).
bool IsStrayControl(unsigned char b) {
  if (b == 0x7F) return true;
  if (b >= 0x20) return false;
  return !(b == 0x09 || b == 0x0A || b == 0x0B || b == 0x0C || b == 0x0D || b == 0x1A || b == 0x1B);
}

// Where to start reading a piece cut at its start in an encoding whose
// characters span bytes: after the first line end, which is a character of
// its own in every such encoding. npos when the piece has none near its start.
size_t ResyncAfterLineEnd(std::string_view bytes) {
  // Only the first 2048 bytes are searched. With an LF at offset 10, reading starts at 11; with
  // none, callers skip the whole piece.
  const size_t lf = bytes.substr(0, 2048).find('\n');
  return lf == std::string_view::npos ? std::string_view::npos : lf + 1;
}

// The value of every code unit of the Basic Multilingual Plane, spread out
// from the generated list once.
const std::array<uint8_t, 65536>& UnicodeValues() {
  // Filled on the first call; a function-local static is initialised once. Code points default to
  // rare; C1 controls, surrogates, U+FDD0 to U+FDEF, U+FFFE and U+FFFF are invalid. Each kUnicode
  // entry packs the code point above its low byte: an entry of 0x12345 sets v[0x123] to 0x45. The
  // list is applied last, so it overrides the invalid ranges.
  static const std::array<uint8_t, 65536> values = [] {
    std::array<uint8_t, 65536> v;
    v.fill(kRare);
    for (uint32_t cp = 0x80; cp <= 0x9F; ++cp) v[cp] = kInvalid;
    for (uint32_t cp = 0xD800; cp <= 0xDFFF; ++cp) v[cp] = kInvalid;
    for (uint32_t cp = 0xFDD0; cp <= 0xFDEF; ++cp) v[cp] = kInvalid;
    v[0xFFFE] = v[0xFFFF] = kInvalid;
    for (size_t i = 0; i < kUnicodeSize; ++i) v[kUnicode[i] >> 8] = static_cast<uint8_t>(kUnicode[i] & 0xFF);
    return v;
  }();
  return values;
}

// Code points beyond the Basic Multilingual Plane are not looked up and count as rare.
uint8_t UnicodeValue(uint32_t cp) { return cp > 0xFFFF ? uint8_t{kRare} : UnicodeValues()[cp]; }

// ---- the readings

TTally ReadDoubleByte(TPiece piece, const uint8_t* single, const uint8_t* pair, bool eucJp) {
  TTally t;
  std::string_view s = piece.Bytes;
  if (piece.CutStart) {
    const size_t at = ResyncAfterLineEnd(s);
    // No line end near the start: the piece adds nothing rather than guess where a character
    // begins.
    if (at == std::string_view::npos) return t;
    s.remove_prefix(at);
  }
  const auto* b = reinterpret_cast<const unsigned char*>(s.data());
  const size_t n = s.size();
  for (size_t i = 0; i < n;) {
    const unsigned char c = b[i];
    // A 7-bit byte is a character of its own in these encodings but tells them apart from nothing,
    // so it is not counted; only stray controls count, as invalid. Pure ASCII therefore leaves
    // Chars at 0.
    if (c < 0x80) {
      if (IsStrayControl(c)) t.AddBad();
      ++i;
      continue;
    }
    // A value other than kInvalid means the byte stands alone as a character; kInvalid means it is
    // a lead byte or undefined.
    if (single[c] != kInvalid) {
      t.Add(single[c]);
      ++i;
      continue;
    }
    if (eucJp && c == 0x8F) {  // JIS X 0212: three bytes
      // Fewer than three bytes left at a cut end: stop, since the rest lies outside the piece.
      if (i + 2 >= n && piece.CutEnd) break;
      // Valid only when both trail bytes lie in A1 to FE and JIS X 0212 has an entry there; it
      // counts as rare. Otherwise only the lead is skipped, so the next byte is read again as a
      // possible lead.
      if (i + 2 < n && InRange(b[i + 1], 0xA1, 0xFE) && InRange(b[i + 2], 0xA1, 0xFE) &&
          jis::X0212Entry(b[i + 1] - 0x80u, b[i + 2] - 0x80u) != 0) {
        t.Add(kRare);
        i += 3;
      } else {
        t.AddBad();
        ++i;
      }
      continue;
    }
    // A lead as the last byte is invalid only when the file truly ends here.
    if (i + 1 >= n) {
      if (!piece.CutEnd) t.AddBad();
      break;
    }
    // The pair table covers leads 0x80 to 0xFF, 256 entries each: lead 0x82 with trail 0xA0 is
    // index 2*256+160 = 672.
    const uint8_t v = pair[(c - 0x80u) * 256 + b[i + 1]];
    if (v != kInvalid) {
      t.Add(v);
      i += 2;
    } else {
      t.AddBad();
      // Advancing one byte lets the trail be tried as a lead, so one stray byte costs a single
      // invalid count.
      ++i;
    }
  }
  return t;
}

bool IsAsciiLetter(unsigned char b) { return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'); }

// Code pages 1252 and 1251. Real text does not change from small to capital
// letters inside a word; Western text does not put three 8-bit characters in
// a row; Russian text does not glue its characters to Latin letters or run on
// for more than 20 of them. Characters in such places count as rare.
TTally ReadSingleByte(TPiece piece, const uint8_t* single, bool cyrillic) {
  TTally t;
  const auto* b = reinterpret_cast<const unsigned char*>(piece.Bytes.data());
  const size_t n = piece.Bytes.size();
  // A lower-case letter is an ASCII one, or an 8-bit byte with kLetter set and kUpper clear.
  auto lower = [&](size_t k) {
    return (b[k] >= 'a' && b[k] <= 'z') || (b[k] >= 0x80 && (single[b[k]] & (kLetter | kUpper)) == kLetter);
  };
  size_t runStart = 0, runEnd = 0;  // the 8-bit bytes around i
  for (size_t i = 0; i < n; ++i) {
    const unsigned char c = b[i];
    if (c < 0x80) {
      if (IsStrayControl(c)) t.AddBad();
      continue;
    }
    // The run of 8-bit bytes is measured once, on entering it; runEnd is one past its last byte.
    // For "a", E9, E8, EA, "b" at i = 1 the run is 1 to 4, length 3, so in code page 1252 all
    // three count as rare.
    if (i >= runEnd) {
      runStart = i;
      for (runEnd = i + 1; runEnd < n && b[runEnd] >= 0x80;) ++runEnd;
    }
    uint8_t v = single[c];
    if (v != kInvalid) {
      bool odd = (v & kUpper) && i > 0 && lower(i - 1);
      if (cyrillic)
        odd = odd || (i > 0 && IsAsciiLetter(b[i - 1])) || (i + 1 < n && IsAsciiLetter(b[i + 1])) ||
              runEnd - runStart > 20;
      else
        odd = odd || runEnd - runStart >= 3;
      // Only the class becomes rare; the flag bits are kept. Invalid values are never adjusted.
      if (odd) v = static_cast<uint8_t>((v & ~kClassMask) | kRare);
    }
    t.Add(v);
  }
  return t;
}

TTally ReadUtf8(TPiece piece) {
  TTally t;
  const auto* b = reinterpret_cast<const unsigned char*>(piece.Bytes.data());
  const size_t n = piece.Bytes.size();
  size_t i = 0;
  // A cut start may land inside a character: at most three continuation bytes precede the next
  // lead.
  if (piece.CutStart)
    while (i < n && i < 3 && InRange(b[i], 0x80, 0xBF)) ++i;
  while (i < n) {
    const unsigned char c = b[i];
    if (c < 0x80) {
      if (IsStrayControl(c)) t.AddBad();
      ++i;
      continue;
    }
    size_t len;
    unsigned lo = 0x80, hi = 0xBF;
    uint32_t cp;
    // cp starts with the lead's payload bits; lo and hi limit the second byte so overlong forms,
    // surrogates and code points past U+10FFFF fail.
    if (InRange(c, 0xC2, 0xDF)) {
      len = 2, cp = c & 0x1F;
    } else if (c == 0xE0) {
      len = 3, lo = 0xA0, cp = 0;
    } else if (InRange(c, 0xE1, 0xEF)) {
      len = 3, cp = c & 0x0F;
      if (c == 0xED) hi = 0x9F;  // no encoded surrogates
    } else if (c == 0xF0) {
      len = 4, lo = 0x90, cp = 0;
    } else if (InRange(c, 0xF1, 0xF3)) {
      len = 4, cp = c & 0x07;
    } else if (c == 0xF4) {
      len = 4, hi = 0x8F, cp = 4;
    } else {
      t.AddBad();
      ++i;
      continue;
    }
    // A character cut by the end of a piece that the file continues is left out without penalty.
    if (i + len > n && piece.CutEnd) break;
    // Each later byte adds six bits: E3 81 82 gives 3, then (3 << 6) | 1 = 0xC1, then (0xC1 << 6)
    // | 2 = 0x3042.
    bool ok = i + len <= n && InRange(b[i + 1], lo, hi);
    for (size_t k = 1; ok && k < len; ++k) {
      if (k > 1 && !InRange(b[i + k], 0x80, 0xBF)) ok = false;
      cp = (cp << 6) | (b[i + k] & 0x3F);
    }
    // Skipping only the lead lets a valid character that follows a broken one still be counted.
    if (!ok) {
      t.AddBad();
      ++i;
      continue;
    }
    t.Add(UnicodeValue(cp));
    i += len;
  }
  return t;
}

// Every code unit counts: in UTF-16 even ASCII needs its zero byte.
TTally ReadUtf16(TPiece piece, bool bigEndian) {
  TTally t;
  const auto* b = reinterpret_cast<const unsigned char*>(piece.Bytes.data());
  // An odd last byte is dropped from the walk and judged after it.
  const size_t n = piece.Bytes.size() & ~size_t{1};
  auto unit = [&](size_t k) -> uint32_t {
    return bigEndian ? (b[k] << 8 | b[k + 1]) : (b[k + 1] << 8 | b[k]);
  };
  size_t i = 0;
  // A piece cut at its start beginning with a low surrogate skips that unit, since its high half
  // lies before the piece.
  if (piece.CutStart && n >= 2 && unit(0) >= 0xDC00 && unit(0) <= 0xDFFF) i = 2;
  for (; i < n; i += 2) {
    const uint32_t u = unit(i);
    if (u < 0x80) {
      // Unlike the byte readers, UTF-16 also counts NUL, 1A and ESC as invalid; any other ASCII
      // unit weighs as kTop, because real UTF-16 carries its zero byte.
      if (u == 0 || IsStrayControl(static_cast<unsigned char>(u)) || u == 0x1A || u == 0x1B)
        t.AddBad();
      else
        t.Add(kTop);
    } else if (u >= 0xD800 && u <= 0xDBFF) {
      if (i + 2 >= n) {
        if (!piece.CutEnd) t.AddBad();
        break;
      }
      const uint32_t low = unit(i + 2);
      // A surrogate pair is one rare character. A lone high surrogate is invalid and the next unit
      // is read normally; a lone low surrogate reaches UnicodeValue, which marks it invalid.
      if (low >= 0xDC00 && low <= 0xDFFF) {
        t.Add(kRare);
        i += 2;
      } else {
        t.AddBad();
      }
    } else {
      t.Add(UnicodeValue(u));
    }
  }
  if (piece.Bytes.size() % 2 != 0 && !piece.CutEnd) t.AddBad();  // UTF-16 has an even length
  return t;
}

// -1 ends a shifted run.
int Base64Value(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// Only the shifted runs tell: a well-formed run gives its characters, an
// ill-formed one (empty, or with bits left over) is invalid.
TTally ReadUtf7(TPiece piece) {
  TTally t;
  std::string_view s = piece.Bytes;
  if (piece.CutStart) {
    const size_t at = ResyncAfterLineEnd(s);
    if (at == std::string_view::npos) return t;
    s.remove_prefix(at);
  }
  const auto* b = reinterpret_cast<const unsigned char*>(s.data());
  const size_t n = s.size();
  for (size_t i = 0; i < n;) {
    const unsigned char c = b[i];
    if (c >= 0x80) {
      t.AddBad();
      ++i;
      continue;
    }
    if (c != '+') {
      if (IsStrayControl(c)) t.AddBad();
      ++i;
      continue;
    }
    size_t j = i + 1;
    if (j < n && b[j] == '-') {  // "+-" is a plus sign
      i = j + 1;
      continue;
    }
    // Every 16 bits yield a unit. For "+AGE-": A, G, E give bits 388 in 18 bits; 388 >> 2 = 0x61
    // is emitted, and the 2 bits left are 0, so the run is well formed. Only the low nbits + 16
    // bits matter, so high bits spilling out of the uint32 do no harm.
    uint32_t bits = 0;
    int nbits = 0;
    std::vector<uint32_t> units;
    for (; j < n && Base64Value(b[j]) >= 0; ++j) {
      bits = (bits << 6) | static_cast<uint32_t>(Base64Value(b[j]));
      nbits += 6;
      if (nbits >= 16) {
        nbits -= 16;
        units.push_back((bits >> nbits) & 0xFFFF);
      }
    }
    // A run reaching the end of a piece the file continues is left out.
    if (j >= n && piece.CutEnd) break;
    // Invalid when the run gives no unit, leaves six or more bits (a whole extra character), or
    // has nonzero padding; the run counts once.
    if (units.empty() || nbits >= 6 || (bits & ((1u << nbits) - 1)) != 0) {
      t.AddBad();
    } else {
      for (size_t k = 0; k < units.size(); ++k) {
        const uint32_t u = units[k];
        if (u >= 0xD800 && u <= 0xDBFF && k + 1 < units.size() && units[k + 1] >= 0xDC00 &&
            units[k + 1] <= 0xDFFF) {
          t.Add(kRare);
          ++k;
        } else if (u < 0x80) {
          // Encoders put the optional direct characters ("!", "#", "[" ...) in runs.
          t.Add(u < 0x20 && u != 0x09 && u != 0x0A && u != 0x0D ? kInvalid : kFrequent);
        } else {
          t.Add(UnicodeValue(u));
        }
      }
    }
    // A closing "-" is absorbed; any other terminator is read again as text.
    i = j < n && b[j] == '-' ? j + 1 : j;
  }
  return t;
}

// ISO-2022-JP: the two-byte characters of JIS X 0208 tell, looked up as their
// EUC-JP codes; an 8-bit byte or an unknown escape is invalid.
TTally ReadIso2022Jp(TPiece piece) {
  TTally t;
  std::string_view s = piece.Bytes;
  if (piece.CutStart) {
    const size_t at = ResyncAfterLineEnd(s);
    if (at == std::string_view::npos) return t;
    s.remove_prefix(at);
  }
  const auto* b = reinterpret_cast<const unsigned char*>(s.data());
  const size_t n = s.size();
  // The current character set, switched by escapes or by SO and SI.
  enum { kAscii, kX0208, kKana, kX0212 } state = kAscii;
  for (size_t i = 0; i < n;) {
    const unsigned char c = b[i];
    if (c >= 0x80) {
      t.AddBad();
      ++i;
      continue;
    }
    if (c == 0x1B) {
      // Recognised: ESC $ B and ESC $ @ (JIS X 0208), ESC ( B and ESC ( J (ASCII), ESC ( I
      // (katakana), ESC $ ( D (JIS X 0212). Any other escape is invalid, and only the ESC byte is
      // skipped.
      if (i + 2 >= n && piece.CutEnd) break;
      const unsigned char e1 = i + 1 < n ? b[i + 1] : 0, e2 = i + 2 < n ? b[i + 2] : 0;
      if (e1 == '$' && (e2 == 'B' || e2 == '@')) {
        state = kX0208, i += 3;
      } else if (e1 == '(' && (e2 == 'B' || e2 == 'J')) {
        state = kAscii, i += 3;
      } else if (e1 == '(' && e2 == 'I') {
        state = kKana, i += 3;
      } else if (e1 == '$' && e2 == '(' && i + 3 < n && b[i + 3] == 'D') {
        state = kX0212, i += 4;
      } else {
        t.AddBad();
        ++i;
      }
      continue;
    }
    if (c == 0x0E || c == 0x0F) {  // SO and SI shift the katakana in and out
      state = c == 0x0E ? kKana : kAscii;
      ++i;
      continue;
    }
    // Controls, space, DEL and everything in the ASCII state are plain 7-bit text.
    if (c < 0x21 || c == 0x7F || state == kAscii) {
      if (IsStrayControl(c)) t.AddBad();
      ++i;
      continue;
    }
    if (state == kKana) {
      // Katakana bytes up to 0x5F count as common; higher ones are invalid.
      t.Add(c <= 0x5F ? kCommon : kInvalid);
      ++i;
      continue;
    }
    if (i + 1 >= n) {
      if (!piece.CutEnd) t.AddBad();
      break;
    }
    const unsigned char c2 = b[i + 1];
    if (!InRange(c2, 0x21, 0x7E)) {
      t.AddBad();
      ++i;
      continue;
    }
    if (state == kX0208) {
      // Setting the high bit turns the JIS bytes into EUC-JP ones: 0x30 0x21 is lead B0, trail A1,
      // index 0x30*256+0xA1.
      t.Add(kEucJpPair[((c | 0x80u) - 0x80u) * 256 + (c2 | 0x80u)]);
    } else {
      t.Add(jis::X0212Entry(c, c2) != 0 ? kRare : kInvalid);
    }
    i += 2;
  }
  return t;
}

// Codes with no reader give an empty tally.
TTally Read(TFileCode code, TPiece piece) {
  switch (code) {
    case fcANSI:
      return ReadDoubleByte(piece, kSjisSingle, kSjisPair, false);
    case fcEUC:
      return ReadDoubleByte(piece, kEucJpSingle, kEucJpPair, true);
    case fcJIS:
      return ReadIso2022Jp(piece);
    case fcGB2312:
      return ReadDoubleByte(piece, kGbkSingle, kGbkPair, false);
    case fcBIG5:
      return ReadDoubleByte(piece, kBig5Single, kBig5Pair, false);
    case fcEUCKR:
      return ReadDoubleByte(piece, kUhcSingle, kUhcPair, false);
    case fcASCII:
      return ReadSingleByte(piece, kCp1252Single, false);
    case fc1251:
      return ReadSingleByte(piece, kCp1251Single, true);
    case fcUTF8U:
    case fcUTF8W:
      return ReadUtf8(piece);
    case fcUNICODE:
      return ReadUtf16(piece, false);
    case fcBIGEND:
      return ReadUtf16(piece, true);
    case fcUTF7:
      return ReadUtf7(piece);
    default:
      return {};
  }
}

// The whole sample read in one encoding; a byte-order mark of that encoding
// is left out.
TTally ReadSample(const TEncodingSample& sample, TFileCode code) {
  std::string_view head = sample.Head;
  const TFileCode mark = ByteOrderMarkOf(head);
  // The mark is removed only when it is this code's own; the UTF-8 mark (3 bytes) also for
  // unmarked UTF-8, and 2 bytes for any other. The head is cut at its end when the file is longer
  // than the head; the middle always on both sides.
  if (mark == code || (mark == fcUTF8W && code == fcUTF8U)) head.remove_prefix(mark == fcUTF8W ? 3 : 2);
  TTally t = Read(code, {head, false, sample.FileSize > sample.Head.size()});
  if (!sample.Middle.empty()) t += Read(code, {sample.Middle, true, true});
  return t;
}

// Encodings in which 7-bit text reads as itself.
bool ReadsAsciiAsItself(TFileCode code) {
  return code != fcUNICODE && code != fcBIGEND && code != fcUTF7 && code != fcJIS && code != fcUTF8W;
}

int ScoreOfTally(const TTally& t, TFileCode code) {
  // 7-bit text reads the same in all of these, which proves nothing.
  if (t.Chars == 0) return ReadsAsciiAsItself(code) ? 30 : 0;
  const double chars = static_cast<double>(t.Chars);
  // Each invalid sequence outweighs the best character twice. For 10 characters weighing 8 with 1
  // invalid: fit (8 - 2)/10 = 0.6, evidence 10/11, score lround(54.5) = 55.
  const double fit = std::clamp((t.Weight - kBadWeight * static_cast<double>(t.Bad)) / chars, 0.0, 1.0);
  const double evidence = chars / (chars + 1.0);
  return static_cast<int>(std::lround(100.0 * fit * evidence));
}

// The order settles ties in the stable sort, so fcANSI leads among equal scores.
constexpr std::array<TFileCode, 13> kCandidateCodes = {fcANSI,  fcUNICODE, fcBIGEND, fcUTF8W, fcUTF7,
                                                       fcUTF8U, fcEUC,     fcJIS,    fcASCII, fc1251,
                                                       fcBIG5,  fcGB2312,  fcEUCKR};

bool SameReading(TFileCode a, TFileCode b) {
  // fcNONE is decoded as code page 932, which is fcANSI, and marked UTF-8 reads as unmarked UTF-8.
  auto norm = [](TFileCode c) { return c == fcNONE ? fcANSI : c == fcUTF8W ? fcUTF8U : c; };
  return norm(a) == norm(b);
}

}  // namespace

TEncodingSample SampleOf(std::string_view bytes) {
  TEncodingSample s;
  s.FileSize = bytes.size();
  // Small input goes wholly into Head and Middle stays empty. Otherwise the middle starts at half
  // the size rounded down to even, so UTF-16 units stay aligned: size 100001 gives offset 50000.
  if (bytes.size() <= kSampleHeadSize + kSampleMiddleSize) {
    s.Head.assign(bytes);
    return s;
  }
  s.Head.assign(bytes.substr(0, kSampleHeadSize));
  s.Middle.assign(bytes.substr((bytes.size() / 2) & ~size_t{1}, kSampleMiddleSize));
  return s;
}

bool ReadEncodingSample(const std::string& path, TEncodingSample& sample) {
  // Cleared first, so a failed read leaves an empty sample.
  sample = {};
  const int fd = OpenRegularFile(path);
  if (fd < 0) return false;
  struct stat st;
  if (fstat(fd, &st) != 0) {
    close(fd);
    return false;
  }
  auto readAt = [&](std::string& out, uint64_t offset, size_t size) {
    out.resize(size);
    size_t got = 0;
    if (!ReadUpTo(fd, out.data(), size, got, static_cast<int64_t>(offset))) return false;
    out.resize(got);
    return true;
  };
  const uint64_t size = st.st_size > 0 ? static_cast<uint64_t>(st.st_size) : 0;
  bool ok;
  // Up to one byte past the limit is read, so a file that grew since fstat still goes to SampleOf,
  // which then takes the head and middle from what was read.
  if (size <= kSampleHeadSize + kSampleMiddleSize) {
    // Read to the end: the size may be stale, and what counts is what is there.
    std::string all;
    ok = ReadRegularFile(path, kSampleHeadSize + kSampleMiddleSize + 1, all);
    if (ok) sample = SampleOf(all);
  } else {
    sample.FileSize = size;
    ok = readAt(sample.Head, 0, kSampleHeadSize) &&
         readAt(sample.Middle, (size / 2) & ~uint64_t{1}, kSampleMiddleSize);
  }
  close(fd);
  // A partly read sample is discarded.
  if (!ok) sample = {};
  return ok;
}

TEncodingCandidates::TEncodingCandidates(const TEncodingSample& sample) {
  const TFileCode mark = ByteOrderMarkOf(sample.Head);
  for (TFileCode code : kCandidateCodes) {
    // A byte-order mark makes its encoding score 100 and clean. Other codes are still read, and
    // ReadSample strips a UTF-8 mark for unmarked UTF-8 too.
    if (mark != fcNONE && code == mark) {
      FRanked.push_back({code, 100, true});
    } else if (code == fcUTF8W) {
      FRanked.push_back({code, 0, false});  // without its mark, UTF-8 is fcUTF8U
    } else {
      const TTally t = ReadSample(sample, code);
      FRanked.push_back({code, ScoreOfTally(t, code), t.Bad == 0});
    }
  }
  // Stable, so equal scores keep the order of kCandidateCodes.
  std::stable_sort(
      FRanked.begin(), FRanked.end(),
      [](const TEncodingCandidate& a, const TEncodingCandidate& b) { return a.Score > b.Score; });
}

const TEncodingCandidate* TEncodingCandidates::Find(TFileCode code) const {
  if (code == fcNONE) code = fcANSI;
  for (const TEncodingCandidate& c : FRanked)
    if (c.Code == code) return &c;
  return nullptr;
}

int TEncodingCandidates::ScoreOf(TFileCode code) const {
  const TEncodingCandidate* c = Find(code);
  return c ? c->Score : 0;
}

// Marked UTF-8 is looked up as unmarked. A candidate with the same reading or a lower score is
// skipped; the rest are offered when they score well, or when they are clean where the chosen one
// is not and score at least kCleanReading, up to max.
std::vector<TEncodingCandidate> TEncodingCandidates::Alternatives(TFileCode chosen, size_t max) const {
  const TEncodingCandidate* mine = Find(chosen == fcUTF8W ? fcUTF8U : chosen);
  const int chosenScore = mine ? mine->Score : 0;
  const bool chosenClean = mine && mine->Clean;
  std::vector<TEncodingCandidate> out;
  for (const TEncodingCandidate& c : FRanked) {
    if (out.size() >= max) break;
    if (SameReading(c.Code, chosen) || c.Score < chosenScore) continue;
    if (c.Score >= kScoresWell || (c.Clean && !chosenClean && c.Score >= kCleanReading)) out.push_back(c);
  }
  return out;
}

bool ReaderIsSure(const TEncodingSample& sample, TFileCode chosen) {
  const TFileCode mark = ByteOrderMarkOf(sample.Head);
  // Marked encodings are certain only with their mark. Unmarked UTF-8 needs no invalid sequence;
  // fcNONE needs an all-7-bit sample that reads poorly as UTF-7.
  switch (chosen) {
    case fcUNICODE:
    case fcBIGEND:
    case fcUTF8W:
      return mark == chosen;
    case fcUTF8U:
      return ReadSample(sample, fcUTF8U).Bad == 0;
    case fcNONE: {
      auto sevenBit = [](std::string_view s) {
        return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
      };
      if (!sevenBit(sample.Head) || !sevenBit(sample.Middle)) return false;
      // UTF-7 is 7-bit too: a reading of it that scores well makes the choice unsure.
      return ScoreOfTally(ReadSample(sample, fcUTF7), fcUTF7) < TEncodingCandidates::kScoresWell;
    }
    case fcANSI:
    case fcEUC:
    case fcJIS: {
      const TTally t = ReadSample(sample, chosen);
      // Legacy Japanese needs characters, none invalid, at least 90% common and at least 10% kana:
      // 50 characters need 45 common and 5 kana. Pure ASCII has no characters and is not certain.
      return t.Chars > 0 && t.Bad == 0 && t.Common * 10 >= t.Chars * 9 && t.Kana * 10 >= t.Chars;
    }
    case fcUTF7:
      return false;
    default:
      return true;
  }
}

std::u16string PreviewLines(const TEncodingSample& sample, TFileCode code, int maxLines, size_t maxChars) {
  // Only the first 4096 bytes of the head are decoded; UTF-16 is cut to an even length and fcNONE
  // decoded as fcANSI.
  constexpr size_t kPreviewBytes = 4096;
  std::string bytes = sample.Head.substr(0, kPreviewBytes);
  if (code == fcUNICODE || code == fcBIGEND) bytes.resize(bytes.size() & ~size_t{1});
  TFileCode c = code == fcNONE ? fcANSI : code;
  bool hadNul = false;
  std::u16string text = DecodeText(std::move(bytes), c, true, hadNul);
  if (!text.empty() && text[0] == 0xFEFF) text.erase(0, 1);
  std::u16string out;
  int lines = 0;
  // CR, LF and CRLF each end a line, and lines are joined with LF: "a", CR, LF, "b", CR, "c" with
  // maxLines 2 gives "a", LF, "b".
  for (size_t i = 0; i < text.size() && lines < maxLines;) {
    const size_t end = text.find_first_of(u"\r\n", i);
    const size_t stop = end == std::u16string::npos ? text.size() : end;
    if (lines > 0) out.push_back(u'\n');
    out.append(text, i, stop - i);
    ++lines;
    if (end == std::u16string::npos) break;
    i = end + (text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n' ? 2 : 1);
  }
  if (out.size() > maxChars) {
    size_t cut = maxChars;
    // The cut never leaves a high surrogate without its low half.
    if (cut > 0 && out[cut - 1] >= 0xD800 && out[cut - 1] <= 0xDBFF) --cut;
    out.resize(cut);
  }
  return out;
}

TOpenEncodingReport AssessOpenedBytes(std::string_view bytes, TFileCode chosen) {
  TOpenEncodingReport r;
  // Bytes already in memory are always read.
  r.Read = true;
  r.Sample = SampleOf(bytes);
  r.Sure = ReaderIsSure(r.Sample, chosen);
  if (!r.Sure) r.Alternatives = TEncodingCandidates(r.Sample).Alternatives(chosen);
  return r;
}

TOpenEncodingReport AssessOpenedFile(const std::string& path, TFileCode chosen) {
  TOpenEncodingReport r;
  // An unreadable file returns the report with Read not set and no alternatives.
  if (!ReadEncodingSample(path, r.Sample)) return r;
  r.Read = true;
  r.Sure = ReaderIsSure(r.Sample, chosen);
  if (!r.Sure) r.Alternatives = TEncodingCandidates(r.Sample).Alternatives(chosen);
  return r;
}

}  // namespace kelp
