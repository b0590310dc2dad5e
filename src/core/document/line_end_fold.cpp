#include "document/line_end_fold.h"

#include <cstdint>
#include <cstring>

namespace kelp {

namespace {

constexpr char16_t kLF = u'\n';
constexpr char16_t kCR = u'\r';

// The first CR at or after `from`, or n.
size_t FindCR(const char16_t* t, size_t from, size_t n) {
  const char16_t* f = FindUnit(t + from, n - from, kCR);
  return f ? static_cast<size_t>(f - t) : n;
}

}  // namespace

const char16_t* FindUnit(const char16_t* p, size_t n, char16_t c) {
  const uint64_t ones = 0x0001000100010001ull;
  const uint64_t pattern = ones * c;
  size_t i = 0;
  for (; i + 4 <= n; i += 4) {
    uint64_t v;
    std::memcpy(&v, p + i, 8);
    v ^= pattern;  // a unit that was c is now 0
    if ((v - ones) & ~v & 0x8000800080008000ull) break;
  }
  for (; i < n; ++i)
    if (p[i] == c) return p + i;
  return nullptr;
}

void FoldLineEnds(std::u16string& text, TLineEnds* found) {
  char16_t* t = text.data();
  const size_t n = text.size();
  for (size_t i = n; i > 0; --i) {
    const char16_t c = t[i - 1];
    if (c == kCR) {
      *found = lsCR;
      break;
    }
    if (c == kLF) {
      *found = i >= 2 && t[i - 2] == kCR ? lsCRLF : lsLF;
      break;
    }
  }
  size_t r = FindCR(t, 0, n);
  size_t w = r;
  while (r < n) {
    // t[r] is a CR: before an LF it is dropped and the LF kept, alone it
    // becomes LF; either way the piece from r on starts with the LF.
    if (r + 1 < n && t[r + 1] == kLF) {
      ++r;
    } else {
      t[r] = kLF;
    }
    const size_t next = FindCR(t, r + 1, n);
    std::memmove(t + w, t + r, (next - r) * sizeof(char16_t));
    w += next - r;
    r = next;
  }
  text.resize(w);
}

}  // namespace kelp
