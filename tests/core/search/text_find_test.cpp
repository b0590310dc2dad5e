/*
 * Checks FindInText, which searches from the selection, downward or upward, up to a limit, and
 * FindFromOtherEnd, which restarts the search from the other end of the text. Both work with plain
 * patterns and compiled expressions and give a TTextMatch of 0-based start and length, or an empty
 * match when nothing is found. A plain search down begins at the caret when the selection is empty
 * and one unit past the selection start otherwise, so overlapping matches are found in turn; up
 * finds only matches that begin before the selection start.
 */
#include "search/text_find.h"

#include <gtest/gtest.h>

#include <string>

namespace kelp {
namespace {

struct FindCase {
  const char* name;
  const char16_t* text;
  const char16_t* pattern;
  bool regex, down;
  int64_t selStart, selLength;
  int64_t limit;  // -1: the text's length
  // An empty braced list is the not-found result.
  TTextMatch want;
};

TEST(TextFind, FromTheSelection) {
  const FindCase cases[] = {
      {"down from an empty selection finds at the caret", u"xaby", u"ab", false, true, 1, 0, -1, {1, 2}},
      {"down from a match finds the overlapping next", u"aaaa", u"aa", false, true, 0, 2, -1, {1, 2}},
      {"down from the second overlapping match", u"aaaa", u"aa", false, true, 1, 2, -1, {2, 2}},
      {"down past the last match", u"aaaa", u"aa", false, true, 2, 2, -1, {}},
      {"down: a match ending beyond the limit", u"abcab", u"ab", false, true, 1, 0, 4, {}},
      {"down: a match ending at the limit", u"abcab", u"ab", false, true, 1, 0, 5, {3, 2}},
      {"up: a match must begin before the selection", u"abab", u"ab", false, false, 2, 2, -1, {0, 2}},
      {"up: caret at a match's start does not find it", u"xabx", u"ab", false, false, 1, 0, -1, {}},
      {"up: caret inside a match finds it", u"xabx", u"ab", false, false, 2, 0, -1, {1, 2}},
      {"ignoring case", u"xABx", u"ab", false, true, 0, 0, -1, {1, 2}},
      {"regex down skips the empty match at the caret", u"ab\ncd", u"^", true, true, 0, 0, -1, {3, 0}},
      {"regex down", u"a1b22", u"[0-9]+", true, true, 2, 0, -1, {3, 2}},
      {"regex down: the text ends at the limit", u"a1b22", u"[0-9]+", true, true, 2, 0, 4, {3, 1}},
      {"regex down: nothing before the limit", u"a1b22", u"[0-9]+", true, true, 2, 0, 3, {}},
      {"regex up", u"a1b22", u"[0-9]+", true, false, 3, 0, -1, {1, 1}},
  };
  for (const FindCase& c : cases) {
    SCOPED_TRACE(c.name);
    TSearchBM bm;
    TOniRegexp2 re;
    const std::u16string text = c.text;
    if (c.regex) re.Compile(c.pattern, true);
    TFindRequest r;
    r.Pattern = c.pattern;
    r.RegEx = c.regex;
    r.Down = c.down;
    // A match must end at or before the limit, as the "abcab" cases with limits 4 and 5 show.
    const int64_t limit = c.limit < 0 ? static_cast<int64_t>(text.size()) : c.limit;
    EXPECT_EQ(FindInText(text, c.selStart, c.selLength, limit, r, bm, re), c.want);
  }
}

TEST(TextFind, CaseAndTheFirstSearchOfAReplaceRun) {
  TSearchBM bm;
  TOniRegexp2 re;
  const std::u16string text = u"xABx";
  TFindRequest r;
  r.Pattern = u"ab";
  r.IgnoreCase = false;
  // With case taken into account, "ab" does not meet "AB".
  EXPECT_FALSE(FindInText(text, 0, 0, 4, r, bm, re).Found());
  // An expression never compiled finds nothing.
  r.RegEx = true;
  // re has not been compiled at this point, so the expression search gives no match rather than
  // failing.
  EXPECT_FALSE(FindInText(text, 0, 0, 4, r, bm, re).Found());
  // The first search of a replace run takes the empty match at its start.
  re.Compile(u"^", false);
  r.FirstReplaceSearch = true;
  // Only the first search of a replace run takes the empty match at the caret; an ordinary search
  // down skips it, as the "^" case above does.
  EXPECT_EQ(FindInText(text, 0, 0, 4, r, bm, re), (TTextMatch{0, 0}));
}

TEST(TextFind, FromTheOtherEnd) {
  TSearchBM bm;
  TOniRegexp2 re;
  TFindRequest r;
  r.Pattern = u"ab";
  const std::u16string text = u"ab-ab-";
  // Down wraps to the first match; up to the last.
  EXPECT_EQ(FindFromOtherEnd(text, 3, 2, r, bm, re), (TTextMatch{0, 2}));
  r.Down = false;
  // Upward from the start wraps to the last match, at 3.
  EXPECT_EQ(FindFromOtherEnd(text, 0, 2, r, bm, re), (TTextMatch{3, 2}));
  // The only match, already selected, is not found again.
  const std::u16string one = u"--ab--";
  r.Down = true;
  // The single match is already the selection, so wrapping around must not report it again.
  EXPECT_FALSE(FindFromOtherEnd(one, 2, 2, r, bm, re).Found());
  // From a caret with an empty selection the same match counts as a new find.
  EXPECT_EQ(FindFromOtherEnd(one, 5, 0, r, bm, re), (TTextMatch{2, 2}));
  // Expressions: down from the start accepts an empty match there.
  re.Compile(u"^", false);
  r.RegEx = true;
  // The wrap downward starts at the text's start and accepts an empty match there, unlike a plain
  // downward search.
  EXPECT_EQ(FindFromOtherEnd(one, 3, 0, r, bm, re), (TTextMatch{0, 0}));
  re.Compile(u"b+", false);
  r.Down = false;
  // Upward, the match that begins rightmost is taken, here the second "b" alone at 2 with length
  // 1, not the "bb" at 1.
  EXPECT_EQ(FindFromOtherEnd(u"abba", 0, 0, r, bm, re), (TTextMatch{2, 1}));
}

}  // namespace
}  // namespace kelp
