#include "grep/byte_finder.h"

#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kelp {

namespace {

// How common a byte is in Japanese UTF-8 text mixed with ASCII, roughly:
// higher is more common.
int Commonness(unsigned char b) {
  if (b == 0xE3) return 250;               // hiragana, katakana, punctuation
  if (b >= 0xE4 && b <= 0xE9) return 100;  // the kanji: a few lead bytes for thousands of them
  if (b >= 0x80 && b <= 0xBF) return 25;   // a continuation byte: one of 64
  if (b == ' ' || (b >= 'a' && b <= 'z')) return 90;
  if (b >= '0' && b <= '9') return 50;
  if (b == '\n' || b == '.' || b == ',') return 40;
  if (b >= 'A' && b <= 'Z') return 30;
  if (b >= 0x20 && b < 0x7F) return 20;
  return 5;
}

}  // namespace

void TByteFinder::SetNeedle(std::string needle) {
  FNeedle = std::move(needle);
  FFirst = FSecond = 0;
  if (FNeedle.size() < 2) return;
  auto rank = [&](size_t i) { return Commonness(static_cast<unsigned char>(FNeedle[i])); };
  for (size_t i = 1; i < FNeedle.size(); ++i)
    if (rank(i) < rank(FFirst)) FFirst = i;
  // The second byte: as rare, and among the rare ones the farthest from the
  // first, so that the two seldom fall in one common character.
  auto distance = [&](size_t i) { return i > FFirst ? i - FFirst : FFirst - i; };
  FSecond = FFirst == 0 ? 1 : 0;
  for (size_t i = 0; i < FNeedle.size(); ++i) {
    if (i == FFirst || FNeedle[i] == FNeedle[FFirst]) continue;
    if (rank(i) < rank(FSecond) || (rank(i) == rank(FSecond) && distance(i) > distance(FSecond))) FSecond = i;
  }
}

#if defined(__x86_64__)
// Thirty-two positions at a time where the processor has AVX2.
__attribute__((target("avx2"))) const char* TByteFinder::FindWide(const char* s, const char* end) const {
  const size_t m = FNeedle.size();
  const size_t reach = (FFirst > FSecond ? FFirst : FSecond) + 32;
  const __m256i first = _mm256_set1_epi8(FNeedle[FFirst]);
  const __m256i second = _mm256_set1_epi8(FNeedle[FSecond]);
  while (static_cast<size_t>(end - s) >= reach && static_cast<size_t>(end - s) >= m + 31) {
    const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + FFirst));
    const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + FSecond));
    auto mask = static_cast<unsigned>(
        _mm256_movemask_epi8(_mm256_and_si256(_mm256_cmpeq_epi8(a, first), _mm256_cmpeq_epi8(b, second))));
    while (mask != 0) {
      const char* c = s + __builtin_ctz(mask);
      if (std::memcmp(c, FNeedle.data(), m) == 0) return c;
      mask &= mask - 1;
    }
    s += 32;
  }
  return s;
}
#endif

const char* TByteFinder::Find(const char* from, const char* end) const {
  const size_t m = FNeedle.size();
  if (m == 0 || end - from < static_cast<std::ptrdiff_t>(m)) return nullptr;
  if (m == 1) return static_cast<const char*>(std::memchr(from, FNeedle[0], static_cast<size_t>(end - from)));
  const char* s = from;
#if defined(__x86_64__)
  static const bool wide = __builtin_cpu_supports("avx2");
  if (wide) {
    s = FindWide(s, end);
    // A match found there lies before the positions it left.
    if (s + m <= end && std::memcmp(s, FNeedle.data(), m) == 0) return s;
  }
#endif
#if defined(__SSE2__)
  const size_t reach = (FFirst > FSecond ? FFirst : FSecond) + 16;
  const __m128i first = _mm_set1_epi8(FNeedle[FFirst]);
  const __m128i second = _mm_set1_epi8(FNeedle[FSecond]);
  // Each block tries the 16 positions from s on; all bytes read lie before end.
  while (static_cast<size_t>(end - s) >= reach && static_cast<size_t>(end - s) >= m + 15) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + FFirst));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + FSecond));
    unsigned mask = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(b, second))));
    while (mask != 0) {
      const char* c = s + __builtin_ctz(mask);
      if (std::memcmp(c, FNeedle.data(), m) == 0) return c;
      mask &= mask - 1;
    }
    s += 16;
  }
#endif
  const void* q = memmem(s, static_cast<size_t>(end - s), FNeedle.data(), m);
  return static_cast<const char*>(q);
}

}  // namespace kelp
