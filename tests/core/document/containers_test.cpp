// The containers under the document: the gap buffer and the blocked line list
// it keeps its text and lines in.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

#include "document/gap_buffer.h"
#include "document/line_list.h"

namespace kelp {
namespace {

TEST(GapBuffer, MatchesAStringUnderRandomEdits) {
  std::mt19937 rng(7);
  TGapBuffer g;
  std::u16string ref;
  for (int step = 0; step < 3000; ++step) {
    const int64_t len = static_cast<int64_t>(ref.size());
    const int op = static_cast<int>(rng() % 4);
    if (op < 2 || len == 0) {
      const int64_t pos = len ? static_cast<int64_t>(rng() % (len + 1)) : 0;
      std::u16string s(rng() % (step % 100 == 0 ? 5000 : 8), u'a' + static_cast<char16_t>(rng() % 26));
      if (rng() % 3 == 0) s += u'\n';
      g.Insert(pos, s);
      ref.insert(static_cast<size_t>(pos), s);
    } else if (op == 2) {
      const int64_t pos = static_cast<int64_t>(rng() % len);
      const int64_t n = std::min<int64_t>(len - pos, rng() % 10);
      g.Remove(pos, n);
      ref.erase(static_cast<size_t>(pos), static_cast<size_t>(n));
    } else {
      const int64_t pos = static_cast<int64_t>(rng() % len);
      const int64_t n = std::min<int64_t>(len - pos, rng() % 50);
      ASSERT_EQ(g.Substr(pos, n), ref.substr(static_cast<size_t>(pos), static_cast<size_t>(n)));
      ASSERT_EQ(std::u16string(g.View(pos, n)), ref.substr(static_cast<size_t>(pos), static_cast<size_t>(n)));
      const size_t lf = ref.find(u'\n', static_cast<size_t>(pos));
      ASSERT_EQ(g.Find(u'\n', pos), lf == std::u16string::npos ? -1 : static_cast<int64_t>(lf));
      ASSERT_EQ(std::u16string(g.Head()) + std::u16string(g.Tail()), ref);
    }
    ASSERT_EQ(g.Length(), static_cast<int64_t>(ref.size()));
  }
  ASSERT_EQ(g.GetString(), ref);
  for (size_t i = 0; i < ref.size(); i += 97) ASSERT_EQ(g.At(static_cast<int64_t>(i)), ref[i]);
}

// Giving the text away, with the gap at the end, in the middle, and much
// larger than the text: the text comes out whole and the buffer is left empty
// and usable.
TEST(GapBuffer, ReleaseGivesTheWholeTextAway) {
  const struct {
    const char* name;
    std::function<void(TGapBuffer&)> edit;
    const char16_t* text;
  } cases[] = {
      {"gap at the end", [](TGapBuffer& g) { g.Insert(0, u"abc"), g.Insert(3, u"def"); }, u"abcdef"},
      {"gap in the middle", [](TGapBuffer& g) { g.Insert(0, u"abcdef"), g.Insert(3, u"XY"); }, u"abcXYdef"},
      {"gap larger than the text",
       [](TGapBuffer& g) { g.Insert(0, std::u16string(10000, u'x') + u"tail"), g.Remove(2, 9998); }, u"xxtail"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TGapBuffer g;
    c.edit(g);
    ASSERT_EQ(g.GetString(), c.text);
    EXPECT_EQ(g.Release(), c.text);
    EXPECT_EQ(g.Length(), 0);
    EXPECT_EQ(g.GetString(), u"");
    g.Insert(0, u"again");
    EXPECT_EQ(g.GetString(), u"again");
  }
}

TLineData Line(int64_t start, int64_t length, TLineEnd le = leLF) {
  TLineData d;
  d.Start = start;
  d.Length = length;
  d.LineEnd = le;
  return d;
}

// The blocked list against a plain vector: inserts, ranges, removals, start
// shifts, changed line ends, the two position searches and the logical-line
// counts, across many block boundaries. The lines are laid out as a document
// lays them out: each starts at or after the end of the one above.
TEST(LineList, MatchesAVectorUnderRandomOperations) {
  std::mt19937 rng(11);
  TLineList list(0);
  std::vector<TLineData> ref;
  auto endOf = [&](size_t k) { return ref[k].Start + ref[k].Length; };
  auto hard = [](const TLineData& d) { return d.LineEnd != leWrap; };
  auto randomEnd = [&] { return rng() % 3 == 0 ? leWrap : leLF; };
  // Where a line inserted at index `at` starts, and moving the lines from `at` on.
  auto startAt = [&](int64_t at) -> int64_t {
    if (at < static_cast<int64_t>(ref.size())) return ref[static_cast<size_t>(at)].Start;
    return ref.empty() ? 0 : endOf(ref.size() - 1) + 1;
  };
  auto shift = [&](int64_t from, int64_t delta) {
    list.ShiftStarts(from, delta);
    for (size_t k = static_cast<size_t>(from); k < ref.size(); ++k) ref[k].Start += delta;
  };
  auto laid = [&](int64_t start, size_t n, char16_t tag) {
    std::vector<TLineData> v;
    for (size_t i = 0; i < n; ++i, start += 2) {
      v.push_back(Line(start, 1, randomEnd()));
      v.back().ParseDataString = std::u16string(1, tag);
    }
    return v;
  };
  auto check = [&] {
    const int64_t n = static_cast<int64_t>(ref.size());
    ASSERT_EQ(list.Count(), n);
    std::vector<int64_t> logical(ref.size() + 1, 0);  // hard ends before each line
    for (size_t k = 0; k < ref.size(); ++k) logical[k + 1] = logical[k] + (hard(ref[k]) ? 1 : 0);
    for (size_t i = 0; i < ref.size(); i += 1 + rng() % 7) {
      const auto I = static_cast<int64_t>(i);
      ASSERT_EQ(list.StartOf(I), ref[i].Start) << i;
      ASSERT_EQ(list.LineEndOf(I), ref[i].LineEnd) << i;
      ASSERT_EQ(list.LogicalLineOf(I), logical[i]) << i;
      ASSERT_EQ(list.Get(I).Length, ref[i].Length) << i;
      ASSERT_EQ(list.Get(I).ParseDataString, ref[i].ParseDataString) << i;
    }
    if (n == 0) return;
    ASSERT_EQ(list.LogicalLineOf(n), logical.back());
    for (int probe = 0; probe < 8; ++probe) {
      const auto i = static_cast<size_t>(rng() % ref.size());
      size_t first = i, last = i;
      while (first > 0 && !hard(ref[first - 1])) --first;
      while (last + 1 < ref.size() && !hard(ref[last])) ++last;
      ASSERT_EQ(list.LogicalFirstRow(static_cast<int64_t>(i)), static_cast<int64_t>(first)) << i;
      ASSERT_EQ(list.LogicalLastRow(static_cast<int64_t>(i)), static_cast<int64_t>(last)) << i;
      ASSERT_EQ(list.FirstRowOfLogical(logical[i]), static_cast<int64_t>(first)) << i;
      // The position searches, against a walk over the vector.
      const int64_t pos = static_cast<int64_t>(rng() % static_cast<uint64_t>(endOf(ref.size() - 1) + 3));
      const int64_t from = static_cast<int64_t>(rng() % ref.size());
      int64_t ending = n - 1;
      for (int64_t k = from; k < n; ++k) {
        if (endOf(static_cast<size_t>(k)) >= pos) {
          ending = k;
          break;
        }
      }
      int64_t starting = 0;
      for (int64_t k = 0; k < n && ref[static_cast<size_t>(k)].Start <= pos; ++k) starting = k;
      ASSERT_EQ(list.FindEndingAtOrAfter(pos, from), ending) << pos;
      ASSERT_EQ(list.FindStartingAtOrBefore(pos), starting) << pos;
    }
  };
  for (int i = 0; i < 5000; ++i) {
    TLineData d = Line(i * 14, i % 13, randomEnd());
    d.ParseDataString = std::u16string(1, static_cast<char16_t>(u'a' + i % 26));
    list.Add(d);
    ref.push_back(d);
  }
  check();
  for (int step = 0; step < 1500; ++step) {
    const int64_t n = static_cast<int64_t>(ref.size());
    const int op = static_cast<int>(rng() % 6);
    const int64_t at = n ? static_cast<int64_t>(rng() % n) : 0;
    if (op == 0 || n == 0) {
      TLineData d = Line(startAt(at), step % 5, randomEnd());
      d.ParseDataString = u"i";
      list.Insert(at, d);
      ref.insert(ref.begin() + at, d);
      shift(at + 1, d.Length + 1);
    } else if (op == 1) {
      const size_t m = rng() % (step % 50 == 0 ? 9000 : 20);
      std::vector<TLineData> v = laid(startAt(at), m, u'r');
      list.InsertRange(at, std::vector<TLineData>(v));
      ref.insert(ref.begin() + at, v.begin(), v.end());
      shift(at + static_cast<int64_t>(m), 2 * static_cast<int64_t>(m));
    } else if (op == 2 || op == 3) {
      const int64_t len = std::min<int64_t>(n - at, rng() % (op == 2 && step % 40 == 0 ? 6000 : 30));
      const int64_t span = startAt(at + len) - startAt(at);
      std::vector<TLineData> v = laid(startAt(at), op == 3 ? rng() % 6 : 0, u'p');
      const auto m = static_cast<int64_t>(v.size());
      if (op == 2) {
        list.RemoveRange(at, len);
      } else {
        list.ReplaceRange(at, len, std::vector<TLineData>(v));
      }
      ref.erase(ref.begin() + at, ref.begin() + at + len);
      ref.insert(ref.begin() + at, v.begin(), v.end());
      shift(at + m, 2 * m - span);
    } else if (op == 4) {
      shift(at, static_cast<int64_t>(rng() % 50));
    } else {
      // A line end changed through the live record.
      const TLineEnd le = ref[static_cast<size_t>(at)].LineEnd == leWrap ? leLF : leWrap;
      list.Get(at).LineEnd = le;
      ref[static_cast<size_t>(at)].LineEnd = le;
    }
    check();
  }
  list.RemoveRange(0, 0);  // changes nothing
  check();
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.LogicalLineOf(0), 0);
  list.Add(Line(0, 3, leNone));
  EXPECT_EQ(list.Get(0).Length, 3);
}

// Worked by hand: rows "ab"(wrap) "cd"(LF) ""(LF) "ef"(wrap) "gh"(wrap) "i"(end)
// hold the logical lines 0 = rows 0-1, 1 = row 2, 2 = rows 3-5.
TEST(LineList, LogicalLinesOfWrappedRows) {
  TLineList list(0);
  const TLineEnd ends[] = {leWrap, leLF, leLF, leWrap, leWrap, leNone};
  for (const TLineEnd e : ends) list.Add(Line(0, 0, e));
  const struct {
    int64_t row, logical, first, last;
  } cases[] = {{0, 0, 0, 1}, {1, 0, 0, 1}, {2, 1, 2, 2}, {3, 2, 3, 5}, {4, 2, 3, 5}, {5, 2, 3, 5}};
  for (const auto& c : cases) {
    EXPECT_EQ(list.LogicalLineOf(c.row), c.logical) << c.row;
    EXPECT_EQ(list.LogicalFirstRow(c.row), c.first) << c.row;
    EXPECT_EQ(list.LogicalLastRow(c.row), c.last) << c.row;
  }
  EXPECT_EQ(list.LogicalLineOf(6), 3);          // past the last row: every line
  const int64_t firstRows[] = {0, 2, 3, 3, 3};  // logical 0..2, then past the end
  for (int64_t n = 0; n < 5; ++n) EXPECT_EQ(list.FirstRowOfLogical(n), firstRows[n]) << n;
  list.Get(2).LineEnd = leWrap;  // rows 2-5 become one logical line
  EXPECT_EQ(list.LogicalLineOf(5), 1);
  EXPECT_EQ(list.FirstRowOfLogical(1), 2);
  EXPECT_EQ(list.LogicalFirstRow(4), 2);
}

TEST(LineList, PositionSearchesFollowTheWrapBoundaryRule) {
  // Lines "ab" (wrap) "cd" (LF) "" (LF) "efg" (end): starts 0, 2, 5, 6.
  TLineList list(0);
  list.Add(Line(0, 2, leWrap));
  list.Add(Line(2, 2, leLF));
  list.Add(Line(5, 0, leLF));
  list.Add(Line(6, 3, leNone));
  const struct {
    int64_t pos, from, ending, starting;
  } cases[] = {
      {0, 0, 0, 0}, {2, 0, 0, 1},  // the boundary: end of the upper line, or start of the lower
      {2, 1, 1, 1}, {3, 0, 1, 1}, {4, 0, 1, 1}, {5, 0, 2, 2}, {6, 0, 3, 3}, {9, 0, 3, 3},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(list.FindEndingAtOrAfter(c.pos, c.from), c.ending) << c.pos;
    EXPECT_EQ(list.FindStartingAtOrBefore(c.pos), c.starting) << c.pos;
  }
  list.ShiftStarts(1, 10);
  EXPECT_EQ(list.FindStartingAtOrBefore(12), 1);
  EXPECT_EQ(list.FindEndingAtOrAfter(13, 0), 1);
}

}  // namespace
}  // namespace kelp
