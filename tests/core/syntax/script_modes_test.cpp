// Python, Ruby, VBScript, Visual Basic, batch files, UWSC, Delphi and plain
// text.
#include <gtest/gtest.h>

#include "colour_cases.h"
#include "syntax/token_codes.h"

namespace kelp::test {
namespace {

// Python hex takes "0x" or "0X" with digits in either case. Strings honour backslash escapes and
// end at an LF, while a "#" comment continues over a wrap point.
TEST(PythonParser, CommentsStringsAndHex) {
  // Each keyword case is checked separately, since a failed lookup would leave the word coded
  // kWord and the runs would differ.
  ExpectColours(
      hmPython,
      {
          {"comment",
           u"x # y\nz",
           {{u"x", tk::kWord}, {u" ", tk::kSpace}, {u"# y", tk::kLineComment}, {u"z", tk::kWord}}},
          {"hex in either case", u"0XfF 0x1", {{u"0XfF", tk::kHex}, {u" ", tk::kSpace}, {u"0x1", tk::kHex}}},
          {"strings with escapes",
           u"'a\\'b' \"c\\\"\"",
           {{u"'a\\'b'", tk::kSingleQuoted}, {u" ", tk::kSpace}, {u"\"c\\\"\"", tk::kDoubleQuoted}}},
          {"string stops at LF", u"'ab\nc", {{u"'ab", tk::kSingleQuoted}, {u"c", tk::kWord}}},
          {"keywords that probe past the last slot",
           u"or raise except from",
           {{u"or", tk::kReserve},
            {u" ", tk::kSpace},
            {u"raise", tk::kReserve},
            {u" ", tk::kSpace},
            {u"except", tk::kReserve},
            {u" ", tk::kSpace},
            {u"from", tk::kReserve}}},
          {"comment over a wrap point", u"# a|b\nc", {{u"# ab", tk::kLineComment}, {u"c", tk::kWord}}},
      });
}

// Ruby hex needs a lower-case "0x", so "0X1" splits into the digit "0" and the word "X1". Keywords
// match exact case: "BEGIN" and "begin" are reserved, "Begin" is not.
TEST(RubyParser, CommentsStringsAndHex) {
  // A "#" inside a double-quoted string is string text; only outside a string does it start a
  // comment.
  ExpectColours(hmRuby,
                {
                    {"only lower-case 0x",
                     u"0X1 0x1",
                     {{u"0", tk::kDigits}, {u"X1", tk::kWord}, {u" ", tk::kSpace}, {u"0x1", tk::kHex}}},
                    {"case of keywords",
                     u"BEGIN begin Begin",
                     {{u"BEGIN", tk::kReserve},
                      {u" ", tk::kSpace},
                      {u"begin", tk::kReserve},
                      {u" ", tk::kSpace},
                      {u"Begin", tk::kWord}}},
                    {"comment and string",
                     u"\"a#b\" # c",
                     {{u"\"a#b\"", tk::kDoubleQuoted}, {u" ", tk::kSpace}, {u"# c", tk::kLineComment}}},
                });
}

// VBScript comments start with "'" or with "Rem", in any case, as a whole word. "Remove" stays a
// word, and "rem" at the very end of the text is still a comment. "&H" starts hex, and a "#...#"
// date literal is coded kDirective.
TEST(VBScriptParser, CommentsStringsAndLiterals) {
  // A doubled quote ends one string and starts another, whereas Visual Basic mode keeps it as one
  // string. Keywords ignore case, and MSGBOX shares the first list with Dim here but is in the
  // second list in Visual Basic mode.
  ExpectColours(
      hmVBScript,
      {
          {"Rem comment", u"Rem note\nx", {{u"Rem note", tk::kLineComment}, {u"x", tk::kWord}}},
          {"rem at the end of the text",
           u"x rem",
           {{u"x", tk::kWord}, {u" ", tk::kSpace}, {u"rem", tk::kLineComment}}},
          {"a word that begins with rem",
           u"Remove(x)",
           {{u"Remove", tk::kWord}, {u"(", tk::kSymbol}, {u"x", tk::kWord}, {u")", tk::kSymbol}}},
          {"apostrophe comment",
           u"a ' b",
           {{u"a", tk::kWord}, {u" ", tk::kSpace}, {u"' b", tk::kLineComment}}},
          {"hex and date literals",
           u"&HFF #1/1/2000#",
           {{u"&HFF", tk::kHex}, {u" ", tk::kSpace}, {u"#1/1/2000#", tk::kDirective}}},
          {"doubled quotes", u"\"a\"\"b\"", {{u"\"a\"", tk::kDoubleQuoted}, {u"\"b\"", tk::kDoubleQuoted}}},
          {"keywords ignore case",
           u"Dim MSGBOX dim",
           {{u"Dim", tk::kReserve},
            {u" ", tk::kSpace},
            {u"MSGBOX", tk::kReserve},
            {u" ", tk::kSpace},
            {u"dim", tk::kReserve}}},
          {"string stops at LF", u"\"ab\nc", {{u"\"ab", tk::kDoubleQuoted}, {u"c", tk::kWord}}},
      });
}

// Visual Basic mode puts statements such as Dim and functions such as MsgBox in two keyword lists,
// and accepts both "REM" and "'" comments.
TEST(VisualBasicParser, TwoLists) {
  ExpectColours(
      hmVisualBasic,
      {
          {"statements and functions",
           u"Dim MsgBox x",
           {{u"Dim", tk::kReserve},
            {u" ", tk::kSpace},
            {u"MsgBox", tk::kReserve2},
            {u" ", tk::kSpace},
            {u"x", tk::kWord}}},
          {"doubled quotes make two strings",
           u"x = \"a\"\"b\"",
           {{u"x", tk::kWord},
            {u" ", tk::kSpace},
            {u"=", tk::kSymbol},
            {u" ", tk::kSpace},
            {u"\"a\"\"b\"", tk::kDoubleQuoted}}},
          {"REM and apostrophe", u"REM a\n' b", {{u"REM a", tk::kLineComment}, {u"' b", tk::kLineComment}}},
      });
}

// In batch files "@" is a symbol, "echo" is in the first list, and other commands such as COPY are
// in the second. Only REM, in either case, starts a comment, so "::" is a symbol run.
TEST(BatParser, CommandsAndComments) {
  ExpectColours(
      hmBat,
      {
          {"echo",
           u"@echo off",
           {{u"@", tk::kSymbol}, {u"echo", tk::kReserve}, {u" ", tk::kSpace}, {u"off", tk::kWord}}},
          {"rem", u"REM x\nrem", {{u"REM x", tk::kLineComment}, {u"rem", tk::kLineComment}}},
          {"other commands and strings",
           u"COPY \"a b\" c",
           {{u"COPY", tk::kReserve2},
            {u" ", tk::kSpace},
            {u"\"a b\"", tk::kDoubleQuoted},
            {u" ", tk::kSpace},
            {u"c", tk::kWord}}},
          {"no other comment forms", u":: x", {{u"::", tk::kSymbol}, {u" ", tk::kSpace}, {u"x", tk::kWord}}},
      });
}

// UWSC lists match exact upper case, so "if" is a plain word. "$" starts hex and "//" starts a
// line comment.
TEST(UwscParser, ThreeTables) {
  ExpectColours(hmUwsc, {
                            {"exact, upper-case lists",
                             u"IF if MSGBOX VK_F1",
                             {{u"IF", tk::kReserve},
                              {u" ", tk::kSpace},
                              {u"if", tk::kWord},
                              {u" ", tk::kSpace},
                              {u"MSGBOX", tk::kReserve2},
                              {u" ", tk::kSpace},
                              {u"VK_F1", tk::kReserve3}}},
                            {"comment, hex and string",
                             u"$FF \"a\" // c",
                             {{u"$FF", tk::kHex},
                              {u" ", tk::kSpace},
                              {u"\"a\"", tk::kDoubleQuoted},
                              {u" ", tk::kSpace},
                              {u"// c", tk::kLineComment}}},
                        });
}

// Delphi character codes "#13#10" form one run, while "#$" gives hex character codes. A brace
// comment, including the "{$...}" form, and a "(*" comment both run over line ends. The "(*"
// opener cannot close itself through "(*)", and a "*" before a wrap point still pairs with the ")"
// after it.
TEST(DelphiParser, CommentsAndCharacterCodes) {
  // Doubled apostrophes give two adjacent strings, and keywords ignore case. A keyword split by a
  // wrap point is coded as a plain word, even though its text reads as one keyword.
  ExpectColours(
      hmDelphi,
      {
          {"character codes", u"#13#10#$0D", {{u"#13#10", tk::kCharCode}, {u"#$0D", tk::kHexCharCode}}},
          {"brace comment", u"{$IFDEF X}y", {{u"{$IFDEF X}", tk::kBraceComment}, {u"y", tk::kWord}}},
          {"brace comment over a line end",
           u"{ a\nb }c",
           {{u"{ ab }", tk::kBraceComment}, {u"c", tk::kWord}}},
          {"paren comment over a line end",
           u"(* a\n*) b",
           {{u"(*", tk::kParenOpener}, {u" a*)", tk::kParenComment}, {u" ", tk::kSpace}, {u"b", tk::kWord}}},
          {"paren opener does not close itself",
           u"(*)x*)",
           {{u"(*", tk::kParenOpener}, {u")x*)", tk::kParenComment}}},
          {"star at a wrap point closes",
           u"(* *|)x",
           {{u"(*", tk::kParenOpener}, {u" *)", tk::kParenComment}, {u"x", tk::kWord}}},
          {"keywords ignore case",
           u"BEGIN Begin end",
           {{u"BEGIN", tk::kReserve},
            {u" ", tk::kSpace},
            {u"Begin", tk::kReserve},
            {u" ", tk::kSpace},
            {u"end", tk::kReserve}}},
          {"doubled apostrophes", u"'it''s'", {{u"'it'", tk::kSingleQuoted}, {u"'s'", tk::kSingleQuoted}}},
          {"hex and line comment",
           u"$FF // c",
           {{u"$FF", tk::kHex}, {u" ", tk::kSpace}, {u"// c", tk::kLineComment}}},
          {"keyword cut by a wrap point", u"be|gin", {{u"begin", tk::kWord}}},
      });
  // Checks the exact EndToken that an open "(*" comment leaves on a line ending in a "*" before an
  // LF.
  TTextLines lines = TTextLines::Marked(u"(* *\nx");
  ColourRuns(hmDelphi, lines);
  EXPECT_EQ(lines.LineAt(0)->EndToken, 37);
}

TEST(DefaultParser, WordsAndLinks) {
  // Expected runs merge adjacent equal codes, so the "//" symbol run may be one token or two.
  ExpectColours(
      hmDefault,
      {
          {"digits split words", u"abc123", {{u"abc", tk::kWord}, {u"123", tk::kDigits}}},
          {"mms link", u"mms://x", {{u"mms://", tk::kMms}, {u"x", tk::kUrlBody}}},
          {"ftp link", u"ftp://x", {{u"ftp://", tk::kFtp}, {u"x", tk::kUrlBody}}},
          {"scheme without a body is no link",
           u"ftp:// x",
           {{u"ftp", tk::kWord},
            {u":", tk::kSymbol},
            {u"//", tk::kSymbol},
            {u" ", tk::kSpace},
            {u"x", tk::kWord}}},
          {"every scheme",
           u"http://a https://b rtsp://c pnm://d news://e nntp://f",
           {{u"http://", tk::kHttp},
            {u"a", tk::kUrlBody},
            {u" ", tk::kSpace},
            {u"https://", tk::kHttps},
            {u"b", tk::kUrlBody},
            {u" ", tk::kSpace},
            {u"rtsp://", tk::kRtsp},
            {u"c", tk::kUrlBody},
            {u" ", tk::kSpace},
            {u"pnm://", tk::kPnm},
            {u"d", tk::kUrlBody},
            {u" ", tk::kSpace},
            {u"news://", tk::kNews},
            {u"e", tk::kUrlBody},
            {u" ", tk::kSpace},
            {u"nntp://", tk::kNntp},
            {u"f", tk::kUrlBody}}},
          {"link over wrap points",
           u"htt|p://ab|c/d e",
           {{u"http://", tk::kHttp}, {u"abc/d", tk::kUrlBody}, {u" ", tk::kSpace}, {u"e", tk::kWord}}},
          {"scheme ending at a wrap point", u"http://|ab", {{u"http://", tk::kHttp}, {u"ab", tk::kUrlBody}}},
          {"upper-case scheme is no link",
           u"HTTP://a",
           {{u"HTTP", tk::kWord}, {u":", tk::kSymbol}, {u"//", tk::kSymbol}, {u"a", tk::kWord}}},
      });
}

}  // namespace
}  // namespace kelp::test
