#include "convert/sort_lines.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace kelp {
namespace {

char16_t FoldAscii(char16_t c) { return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c; }

// Four code units at a time: equal blocks are passed over without looking at
// their units.
uint64_t Block(const char16_t* p) {
  uint64_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

int CompareUnits(std::u16string_view a, std::u16string_view b) {
  const size_t n = std::min(a.size(), b.size());
  size_t i = 0;
  while (i + 4 <= n && Block(a.data() + i) == Block(b.data() + i)) i += 4;
  for (; i < n; ++i)
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// The folded comparison, and where it finds the lines equal, the exact one:
// both in one pass.
int CompareFoldedThenUnits(std::u16string_view a, std::u16string_view b) {
  const size_t n = std::min(a.size(), b.size());
  int exact = 0;
  for (size_t i = 0; i < n;) {
    if (i + 4 <= n && Block(a.data() + i) == Block(b.data() + i)) {
      i += 4;
      continue;
    }
    const size_t end = std::min(n, i + 4);
    for (; i < end; ++i) {
      if (a[i] == b[i]) continue;
      const char16_t x = FoldAscii(a[i]), y = FoldAscii(b[i]);
      if (x != y) return x < y ? -1 : 1;
      if (exact == 0) exact = a[i] < b[i] ? -1 : 1;
    }
  }
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return exact;
}

// A line with its first four code units (folded when the sort folds) as one
// number, in the order of the comparison: lines whose numbers differ compare
// as their numbers do, and only lines with equal beginnings are compared unit
// by unit. A short line is filled up with the least unit, 0.
struct TKeyedLine {
  uint64_t Key;
  std::u16string_view Line;
};

uint64_t PrefixKey(std::u16string_view line, bool fold) {
  uint64_t key = 0;
  for (size_t i = 0; i < 4; ++i) {
    const char16_t c = i < line.size() ? line[i] : u'\0';
    key = (key << 16) | (fold ? FoldAscii(c) : c);
  }
  return key;
}

std::vector<std::u16string_view> SplitLines(std::u16string_view text) {
  std::vector<std::u16string_view> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'\r' && text[i] != u'\n') continue;
    lines.push_back(text.substr(start, i - start));
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

}  // namespace

std::u16string SortLines(std::u16string_view text, const TSortOptions& options,
                         std::u16string_view line_end) {
  if (text.empty()) return {};
  const std::vector<std::u16string_view> split = SplitLines(text);
  std::vector<TKeyedLine> lines;
  lines.reserve(split.size());
  for (const auto line : split) lines.push_back({PrefixKey(line, options.IgnoreCase), line});
  const bool fold = options.IgnoreCase;
  const bool down = options.Descending;
  std::sort(lines.begin(), lines.end(), [fold, down](const TKeyedLine& a, const TKeyedLine& b) {
    if (a.Key != b.Key) return down ? a.Key > b.Key : a.Key < b.Key;
    const int c = fold ? CompareFoldedThenUnits(a.Line, b.Line) : CompareUnits(a.Line, b.Line);
    return down ? c > 0 : c < 0;
  });
  if (options.RemoveDuplicates)
    lines.erase(std::unique(lines.begin(), lines.end(),
                            [](const TKeyedLine& a, const TKeyedLine& b) { return a.Line == b.Line; }),
                lines.end());
  std::u16string out;
  out.reserve(text.size() + lines.size() * line_end.size());
  for (const TKeyedLine& l : lines) {
    out += l.Line;
    out += line_end;
  }
  return out;
}

}  // namespace kelp
