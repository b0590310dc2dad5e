// A large new text is wrapped in two halves at once; its display lines must
// be those of wrapping it line after line from the top.
#include <random>
#include <string>

#include "doc_test_util.h"

namespace kelp {
namespace {

using test::DocTest;
using test::Shapes;

std::u16string LargeText(size_t units, bool lineEnds) {
  static const char16_t* const kWords[] = {u"word ", u"日本語の", u"文章、", u"。", u"「括弧」",      u"\t",
                                           u"(x) ",  u"0123",     u"ｶﾀｶﾅ",   u"!",  u"long-word-here"};
  std::mt19937 rng(1213);
  std::u16string s;
  while (s.size() < units) {
    s += kWords[rng() % std::size(kWords)];
    if (lineEnds && rng() % 9 == 0) s += u'\n';
  }
  return s;
}

TEST_F(DocTest, ALargeTextWrapsAsLineByLine) {
  std::u16string ending = LargeText(3 << 20, true);
  ending += u'\n';
  const std::u16string cases[] = {
      LargeText(3 << 20, true),                                       // split near the middle
      ending,                                                         // ends with a line end
      LargeText(3 << 20, false),                                      // one logical line: nothing to split at
      LargeText(1 << 20, false) + u"\n" + LargeText(3 << 20, false),  // no line end after the middle
  };
  for (const std::u16string& text : cases) {
    TNotePadString d;
    d.SetWrapByte(37);
    d.SetText(text);
    const auto halves = Shapes(d);
    ASSERT_NO_FATAL_FAILURE(test::ExpectConsistentLines(d));
    // Re-wrapping the text in place goes line by line from the top.
    d.SetWrapByte(38);
    d.SetWrapByte(37);
    EXPECT_TRUE(halves == Shapes(d)) << text.size();
  }
}

}  // namespace
}  // namespace kelp
