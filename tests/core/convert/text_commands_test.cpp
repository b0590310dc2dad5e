/*
 * Checks the text commands one free function at a time: whole-text upper and lower case,
 * converting and normalizing line ends, sorting lines, formatting a date and time, and building
 * web search addresses from a selection. Each case feeds fixed input and compares the returned
 * string, printing the input as UTF-8 when it fails. One sort test instead builds 3000 lines from
 * a fixed-seed generator and compares SortLines, for each of the eight option settings, with
 * std::sort under a comparator written out in the test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "base/utf.h"
#include "convert/case_map.h"
#include "convert/date_time_text.h"
#include "convert/sort_lines.h"
#include "convert/web_search.h"
#include "document/line_ends.h"

namespace kelp {
namespace {

// Every character maps to exactly one: "ß" stays as it is, "İ" lowers to a plain "i", the Deseret
// pairs map as whole code points, and a lone surrogate passes through while its neighbours still
// change.
TEST(CaseMap, WholeTextsKeepTheirLength) {
  struct Case {
    std::u16string in, upper, lower;
  } cases[] = {
      {u"Hello, World 123", u"HELLO, WORLD 123", u"hello, world 123"},
      {u"Ａｂｃ", u"ＡＢＣ", u"ａｂｃ"},  // full-width letters
      {u"Straße", u"STRAßE", u"straße"},  // ß has no one-character upper case
      {u"ΑλΦα Ωω", u"ΑΛΦΑ ΩΩ", u"αλφα ωω"},
      {u"Ёлка", u"ЁЛКА", u"ёлка"},
      {u"ı İ", u"I İ", u"ı i"},  // one character each way: İ lowers to a plain i
      {u"かなカナ漢字", u"かなカナ漢字", u"かなカナ漢字"},
      {u"\U00010428\U00010400", u"\U00010400\U00010400", u"\U00010428\U00010428"},  // Deseret
      {std::u16string(u"a") + char16_t(0xD800) + u"b", std::u16string(u"A") + char16_t(0xD800) + u"B",
       std::u16string(u"a") + char16_t(0xD800) + u"b"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToUpperText(c.in), c.upper) << Utf16ToUtf8(c.in);
    EXPECT_EQ(ToLowerText(c.in), c.lower) << Utf16ToUtf8(c.in);
  }
}

TEST(LineEnds, ConvertEveryLineEnd) {
  // The final "\n\r\n" holds two ends, an LF and then a CR LF, so every output ends with two line
  // ends.
  const std::u16string text = u"a\r\nb\rc\nd\n\r\n";
  EXPECT_EQ(ConvertLineEnds(text, lsCRLF), u"a\r\nb\r\nc\r\nd\r\n\r\n");
  EXPECT_EQ(ConvertLineEnds(text, lsLF), u"a\nb\nc\nd\n\n");
  EXPECT_EQ(ConvertLineEnds(text, lsCR), u"a\rb\rc\rd\r\r");
  // Text with no line end comes back unchanged, and so does empty text.
  EXPECT_EQ(ConvertLineEnds(u"no end", lsCRLF), u"no end");
  EXPECT_EQ(ConvertLineEnds(u"", lsCR), u"");
  // Reading: every end becomes LF, and the last one met is reported.
  TLineEnds found = lsCRLF;
  // The ends met are CR, CR LF and CR; the last one decides, so lsCR.
  EXPECT_EQ(NormalizeLineEnds(u"a\rb\r\nc\r", &found), u"a\nb\nc\n");
  EXPECT_EQ(found, lsCR);
  EXPECT_EQ(NormalizeLineEnds(u"a\r\n\nb", &found), u"a\n\nb");
  EXPECT_EQ(found, lsLF);
  EXPECT_EQ(NormalizeLineEnds(u"none", &found), u"none");
  EXPECT_EQ(found, lsLF);  // left as it was
  std::u16string inPlace = u"x\r\ny\rz";
  // Writes into the buffer it reads from and returns the new length: the CR LF shrinks to one
  // unit, so six units become five.
  inPlace.resize(NormalizeLineEndsTo(inPlace.data(), inPlace.size(), inPlace.data(), &found));
  EXPECT_EQ(inPlace, u"x\ny\nz");
  EXPECT_EQ(found, lsCR);
}

// With no options lines compare unit by unit, so capitals come first and "_" (0x5F) falls between
// "Z" and "a"; IgnoreCase folds letters to upper case and puts "_" last. Lines equal when folded
// keep a unit-by-unit order ("A" before "a"), and only exact copies count as duplicates. CR, LF
// and CR LF all split the input, and every output line gets the separator after it.
TEST(SortLines, OrdersFoldsAndRemovesDuplicates) {
  struct Case {
    std::u16string in;
    TSortOptions options;
    std::u16string out;
  } cases[] = {
      {u"b\nA\na\nB", {}, u"A\nB\na\nb\n"},
      {u"b\nA\na\nB", {.Descending = true}, u"b\na\nB\nA\n"},
      {u"b\nA\na\nB", {.RemoveDuplicates = true}, u"A\nB\na\nb\n"},
      {u"b\nA\na\nB\nA", {.RemoveDuplicates = true, .IgnoreCase = true}, u"A\na\nB\nb\n"},
      {u"b\nA\na\nB\nA", {.Descending = true, .RemoveDuplicates = true, .IgnoreCase = true}, u"b\nB\na\nA\n"},
      {u"_\nZ\na", {}, u"Z\n_\na\n"},
      {u"_\nZ\na", {.IgnoreCase = true}, u"a\nZ\n_\n"},  // letters fold to upper case
      {u"x\r\ny\rz\n", {.Descending = true}, u"z\ny\nx\n"},
      {u"one", {}, u"one\n"},  // a final line end is added
      {u"b\n\na\n", {}, u"\na\nb\n"},
      {u"い\nあ\nア\nA", {}, u"A\nあ\nい\nア\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(SortLines(c.in, c.options, u"\n"), c.out) << Utf16ToUtf8(c.in);
  // The separator passed in is the one written after each line.
  EXPECT_EQ(SortLines(u"b\na", {}, u"\r\n"), u"a\r\nb\r\n");
  // Empty text gives empty output, with no line end added.
  EXPECT_EQ(SortLines(u"", {}, u"\n"), u"");
}

// Lines that begin alike and differ only later, with case, NUL units and
// lengths around four and eight units, against a sort that compares every
// pair of lines unit by unit.
TEST(SortLines, AgreesWithAUnitByUnitComparison) {
  const char16_t alphabet[] = {u'a', u'A', u'b', u'B', u'z', u'Z', u'_', u'\0', u'あ', u'1'};
  uint32_t x = 12345;
  // A linear congruential generator with a fixed seed, so every run builds the same lines.
  const auto next = [&x] { return x = x * 1664525u + 1013904223u; };
  std::vector<std::u16string> lines;
  for (int i = 0; i < 3000; ++i) {
    // Most lines share their first four units with many others.
    std::u16string line = i % 3 ? u"AbAb" : u"";
    // Adds 0 to 9 more units, so lines run from 0 to 13 units.
    const size_t n = next() % 10;
    for (size_t k = 0; k < n; ++k) line += alphabet[(next() >> 8) % std::size(alphabet)];
    lines.push_back(line);
  }
  std::u16string text;
  for (const auto& l : lines) text += l + u"\n";
  // Folds only ASCII lower-case letters to upper case, as the IgnoreCase cases above expect.
  const auto fold = [](char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c; };
  for (const bool down : {false, true}) {
    for (const bool ignoreCase : {false, true}) {
      for (const bool unique : {false, true}) {
        std::vector<std::u16string> expected = lines;
        // The folded text decides first; lines equal when folded, or every pair when ignoreCase is
        // off, fall back to plain unit comparison, which gives one total order.
        std::sort(expected.begin(), expected.end(), [&](const std::u16string& a, const std::u16string& b) {
          if (ignoreCase) {
            std::u16string fa = a, fb = b;
            for (auto& c : fa) c = fold(c);
            for (auto& c : fb) c = fold(c);
            if (fa != fb) return down ? fa > fb : fa < fb;
          }
          return down ? a > b : a < b;
        });
        // std::unique drops only neighbouring exact copies, and the comparator places exact copies
        // next to each other in every mode.
        if (unique) expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
        std::u16string joined;
        for (const auto& l : expected) joined += l + u"\n";
        const TSortOptions options{.Descending = down, .RemoveDuplicates = unique, .IgnoreCase = ignoreCase};
        EXPECT_TRUE(SortLines(text, options, u"\n") == joined)
            << "descending " << down << ", folded " << ignoreCase << ", unique " << unique;
      }
    }
  }
}

TEST(DateTimeText, YearMonthDayHourMinute) {
  std::tm t{};
  // tm_year counts from 1900 and tm_mon from 0, so this is May 7; the seconds do not appear in the
  // text.
  t.tm_year = 2012 - 1900, t.tm_mon = 4, t.tm_mday = 7, t.tm_hour = 9, t.tm_min = 5, t.tm_sec = 59;
  EXPECT_EQ(DateTimeText(t), u"2012/05/07 09:05");
  // Years are written in full without padding, five digits here and three below, while month, day,
  // hour and minute always take two digits.
  t.tm_year = 12345 - 1900, t.tm_mon = 11, t.tm_mday = 31, t.tm_hour = 23, t.tm_min = 59;
  EXPECT_EQ(DateTimeText(t), u"12345/12/31 23:59");
  t.tm_year = 800 - 1900, t.tm_mon = 0, t.tm_mday = 1, t.tm_hour = 0, t.tm_min = 0;
  EXPECT_EQ(DateTimeText(t), u"800/01/01 00:00");
  // The 16 units hold for a four-digit year: 4 for the year, 6 for "/MM/DD" and 6 for " HH:MM".
  EXPECT_EQ(DateTimeTextNow().size(), 16u);
}

TEST(WebSearch, SelectionIsUriEncodedUpToItsFirstControl) {
  // These characters pass through unescaped, "&" and "#" among them.
  EXPECT_EQ(EncodeUri(u"AZaz09@;,/?:&=+$-_.!~*'()#"), u"AZaz09@;,/?:&=+$-_.!~*'()#");
  EXPECT_EQ(EncodeUri(u" %\"<>[]^`{|}\\"), u"%20%25%22%3C%3E%5B%5D%5E%60%7B%7C%7D%5C");
  // Other characters become their UTF-8 bytes, one "%XX" for each byte.
  EXPECT_EQ(EncodeUri(u"検索"), u"%E6%A4%9C%E7%B4%A2");
  // A surrogate pair is encoded as one four-byte code point.
  EXPECT_EQ(EncodeUri(u"😀"), u"%F0%9F%98%80");
  // A lone low surrogate still yields three escaped bytes rather than nothing.
  EXPECT_EQ(EncodeUri(std::u16string(1, char16_t(0xDC00))), u"%EF%BF%BD");
  // Only the text before the first control character is searched: the newline cuts off "second
  // line", and the space becomes %20.
  EXPECT_EQ(
      WebSearchUrl(TWebSearch::GoogleJapanese, u"けるぷ editor\nsecond line"),
      u"https://www.google.co.jp/search?num=50&hl=ja&lr=lang_ja&q=%E3%81%91%E3%82%8B%E3%81%B7%20editor");
  // The tab cuts the text, and "&" stays as it is, just as EncodeUri leaves it above.
  EXPECT_EQ(WebSearchUrl(TWebSearch::GoogleWeb, u"a&b\tc"),
            u"https://www.google.co.jp/search?num=50&hl=ja&q=a&b");
  EXPECT_EQ(WebSearchUrl(TWebSearch::YahooDictionary, u"辞書"),
            u"https://dic.yahoo.co.jp/dsearch?enc=UTF-8&dtype=2&p=%E8%BE%9E%E6%9B%B8");
  // A selection that starts with a control character leaves the query empty.
  EXPECT_EQ(WebSearchUrl(TWebSearch::YahooDictionary, u"\nafter"),
            u"https://dic.yahoo.co.jp/dsearch?enc=UTF-8&dtype=2&p=");
}

}  // namespace
}  // namespace kelp
