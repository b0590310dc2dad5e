/*
 * Tests the word completer TWordCompletion against a temporary folder tree with "user" and
 * "program" subfolders. Word files are written there, and a text with "|" marking the caret is fed
 * to BuildWordList. The tests then check the prefix, where completion starts, and the filtered
 * words. Prefix, CompleteStart, Shown and Tail read state that Build leaves in c_, so Build must
 * run first in each case. Two free functions are also tested: CompleteExtension and the key table
 * in CompleteKeyAction.
 */
#include "complete/word_completion.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/encoding/temp_dir.h"

namespace kelp {
namespace {

using Words = std::vector<std::u16string>;

class WordCompletion : public testing_support::TempDirTest {
 protected:
  // The base SetUp runs first so that dir_ exists before the two word folders are created inside
  // it.
  void SetUp() override {
    TempDirTest::SetUp();
    std::filesystem::create_directories(dir_ / "user");
    std::filesystem::create_directories(dir_ / "program");
  }
  // The user folder comes first; the user-folder test shows its word file wins over the program's.
  // Each entry ends in "/".
  std::vector<std::string> Folders() const { return {Path("user") + "/", Path("program") + "/"}; }

  // Builds the list for `text` with the caret at the "|" (removed).
  bool Build(std::u16string text, std::u16string ext = u".txt", std::vector<std::u16string> modeExts = {}) {
    // The caret index is taken before the bar is erased, so it equals the caret's position in the
    // cleaned text. For example, "abc abd ab|" gives 10 in "abc abd ab".
    const size_t bar = text.find(u'|');
    EXPECT_NE(bar, std::u16string::npos);
    text.erase(bar, 1);
    // Kept so Tail can slice the same text after the build.
    text_ = text;
    TCompleteSource s;
    s.Text = text_;
    s.SelStart = static_cast<int64_t>(bar);
    s.Ext = std::move(ext);
    s.ModeExts = std::move(modeExts);
    s.Folders = Folders();
    // Returns false when no candidate words are found, as NoWordsNoList expects.
    return c_.BuildWordList(s);
  }
  Words Shown() const {
    // The pair is a half-open range [first, last) of indices into List().
    const auto [first, last] = c_.Filter();
    Words out;
    for (int64_t i = first; i < last; ++i) out.push_back(c_.List().Word(i));
    return out;
  }

  std::u16string_view Tail() const {
    // The text from the completion start onward. For "abcdef ab|xy", start 7 gives "abxy".
    return std::u16string_view(text_).substr(static_cast<size_t>(c_.CompleteStart()));
  }

  std::u16string text_;
  TWordCompletion c_;
};

TEST_F(WordCompletion, TheWordAtTheCaretDoesNotOfferItself) {
  // The "ab" being typed starts at index 8 and is left out of the list. Only the other two words
  // are shown.
  ASSERT_TRUE(Build(u"abc abd ab|"));
  EXPECT_EQ(c_.Prefix(), u"ab");
  EXPECT_EQ(c_.CompleteStart(), 8);
  EXPECT_EQ(Shown(), (Words{u"abc", u"abd"}));
}

TEST_F(WordCompletion, PrefixRules) {
  struct Case {
    const char16_t* text;
    const char16_t* prefix;
    int64_t start;
    Words shown;
  } cases[] = {
      // A single candidate (the window completes it at once).
      {u"abcdef ab|", u"ab", 7, {u"abcdef"}},
      // After a space the prefix is empty and every word is listed.
      {u"foo bar |", u"", 8, {u"bar", u"foo"}},
      // Leading digits are not part of the prefix.
      {u"abc 12ab|", u"ab", 6, {u"abc"}},
      {u"abc x.12ab|", u"ab", 8, {u"abc"}},
      {u"abc 12|", u"", 6, {u"abc"}},
      // The caret inside a word: the prefix is the part before it.
      {u"abcdef ab|xy", u"ab", 7, {u"abcdef", u"abxy"}},
      // Nothing matches: the list is empty.
      {u"abc zz|", u"zz", 4, {}},
  };
  // SCOPED_TRACE tags any failure with the row index, since one loop checks every case.
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(Build(cases[i].text));
    EXPECT_EQ(c_.Prefix(), cases[i].prefix);
    EXPECT_EQ(c_.CompleteStart(), cases[i].start);
    EXPECT_EQ(Shown(), cases[i].shown);
  }
}

TEST_F(WordCompletion, NoWordsNoList) {
  // The first text has no letters at all. In the second, the only word is the one at the caret.
  EXPECT_FALSE(Build(u"123 ... |"));
  EXPECT_FALSE(Build(u"ab|"));
}

TEST_F(WordCompletion, TheWordFileOfTheExtensionComesFirst) {
  Write("program/css.txt", "color\r\nfont-size\r\n");
  Write("program/c.txt", "printf\r\n");
  // The ".css" extension picks css.txt. The mode's c.txt is not used, and "font-size" is filtered
  // out by the prefix "co".
  ASSERT_TRUE(Build(u"co|", u".css", {u".c"}));
  EXPECT_EQ(c_.WordFilePath(), Path("program") + "/css.txt");
  EXPECT_EQ(Shown(), Words{u"color"});
}

TEST_F(WordCompletion, TheModesWordFileStandsInForAMissingOrEmptyOne) {
  Write("program/cpp.txt", "static_cast\nstruct\n");
  Write("program/hpp.txt", "");
  // .hpp's own file is empty, .c has none, .cpp has one.
  ASSERT_TRUE(Build(u"st|", u".hpp", {u".c", u".cpp", u".h"}));
  EXPECT_EQ(c_.WordFilePath(), Path("program") + "/cpp.txt");
  EXPECT_EQ(Shown(), (Words{u"static_cast", u"struct"}));
  // No extension at all, or only a dot: the mode's files are tried.
  ASSERT_TRUE(Build(u"st|", u"", {u".cpp"}));
  EXPECT_EQ(Shown(), (Words{u"static_cast", u"struct"}));
  ASSERT_TRUE(Build(u"st|", u".", {u".cpp"}));
  EXPECT_EQ(Shown(), (Words{u"static_cast", u"struct"}));
}

TEST_F(WordCompletion, TheUsersFolderComesBeforeTheProgramsAndFilesAreShiftJis) {
  Write("program/css.txt", "margin\n");
  ASSERT_TRUE(Build(u"|", u".css"));
  EXPECT_EQ(Shown(), Words{u"margin"});
  // 日本語 and ｶﾅ in Shift_JIS.
  Write("user/css.txt", "mine\r\n\x93\xfa\x96\x7b\x8c\xea\r\n\xb6\xc5\r\n");
  // Once user/css.txt exists it replaces program/css.txt entirely, so "margin" is no longer
  // listed.
  ASSERT_TRUE(Build(u"|", u".css"));
  EXPECT_EQ(c_.WordFilePath(), Path("user") + "/css.txt");
  EXPECT_EQ(Shown(), (Words{u"mine", u"日本語", u"ｶﾅ"}));
}

TEST_F(WordCompletion, AWordFileWithNulBytesGivesNoWords) {
  // The explicit length 13 keeps the NUL byte and the bytes after it. The rejected file then falls
  // back to less.txt, like an empty one.
  Write("program/css.txt", std::string("color\n\0width\n", 13));
  Write("program/less.txt", "padding\n");
  ASSERT_TRUE(Build(u"|", u".css", {u".less"}));
  EXPECT_EQ(Shown(), Words{u"padding"});
}

TEST_F(WordCompletion, ADashInTheWordFileMakesItAWordCharacter) {
  Write("program/css.txt", "font-size\n");
  ASSERT_TRUE(Build(u"font-weight; fo|", u".css"));
  // Because "font-size" in the word file contains "-", a dash counts as a word character.
  // "font-weight" in the text is then one word.
  EXPECT_TRUE(c_.Dash());
  EXPECT_EQ(Shown(), (Words{u"font-size", u"font-weight"}));
  // After a dash the prefix goes on over it.
  ASSERT_TRUE(Build(u"font-weight; font-|", u".css"));
  EXPECT_EQ(c_.Prefix(), u"font-");
  EXPECT_EQ(Shown(), (Words{u"font-size", u"font-weight"}));

  Write("program/css.txt", "font\n");
  // Without a dash in the file, "font-size" in the text splits into "font" and "size". "font" from
  // the file and from the text is listed once.
  ASSERT_TRUE(Build(u"font-size; |", u".css"));
  EXPECT_FALSE(c_.Dash());
  EXPECT_EQ(Shown(), (Words{u"font", u"size"}));
  ASSERT_TRUE(Build(u"font-size; font-|", u".css"));
  // Here "-" ends the word, so nothing precedes the caret in the current word.
  EXPECT_EQ(c_.Prefix(), u"");
}

TEST_F(WordCompletion, InsertRangeCoversTheWholeWordUnlessItStandsComplete) {
  ASSERT_TRUE(Build(u"abcdef ab|xy"));
  // The result is (start, length) of the text to replace. Start 7 and length 4 cover the whole
  // word "abxy", including the part after the caret.
  auto r = c_.InsertRange(Tail(), 9, u"abcdef");
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(*r, std::make_pair(int64_t{7}, int64_t{4}));

  ASSERT_TRUE(Build(u"abcdef abcdef|"));
  EXPECT_EQ(Shown(), Words{u"abcdef"});
  // No range when the word already stands complete, with the caret at its end.
  EXPECT_FALSE(c_.InsertRange(Tail(), 13, u"abcdef").has_value());
  // The same word in another case is put in place.
  r = c_.InsertRange(Tail(), 13, u"ABCDEF");
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(*r, std::make_pair(int64_t{7}, int64_t{6}));
  // Complete, but the caret stands inside it: the word is written again.
  EXPECT_TRUE(c_.InsertRange(Tail(), 12, u"abcdef").has_value());
}

// Only the final path component is searched. Both "/" and "\" end a directory name, so dots in
// folders are ignored.
TEST(CompleteExtension, FromTheLastDotOfTheName) {
  EXPECT_EQ(CompleteExtension(u"/home/u/a.css"), u".css");
  EXPECT_EQ(CompleteExtension(u"/home/u/a.tar.gz"), u".gz");
  EXPECT_EQ(CompleteExtension(u"/home/u.d/readme"), u"");
  EXPECT_EQ(CompleteExtension(u"C:\\a.b\\c"), u"");
  EXPECT_EQ(CompleteExtension(u"name."), u".");
  EXPECT_EQ(CompleteExtension(u""), u"");
}

// A digit after the caret, or a typed digit, counts only when the prefix is non-empty. A dash
// counts only in dash mode. A non-ASCII letter such as "あ" is passed on to the editor.
TEST(CompleteKeyAction, TheKeyTable) {
  using K = TCompleteKey;
  using A = TCompleteAction;
  struct Case {
    K key;
    char16_t ch;
    char16_t next;
    bool prefixEmpty;
    bool dash;
    A action;
  } cases[] = {
      {K::Left, 0, 0, false, false, A::Left},           {K::Left, 0, 0, true, false, A::Nothing},
      {K::Right, 0, u'x', true, false, A::Right},       {K::Right, 0, u'_', true, false, A::Right},
      {K::Right, 0, u'7', false, false, A::Right},      {K::Right, 0, u'7', true, false, A::Nothing},
      {K::Right, 0, u'-', false, true, A::Right},       {K::Right, 0, u'-', false, false, A::Nothing},
      {K::Right, 0, u' ', false, false, A::Nothing},    {K::Right, 0, 0, false, false, A::Nothing},
      {K::Backspace, 0, 0, false, false, A::Backspace}, {K::Backspace, 0, 0, true, false, A::Nothing},
      {K::Enter, 0, 0, true, false, A::Choose},         {K::Escape, 0, 0, false, false, A::Close},
      {K::Char, u'q', 0, true, false, A::Type},         {K::Char, u'Q', 0, false, false, A::Type},
      {K::Char, u'_', 0, true, false, A::Type},         {K::Char, u'5', 0, false, false, A::Type},
      {K::Char, u'5', 0, true, false, A::PassOn},       {K::Char, u'-', 0, false, true, A::Type},
      {K::Char, u'-', 0, true, true, A::PassOn},        {K::Char, u'-', 0, false, false, A::PassOn},
      {K::Char, u'.', 0, false, false, A::PassOn},      {K::Char, u' ', 0, false, false, A::PassOn},
      {K::Char, u'あ', 0, false, false, A::PassOn},     {K::Other, 0, 0, false, false, A::PassOn},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    const Case& c = cases[i];
    EXPECT_EQ(CompleteKeyAction(c.key, c.ch, c.next, c.prefixEmpty, c.dash), c.action);
  }
}

}  // namespace
}  // namespace kelp
