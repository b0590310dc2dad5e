#include "grep/utf8_regex.h"

#include <oniguruma.h>

#include <algorithm>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/utf.h"
#include "search/regex_matcher.h"

namespace kelp {

struct TUtf8Regex::Impl {
  regex_t* re = nullptr;
  OnigMatchParam* param = nullptr;
};

namespace {

bool IsHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Escapes that name bytes or code values ("\x41", "\101", "\cA", "\1" that
// may be octal) can mean a byte in UTF-8 and a character in UTF-16; lone
// surrogates have no UTF-8 form.
bool SameInBothForms(std::u16string_view e) {
  for (size_t i = 0; i < e.size(); ++i) {
    const char16_t c = e[i];
    if (IsHigh(c)) {
      if (i + 1 >= e.size() || !IsLow(e[i + 1])) return false;
      ++i;
      continue;
    }
    if (IsLow(c)) return false;
    if (c == u'\\' && i + 1 < e.size()) {
      const char16_t d = e[i + 1];
      if (d == u'x' || d == u'o' || d == u'c' || d == u'C' || d == u'M' || (d >= u'0' && d <= u'9'))
        return false;
      ++i;
    }
  }
  return true;
}

bool IsMeta(char32_t c) {
  return c < 0x80 &&
         std::u16string_view(u".^$|()[]{}*+?\\").find(static_cast<char16_t>(c)) != std::u16string_view::npos;
}

// The code point at e[i], a surrogate pair taken whole; i moves past it.
char32_t Next(std::u16string_view e, size_t& i) {
  const char16_t c = e[i++];
  if (IsHigh(c) && i < e.size() && IsLow(e[i])) return 0x10000 + ((c - 0xD800) << 10) + (e[i++] - 0xDC00);
  return c;
}

// Kana and the common kanji have no case: with case ignored, only those
// are taken as first characters.
bool Caseless(char32_t lo, char32_t hi) {
  return (lo >= 0x3041 && hi <= 0x30FF) || (lo >= 0x4E00 && hi <= 0x9FFF);
}

// The characters every match begins with, when the expression starts with a
// plain character or a simple bracket class ("[ァ-ヶー]", no negation, no
// escapes) that must occur at least once, and has no alternation anywhere.
// Empty when it cannot be told so simply.
std::vector<std::pair<char32_t, char32_t>> FirstCharacters(std::u16string_view e, bool ignoreCase,
                                                           size_t& minRun) {
  minRun = 1;
  std::vector<std::pair<char32_t, char32_t>> ranges;
  if (e.empty() || e.find(u'|') != std::u16string_view::npos) return {};
  size_t i = 0;
  if (e[0] == u'[') {
    i = 1;
    for (;;) {
      if (i >= e.size()) return {};
      if (e[i] == u']') {
        ++i;
        break;
      }
      const char32_t lo = Next(e, i);
      if (lo == u'^' || lo == u'\\' || lo == u'[' || lo == u'-' || lo == u'&') return {};
      char32_t hi = lo;
      if (i + 1 < e.size() && e[i] == u'-' && e[i + 1] != u']') {
        ++i;
        hi = Next(e, i);
        if (hi == u'\\' || hi == u'[' || hi == u'-' || hi == u'&' || hi < lo) return {};
      }
      ranges.emplace_back(lo, hi);
    }
    if (ranges.empty()) return {};
  } else {
    const char32_t c = Next(e, i);
    if (IsMeta(c)) return {};
    ranges.emplace_back(c, c);
  }
  // The first element must not be optional; repeated "{m,...}" it makes a
  // match begin with m of those characters in a row.
  if (i < e.size()) {
    const char16_t q = e[i];
    if (q == u'?' || q == u'*') return {};
    if (q == u'{') {
      if (i + 1 >= e.size() || e[i + 1] < u'1' || e[i + 1] > u'9') return {};
      size_t m = 0, k = i + 1;
      for (; k < e.size() && e[k] >= u'0' && e[k] <= u'9'; ++k)
        m = std::min<size_t>(m * 10 + (e[k] - u'0'), 64);
      if (k < e.size() && (e[k] == u',' || e[k] == u'}')) minRun = m;
    }
  }
  for (const auto& [lo, hi] : ranges) {
    if (lo >= 0xD800 && hi <= 0xDFFF) return {};
    if (ignoreCase && !Caseless(lo, hi)) return {};
  }
  return ranges;
}

// The character at p of well-formed UTF-8.
char32_t CodeAt(const unsigned char* t, size_t length, size_t p) {
  const unsigned char b = t[p];
  if (b >= 0xF0 && p + 3 < length)
    return ((b & 0x07u) << 18) | ((t[p + 1] & 0x3Fu) << 12) | ((t[p + 2] & 0x3Fu) << 6) | (t[p + 3] & 0x3Fu);
  if (b >= 0xE0 && p + 2 < length)
    return ((b & 0x0Fu) << 12) | ((t[p + 1] & 0x3Fu) << 6) | (t[p + 2] & 0x3Fu);
  if (b >= 0xC0 && p + 1 < length) return ((b & 0x1Fu) << 6) | (t[p + 1] & 0x3Fu);
  return b;
}

constexpr size_t kFewPairs = 4;

std::string Utf32ToUtf8(char32_t c) {
  std::string u;
  if (c < 0x80) {
    u += static_cast<char>(c);
  } else if (c < 0x800) {
    u += static_cast<char>(0xC0 | (c >> 6));
    u += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    u += static_cast<char>(0xE0 | (c >> 12));
    u += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    u += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    u += static_cast<char>(0xF0 | (c >> 18));
    u += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    u += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    u += static_cast<char>(0x80 | (c & 0x3F));
  }
  return u;
}

// The length of the character whose lead byte is b.
size_t CharLength(unsigned char b) { return b < 0xC0 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4; }

}  // namespace

TUtf8Regex::TUtf8Regex() { InitRegexEngine(); }

TUtf8Regex::~TUtf8Regex() { Free(); }

void TUtf8Regex::Free() {
  FFirst.clear();
  if (FRegex == nullptr) return;
  if (FRegex->re != nullptr) onig_free(FRegex->re);
  if (FRegex->param != nullptr) onig_free_match_param(FRegex->param);
  delete FRegex;
  FRegex = nullptr;
}

bool TUtf8Regex::Compile(std::u16string_view expression, bool ignoreCase) {
  Free();
  if (!SameInBothForms(expression) || RegexNeedsStepping(expression)) return false;
  const std::string e = Utf16ToUtf8(expression);
  // The matcher's options "m" and "im".
  OnigOptionType o = ONIG_OPTION_CAPTURE_GROUP | ONIG_OPTION_NEGATE_SINGLELINE;
  if (ignoreCase) o |= ONIG_OPTION_IGNORECASE;
  regex_t* re = nullptr;
  OnigErrorInfo info{};
  const auto* p = reinterpret_cast<const OnigUChar*>(e.data());
  if (onig_new(&re, p, p + e.size(), o, ONIG_ENCODING_UTF8, ONIG_SYNTAX_PERL_NG, &info) != ONIG_NORMAL)
    return false;
  FRegex = new Impl;
  FRegex->re = re;
  FFirst = FirstCharacters(expression, ignoreCase, FMinRun);
  FLead.fill(false);
  FPair.assign(65536, false);
  FFewPairs.clear();
  size_t characters = 0;
  for (const auto& [lo, hi] : FFirst) characters += hi - lo + 1;
  if (characters > 0x30000) FFirst.clear();  // too many to be of help
  bool ascii = false;
  for (const auto& [lo, hi] : FFirst) {
    for (char32_t c = lo; c <= hi; ++c) {
      const std::string u = Utf32ToUtf8(c);
      const auto lead = static_cast<unsigned char>(u[0]);
      FLead[lead] = true;
      if (u.size() == 1) {
        ascii = true;
        continue;
      }
      const auto next = static_cast<unsigned char>(u[1]);
      if (!FPair[lead * 256u + next] && FFewPairs.size() <= kFewPairs) FFewPairs.emplace_back(lead, next);
      FPair[lead * 256u + next] = true;
    }
  }
  if (ascii || FFewPairs.size() > kFewPairs) FFewPairs.clear();
  FRegex->param = onig_new_match_param();
  onig_initialize_match_param(FRegex->param);
  onig_set_retry_limit_in_match_of_match_param(FRegex->param, TRegexMatcher::kRetryLimit);
  return true;
}

size_t TUtf8Regex::NextFirst(const unsigned char* t, size_t length, size_t p) const {
#if defined(__SSE2__)
  if (!FFewPairs.empty()) {
    // Sixteen positions at a time by their first two bytes.
    while (p < length && length - p >= 17) {
      const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + p));
      const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + p + 1));
      __m128i hit = _mm_setzero_si128();
      for (const auto& [lead, next] : FFewPairs)
        hit = _mm_or_si128(hit, _mm_and_si128(_mm_cmpeq_epi8(a, _mm_set1_epi8(static_cast<char>(lead))),
                                              _mm_cmpeq_epi8(b, _mm_set1_epi8(static_cast<char>(next)))));
      for (auto mask = static_cast<unsigned>(_mm_movemask_epi8(hit)); mask != 0; mask &= mask - 1) {
        const size_t q = p + static_cast<size_t>(__builtin_ctz(mask));
        if (Begins(CodeAt(t, length, q))) return q;
      }
      p += 16;
    }
  }
#endif
  for (; p < length; ++p) {
    const unsigned char b = t[p];
    if (!FLead[b]) continue;
    if (b >= 0x80 && (p + 1 >= length || !FPair[b * 256u + t[p + 1]])) continue;
    if (Begins(CodeAt(t, length, p))) return p;
  }
  return length;
}

bool TUtf8Regex::Begins(char32_t c) const {
  for (const auto& [lo, hi] : FFirst)
    if (c >= lo && c <= hi) return true;
  return false;
}

int64_t TUtf8Regex::Search(const char* text, size_t length, size_t start) {
  if (FRegex == nullptr || start > length) return -1;
  const auto* t = reinterpret_cast<const OnigUChar*>(text);
  if (!FFirst.empty()) {
    // No match begins elsewhere than at one of the first characters, so the
    // first of those where one matches is the leftmost match. (A search
    // limited to a run of them is no help: the library also stops looking
    // for a literal part of the expression at the limit.)
    for (size_t p = NextFirst(t, length, start); p < length;) {
      // Too few of them in a row from p: none of them begins a match.
      size_t q = p, run = 0;
      while (run < FMinRun && q < length && FLead[t[q]] && Begins(CodeAt(t, length, q))) {
        q += CharLength(t[q]);
        ++run;
      }
      if (run < FMinRun) {
        p = NextFirst(t, length, q);
        continue;
      }
      const int r =
          onig_match_with_param(FRegex->re, t, t + length, t + p, nullptr, ONIG_OPTION_NONE, FRegex->param);
      if (r >= 0) return static_cast<int64_t>(p);
      if (r != ONIG_MISMATCH) return -1;
      p = NextFirst(t, length, p + CharLength(t[p]));
    }
    return -1;
  }
  const int r = onig_search_with_param(FRegex->re, t, t + length, t + start, t + length, nullptr,
                                       ONIG_OPTION_NONE, FRegex->param);
  return r >= 0 ? r : -1;
}

}  // namespace kelp
