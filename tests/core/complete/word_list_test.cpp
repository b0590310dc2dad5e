/*
 * Checks the completion word list: entries are added as single words, as text split into lines, or
 * as the words found in a document, and every test calls Sort before reading anything back.
 * Reading goes through Count and Word for each entry, or through PrefixRange, which gives the
 * half-open index range of the entries matching a prefix. The cases pin down case-insensitive
 * order, that equal words keep the spelling added first, which characters make up a document word,
 * and that a word file and a document feed one shared set of entries.
 */
#include "complete/word_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelp {
namespace {

// Every entry in index order, which after Sort is the sorted order.
std::vector<std::u16string> All(const TCompleteWordList& l) {
  std::vector<std::u16string> out;
  for (int64_t i = 0; i < l.Count(); ++i) out.push_back(l.Word(i));
  return out;
}

// Copies the entries of the half-open range [first, last) that PrefixRange gives.
std::vector<std::u16string> Matching(const TCompleteWordList& l, std::u16string_view prefix) {
  const auto [first, last] = l.PrefixRange(prefix);
  std::vector<std::u16string> out;
  for (int64_t i = first; i < last; ++i) out.push_back(l.Word(i));
  return out;
}

using Words = std::vector<std::u16string>;

TEST(CompleteWordList, SortsIgnoringCaseAndKeepsTheFirstOfEqualWords) {
  TCompleteWordList l;
  // The empty string adds nothing, and "Foo", "foo" and "FOO" fold to one entry spelled "Foo", the
  // first added. Folding is to lower case: "_" (0x5F) lies below "a" (0x61), so "_x" comes first,
  // and "-" below "1" puts "A-b" before "a1".
  for (const char16_t* w : {u"b", u"Foo", u"A", u"_x", u"foo", u"C", u"FOO", u"", u"a1", u"A-b"}) l.Add(w);
  l.Sort();
  EXPECT_EQ(All(l), (Words{u"_x", u"A", u"A-b", u"a1", u"b", u"C", u"Foo"}));
}

TEST(CompleteWordList, LinesSplitAtCrLfAndCrLf) {
  TCompleteWordList l;
  // CR LF counts as one break and a lone CR or LF as one each; the empty line adds no entry, and
  // the space in "four words" is kept.
  l.AddLines(u"one\r\ntwo\rthree\nfour words\n\nfive");
  l.Sort();
  EXPECT_EQ(All(l), (Words{u"five", u"four words", u"one", u"three", u"two"}));
}

TEST(CompleteWordList, PrefixRangesIgnoreCaseAndNeedTheWholePrefix) {
  TCompleteWordList l;
  l.AddLines(u"abc\nABD\nab\nb\nAbcdef\nzz");
  l.Sort();
  // In folded order "ab" < "abc" < "abcdef" < "abd", whatever the case of each entry.
  EXPECT_EQ(Matching(l, u"ab"), (Words{u"ab", u"abc", u"Abcdef", u"ABD"}));
  EXPECT_EQ(Matching(l, u"AbC"), (Words{u"abc", u"Abcdef"}));
  EXPECT_EQ(Matching(l, u"abcdefg"), Words{});
  EXPECT_EQ(Matching(l, u"z"), Words{u"zz"});
  // The empty prefix matches the whole list.
  EXPECT_EQ(Matching(l, u""), (Words{u"ab", u"abc", u"Abcdef", u"ABD", u"b", u"zz"}));
}

TEST(CompleteWordList, NonAsciiWordFileLinesFoldTheirCase) {
  TCompleteWordList l;
  // Folding covers letters past ASCII here as well, so "ärger" joins "Ärger".
  l.AddLines(u"Ärger\närger\n日本語\nÉcole");
  l.Sort();
  EXPECT_EQ(All(l), (Words{u"Ärger", u"École", u"日本語"}));
  EXPECT_EQ(Matching(l, u"ä"), Words{u"Ärger"});
}

TEST(CompleteWordList, DocumentWordsFollowTheWordRules) {
  struct Case {
    const char16_t* text;
    bool dash;
    // A word ending at this offset is left out unless it also stands elsewhere: "ab" at 11..13 is
    // dropped in the second case, but in the first it stays through its copy at 0. The other cases
    // pass -1.
    int64_t exceptEnd;
    Words words;
  } cases[] = {
      {u"ab abc abd ab", false, 13, {u"ab", u"abc", u"abd"}},
      {u"abc abd ab", false, 10, {u"abc", u"abd"}},
      // Digits and "-" never start a word; inside one they go on.
      {u"12ab x9 9 -y a-b", false, -1, {u"a", u"ab", u"b", u"x9", u"y"}},
      {u"12ab x9 9 -y a-b", true, -1, {u"a-b", u"ab", u"x9", u"y"}},
      {u"font-size: 12px;", false, -1, {u"font", u"px", u"size"}},
      {u"font-size: 12px;", true, -1, {u"font-size", u"px"}},
      // Only ASCII: other letters end a word.
      {u"aé日本b\tc_d", false, -1, {u"a", u"b", u"c_d"}},
      {u"", false, -1, {}},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(i);
    TCompleteWordList l;
    l.AddDocumentWords(c.text, c.dash, c.exceptEnd);
    l.Sort();
    EXPECT_EQ(All(l), c.words);
  }
}

TEST(CompleteWordList, WordsOfEveryLengthAreFoundOnceWhereverTheyStand) {
  // The same words, each first in the middle of a long text and again at its
  // very end, in another case: whatever way each is read, it counts once.
  for (const std::u16string w :
       {u"a", u"Abcdefgh", u"Abcdefghi", u"Abcdefghijklmnop", u"Abcdefghijklmnopq"}) {
    std::u16string upper = w;
    for (char16_t& c : upper)
      if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
    // The same word twice, 40 spaces apart, the second time in capitals; the lengths 1, 8, 9, 16
    // and 17 lie on both sides of eight and sixteen units.
    const std::u16string text = w + std::u16string(40, u' ') + upper;
    TCompleteWordList l;
    l.AddDocumentWords(text, false, -1);
    l.Sort();
    EXPECT_EQ(All(l), Words{w});
    // A longer word sharing the first sixteen characters stays apart.
    TCompleteWordList m;
    // The word with "Z" added differs only after its full length, yet it counts as its own entry,
    // so there are two.
    m.AddDocumentWords(text + u" " + upper + u"Z", false, -1);
    m.Sort();
    EXPECT_EQ(m.Count(), 2);
  }
}

TEST(CompleteWordList, WordFileAndDocumentShareOneEntryPerWord) {
  TCompleteWordList l;
  l.AddLines(u"Color\nfont-Size\nbackground");
  // The document's "color" and "FONT-SIZE" fold onto the word file's entries, which keep the
  // file's spelling; with dash on, "background-color" is a word of its own beside "background".
  l.AddDocumentWords(u"color: red; FONT-SIZE: 2em; background-color", true, -1);
  l.Sort();
  EXPECT_EQ(All(l), (Words{u"background", u"background-color", u"Color", u"em", u"font-Size", u"red"}));
}

TEST(CompleteWordList, ManyDistinctWordsAllStay) {
  TCompleteWordList l;
  std::u16string text;
  for (int i = 0; i < 5000; ++i) {
    text += u"w";
    for (char c : std::to_string(i)) text += static_cast<char16_t>(c);
    text += u' ';
  }
  l.AddDocumentWords(text, false, -1);
  // Adding the same text twice adds no entry, so the 5000 stay 5000.
  l.AddDocumentWords(text, false, -1);
  l.Sort();
  EXPECT_EQ(l.Count(), 5000);
  // The order is by characters, not by number value, so "w10" comes before "w2".
  EXPECT_EQ(l.Word(0), u"w0");
  EXPECT_EQ(l.Word(1), u"w1");
  EXPECT_EQ(l.Word(2), u"w10");
  // The capital "W" still matches the lower-case entries.
  const auto [first, last] = l.PrefixRange(u"W49");
  EXPECT_EQ(last - first, 111);  // w49, w490-w499, w4900-w4999
}

}  // namespace
}  // namespace kelp
