// Perl: regular expressions, m// and s///, sigils, here-documents with HTML
// inside, and POD blocks.
#include <gtest/gtest.h>

#include "colour_cases.h"
#include "syntax/token_codes.h"

namespace kelp::test {
namespace {

// A "/" opens a regular expression after "=~", "(" or ",", each coded kRegexAllowed, and it is
// division after a variable or a number.
TEST(PerlParser, RegularExpressionsAndVariables) {
  // In s/a/b/g the pattern and its closing slash get kSubstPattern, the replacement is coloured as
  // a regex, and the flags are a word. An escaped slash ends neither part. An expression stops at
  // an LF but runs over a wrap point, even with "\" just before it. Sigils, "$#" included, belong
  // to the word, so "$until" is a variable, not the keyword.
  ExpectColours(
      hmPerl,
      {
          {"binding operator allows an expression",
           u"$x =~ /a\\/b/;",
           {{u"$x", tk::kWord},
            {u" ", tk::kSpace},
            {u"=~", tk::kRegexAllowed},
            {u" ", tk::kSpace},
            {u"/a\\/b/", tk::kRegex},
            {u";", tk::kSymbol}}},
          {"division after words and numbers",
           u"$x / 2 / 3",
           {{u"$x", tk::kWord},
            {u" ", tk::kSpace},
            {u"/", tk::kSymbol},
            {u" ", tk::kSpace},
            {u"2", tk::kDigits},
            {u" ", tk::kSpace},
            {u"/", tk::kSymbol},
            {u" ", tk::kSpace},
            {u"3", tk::kDigits}}},
          {"match operator", u"m/a+/", {{u"m/", tk::kMatchOp}, {u"a+/", tk::kRegex}}},
          {"substitution",
           u"s/a/b/g",
           {{u"s/", tk::kSubstOp}, {u"a/", tk::kSubstPattern}, {u"b/", tk::kRegex}, {u"g", tk::kWord}}},
          {"escape in the pattern",
           u"s/a\\/b/c/",
           {{u"s/", tk::kSubstOp}, {u"a\\/b/", tk::kSubstPattern}, {u"c/", tk::kRegex}}},
          {"expression stops at LF",
           u"(/ab\nc",
           {{u"(", tk::kRegexAllowed}, {u"/ab", tk::kRegex}, {u"c", tk::kWord}}},
          {"expression over a wrap with an escape",
           u",/a\\|/b/",
           {{u",", tk::kRegexAllowed}, {u"/a\\/b/", tk::kRegex}}},
          {"sigils",
           u"@list %h &f *g $#a",
           {{u"@list", tk::kWord},
            {u" ", tk::kSpace},
            {u"%h", tk::kWord},
            {u" ", tk::kSpace},
            {u"&f", tk::kWord},
            {u" ", tk::kSpace},
            {u"*g", tk::kWord},
            {u" ", tk::kSpace},
            {u"$#a", tk::kWord}}},
          {"keywords and variables",
           u"until $until if",
           {{u"until", tk::kReserve},
            {u" ", tk::kSpace},
            {u"$until", tk::kWord},
            {u" ", tk::kSpace},
            {u"if", tk::kReserve}}},
          {"comment and strings",
           u"'a\\'b' \"c\" # x",
           {{u"'a\\'b'", tk::kSingleQuoted},
            {u" ", tk::kSpace},
            {u"\"c\"", tk::kDoubleQuoted},
            {u" ", tk::kSpace},
            {u"# x", tk::kLineComment}}},
          {"hex", u"0xFf", {{u"0xFf", tk::kHex}}},
      });
}

// Here-document bodies are coloured as HTML, with tags, comments, links and "<?" code regions.
// Unlike the PHP case, a "$" in the body is a symbol, and the terminator is the marker alone on a
// line with no ";".
TEST(PerlParser, HereDocuments) {
  // In the quoted-marker case "-->END" closes the comment and leaves "END" as body text, since the
  // marker ends the body only when it makes up the whole line; after the terminator "#c" is a Perl
  // comment again. An attribute string in the body runs over a line end, as it does in HTML mode.
  ExpectColours(hmPerl, {
                            {"HTML inside a here-document",
                             u"print <<EOT;\n<b>$x</b>\nEOT\n$y",
                             {{u"print", tk::kWord},
                              {u" ", tk::kSpace},
                              {u"<<", tk::kHereOpener},
                              {u"EOT", tk::kHereMarker},
                              {u";", tk::kSymbol},  // opener line
                              {u"<", tk::kTagOpener},
                              {u"b", tk::kTagChar},
                              {u">", tk::kTagCloser},
                              {u"$", tk::kSymbol},
                              {u"x", tk::kHtmlWord},
                              {u"</", tk::kTagOpener},
                              {u"b", tk::kTagChar},
                              {u">", tk::kTagCloser},
                              {u"EOT", tk::kHereEnd},  // terminator
                              {u"$y", tk::kWord}}},
                            {"quoted marker and a comment in the body",
                             u"<<\"END\";\n<!-- a\n-->END\nEND\n#c",
                             {{u"<<", tk::kHereOpener},
                              {u"\"END\"", tk::kHereMarker},
                              {u";", tk::kSymbol},
                              {u"<!--", tk::kHtmlCommentOpener},
                              {u" a-->", tk::kHtmlComment},
                              {u"END", tk::kHtmlWord},
                              {u"END", tk::kHereEnd},
                              {u"#c", tk::kLineComment}}},
                            {"link and code region in the body",
                             u"<<E\nhttp://a <?x?>\nE",
                             {{u"<<", tk::kHereOpener},
                              {u"E", tk::kHereMarker},
                              {u"http://", tk::kHttp},
                              {u"a", tk::kUrlBody},
                              {u" ", tk::kSpace},
                              {u"<?", tk::kCodeOpen},
                              {u"x", tk::kTagChar},
                              {u"?>", tk::kCodeClose},
                              {u"E", tk::kHereEnd}}},
                            {"tag string in the body runs over lines",
                             u"<<E\n<a b=\"x\ny\">\nE",
                             {{u"<<", tk::kHereOpener},
                              {u"E", tk::kHereMarker},
                              {u"<", tk::kTagOpener},
                              {u"a b=", tk::kTagChar},
                              {u"\"xy\"", tk::kDoubleQuoted},
                              {u">", tk::kTagCloser},
                              {u"E", tk::kHereEnd}}},
                        });
  // As in HTML mode, the marker is kept in ParseDataString on the opener and body lines and
  // cleared on the terminator line.
  TTextLines lines = TTextLines::Marked(u"print <<EOT;\nbody\nEOT\n");
  ColourRuns(hmPerl, lines);
  EXPECT_EQ(lines.LineAt(0)->ParseDataString, u"EOT");
  EXPECT_EQ(lines.LineAt(1)->ParseDataString, u"EOT");
  EXPECT_EQ(lines.LineAt(2)->ParseDataString, u"");
}

// A POD block starts with "=" and a command at the start of a display line. A digit may follow the
// command, but a letter turns it into an "=" operator and a word. Inside the block, a "=cut" away
// from the line start and any empty line are POD text. A "=cut" at a line start is coded kPodCut,
// and the rest of that line is Perl again.
TEST(PerlParser, PodBlocks) {
  ExpectColours(
      hmPerl,
      {
          {"pod to cut",
           u"=pod\ntext =cut\n\n=head1 x\n=cut x\n$x",
           {{u"=pod", tk::kPod},
            {u"text =cut", tk::kPod},
            {u"=head1 x", tk::kPod},
            {u"=cut", tk::kPodCut},
            {u" ", tk::kSpace},
            {u"x", tk::kWord},
            {u"$x", tk::kWord}}},
          {"a digit may follow the command",
           u"=item2 a\n=cut",
           {{u"=item2 a", tk::kPod}, {u"=cut", tk::kPodCut}}},
          {"a letter may not", u"=items", {{u"=", tk::kRegexAllowed}, {u"items", tk::kWord}}},
          {"only at the start of a display line",
           u"x =pod",
           {{u"x", tk::kWord}, {u" ", tk::kSpace}, {u"=", tk::kRegexAllowed}, {u"pod", tk::kWord}}},
          {"pod over a wrap point", u"=pod a|b\n=cut", {{u"=pod ab", tk::kPod}, {u"=cut", tk::kPodCut}}},
      });
  // The block's code is carried in EndToken over every line up to the "=cut" line, which hands 0
  // to the line after it.
  TTextLines lines = TTextLines::Marked(u"=pod\n\nx\n=cut\ny");
  ColourRuns(hmPerl, lines);
  EXPECT_EQ(lines.LineAt(0)->EndToken, 71);
  EXPECT_EQ(lines.LineAt(1)->EndToken, 71);  // an empty line stays inside the block
  EXPECT_EQ(lines.LineAt(2)->EndToken, 71);
  EXPECT_EQ(lines.LineAt(3)->EndToken, 0);
}

}  // namespace
}  // namespace kelp::test
