// C++, C#, Java and JScript: comments, strings, literals, directives,
// verbatim strings and regular expressions, over line ends and wrap points.
#include <gtest/gtest.h>

#include "colour_cases.h"
#include "syntax/token_codes.h"

namespace kelp::test {
namespace {

// Each case gives the input, where "|" marks a wrap point and LF a line end, and the runs
// expected; run texts leave out the marks and the LFs. Wrap points never split a run, while a line
// end closes strings, line comments and directives, even after a backslash.
TEST(CppParser, DistinctiveConstructs) {
  ExpectColours(
      hmCpp,
      {
          {"division is a symbol", u"a/b", {{u"a", tk::kWord}, {u"/", tk::kSymbol}, {u"b", tk::kWord}}},
          {"line comment", u"a//b", {{u"a", tk::kWord}, {u"//b", tk::kLineComment}}},
          {"keywords and hex",
           u"int x = 0x1F;",
           {{u"int", tk::kReserve},
            {u" ", tk::kSpace},
            {u"x", tk::kWord},
            {u" ", tk::kSpace},
            {u"=", tk::kSymbol},
            {u" ", tk::kSpace},
            {u"0x1F", tk::kHex},
            {u";", tk::kSymbol}}},
          {"hex prefix without digits",
           u"0X1f 0xG",
           {{u"0X1f", tk::kHex}, {u" ", tk::kSpace}, {u"0x", tk::kHex}, {u"G", tk::kWord}}},
          {"decimals are digit runs",
           u"1.5e3",
           {{u"1", tk::kDigits}, {u".", tk::kSymbol}, {u"5", tk::kDigits}, {u"e3", tk::kWord}}},
          {"keywords are exact", u"If if", {{u"If", tk::kWord}, {u" ", tk::kSpace}, {u"if", tk::kReserve}}},
          {"string stops at the line end",
           u"x\"abc\ny",
           {{u"x", tk::kWord}, {u"\"abc", tk::kDoubleQuoted}, {u"y", tk::kWord}}},
          {"backslash before LF does not continue",
           u"\"a\\\nb\"",
           {{u"\"a\\", tk::kDoubleQuoted}, {u"b", tk::kWord}, {u"\"", tk::kDoubleQuoted}}},
          {"character literal with escape", u"'\\''x", {{u"'\\''", tk::kSingleQuoted}, {u"x", tk::kWord}}},
          {"quote before LF is a one-character string",
           u"\"\nx",
           {{u"\"", tk::kDoubleQuoted}, {u"x", tk::kWord}}},
          {"string over a wrap point",
           u"\"ab|cd\" x",
           {{u"\"abcd\"", tk::kDoubleQuoted}, {u" ", tk::kSpace}, {u"x", tk::kWord}}},
          {"escape cut by a wrap point",
           u"\"a\\|\"b\" x",
           {{u"\"a\\\"b\"", tk::kDoubleQuoted}, {u" ", tk::kSpace}, {u"x", tk::kWord}}},
          {"block comment over a line end",
           u"/* a\n b */ c",
           {{u"/*", tk::kBlockOpener},
            {u" a", tk::kBlockComment},
            {u" b */", tk::kBlockComment},
            {u" ", tk::kSpace},
            {u"c", tk::kWord}}},
          {"opener does not close itself",
           u"/*/ x */y",
           {{u"/*", tk::kBlockOpener}, {u"/ x */", tk::kBlockComment}, {u"y", tk::kWord}}},
          {"star at a wrap point closes",
           u"/* a *|/ b",
           {{u"/*", tk::kBlockOpener}, {u" a */", tk::kBlockComment}, {u" ", tk::kSpace}, {u"b", tk::kWord}}},
          {"star before LF does not close",
           u"/* a *\n/ b */x",
           {{u"/*", tk::kBlockOpener}, {u" a */ b */", tk::kBlockComment}, {u"x", tk::kWord}}},
          {"opener at the end of a wrapped line",
           u"x /*|*/y",
           {{u"x", tk::kWord},
            {u" ", tk::kSpace},
            {u"/*", tk::kBlockOpener},
            {u"*/", tk::kBlockComment},
            {u"y", tk::kWord}}},
          {"opener cut by a wrap point",
           u"/|* x */y",
           {{u"/*", tk::kBlockOpener}, {u" x */", tk::kBlockComment}, {u"y", tk::kWord}}},
          {"directive to the line end",
           u"#include <a.h>\nx",
           {{u"#include <a.h>", tk::kDirective}, {u"x", tk::kWord}}},
          {"directive in mid-line",
           u"x # y",
           {{u"x", tk::kWord}, {u" ", tk::kSpace}, {u"# y", tk::kDirective}}},
          {"directive does not continue past a backslash",
           u"#a \\\nb",
           {{u"#a \\", tk::kDirective}, {u"b", tk::kWord}}},
          {"comment over a wrap point", u"// ab|cd\nx", {{u"// abcd", tk::kLineComment}, {u"x", tk::kWord}}},
          {"keyword cut by a wrap point",
           u"do|uble x double",
           {{u"double", tk::kWord},
            {u" ", tk::kSpace},
            {u"x", tk::kWord},
            {u" ", tk::kSpace},
            {u"double", tk::kReserve}}},
          {"hex literal cut by a wrap point", u"0|x1|f", {{u"0x1f", tk::kHex}}},
          {"Japanese and other scripts",
           u"あいうカナー漢字ＡＢ１２ｱｲ、é한\t",
           {{u"あいう", tk::kHiragana},
            {u"カナー", tk::kKatakana},
            {u"漢字", tk::kKanji},
            {u"ＡＢ", tk::kWideLetters},
            {u"１２", tk::kWideDigits},
            {u"ｱｲ", tk::kHalfKana},
            {u"、", tk::kWideSymbol},
            {u"é", tk::kOtherLetter},
            {u"한", tk::kHangul},
            {u"\t", tk::kControl}}},
      });
}

// Each list holds the EndToken expected for each line of the input, the state carried into the
// next line, and every list ends with 0. Nonzero values appear only where a comment, string,
// escape or word is cut at the line's end or a comment runs on over LF.
TEST(CppParser, EndStateOfWrappedAndContinuedLines) {
  // name labels the trace; endTokens holds one expected value per line.
  struct Case {
    const char* name;
    std::u16string input;
    std::vector<int> endTokens;
  };
  const std::vector<Case> cases = {
      {"opener ends the wrapped line", u"x /*|*/", {32, 0}},
      {"star ends the wrapped line", u"/* *|/", {34, 0}},
      {"comment runs over LF", u"/* a\nb\nc */", {32, 32, 0}},
      {"star before LF", u"/* *\n/*/", {34, 0}},
      {"string over a wrap", u"\"a|b\"", {25, 0}},
      {"escape at a wrap", u"\"a\\|b\"", {27, 0}},
      {"string at LF carries nothing", u"\"a\nb", {0, 0}},
      {"word cut by a wrap", u"ab|cd", {11, 0}},
      {"word ending at a wrap point", u"ab|.", {0, 0}},
  };
  // SCOPED_TRACE adds the case name to each failure inside the loop.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Marked splits the input into lines at each "|" and LF, so the line count must match the
    // length of the list.
    TTextLines lines = TTextLines::Marked(c.input);
    // ColourRuns colours every line, and each line's EndToken is read back afterwards.
    ColourRuns(hmCpp, lines);
    ASSERT_EQ(static_cast<size_t>(lines.LineCount()), c.endTokens.size());
    for (int64_t i = 0; i < lines.LineCount(); ++i) EXPECT_EQ(lines.LineAt(i)->EndToken, c.endTokens[i]) << i;
  }
}

// In C#, @" opens a verbatim string in which a backslash does not escape and which runs across
// line ends; the quote after a doubled quote is expected to open an ordinary string.
TEST(CSharpParser, VerbatimStrings) {
  ExpectColours(
      hmCSharp,
      {
          {"backslash does not escape",
           u"@\"c:\\dir\\\"x",
           {{u"@\"", tk::kVerbatimOpener}, {u"c:\\dir\\\"", tk::kVerbatimBody}, {u"x", tk::kWord}}},
          {"runs over line ends",
           u"s = @\"a\nb\" + x",
           {{u"s", tk::kWord},
            {u" ", tk::kSpace},
            {u"=", tk::kSymbol},
            {u" ", tk::kSpace},
            {u"@\"", tk::kVerbatimOpener},
            {u"a", tk::kVerbatimBody},
            {u"b\"", tk::kVerbatimBody},
            {u" ", tk::kSpace},
            {u"+", tk::kSymbol},
            {u" ", tk::kSpace},
            {u"x", tk::kWord}}},
          {"doubled quote opens an ordinary string",
           u"@\"a\"\"b\"",
           {{u"@\"", tk::kVerbatimOpener}, {u"a\"", tk::kVerbatimBody}, {u"\"b\"", tk::kDoubleQuoted}}},
          {"opener cut by a wrap point",
           u"@|\"a\"",
           {{u"@\"", tk::kVerbatimOpener}, {u"a\"", tk::kVerbatimBody}}},
          {"at sign alone is a symbol", u"@x", {{u"@", tk::kSymbol}, {u"x", tk::kWord}}},
          {"keywords",
           u"foreach string If",
           {{u"foreach", tk::kReserve},
            {u" ", tk::kSpace},
            {u"string", tk::kReserve},
            {u" ", tk::kSpace},
            {u"If", tk::kWord}}},
          {"directive and comment",
           u"#region x\n/* a */",
           {{u"#region x", tk::kDirective}, {u"/*", tk::kBlockOpener}, {u" a */", tk::kBlockComment}}},
      });
  // Still open at LF, the verbatim string leaves a nonzero state on the first line.
  TTextLines lines = TTextLines::Marked(u"@\"a\nb\"");
  ColourRuns(hmCSharp, lines);
  EXPECT_EQ(lines.LineAt(0)->EndToken, 29);
}

// Java keeps the C rules named in these cases: directives anywhere on a line, a quote inside a
// line comment ignored, and an escaped quote inside a string.
TEST(JavaParser, SharesTheCRules) {
  ExpectColours(hmJava,
                {
                    {"keywords",
                     u"synchronized int",
                     {{u"synchronized", tk::kReserve}, {u" ", tk::kSpace}, {u"int", tk::kReserve}}},
                    {"directive", u"a #x", {{u"a", tk::kWord}, {u" ", tk::kSpace}, {u"#x", tk::kDirective}}},
                    {"comment and string",
                     u"x//\"y\n\"a\\\"\"",
                     {{u"x", tk::kWord}, {u"//\"y", tk::kLineComment}, {u"\"a\\\"\"", tk::kDoubleQuoted}}},
                });
}

// A "/" starts a regular expression only after a run coloured kRegexAllowed (=, == or "("), with
// plain spaces allowed between; after a word, a keyword or a tab it is division. The deciding
// token carries over a line end, the expression stops at LF, and "#" opens no directive.
TEST(JScriptParser, RegularExpressions) {
  ExpectColours(
      hmJScript,
      {
          {"after =",
           u"x = /a\\/b/g",
           {{u"x", tk::kWord},
            {u" ", tk::kSpace},
            {u"=", tk::kRegexAllowed},
            {u" ", tk::kSpace},
            {u"/a\\/b/", tk::kRegex},
            {u"g", tk::kWord}}},
          {"after a word it is division",
           u"return /x/",
           {{u"return", tk::kReserve},
            {u" ", tk::kSpace},
            {u"/", tk::kSymbol},
            {u"x", tk::kWord},
            {u"/", tk::kSymbol}}},
          {"after ==",
           u"a ==/re/",
           {{u"a", tk::kWord}, {u" ", tk::kSpace}, {u"==", tk::kRegexAllowed}, {u"/re/", tk::kRegex}}},
          {"previous token is carried over the line end",
           u"x =\n/re/",
           {{u"x", tk::kWord}, {u" ", tk::kSpace}, {u"=", tk::kRegexAllowed}, {u"/re/", tk::kRegex}}},
          {"a tab is not a space",
           u"=\t/x/",
           {{u"=", tk::kRegexAllowed},
            {u"\t", tk::kControl},
            {u"/", tk::kSymbol},
            {u"x", tk::kWord},
            {u"/", tk::kSymbol}}},
          {"slash at the end of the text",
           u"f(/",
           {{u"f", tk::kWord}, {u"(", tk::kRegexAllowed}, {u"/", tk::kRegex}}},
          {"comment after (",
           u"f(//x",
           {{u"f", tk::kWord}, {u"(", tk::kRegexAllowed}, {u"//x", tk::kLineComment}}},
          {"no directives", u"#a", {{u"#", tk::kSymbol}, {u"a", tk::kWord}}},
          {"expression stops at LF",
           u"(/ab\nc",
           {{u"(", tk::kRegexAllowed}, {u"/ab", tk::kRegex}, {u"c", tk::kWord}}},
      });
}

}  // namespace
}  // namespace kelp::test
