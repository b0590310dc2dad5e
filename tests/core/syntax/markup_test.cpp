// HTML with embedded PHP, and CSS.
#include <gtest/gtest.h>

#include "colour_cases.h"
#include "syntax/token_codes.h"

namespace kelp::test {
namespace {

// In each input "|" marks a wrap point inside one logical line and "\n" marks a line end; the
// expected runs leave out both markers, so "\"xy\"" is one string spread over two lines.
TEST(HtmlParser, TagsCommentsAndLinks) {
  ExpectColours(
      hmHtml,
      {
          {"tag with an attribute string",
           u"<p class='a'>x</p>",
           {{u"<", tk::kTagOpener},
            {u"p class=", tk::kTagChar},
            {u"'a'", tk::kSingleQuoted},
            {u">", tk::kTagCloser},
            {u"x", tk::kHtmlWord},
            {u"</", tk::kTagOpener},
            {u"p", tk::kTagChar},
            {u">", tk::kTagCloser}}},
          {"declaration and empty element",
           u"<!DOCTYPE html><br/>",
           {{u"<!", tk::kTagOpener},
            {u"DOCTYPE html", tk::kTagChar},
            {u">", tk::kTagCloser},
            {u"<", tk::kTagOpener},
            {u"br", tk::kTagChar},
            {u"/>", tk::kTagCloser}}},
          {"xml declaration",
           u"<?xml version=\"1.0\"?>",
           {{u"<?xml", tk::kTagOpener},
            {u" version=", tk::kTagChar},
            {u"\"1.0\"", tk::kDoubleQuoted},
            {u"?", tk::kTagChar},
            {u">", tk::kTagCloser}}},
          {"comment with double hyphens",
           u"<!-- a -- b -->x",
           {{u"<!--", tk::kHtmlCommentOpener}, {u" a -- b -->", tk::kHtmlComment}, {u"x", tk::kHtmlWord}}},
          {"the opener does not close itself",
           u"<!-->x\n-->y",
           {{u"<!--", tk::kHtmlCommentOpener}, {u">x-->", tk::kHtmlComment}, {u"y", tk::kHtmlWord}}},
          {"closer straddling a wrap point (one hyphen before)",
           u"<!-- a -|->b",
           {{u"<!--", tk::kHtmlCommentOpener}, {u" a -->", tk::kHtmlComment}, {u"b", tk::kHtmlWord}}},
          {"closer straddling a wrap point (two hyphens before)",
           u"<!-- a --|>b",
           {{u"<!--", tk::kHtmlCommentOpener}, {u" a -->", tk::kHtmlComment}, {u"b", tk::kHtmlWord}}},
          {"closer split by a line end does not close",
           u"<!-- a -\n->b",
           {{u"<!--", tk::kHtmlCommentOpener}, {u" a -->b", tk::kHtmlComment}}},
          {"attribute value over a line break",
           u"<a href=\"x\ny\">z",
           {{u"<", tk::kTagOpener},
            {u"a href=", tk::kTagChar},
            {u"\"xy\"", tk::kDoubleQuoted},
            {u">", tk::kTagCloser},
            {u"z", tk::kHtmlWord}}},
          {"tag opener cut by a wrap point",
           u"<|/p>",
           {{u"</", tk::kTagOpener}, {u"p", tk::kTagChar}, {u">", tk::kTagCloser}}},
          {"words, digits and a dollar in text",
           u"ab1 $x",
           {{u"ab", tk::kHtmlWord},
            {u"1", tk::kDigits},
            {u" ", tk::kSpace},
            {u"$", tk::kSymbol},
            {u"x", tk::kHtmlWord}}},
          {"link in text",
           u"see ftp://host/x",
           {{u"see", tk::kHtmlWord}, {u" ", tk::kSpace}, {u"ftp://", tk::kFtp}, {u"host/x", tk::kUrlBody}}},
          {"link inside a tag is tag text",
           u"<a ftp://x>",
           {{u"<", tk::kTagOpener}, {u"a ftp://x", tk::kTagChar}, {u">", tk::kTagCloser}}},
      });
}

// A PHP region opens with "<?", and a following "php" is a plain word. The cases show three
// keyword lists: echo in the first, strpos in the second, and E_ALL and $_GET in the third. "_GET"
// without its "$" is a plain word.
TEST(HtmlParser, PhpRegions) {
  // A "//" comment runs past "?>" to the line end, and the next line is still PHP ("x" is a word,
  // not HTML text). A "#" comment ends at the LF, so "?>" on the next line closes the region. A
  // here-document body is coloured as HTML with "$x" as a word; a line "EOT" without ";" is body
  // text, and only "EOT;" ends it. The marker may be quoted. With no marker, "<<<" is followed by
  // a symbol and the next line is coloured as tags.
  ExpectColours(
      hmHtml,
      {
          {"keywords, superglobals and strings",
           u"<?php echo $_GET['a']; ?>",
           {{u"<?", tk::kCodeOpen},
            {u"php", tk::kWord},
            {u" ", tk::kSpace},
            {u"echo", tk::kReserve},
            {u" ", tk::kSpace},
            {u"$_GET", tk::kReserve3},
            {u"[", tk::kSymbol},
            {u"'a'", tk::kSingleQuoted},
            {u"]", tk::kSymbol},
            {u";", tk::kSymbol},
            {u" ", tk::kSpace},
            {u"?>", tk::kCodeClose}}},
          {"the three lists",
           u"<? _GET strpos E_ALL ?>",
           {{u"<?", tk::kCodeOpen},
            {u" ", tk::kSpace},
            {u"_GET", tk::kWord},
            {u" ", tk::kSpace},
            {u"strpos", tk::kReserve2},
            {u" ", tk::kSpace},
            {u"E_ALL", tk::kReserve3},
            {u" ", tk::kSpace},
            {u"?>", tk::kCodeClose}}},
          {"line comment runs over ?>",
           u"<? // c ?>\nx",
           {{u"<?", tk::kCodeOpen}, {u" ", tk::kSpace}, {u"// c ?>", tk::kLineComment}, {u"x", tk::kWord}}},
          {"hash comment",
           u"<? # c\n?>",
           {{u"<?", tk::kCodeOpen}, {u" ", tk::kSpace}, {u"# c", tk::kLineComment}, {u"?>", tk::kCodeClose}}},
          {"string with escapes over a line end",
           u"<? \"a\\\"\nb\" ?>",
           {{u"<?", tk::kCodeOpen},
            {u" ", tk::kSpace},
            {u"\"a\\\"b\"", tk::kDoubleQuoted},
            {u" ", tk::kSpace},
            {u"?>", tk::kCodeClose}}},
          {"block comment over a line end",
           u"<? /* a\nb */ ?>",
           {{u"<?", tk::kCodeOpen},
            {u" ", tk::kSpace},
            {u"/*", tk::kBlockOpener},
            {u" ab */", tk::kBlockComment},
            {u" ", tk::kSpace},
            {u"?>", tk::kCodeClose}}},
          {"here-document",
           u"<?php $s = <<<EOT\n<b>$x</b>\nEOT\nEOT;\necho 1; ?>",
           {{u"<?", tk::kCodeOpen},  {u"php", tk::kWord},       {u" ", tk::kSpace},
            {u"$s", tk::kWord},      {u" ", tk::kSpace},        {u"=", tk::kSymbol},
            {u" ", tk::kSpace},      {u"<<<", tk::kHereOpener}, {u"EOT", tk::kHereMarker},  // marker
            {u"<", tk::kTagOpener},  {u"b", tk::kTagChar},      {u">", tk::kTagCloser},
            {u"$x", tk::kWord},      {u"</", tk::kTagOpener},   {u"b", tk::kTagChar},
            {u">", tk::kTagCloser},  {u"EOT", tk::kHtmlWord},  // no ";": still here-document text
            {u"EOT", tk::kHereEnd},  {u";", tk::kSymbol},      // terminator, then PHP again
            {u"echo", tk::kReserve}, {u" ", tk::kSpace},        {u"1", tk::kDigits},
            {u";", tk::kSymbol},     {u" ", tk::kSpace},        {u"?>", tk::kCodeClose}}},
          {"quoted marker",
           u"<? <<<'X'\nX;",
           {{u"<?", tk::kCodeOpen},
            {u" ", tk::kSpace},
            {u"<<<", tk::kHereOpener},
            {u"'X'", tk::kHereMarker},
            {u"X", tk::kHereEnd},
            {u";", tk::kSymbol}}},
          {"empty marker falls back to text",
           u"<? <<<;\n<b>",
           {{u"<?", tk::kCodeOpen},
            {u" ", tk::kSpace},
            {u"<<<", tk::kHereOpener},
            {u";", tk::kSymbol},
            {u"<", tk::kTagOpener},
            {u"b", tk::kTagChar},
            {u">", tk::kTagCloser}}},
      });
}

// The here-document marker is held in each line's ParseDataString, which is how the body state
// passes from one line to the next.
TEST(HtmlParser, HereDocumentStateIsCarried) {
  TTextLines lines = TTextLines::Marked(u"<? <<<\"EOT\" \nbody\nEOT;\n");
  // ColourRuns is called only for its effect on the line states; its segments are discarded.
  ColourRuns(hmHtml, lines);
  // The marker is stored without its quotes, even though a space follows it on the opener line.
  EXPECT_EQ(lines.LineAt(0)->ParseDataString, u"EOT");
  EXPECT_EQ(lines.LineAt(0)->EndElement, 0);
  EXPECT_EQ(lines.LineAt(1)->ParseDataString, u"EOT");
  // The terminator line "EOT;" clears the marker, so the lines after it no longer continue the
  // here-document.
  EXPECT_EQ(lines.LineAt(2)->ParseDataString, u"");
  // EndElement on the terminator line differs from the 0 on the opener line, so the element in
  // force at a line end is tracked alongside the marker.
  EXPECT_EQ(lines.LineAt(2)->EndElement, 2);
}

// CSS properties are matched whatever their case, and a "-" inside a name stays part of the word.
// Only listed names are reserved: after a leading "-" symbol, "moz-border" is a plain word.
TEST(CssParser, PropertiesCommentsAndStrings) {
  // A single-quoted string stops at an LF, but a double-quoted one runs over a wrap point, since
  // "|" does not end the logical line. "#fff" splits into a "#" symbol and a word.
  ExpectColours(
      hmCss,
      {
          {"property in any case",
           u"BORDER-TOP: 1px;",
           {{u"BORDER-TOP", tk::kReserve},
            {u":", tk::kSymbol},
            {u" ", tk::kSpace},
            {u"1", tk::kDigits},
            {u"px", tk::kWord},
            {u";", tk::kSymbol}}},
          {"vendor prefix", u"-moz-border", {{u"-", tk::kSymbol}, {u"moz-border", tk::kWord}}},
          {"colour and comment in a value",
           u"color: #fff /* a */;",
           {{u"color", tk::kReserve},
            {u":", tk::kSymbol},
            {u" ", tk::kSpace},
            {u"#", tk::kSymbol},
            {u"fff", tk::kWord},
            {u" ", tk::kSpace},
            {u"/*", tk::kBlockOpener},
            {u" a */", tk::kBlockComment},
            {u";", tk::kSymbol}}},
          {"more properties",
           u"Color text-decoration filter",
           {{u"Color", tk::kReserve},
            {u" ", tk::kSpace},
            {u"text-decoration", tk::kReserve},
            {u" ", tk::kSpace},
            {u"filter", tk::kReserve}}},
          {"comment over a line end",
           u"/* a\nb */x",
           {{u"/*", tk::kBlockOpener}, {u" ab */", tk::kBlockComment}, {u"x", tk::kWord}}},
          {"string stops at LF", u"'a\nb", {{u"'a", tk::kSingleQuoted}, {u"b", tk::kWord}}},
          {"string over a wrap point", u"\"a|b\"x", {{u"\"ab\"", tk::kDoubleQuoted}, {u"x", tk::kWord}}},
      });
}

}  // namespace
}  // namespace kelp::test
