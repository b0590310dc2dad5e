/*
 * Converts between UTF-8 bytes and UTF-16 code units, and checks UTF-8 without decoding it. The
 * decoder tests each sequence by its lead byte, its continuation bits and the decoded value. On
 * any failure it emits U+FFFD and moves on by a single byte, so decoding picks up again at the
 * next byte. The encoder joins a high surrogate with a directly following low one. The checker
 * rejects by the allowed range of the second byte instead of decoding, and skips ASCII eight bytes
 * at a time.
 */
#include "base/utf.h"

#include <cstdint>
#include <cstring>

namespace kelp {

namespace {

constexpr char16_t kReplacement = 0xFFFD;

// Code points from U+10000 on split the ten high and ten low bits of cp - 0x10000: U+1F600 gives
// 0xF600, so 0xD83D then 0xDE00.
void PutCodePoint(std::u16string& out, char32_t cp) {
  if (cp < 0x10000) {
    out.push_back(static_cast<char16_t>(cp));
  } else {
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
  }
}

}  // namespace

std::u16string Utf8ToUtf16(std::string_view s) {
  std::u16string out;
  out.reserve(s.size());
  size_t i = 0;
  const size_t n = s.size();
  while (i < n) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
      out.push_back(b0);
      ++i;
      continue;
    }
    int extra;
    char32_t cp;
    char32_t min;
    // C0 and C1 are refused as lead bytes, since they could only start overlong two-byte forms; F5
    // and above and stray continuation bytes go to the replacement branch below.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
      extra = 1, cp = b0 & 0x1F, min = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
      extra = 2, cp = b0 & 0x0F, min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
      extra = 3, cp = b0 & 0x07, min = 0x10000;
    } else {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    // The sequence needs `extra` continuation bytes after the lead byte.
    bool ok = i + static_cast<size_t>(extra) < n;
    if (ok) {
      for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) {
          ok = false;
          break;
        }
        cp = (cp << 6) | (b & 0x3F);
      }
    }
    // Overlong forms fail cp < min (E0 80 80 decodes to 0), F4 90 80 80 decodes past U+10FFFF, and
    // ED A0 80 decodes to the surrogate D800.
    if (ok && (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
    if (!ok) {
      out.push_back(kReplacement);
      // Only the lead byte is consumed, so each continuation byte after it is read again as a lead
      // and becomes a replacement of its own.
      ++i;
      continue;
    }
    PutCodePoint(out, cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

std::string Utf16ToUtf8(std::u16string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    char32_t cp = s[i];
    // A high surrogate is paired only when a low one follows at once; any other surrogate falls to
    // the next branch.
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = kReplacement;
    }
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

bool IsWellFormedUtf8(std::string_view s) {
  size_t i = 0;
  const size_t n = s.size();
  const auto* u = reinterpret_cast<const unsigned char*>(s.data());
  while (i < n) {
    const auto b0 = u[i];
    if (b0 < 0x80) {
      ++i;
      // Runs of ASCII eight bytes at a time.
      while (n - i >= 8) {
        uint64_t w;
        std::memcpy(&w, u + i, 8);
        // The mask keeps the top bit of each of the eight bytes; any set bit ends the run with i
        // at the start of that word, and the outer loop takes the non-ASCII byte.
        if ((w & 0x8080808080808080ULL) != 0) break;
        i += 8;
      }
      continue;
    }
    // The common three-byte characters (kana, kanji) without the checks of
    // the special lead bytes E0 and ED.
    if (b0 >= 0xE1 && b0 != 0xED && b0 <= 0xEF && n - i > 2 && (u[i + 1] & 0xC0) == 0x80 &&
        (u[i + 2] & 0xC0) == 0x80) {
      // A non-continuation byte, or fewer than two bytes left, falls through to the full checks
      // below instead.
      i += 3;
      continue;
    }
    // The lead byte fixes the length and the range of the second byte, which
    // excludes overlong forms, surrogates and code points past U+10FFFF.
    size_t extra;
    unsigned char lo = 0x80, hi = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
      extra = 1;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
      extra = 2;
      // E0 followed by a byte below A0 would encode below U+0800; ED above 9F would give D800 to
      // DFFF; F0 below 90 stays below U+10000; F4 above 8F goes past U+10FFFF.
      if (b0 == 0xE0) lo = 0xA0;
      if (b0 == 0xED) hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
      extra = 3;
      if (b0 == 0xF0) lo = 0x90;
      if (b0 == 0xF4) hi = 0x8F;
    } else {
      return false;
    }
    // Fewer than `extra` bytes follow the lead, so the input ends inside a sequence.
    if (n - i <= extra) return false;
    const auto b1 = static_cast<unsigned char>(s[i + 1]);
    if (b1 < lo || b1 > hi) return false;
    for (size_t k = 2; k <= extra; ++k) {
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    }
    i += extra + 1;
  }
  return true;
}

}  // namespace kelp
