// Parsing only as far as the screen needs: after loading, scrolling to random
// places, idle slices, edits and undo, every row shows the token codes that a
// parse of the whole document from the top gives, in all fifteen modes.
#include "view/lazy_parse.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "document/notepad_string.h"
#include "syntax/document_lines.h"
#include "syntax/notepad_parser.h"
#include "width/char_width.h"

namespace kelp {
namespace {

// Characters and pieces that open and close the constructs of the modes:
// comments, strings, here-documents, tags, links.
const std::u16string kAlphabet = u"abmsxREM_09 \t/*\"'\\#$@%&<>!-?=~(),+;{}[]:.\n\n\n\nあカ漢ｱ";
const std::u16string_view kPieces[] = {u"<<<EOT\n", u"\nEOT;\n", u"\n=pod\n", u"\n=cut\n", u"<?php ",
                                       u"<!-- ",    u" --> ",    u"?>",       u"<<EOT;\n", u"\nEOT\n",
                                       u"@\"",      u"http://x", u"/*",       u"*/",       u"\"\"\"",
                                       u"{",        u"}",        u"(*",       u"*)",       u"<script>"};

std::u16string RandomText(std::mt19937& rng, size_t n) {
  std::u16string s;
  while (s.size() < n) {
    if (rng() % 11 == 0) {
      s += kPieces[rng() % std::size(kPieces)];
    } else {
      s += kAlphabet[rng() % kAlphabet.size()];
    }
  }
  return s;
}

// The codes of row r as the paint gets them: a colour pass from the state of
// the row above.
std::vector<TTokenCode> RowCodes(const TNotePadMode& mode, TNotePadString& doc, int64_t r) {
  TDocumentLines lines(doc);
  const auto parser = mode.NewParser(lines);
  parser->ParseLineColor(r);
  const auto n = static_cast<size_t>(doc.Items(r).Length);
  return std::vector<TTokenCode>(LineTokens().begin(), LineTokens().begin() + static_cast<ptrdiff_t>(n));
}

// Two documents take the same edits: one is parsed as far as every edit
// reaches, the other lazily, as the view does.
struct Pair {
  explicit Pair(const TNotePadMode& m) : mode(m) {
    eager.SetOnNeedParse([this](TNotePadString& d) { ParseDocumentChange(mode, d); });
    lazy.SetOnNeedParse([this](TNotePadString& d) {
      TDocumentLines lines(d);
      lazyParse.Changed(mode, lines, d.ChangedStart(), d.ChangedEnd());
    });
  }

  void Load(const std::u16string& text, int64_t wrap) {
    for (TNotePadString* d : {&eager, &lazy}) {
      d->SetWrapByte(wrap);
      d->SetText(text);
    }
    ParseWholeDocument(mode, eager);
    TDocumentLines lines(lazy);
    lazyParse.Reset(lines);
  }
  template <class F>
  void Both(F&& f) {
    f(eager);
    f(lazy);
  }
  // Rows top to top + rows - 1 painted: the lazy side parses as far as the
  // last of them first.
  void Paint(int64_t top, int64_t rows) {
    ASSERT_EQ(eager.Count(), lazy.Count());
    TDocumentLines lines(lazy);
    const int64_t last = std::min(top + rows, lazy.Count()) - 1;
    lazyParse.ParseThrough(mode, lines, last);
    for (int64_t r = top; r <= last; ++r)
      ASSERT_EQ(RowCodes(mode, lazy, r), RowCodes(mode, eager, r)) << "row " << r;
  }

  // Every line the lazy side takes as known carries the state of a full parse.
  void ExpectKnownLinesTrue() {
    ASSERT_LE(lazyParse.Known(), lazy.Count());
    for (int64_t i = 0; i < lazyParse.Known(); ++i) {
      const TLineData& a = lazy.Items(i);
      const TLineData& b = eager.Items(i);
      ASSERT_TRUE(a.EndToken == b.EndToken && a.EndElement == b.EndElement && a.PrevToken == b.PrevToken &&
                  a.ParseDataString == b.ParseDataString)
          << "line " << i << " of " << lazyParse.Known() << " known";
    }
  }

  const TNotePadMode& mode;
  TNotePadString eager;
  TNotePadString lazy;
  TLazyParse lazyParse;
};

TEST(LazyParse, RowsShowWhatAFullParseGives) {
  DefaultCharWidths()->Reset(std::make_shared<TFixedWidthMeasurer>(8, 16), 8);
  std::mt19937 rng(20261213);
  for (int round = 0; round < 6; ++round) {
    for (int m = 0; m < kHighlightModeCount; ++m) {
      SCOPED_TRACE("round " + std::to_string(round) + " mode " + std::to_string(m));
      Pair p(ModeOf(m));
      p.Load(RandomText(rng, 6000), 20 + static_cast<int64_t>(rng() % 40));
      for (int step = 0; step < 40; ++step) {
        const int64_t count = p.lazy.Count();
        const auto pick = [&](int64_t n) { return static_cast<int64_t>(rng() % static_cast<uint64_t>(n)); };
        switch (rng() % 6) {
          case 0:
          case 1:  // scrolled somewhere, or jumped
            p.Paint(pick(count), 1 + pick(40));
            break;
          case 2: {  // idle
            TDocumentLines lines(p.lazy);
            p.lazyParse.ParseFor(p.mode, lines, std::chrono::microseconds(0));
            break;
          }
          case 3: {  // typing or pasting, with line ends in it
            const int64_t at = pick(p.lazy.TextLength() + 1);
            const std::u16string text = RandomText(rng, 1 + static_cast<size_t>(pick(rng() % 4 ? 4 : 200)));
            p.Both([&](TNotePadString& d) {
              d.SetSelStart(at);
              d.SetSelEnd(at);
              d.SetSelText(text);
            });
            break;
          }
          case 4: {  // deleting a range
            const int64_t a = pick(p.lazy.TextLength() + 1);
            const int64_t b = std::min(p.lazy.TextLength(), a + pick(rng() % 3 ? 5 : 400));
            p.Both([&](TNotePadString& d) {
              d.SetSelStart(a);
              d.SetSelEnd(b);
              d.SetSelText(u"");
            });
            break;
          }
          default:
            p.Both([](TNotePadString& d) {
              if (d.CanUndo()) d.Undo();
            });
            break;
        }
        ASSERT_EQ(p.lazy.GetText(), p.eager.GetText());
        ASSERT_NO_FATAL_FAILURE(p.ExpectKnownLinesTrue()) << "step " << step;
        // The rows around the caret are painted after every edit.
        p.Paint(std::max<int64_t>(p.lazy.SelEndPos().Y - 10, 0), 30);
      }
      // In the end every line's state, parsed on from what was known, and
      // every row.
      TDocumentLines lines(p.lazy);
      p.lazyParse.ParseThrough(p.mode, lines, p.lazy.Count() - 1);
      ASSERT_NO_FATAL_FAILURE(p.ExpectKnownLinesTrue());
      p.Paint(0, p.lazy.Count());
    }
  }
}

// Only what is asked for is parsed; idle slices go on from there; an edit
// below the known lines parses nothing.
TEST(LazyParse, ParsesOnlyWhatIsAsked) {
  DefaultCharWidths()->Reset(std::make_shared<TFixedWidthMeasurer>(8, 16), 8);
  const TNotePadMode& cpp = ModeOf(hmCpp);
  TNotePadString doc;
  TLazyParse lazy;
  TReparseResult last;
  doc.SetOnNeedParse([&](TNotePadString& d) {
    TDocumentLines lines(d);
    last = lazy.Changed(cpp, lines, d.ChangedStart(), d.ChangedEnd());
  });
  std::u16string text;
  for (int i = 0; i < 1000; ++i) text += u"int a; // x\n";
  doc.SetText(text);
  TDocumentLines lines(doc);
  lazy.Reset(lines);
  EXPECT_EQ(lazy.Known(), 0);
  lazy.ParseThrough(cpp, lines, 49);
  EXPECT_EQ(lazy.Known(), 50);
  EXPECT_FALSE(lazy.Complete(lines));
  // Opening a comment on row 10 changes the state of every known row below.
  doc.SetSelStart(doc.Items(10).Start);
  doc.SetSelEnd(doc.Items(10).Start);
  doc.SetSelText(u"/*");
  EXPECT_TRUE(last.Spilled);
  EXPECT_EQ(last.Reached, 49);
  EXPECT_EQ(lazy.Known(), 50);
  EXPECT_EQ(doc.Items(30).EndToken, doc.Items(20).EndToken);
  EXPECT_NE(doc.Items(30).EndToken, 0);
  // An edit below them parses nothing.
  doc.SetSelStart(doc.Items(500).Start);
  doc.SetSelEnd(doc.Items(500).Start);
  doc.SetSelText(u"x\n");
  EXPECT_EQ(lazy.Known(), 50);
  EXPECT_FALSE(last.Spilled);
  // Idle slices finish the job.
  int slices = 0;
  while (lazy.ParseFor(cpp, lines, std::chrono::microseconds(0))) ++slices;
  EXPECT_GT(slices, 0);
  EXPECT_TRUE(lazy.Complete(lines));
  EXPECT_EQ(lazy.Known(), doc.Count());
}

// Lines that move up into the known range after a deletion were never
// parsed: they stay unknown.
TEST(LazyParse, LinesMovedUpByADeletionStayUnknown) {
  DefaultCharWidths()->Reset(std::make_shared<TFixedWidthMeasurer>(8, 16), 8);
  const TNotePadMode& cpp = ModeOf(hmCpp);
  TNotePadString doc;
  TLazyParse lazy;
  doc.SetOnNeedParse([&](TNotePadString& d) {
    TDocumentLines lines(d);
    lazy.Changed(cpp, lines, d.ChangedStart(), d.ChangedEnd());
  });
  std::u16string text;
  for (int i = 0; i < 100; ++i) text += i == 55 ? u"/* open\n" : u"int a;\n";
  doc.SetText(text);
  TDocumentLines lines(doc);
  lazy.Reset(lines);
  lazy.ParseThrough(cpp, lines, 49);
  // Rows 5 to 14 go: row 5 is what was row 15, rows 45 to 49 were 55 to 59.
  doc.SetSelStart(doc.Items(5).Start);
  doc.SetSelEnd(doc.Items(15).Start);
  doc.SetSelText(u"");
  EXPECT_EQ(lazy.Known(), 40);
  lazy.ParseThrough(cpp, lines, 49);
  EXPECT_EQ(doc.Items(44).EndToken, 0);
  EXPECT_NE(doc.Items(45).EndToken, 0);  // the comment opened on what was row 55
  EXPECT_EQ(doc.Items(49).EndToken, doc.Items(45).EndToken);
}

}  // namespace
}  // namespace kelp
