// Folding the line ends of a whole text in place gives what copying it with
// NormalizeLineEnds gives, and the same convention.
#include "document/line_ends.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "document/notepad_string.h"

namespace kelp {
namespace {

TEST(LineEndFold, LikeNormalizeLineEnds) {
  const struct {
    std::u16string text, folded;
    TLineEnds found;
  } cases[] = {
      {u"a\r\nb\r\n", u"a\nb\n", lsCRLF},
      {u"a\rb\r", u"a\nb\n", lsCR},
      {u"a\r\nb\n", u"a\nb\n", lsLF},
      {u"a\nb\r", u"a\nb\n", lsCR},
      {u"\r\r\n\n", u"\n\n\n", lsLF},
      {u"\r\n\r", u"\n\n", lsCR},
      {u"abc", u"abc", lsCRLF},
      {u"", u"", lsCRLF},
      {u"x\u0D0Dy\r", u"x\u0D0Dy\n", lsCR},
  };
  for (const auto& c : cases) {
    std::u16string text = c.text;
    TLineEnds found = lsCRLF;  // left as it is without a line end
    FoldLineEnds(text, &found);
    EXPECT_EQ(text, c.folded);
    EXPECT_EQ(found, c.found);
  }
  // Random texts of every length around the four units tested at a time.
  std::mt19937 rng(7);
  const char16_t kUnits[] = {u'\r', u'\n', u'x', u'\u0D00', u'\u000D' + 0x100};
  for (int round = 0; round < 2000; ++round) {
    std::u16string text;
    const size_t n = rng() % 40;
    for (size_t i = 0; i < n; ++i) text += kUnits[rng() % std::size(kUnits)];
    TLineEnds a = lsCRLF, b = lsCRLF;
    const std::u16string expected = NormalizeLineEnds(text, &a);
    FoldLineEnds(text, &b);
    ASSERT_EQ(text, expected);
    ASSERT_EQ(a, b);
  }
}

}  // namespace
}  // namespace kelp
