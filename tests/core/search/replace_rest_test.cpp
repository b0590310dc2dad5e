/*
 * Checks that ReplaceRest, given a first match and its replacement, replaces every further match
 * in one pass and gives the changed range, the new text and how many more matches it replaced. The
 * first test takes the first match from FindInText with FirstReplaceSearch set and checks fixed
 * cases. The second compares the one pass on random texts with ByWorkBuffer, a reference that
 * edits a buffer one match at a time. The searchers count positions from 1 and give 0 for no
 * match, so the helpers convert to and from 0-based offsets. The tail is a count of characters at
 * the end of the text that no match may reach into.
 */
#include "search/replace_rest.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "search/text_find.h"

namespace kelp {
namespace {

// Start and oldLength mark the replaced range in the original text, text is the whole result and
// further counts the replacements after the first; the defaulted equality compares all four.
struct Outcome {
  std::u16string text;
  int64_t start = 0, oldLength = 0, further = 0;
  friend bool operator==(const Outcome&, const Outcome&) = default;
};

// The replacement as a work buffer changed match by match: each match is
// removed and its replacement inserted, and the next search runs over the
// changed buffer from the end of that replacement.
Outcome ByWorkBuffer(std::u16string text, int64_t p, int64_t m, std::u16string r, int64_t tail, bool regex,
                     const std::u16string& tmpl, TSearchBM& bm, TOniRegexp2& re) {
  std::u16string buf = text;
  const int64_t q = p;
  // d is how many units the buffer has shrunk against the original text, negative when
  // replacements grow it; count counts the replacements made after the first.
  int64_t d = 0, count = 0;
  for (;;) {
    buf.erase(static_cast<size_t>(p), static_cast<size_t>(m));
    buf.insert(static_cast<size_t>(p), r);
    p += static_cast<int64_t>(r.size());
    // In "aaa" with "a" replaced by "aa", each replacement adds one unit, so d falls by 1 at each
    // step.
    d += m - static_cast<int64_t>(r.size());
    const auto len = static_cast<int64_t>(buf.size());
    // The last tail units of the changed buffer are still the original tail, so bound is measured
    // from the buffer's current length.
    const int64_t bound = len - tail;
    if (regex) {
      re.SetInputString(buf.c_str());
      // p + 1 is the 1-based position just after the inserted replacement; a match whose end
      // passes bound would reach into the tail and ends the loop.
      if (!re.Exec(p + 1, bound, len, true, false) || re.MatchEnd() - 1 > bound) break;
      p = re.MatchPos() - 1;
      m = re.MatchLen();
      r = re.Substitute(tmpl);
    } else {
      const int64_t at = bm.Search(buf.c_str(), len, p, bound, true);
      // Search gives a 1-based position or 0 when nothing is found.
      if (at <= 0) break;
      p = at - 1;
      m = static_cast<int64_t>(bm.SubStr().size());
    }
    ++count;
  }
  Outcome o;
  o.start = q;
  // Adding d to the end of the last replacement maps it back to the original text: for "xabyabzab"
  // with "ab" replaced by "-", q = 1, p ends at 6 and d at 3, so oldLength = 6 + 3 - 1 = 8, the
  // units from "ab" to the end.
  o.oldLength = p + d - q;
  o.further = count;
  // Only the changed range comes from the buffer; the prefix and the rest come from the original
  // text, so a wrong range shows in the result.
  o.text = text.substr(0, static_cast<size_t>(q)) + buf.substr(static_cast<size_t>(q), static_cast<size_t>(p - q)) +
           text.substr(static_cast<size_t>(p + d));
  return o;
}

// The request carries the same inputs as the reference, and the returned NewText is written over
// [Start, Start + OldLength) of the original text.
Outcome OnePass(const std::u16string& text, int64_t p, int64_t m, const std::u16string& r, int64_t tail, bool regex,
                const std::u16string& tmpl, TSearchBM& bm, TOniRegexp2& re) {
  TReplaceRestRequest q;
  q.MatchStart = p;
  q.MatchLength = m;
  q.Replacement = r;
  q.Tail = tail;
  q.RegEx = regex;
  q.Template = tmpl;
  const TReplaceRest rr = ReplaceRest(text, q, bm, re);
  Outcome o;
  o.start = rr.Start;
  o.oldLength = rr.OldLength;
  o.further = rr.Further;
  o.text = text;
  o.text.replace(static_cast<size_t>(rr.Start), static_cast<size_t>(rr.OldLength), rr.NewText);
  return o;
}

struct RestCase {
  const char* name;
  const char16_t* text;
  const char16_t* pattern;
  const char16_t* replacement;
  bool regex;
  int64_t tail;
  const char16_t* want;
  int64_t further;
};

TEST(ReplaceRest, FromTheFirstMatchOn) {
  // The further counts leave out the first match, which is always replaced by the caller's
  // replacement.
  const RestCase cases[] = {
      {"growing replacement", u"aaa", u"a", u"aa", false, 0, u"aaaaaa", 2},
      {"shrinking replacement", u"xabyabzab", u"ab", u"-", false, 0, u"x-y-z-", 2},
      {"to nothing", u"abab", u"ab", u"", false, 0, u"", 1},
      {"matches overlapping the replaced one are not found", u"aaaa", u"aa", u"b", false, 0, u"bb", 1},
      {"the tail stays untouched", u"a-a-a|a-a", u"a", u"bb", false, 4, u"bb-bb-bb|a-a", 2},
      {"a match reaching into the tail is not replaced", u"ab-ab", u"ab", u"X", false, 1, u"X-ab", 0},
      {"expression with groups", u"k1=v1;k2=v2", u"(\\w+)=(\\w+)", u"$2:$1", true, 0, u"v1:k1;v2:k2", 1},
      {"empty matches at line starts", u"a\nb\n\nc", u"^", u"> ", true, 0, u"> a\n> b\n> \n> c", 3},
  };
  for (const RestCase& c : cases) {
    SCOPED_TRACE(c.name);
    TSearchBM bm;
    TOniRegexp2 re;
    const std::u16string text = c.text;
    TFindRequest r;
    r.Pattern = c.pattern;
    r.RegEx = c.regex;
    r.FirstReplaceSearch = true;
    if (c.regex) re.Compile(c.pattern, true);
    const TTextMatch first =
        FindInText(text, 0, 0, static_cast<int64_t>(text.size()) - c.tail, r, bm, re);
    ASSERT_TRUE(first.Found());
    // PreSubstitute prepares the template once; the first replacement is substituted from the
    // groups of the match just found in re.
    const std::u16string tmpl = c.regex ? TOniRegexp2::PreSubstitute(c.replacement) : c.replacement;
    const std::u16string firstReplacement = c.regex ? re.Substitute(tmpl) : tmpl;
    const Outcome o = OnePass(text, first.Start, first.Length, firstReplacement, c.tail, c.regex, tmpl, bm, re);
    EXPECT_EQ(o.text, c.want);
    EXPECT_EQ(o.further, c.further);
  }
}

// The one pass gives the text, the count and the changed range of the work
// buffer changed match by match, on random texts.
TEST(ReplaceRest, SameAsTheWorkBuffer) {
  std::mt19937 rng(7);
  const std::u16string alphabet = u"abA\nア";
  const char16_t* plainPatterns[] = {u"a", u"ab", u"aa", u"bA", u"アa", u"\na"};
  const char16_t* replacements[] = {u"", u"x", u"aa", u"bab", u"a\n", u"\n", u"b"};
  // With expressions that look before their start, which is changed text.
  const char16_t* expressions[] = {u"a+",        u"b|ア",  u"a*",    u"(a)(b)?", u"$",
                                   u"(?<=\n)a", u"\\ba", u"^a",   u"\\Aa",  u"(?<=b)a|x"};
  for (int round = 0; round < 2000; ++round) {
    std::u16string text;
    const int n = 1 + static_cast<int>(rng() % 30);
    for (int i = 0; i < n; ++i) text += alphabet[rng() % alphabet.size()];
    const bool regex = round % 2 == 1;
    const std::u16string pattern = regex ? expressions[rng() % 10] : plainPatterns[rng() % 6];
    const std::u16string replacement = replacements[rng() % 7];
    // The tail ranges from 0 to 3 and is reduced modulo n + 1, so it never exceeds the text length
    // n.
    const int64_t tail = static_cast<int64_t>(rng() % 4) % (n + 1);
    SCOPED_TRACE(testing::Message() << "round " << round);
    // The reference gets its own searchers, so no state left in one pass can feed the other.
    TSearchBM bm, bm2;
    TOniRegexp2 re, re2;
    TFindRequest r;
    r.Pattern = pattern;
    r.RegEx = regex;
    const bool ignoreCase = round % 4 == 0;
    r.IgnoreCase = ignoreCase;
    r.FirstReplaceSearch = true;
    re.Compile(pattern, ignoreCase);
    re2.Compile(pattern, ignoreCase);
    const TTextMatch first = FindInText(text, 0, 0, n - tail, r, bm, re);
    if (!first.Found()) continue;
    const std::u16string tmpl = regex ? TOniRegexp2::PreSubstitute(replacement) : replacement;
    const std::u16string firstReplacement = regex ? re.Substitute(tmpl) : tmpl;
    // bm2 is given its case and pattern here because ByWorkBuffer calls Search directly, while bm
    // gets its pattern only through FindInText.
    bm2.SetIgCase(ignoreCase);
    bm2.SetSubStr(pattern);
    const Outcome want =
        ByWorkBuffer(text, first.Start, first.Length, firstReplacement, tail, regex, tmpl, bm2, re2);
    EXPECT_EQ(OnePass(text, first.Start, first.Length, firstReplacement, tail, regex, tmpl, bm, re), want);
  }
}

}  // namespace
}  // namespace kelp
