/*
 * Finds the longest stretch of a UTF-16 search pattern whose characters every literal match must
 * hold exactly as written, and returns that stretch as UTF-8 bytes. A table built once counts how
 * many code units LooseUnit folds onto each folded form; with case ignored, only a character alone
 * in its class can join a stretch.
 */
#include "grep/utf8_bytes.h"

#include <array>
#include <cstdint>

#include "base/utf.h"
#include "search/search_bm.h"

namespace kelp {

namespace {

bool IsHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// How many code units fold to each folded form, saturated at 2.
const std::array<uint8_t, 65536>& FoldClassSizes() {
  // Built on first use by a static local, so the 65536-unit pass runs once per process.
  static const std::array<uint8_t, 65536> sizes = [] {
    std::array<uint8_t, 65536> s{};
    for (uint32_t u = 0; u < 65536; ++u) {
      uint8_t& n = s[LooseUnit(static_cast<char16_t>(u))];
      // Stopping at 2 keeps the count in a byte; Exact only asks whether it is 1.
      if (n < 2) ++n;
    }
    return s;
  }();
  return sizes;
}

bool Exact(char16_t c, bool ignoreCase) {
  if (c == u'\n' || c == u'\r' || c == 0 || c == 0xFFFD) return false;
  return !ignoreCase || FoldClassSizes()[LooseUnit(c)] == 1;
}

}  // namespace

std::string Utf8Needle(std::u16string_view pattern, bool ignoreCase) {
  size_t bestStart = 0, bestLen = 0, runStart = 0;
  size_t i = 0;
  auto close = [&](size_t end) {
    if (end - runStart > bestLen) {
      bestStart = runStart;
      bestLen = end - runStart;
    }
  };
  while (i < pattern.size()) {
    const char16_t c = pattern[i];
    size_t units = 1;
    bool ok;
    if (IsHigh(c)) {
      // A pair qualifies only if both halves do; when a low half follows, units is 2 even on
      // failure, so the whole pair is skipped together.
      ok = i + 1 < pattern.size() && IsLow(pattern[i + 1]) && Exact(c, ignoreCase) &&
           Exact(pattern[i + 1], ignoreCase);
      if (i + 1 < pattern.size() && IsLow(pattern[i + 1])) units = 2;
    } else {
      ok = !IsLow(c) && Exact(c, ignoreCase);
    }
    if (!ok) {
      // The run ends before the failing character and the next one starts after it.
      close(i);
      runStart = i + units;
    }
    i += units;
  }
  // Closes the last run; for "ab\ncde" the runs are "ab" then "cde", and the longer, "cde", is
  // returned.
  close(pattern.size());
  return Utf16ToUtf8(pattern.substr(bestStart, bestLen));
}

}  // namespace kelp
