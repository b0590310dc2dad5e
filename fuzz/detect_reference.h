#pragma once
// The detection rules written out again, in another shape than DetectCode,
// for the fuzzer to compare against it. Each multi-byte candidate is first
// read over the whole data on its own (where it dies, and how many bytes it has
// read inside multi-byte characters by each index); the 7-bit phase (JIS
// escapes, UTF-7 runs) is read over the bytes before the first 8-bit byte; the
// answer is then taken at the first index where the rules decide.

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "encoding/detect_code.h"

namespace kelp::reference {

namespace detail {

using Bytes = std::span<const unsigned char>;
constexpr size_t kNever = static_cast<size_t>(-1);

constexpr bool In(unsigned char b, unsigned lo, unsigned hi) { return lo <= b && b <= hi; }

// The length of the character at p, 0 when it is not one. A character that
// would run past the end is not one.
inline size_t Utf8Length(Bytes s, size_t p) {
  // Lead byte, length, and the range of the second byte; the rest are 80-BF.
  struct Form {
    unsigned lo, hi, length, second_lo, second_hi;
  };
  static constexpr Form kForms[] = {
      {0x00, 0x7F, 1, 0, 0},       {0xC2, 0xDF, 2, 0x80, 0xBF}, {0xE0, 0xE0, 3, 0xA0, 0xBF},
      {0xE1, 0xEF, 3, 0x80, 0xBF}, {0xF0, 0xF0, 4, 0x90, 0xBF}, {0xF1, 0xF3, 4, 0x80, 0xBF},
      {0xF4, 0xF4, 4, 0x80, 0x8F},
  };
  for (const Form& f : kForms) {
    if (!In(s[p], f.lo, f.hi)) continue;
    if (p + f.length > s.size()) return 0;
    for (size_t k = 1; k < f.length; ++k) {
      const bool ok = k == 1 ? In(s[p + k], f.second_lo, f.second_hi) : In(s[p + k], 0x80, 0xBF);
      if (!ok) return 0;
    }
    return f.length;
  }
  return 0;  // 80-C1, F5-FF
}

inline size_t ShiftJisLength(Bytes s, size_t p) {
  const unsigned char c = s[p];
  if (c <= 0x80 || In(c, 0xA0, 0xDF)) return 1;
  if (In(c, 0x81, 0x9F) || In(c, 0xE0, 0xFC)) {
    if (p + 1 >= s.size()) return 0;
    const unsigned char t = s[p + 1];
    return In(t, 0x40, 0x7E) || In(t, 0x80, 0xFC) ? 2 : 0;
  }
  return 0;  // FD-FF
}

inline size_t EucLength(Bytes s, size_t p) {
  auto follows = [&](size_t k, unsigned lo, unsigned hi) { return p + k < s.size() && In(s[p + k], lo, hi); };
  const unsigned char c = s[p];
  if (c <= 0x7F) return 1;
  if (c == 0x8E) return follows(1, 0xA1, 0xDF) ? 2 : 0;
  if (c == 0x8F) return follows(1, 0xA1, 0xFE) && follows(2, 0xA1, 0xFE) ? 3 : 0;
  if (c >= 0xA1) return follows(1, 0xA1, 0xFE) ? 2 : 0;
  return 0;  // 80-8D, 90-A0
}

// One candidate read on its own: the index at which it dies (kNever if it
// reads to the end), and its count once index i has been read.
struct Reading {
  size_t dies = kNever;
  std::vector<size_t> count;
  bool AliveAt(size_t i) const { return dies == kNever || dies > i; }
};

template <class Length>
inline Reading Read(Bytes s, Length length) {
  Reading r;
  r.count.assign(s.size(), 0);
  size_t p = 0, total = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (i == p && r.dies == kNever) {
      const size_t len = length(s, p);
      if (len == 0) {
        r.dies = i;
      } else {
        if (len > 1) total += len;
        p += len;
      }
    }
    r.count[i] = total;
  }
  return r;
}

inline bool Utf7Direct(unsigned char c) {
  return In(c, 'A', 'Z') || In(c, 'a', 'z') || In(c, '0', '9') ||
         std::string_view("\t\n\r '(),-./:?").find(static_cast<char>(c)) != std::string_view::npos;
}
inline bool Base64(unsigned char c) {
  return In(c, 'A', 'Z') || In(c, 'a', 'z') || In(c, '0', '9') || c == '+' || c == '/';
}

}  // namespace detail

inline int ReferenceDetectCode(std::string_view data, size_t len) {
  using namespace detail;
  const Bytes s(reinterpret_cast<const unsigned char*>(data.data()), len < data.size() ? len : data.size());
  const size_t n = s.size();
  size_t first8 = n;  // the first 8-bit byte
  for (size_t i = 0; i < n; ++i) {
    if (s[i] >= 0x80) {
      first8 = i;
      break;
    }
  }

  // The 7-bit phase: a JIS designation, or a second valid UTF-7 run, answers at once.
  bool utf7Alive = true;
  bool utf7Run = false;
  size_t utf7Next = 0, utf7Total = 0;
  for (size_t i = 0; i < first8; ++i) {
    if (s[i] == 0x1B && i + 2 < n) {
      const unsigned char a = s[i + 1], b = s[i + 2];
      if ((a == 0x24 && (b == 0x28 || b == 0x40 || b == 0x42)) ||
          (a == 0x28 && (b == 0x42 || b == 0x49 || b == 0x4A)))
        return kDetectJis;
    }
    if (!utf7Alive || i != utf7Next) continue;
    utf7Next = i + 1;
    if (s[i] != '+') {
      utf7Alive = Utf7Direct(s[i]);
      continue;
    }
    size_t end = i + 1;
    while (end < n && Base64(s[end])) ++end;
    const size_t chars = end - i - 1;
    if (end >= n || s[end] != '-' || chars * 6 % 16 >= 6) {
      utf7Alive = false;
    } else if (utf7Run) {
      return kDetectUtf7;
    } else {
      utf7Run = true;
      utf7Total = end - i + 1;
      utf7Next = end + 1;
    }
  }

  const Reading u8 = Read(s, Utf8Length), sj = Read(s, ShiftJisLength), eu = Read(s, EucLength);
  // From the first 8-bit byte on, the answer comes at the first index where
  // at most one of the three is alive.
  for (size_t i = first8; i < n; ++i) {
    const int alive = u8.AliveAt(i) + sj.AliveAt(i) + eu.AliveAt(i);
    if (alive > 1) continue;
    if (u8.AliveAt(i)) return kDetectUtf8;
    if (sj.AliveAt(i)) return kDetectShiftJis;
    if (eu.AliveAt(i)) return kDetectEuc;
    const size_t a = u8.count[i], b = sj.count[i], c = eu.count[i];
    if (c > utf7Total && c > a && c > b) return kDetectEuc;
    if (b > utf7Total && b > a) return kDetectShiftJis;
    if (a > utf7Total) return kDetectUtf8;
    return utf7Total > 0 ? kDetectUtf7 : kDetectNoFit;
  }

  const bool eightBit = first8 < n;
  if (!eightBit && utf7Alive && utf7Total > 0) return kDetectUtf7;
  const size_t a = n ? u8.count[n - 1] : 0, b = n ? sj.count[n - 1] : 0, c = n ? eu.count[n - 1] : 0;
  // Well-formed UTF-8 to the end with a multi-byte character in it is UTF-8.
  if (u8.AliveAt(n) && a > 0) return kDetectUtf8;
  if (eu.AliveAt(n) && c > a && c > b) return kDetectEuc;
  if (sj.AliveAt(n) && b > a) return kDetectShiftJis;
  return eightBit ? kDetectNoFit : kDetect7Bit;
}

}  // namespace kelp::reference
