// Syntax highlighting: the state pass (and the colour pass) over generated
// C++ and HTML+PHP text against QScintilla's lexers colourising the same
// text, and the cost of an edit that opens a comment at the top of a file.
#include <Qsci/qscilexercpp.h>
#include <Qsci/qscilexerhtml.h>
#include <Qsci/qsciscintilla.h>

#include <QString>
#include <memory>
#include <string>

#include "base/utf.h"
#include "document/notepad_string.h"
#include "harness.h"
#include "syntax/document_lines.h"
#include "syntax/notepad_parser.h"
#include "syntax/reparse.h"
#include "syntax/text_lines.h"
#include "width/char_width.h"

namespace {

using kelp::bench::Figure;
using kelp::bench::Report;
using kelp::bench::Seconds;
using kelp::bench::Target;

std::string CppText(int lines) {
  static const char* const kLines[] = {
      "#include <vector>",
      "// Adds the numbers of a list and returns the sum.",
      "static int Sum(const std::vector<int>& values) {",
      "  int total = 0x10;  /* start from sixteen */",
      "  for (int i = 0; i < static_cast<int>(values.size()); ++i) total += values[i] * 3;",
      "  const char* name = \"a \\\"quoted\\\" string\";",
      "  if (total > 1000 && name[0] != 'x') return total / 2;",
      "  /* a block comment",
      "     over two lines */ return total;",
      "}",
  };
  std::string s;
  for (int i = 0; i < lines; ++i) {
    s += kLines[i % 10];
    s += '\n';
  }
  return s;
}

// Cycles through ten lines in the same way, mixing tags, attributes quoted both ways, an HTML
// comment and PHP blocks (one running across two lines), plus Japanese text, so the UTF-8 holds
// multi-byte characters.
std::string HtmlText(int lines) {
  static const char* const kLines[] = {
      "<html><head><title>Page</title></head>",
      "<body class=\"main\" onload='init()'>",
      "<!-- a comment about the table below -->",
      "<table width=\"100%\"><tr><td>text with words and 123 numbers</td></tr></table>",
      "<?php $name = $_GET['name']; echo htmlspecialchars($name); // greet",
      "  /* block */ if (isset($x)) { print(\"x = $x\\n\"); } ?>",
      "<p>see http://example.com/page?a=1 for more</p>",
      "<div id=\"d\"><span>日本語のテキスト</span></div>",
      "<?php for ($i = 0; $i < 10; $i++) { echo $i; } ?>",
      "</body></html>",
  };
  std::string s;
  for (int i = 0; i < lines; ++i) {
    s += kLines[i % 10];
    s += '\n';
  }
  return s;
}

// Seconds QScintilla's lexer takes to colourise the whole text.
double PeerSeconds(QsciLexer* lexer, const std::string& utf8) {
  // A fresh widget on each call, so no styling is left over from an earlier repetition.
  QsciScintilla sci;
  sci.setLexer(lexer);
  sci.setText(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
  sci.SendScintilla(QsciScintillaBase::SCI_STARTSTYLING, 0UL, 0L);  // forget any styling done so far
  // An end of -1 asks for colourising up to the end of the text; only this call is timed, not the
  // loading of the text.
  const double s = Seconds([&] { sci.SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, -1L); });
  const long styled = sci.SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED);
  // A short styling only prints a warning; the time is still returned and reported.
  if (styled < static_cast<long>(utf8.size()) - 1)
    std::printf("warning: peer styled only %ld bytes\n", styled);
  // The lexer is detached before the widget goes, because the caller keeps it for the next
  // repetition and deletes it itself.
  sci.setLexer(nullptr);
  return s;
}

void PassBench(const char* name, kelp::THighlightMode mode, const std::string& utf8, QsciLexer* lexer) {
  const std::u16string text = kelp::Utf8ToUtf16(utf8);
  const double mb = static_cast<double>(utf8.size()) / 1e6;
  // The lines are built once and shared by every repetition, so only the passes are timed.
  kelp::TTextLines lines(text);
  const kelp::TNotePadMode& m = kelp::ModeOf(mode);
  // Starting at 1e9 lets std::min take the first measurement; each figure is the best of three
  // runs, or of two for the peer.
  double state = 1e9, colour = 1e9, peer = 1e9;
  size_t sink = 0;
  for (int rep = 0; rep < 3; ++rep) {
    state = std::min(state, Seconds([&] { kelp::ParseAllLines(m, lines); }));
    colour = std::min(colour, Seconds([&] {
                        // The colour pass makes a new parser each run and colours every line in
                        // order. Adding the first token value to sink keeps the work from being
                        // thrown away.
                        auto parser = m.NewParser(lines);
                        for (int64_t i = 0; i < lines.LineCount(); ++i) {
                          parser->ParseLineColor(i);
                          sink += kelp::LineTokens()[0];
                        }
                      }));
  }
  for (int rep = 0; rep < 2; ++rep) peer = std::min(peer, PeerSeconds(lexer, utf8));
  const std::string peerName = std::string("QScintilla ") + lexer->lexer();
  const std::string base = std::string("syntax_") + name;
  // MB/s is the UTF-8 size over the seconds: 30 MB in 0.5 s, for example, gives 60 MB/s. Only the
  // seconds figures carry a target.
  Report({base + "_state_pass_MBps", mb / state, "MB/s", peerName, mb / peer, std::nullopt});
  Report({base + "_state_pass_s", state, "s", peerName, peer, Target{Target::kAtMost, 1.0, true}});
  Report({base + "_colour_pass_MBps", mb / colour, "MB/s", peerName, mb / peer, std::nullopt});
  Report({base + "_colour_pass_s", colour, "s", peerName, peer, Target{Target::kAtMost, 1.0, true}});
  // Reading sink here keeps the colour loop's result in use.
  if (sink == 42) std::puts("");
}

}  // namespace

KELP_BENCH(SyntaxPassCpp) {
  // The lexer is owned here and deleted only after PassBench, so it outlives both peer widgets.
  QsciLexerCPP* lexer = new QsciLexerCPP();
  PassBench("cpp", kelp::hmCpp, CppText(opts.quick ? 100000 : 1000000), lexer);
  delete lexer;
}

KELP_BENCH(SyntaxPassHtmlPhp) {
  QsciLexerHTML* lexer = new QsciLexerHTML();
  PassBench("html_php", kelp::hmHtml, HtmlText(opts.quick ? 100000 : 1000000), lexer);
  delete lexer;
}

// Typing "/*" on line 1 of a 100,000-line C++ document turns every later
// line into comment, so the re-parse the view runs on OnNeedParse goes to the
// end; a letter typed inside the comment afterwards changes no line's end
// state and stays on two lines.
KELP_BENCH(SyntaxOpenCommentEdit) {
  const int count = 100000;
  const kelp::TNotePadMode& cpp = kelp::ModeOf(kelp::hmCpp);
  // A fixed-size measurer sets the character widths, so the edit's timings do not depend on the
  // fonts of the machine.
  kelp::DefaultCharWidths()->Reset(std::make_shared<kelp::TFixedWidthMeasurer>(8, 16), 8);
  std::u16string plain;
  for (int i = 0; i < count; ++i)
    plain += kelp::Utf8ToUtf16("int value" + std::to_string(i) + " = " + std::to_string(i) + ";\n");
  kelp::TNotePadString doc;
  double parse = 0;
  kelp::TReparseResult result;
  // The callback times each re-parse the document asks for and keeps its line range in result,
  // which is copied out after each edit.
  doc.SetOnNeedParse(
      [&](kelp::TNotePadString& d) { parse = Seconds([&] { result = kelp::ParseDocumentChange(cpp, d); }); });
  doc.SetText(plain);
  // Collapses the selection at pos, then times only the insertion.
  auto type = [&](int64_t pos, std::u16string_view s) {
    doc.SetSelStart(pos);
    doc.SetSelEnd(pos);
    return Seconds([&] { doc.SetSelText(s); });
  };
  double open = 1e9, openEdit = 1e9, letter = 1e9, letterEdit = 1e9;
  kelp::TReparseResult openResult, letterResult;
  for (int rep = 0; rep < 5; ++rep) {
    openEdit = std::min(openEdit, type(doc.Items(1).Start, u"/*"));
    open = std::min(open, parse);
    openResult = result;
    letterEdit = std::min(letterEdit, type(doc.Items(1).Start + 3, u"x"));
    letter = std::min(letter, parse);
    letterResult = result;
    doc.Undo();
    doc.Undo();
  }
  Report({"syntax_type_open_comment_parse_ms", open * 1e3, "ms", "", 0, std::nullopt});
  Report({"syntax_type_open_comment_edit_ms", openEdit * 1e3, "ms", "", 0, std::nullopt});
  // The count of lines the re-parse covered, First to Reached inclusive, must reach all lines but
  // one.
  Report({"syntax_type_open_comment_lines", static_cast<double>(openResult.Reached - openResult.First + 1),
          "lines", "", 0, Target{Target::kAtLeast, static_cast<double>(count - 1), false}});
  Report({"syntax_type_in_comment_parse_us", letter * 1e6, "us", "", 0, std::nullopt});
  Report({"syntax_type_in_comment_edit_us", letterEdit * 1e6, "us", "", 0, std::nullopt});
  // A letter inside the comment must not re-parse more than two lines.
  Report({"syntax_type_in_comment_lines", static_cast<double>(letterResult.Reached - letterResult.First + 1),
          "lines", "", 0, Target{Target::kAtMost, 2, false}});
}
