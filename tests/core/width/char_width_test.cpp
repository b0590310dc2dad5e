#include "width/char_width.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "document/notepad_string.h"

namespace kelp {
namespace {

// Counts how often it is asked, so that caching is visible.
class CountingMeasurer : public ITextMeasurer {
 public:
  explicit CountingMeasurer(int64_t per) : per_(per) {}
  int64_t TextPixelWidth(std::u16string_view text) const override {
    ++calls;
    return per_ * static_cast<int64_t>(text.size());
  }
  mutable std::atomic<int> calls = 0;

 private:
  int64_t per_;
};

// Runs first in this program: nothing has reset the default table yet.
TEST(CharWidth, DefaultTableHasNoUnitBeforeAnyReset) {
  EXPECT_EQ(DefaultCharWidths()->WidthUnit(), 0);
  EXPECT_EQ(TCharWidths().WidthUnit(), 0);
  EXPECT_EQ(TCharWidths().CharPixelWidth(u'a'), 8);  // the built-in measuring font
  EXPECT_EQ(TCharWidths().CharPixelWidth(u'あ'), 16);
}

TEST(CharWidth, ControlCharNames) {
  const struct {
    char16_t c;
    const char16_t* name;
  } cases[] = {
      {0x00, u"[NUL]"}, {0x01, u"[SOH]"}, {0x02, u"[STH]"}, {0x09, u"[HT]"},  {0x0A, u"[LF]"},
      {0x0D, u"[CR]"},  {0x1B, u"[ESC]"}, {0x1F, u"[US]"},  {0x80, u"[XXX]"}, {0x81, u"[XXX]"},
      {0x82, u"[BPH]"}, {0x85, u"[NEL]"}, {0x8D, u"[RI]"},  {0x95, u"[MW]"},  {0x99, u"[XXX]"},
      {0x9B, u"[CSI]"}, {0x9F, u"[APC]"},
  };
  for (const auto& c : cases) EXPECT_EQ(ControlCharName(c.c), c.name) << int(c.c);
  EXPECT_EQ(ControlCharName(u' '), u"");
  EXPECT_EQ(ControlCharName(0x7F), u"");
  EXPECT_EQ(ControlCharName(0xA0), u"");
}

TEST(CharWidth, MeasuresOncePerFontWithMinimumOfTwo) {
  auto one = std::make_shared<CountingMeasurer>(1);
  TCharWidths w(one, 1);
  EXPECT_EQ(w.WidthUnit(), 1);
  EXPECT_FALSE(w.Measured(u'a'));
  EXPECT_EQ(w.CharPixelWidth(u'a'), 2);  // measured 1, raised to 2
  EXPECT_EQ(w.CharPixelWidth(u'a'), 2);
  EXPECT_TRUE(w.Measured(u'a'));
  EXPECT_EQ(one->calls, 1);

  auto seven = std::make_shared<CountingMeasurer>(7);
  w.Reset(seven, 7);
  EXPECT_EQ(w.WidthUnit(), 7);
  EXPECT_EQ(w.CharPixelWidth(u'a'), 7);  // measured again with the new font
  EXPECT_EQ(seven->calls, 1);
  // Control units measure as their bracketed names; spaces as themselves.
  EXPECT_EQ(w.CharPixelWidth(0x01), 5 * 7);
  EXPECT_EQ(w.CharPixelWidth(0x85), 5 * 7);
  EXPECT_EQ(w.CharPixelWidth(0x1F), 4 * 7);
  EXPECT_EQ(w.CharPixelWidth(u' '), 7);
  EXPECT_EQ(w.CharPixelWidth(0xA0), 7);
  EXPECT_EQ(w.CharPixelWidth(0x7F), 7);
  // Surrogate halves are measured one unit at a time.
  EXPECT_EQ(w.CharPixelWidth(0xD83D), 7);
}

TEST(CharWidth, FixedWidthMeasurer) {
  TCharWidths w(std::make_shared<TFixedWidthMeasurer>(8, 16), 8);
  EXPECT_EQ(w.CharPixelWidth(u'0'), 8);
  EXPECT_EQ(w.CharPixelWidth(u'あ'), 16);
  EXPECT_EQ(w.CharPixelWidth(u'漢'), 16);
  EXPECT_EQ(w.CharPixelWidth(u'Ａ'), 16);
  EXPECT_EQ(w.CharPixelWidth(u'ｱ'), 8);  // half-width katakana
  EXPECT_EQ(w.CharPixelWidth(u'\u3000'), 16);
}

TEST(CharWidth, TabEndsOnAStopAndIsAtLeastOneUnit) {
  const struct {
    int64_t x, unit, tabs, width;
  } cases[] = {
      {31, 8, 4, 33},                 // one pixel before a stop: 1 is less than a unit, so a whole stop more
      {32, 8, 4, 32},                 // on a stop
      {0, 8, 4, 32},  {24, 8, 4, 8},  // exactly one unit left
      {25, 8, 4, 39}, {5, 8, 8, 59}, {0, 0, 8, 0},  // no unit yet: no width, no division by zero
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TabPixelWidth(c.x, c.unit, c.tabs), c.width) << c.x << " " << c.unit << " " << c.tabs;
  }
  EXPECT_EQ(TCharWidths(nullptr, 8).TabWidth(31, 4), 33);
}

// Two tables are two fonts: measuring or resetting one leaves the other.
TEST(CharWidth, TablesAreIndependent) {
  TCharWidths screen(std::make_shared<TFixedWidthMeasurer>(8, 16), 8);
  TCharWidths page(std::make_shared<TFixedWidthMeasurer>(83, 167), 83);
  EXPECT_EQ(screen.CharPixelWidth(u'a'), 8);
  EXPECT_EQ(page.CharPixelWidth(u'a'), 83);
  page.Reset(std::make_shared<TFixedWidthMeasurer>(50, 100), 50);
  EXPECT_EQ(page.CharPixelWidth(u'a'), 50);
  EXPECT_EQ(screen.CharPixelWidth(u'a'), 8);
  EXPECT_EQ(screen.WidthUnit(), 8);
}

// The screen shares one table per font among its holders, and makes a table
// afresh once nobody holds the old one.
TEST(CharWidth, ScreenTablesAreSharedPerFont) {
  int made = 0;
  auto make = [&](int64_t narrow) {
    return [&made, narrow] {
      ++made;
      return std::make_shared<TFixedWidthMeasurer>(narrow, 2 * narrow);
    };
  };
  auto a = ScreenCharWidths("IPAGothic,10", 8, make(8));
  auto b = ScreenCharWidths("IPAGothic,10", 8, make(8));
  auto c = ScreenCharWidths("IPAGothic,24", 20, make(20));
  EXPECT_EQ(a.get(), b.get());
  EXPECT_NE(a.get(), c.get());
  EXPECT_EQ(made, 2);
  EXPECT_EQ(a->CharPixelWidth(u'x'), 8);
  EXPECT_EQ(c->CharPixelWidth(u'x'), 20);
  const TCharWidths* old = c.get();
  c.reset();
  auto d = ScreenCharWidths("IPAGothic,24", 20, make(20));
  EXPECT_EQ(made, 3);
  EXPECT_EQ(d->CharPixelWidth(u'x'), 20);
  (void)old;
}

// A document measures columns and wraps with its own table; another
// document's table does not move them.
TEST(CharWidth, DocumentsMeasureWithTheirOwnTable) {
  auto small = std::make_shared<TCharWidths>(std::make_shared<TFixedWidthMeasurer>(13, 26), 13);
  auto large = std::make_shared<TCharWidths>(std::make_shared<TFixedWidthMeasurer>(32, 64), 32);
  TNotePadString a, b;
  a.SetCharWidths(small);
  b.SetCharWidths(large);
  a.SetText(u"abcdefghij");
  b.SetText(u"abcdefghij");
  EXPECT_EQ(a.GetCaretX(5, 0), 65);
  EXPECT_EQ(b.GetCaretX(5, 0), 160);
  // A new font on b's table: a's columns stay.
  large->Reset(std::make_shared<TFixedWidthMeasurer>(40, 80), 40);
  EXPECT_EQ(a.GetCaretX(5, 0), 65);
  EXPECT_EQ(b.GetCaretX(5, 0), 200);
  // Wrapping at 20 units: 20 characters of 13 px fit a line of 20 * 13 px.
  a.SetText(std::u16string(30, u'x'));
  a.SetWrapByte(20);
  ASSERT_EQ(a.Count(), 2);
  EXPECT_EQ(a.Items(0).Length, 20);
  // A null table is the default one.
  a.SetCharWidths(nullptr);
  EXPECT_EQ(&a.CharWidths(), DefaultCharWidths().get());
}

// Worker threads read and fill a table that the user-interface thread also
// uses; every thread sees the same widths.
TEST(CharWidth, TablesCanBeReadFromWorkerThreads) {
  auto measurer = std::make_shared<CountingMeasurer>(9);
  TCharWidths w(measurer, 9);
  for (char16_t c = u'a'; c <= u'z'; ++c) w.CharPixelWidth(c);
  std::vector<std::thread> workers;
  std::vector<int64_t> sums(4, 0);
  for (int t = 0; t < 4; ++t) {
    workers.emplace_back([&, t] {
      for (int pass = 0; pass < 50; ++pass)
        for (char16_t c = 0x20; c < 0x7F; ++c) sums[t] += w.CharPixelWidth(c);
    });
  }
  for (auto& th : workers) th.join();
  for (int64_t s : sums) EXPECT_EQ(s, 50 * 95 * 9);
}

}  // namespace
}  // namespace kelp
