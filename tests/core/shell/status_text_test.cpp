/*
 * Tests the status text for the caret: the UTF-16 unit there as 0x and four hex digits, 改行 on a
 * line feed, EOF at the end, or the count followed by 文字選択 when a selection exists.
 */
#include "shell/status_text.h"

#include <gtest/gtest.h>

#include <string>

namespace kelp {
namespace {

TEST(StatusText, TheCharacterAtTheCaretOrTheSelectionLength) {
  const std::u16string text = u"a\tあ\nb";
  auto at = [&](int64_t p) { return text[static_cast<size_t>(p)]; };
  struct Case {
    int64_t caret, selLength;
    std::u16string shown;
  } cases[] = {
      {0, 0, u"0x0061"}, {1, 0, u"0x0009"},    {2, 0, u"0x3042"},    {3, 0, u"改行"},
      {5, 0, u"EOF"},    {1, 3, u"3文字選択"}, {0, 5, u"5文字選択"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CaretCharText(static_cast<int64_t>(text.size()), c.caret, c.selLength, at), c.shown) << c.caret;
  }
  // With empty text, caret 0 is already the end.
  EXPECT_EQ(CaretCharText(0, 0, 0, at), u"EOF");
}

}  // namespace
}  // namespace kelp
