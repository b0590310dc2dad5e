// Editing operations, and undo and redo of each of them.
#include <functional>
#include <string>
#include <vector>

#include "doc_test_util.h"

namespace kelp {
namespace {

using test::DocTest;

// Everything undo and redo must bring back, compared field by field with the defaulted ==.
struct State {
  std::u16string text;
  int64_t selStart, selEnd;
  TLineEnds lineEnds;
  AInteger marks;
  friend bool operator==(const State&, const State&) = default;
};

// Reads the state through the document's own getters, after SetText has already turned every line
// end into LF.
State Take(const TNotePadString& d) {
  return {d.GetText(), d.SelStart(), d.SelEnd(), d.LineEnds(), d.MarkArray()};
}

// Lets gtest print a failing State briefly, by sizes instead of the whole text.
void PrintTo(const State& s, std::ostream* os) {
  *os << "text of " << s.text.size() << " units, sel " << s.selStart << ".." << s.selEnd << ", le "
      << int(s.lineEnds) << ", " << s.marks.size() << " marks";
}

// One operation and the document it starts from: the text, the selection offsets, whether box mode
// is on, and the marks to add.
struct UndoCase {
  const char* name;
  const char16_t* text;
  int64_t selStart, selEnd;
  bool box;
  std::vector<int64_t> marks;
  std::function<void(TNotePadString&)> op;
  const char16_t* expected;  // the text after the operation
};

// Every operation records one step: undo brings back the text, selection,
// line-end convention and marks from before; redo those from after; the
// display lines are always those a fresh wrap of the text gives.
TEST_F(DocTest, UndoAndRedoOfEveryOperation) {
  // A worked example from the first case: "abc\r\ndef" is stored as "abc\ndef", the selection 1..5
  // covers "bc\nd", and typing "X" over it leaves "aXef". In "box replace" the offsets 1 and 11
  // are column 1 of row 0 and column 4 of row 1, so columns 1-4 go from both rows and "Z" lands on
  // the first row only.
  const UndoCase cases[] = {
      {"type over a selection",
       u"abc\r\ndef",
       1,
       5,
       false,
       {0, 5},
       [](TNotePadString& d) { d.SetSelText(u"X"); },
       u"aXef"},
      {"paste CR LF lines",
       u"abc\ndef",
       2,
       2,
       false,
       {4},
       [](TNotePadString& d) { d.SetSelText(u"1\r\n2\r\n3"); },
       u"ab1\n2\n3c\ndef"},
      {"box replace",
       u"abcdef\nghijkl\nmn",
       1,
       11,
       true,
       {7},
       [](TNotePadString& d) { d.SetSelText(u"Z"); },
       u"aZef\ngkl\nmn"},
      {"box paste",
       u"ab\ncd",
       4,
       4,
       false,
       {3},
       [](TNotePadString& d) { d.SetSelTextBox(u"1\n2\n3\n"); },
       u"ab\nc1d\n2\n3"},
      {"box paste over a box",
       u"abcd\nefgh\nijkl",
       1,
       8,
       true,
       {},
       [](TNotePadString& d) { d.SetSelTextBox(u"X\nY\n"); },
       u"aXd\neYh\nijkl"},
      {"backspace joins lines",
       u"ab\ncd\nef",
       3,
       3,
       false,
       {3, 6},
       [](TNotePadString& d) { d.InputBackKey(); },
       u"abcd\nef"},
      {"backspace deletes a selection",
       u"ab\ncd",
       1,
       4,
       false,
       {},
       [](TNotePadString& d) { d.InputBackKey(); },
       u"ad"},
      {"delete joins lines",
       u"ab\ncd\nef",
       2,
       2,
       false,
       {3},
       [](TNotePadString& d) { d.InputDelKey(); },
       u"abcd\nef"},
      {"indent",
       u"zero\none\n\nthree\nfour",
       6,
       13,
       false,
       {5, 10},
       [](TNotePadString& d) { EXPECT_TRUE(d.DoTabIndent(false)); },
       u"zero\n\tone\n\n\tthree\nfour"},
      {"unindent",
       u"\ta\n\t\tb\n c",
       0,
       9,
       false,
       {3},
       [](TNotePadString& d) { EXPECT_TRUE(d.DoTabIndent(true)); },
       u"a\n\tb\n c"},
      {"drag up",
       u"one two three",
       8,
       13,
       false,
       {0},
       [](TNotePadString& d) {
         // The point is column 0 of row 0, so "three" moves to the front.
         d.DragMove({0, 0});
       },
       u"threeone two "},
      {"drag down",
       u"ab\ncd\nef",
       0,
       2,
       false,
       {3, 6},
       [](TNotePadString& d) {
         // Column 1 of row 2, between "e" and "f".
         d.DragMove({1, 2});
       },
       u"\ncd\neabf"},
      {"replace without select",
       u"hello world",
       3,
       3,
       false,
       {},
       [](TNotePadString& d) { d.ReplaseWithoutSelect(u"X\r\nY", 6, 5); },
       u"hello X\nY"},
      {"set text",
       u"old\r\ntext",
       2,
       6,
       false,
       {4},
       [](TNotePadString& d) { d.SetText(u"new\rtext\r"); },
       u"new\ntext\n"},
  };
  for (const UndoCase& c : cases) {
    SCOPED_TRACE(c.name);
    TNotePadString d;
    d.SetWrapByte(20);
    d.SetText(c.text);
    // SetText records a step of its own, so the history is cleared and only the operation's step
    // is left.
    d.ClearUndo();
    d.SetSelStart(c.selStart);
    d.SetSelEnd(c.selEnd);
    d.SetBoxMode(c.box);
    for (int64_t m : c.marks) d.AddMark(m);
    const State before = Take(d);
    c.op(d);
    EXPECT_EQ(d.GetText(), c.expected);
    const State after = Take(d);
    // One operation gives one step.
    ASSERT_EQ(d.UndoCount(), 1);
    const TUndoData r = d.GetLastUndo();
    EXPECT_EQ(r.SelStartAfter, after.selStart);
    EXPECT_EQ(r.SelEndAfter, after.selEnd);
    EXPECT_EQ(r.MarksAfter, after.marks);
    // At Position, Deleted was replaced by Added; the rest is the same on both sides.
    const size_t p = static_cast<size_t>(r.Position);
    EXPECT_EQ(before.text.substr(p, r.Deleted.size()), r.Deleted);
    EXPECT_EQ(after.text.substr(p, r.Added.size()), r.Added);
    EXPECT_EQ(before.text.substr(0, p), after.text.substr(0, p));
    EXPECT_EQ(before.text.substr(p + r.Deleted.size()), after.text.substr(p + r.Added.size()));
    // The edited lines must also equal a fresh wrap of the same text, so no row is left stale.
    test::ExpectConsistentLines(d);
    EXPECT_EQ(test::Shapes(d), test::FreshShapes(d));

    d.Undo();
    State undone = Take(d);
    // Indent and unindent first widen the selection to whole lines, so undo brings back that
    // widened block and not the selection the case set. Once that is checked, the case's own ends
    // are put back so the rest of the state can be compared.
    if (std::string(c.name) == "indent" || std::string(c.name) == "unindent") {
      // The step recorded is the replacement of the block the selection was widened to.
      EXPECT_EQ(undone.selStart, r.SelStartBefore);
      EXPECT_EQ(undone.selEnd, r.SelEndBefore);
      undone.selStart = before.selStart;
      undone.selEnd = before.selEnd;
    }
    // Text, selection, line-end convention and marks all return to their state before the
    // operation.
    EXPECT_EQ(undone, before);
    test::ExpectConsistentLines(d);
    EXPECT_EQ(test::Shapes(d), test::FreshShapes(d));
    EXPECT_TRUE(d.CanRedo());
    // The redo record holds the same splice as the undo record.
    const TUndoData rr = d.GetLastRedo();
    EXPECT_EQ(rr.Deleted, r.Deleted);
    EXPECT_EQ(rr.Added, r.Added);

    d.Redo();
    // Redo restores exactly the state after the operation and empties the redo list.
    EXPECT_EQ(Take(d), after);
    test::ExpectConsistentLines(d);
    EXPECT_EQ(test::Shapes(d), test::FreshShapes(d));
    EXPECT_FALSE(d.CanRedo());
    // A second undo after the redo still brings back the old text.
    d.Undo();
    EXPECT_EQ(d.GetText(), before.text);
  }
}

// Two typed steps on an empty document: both are undone, one is redone with the caret after "a",
// and a new edit then clears what could still be redone.
TEST_F(DocTest, TypingUndoRedoAndANewEditDropsRedo) {
  TNotePadString d;
  d.SetSelText(u"a");
  d.SetSelText(u"b");
  d.Undo();
  d.Undo();
  EXPECT_EQ(d.GetText(), u"");
  d.Redo();
  EXPECT_EQ(d.GetText(), u"a");
  EXPECT_EQ(d.SelStart(), 1);
  EXPECT_EQ(d.SelEnd(), 1);
  EXPECT_TRUE(d.CanRedo());
  d.SetSelText(u"c");
  EXPECT_FALSE(d.CanRedo());
  EXPECT_EQ(d.GetText(), u"ac");
  EXPECT_TRUE(d.Modified());
  d.Undo();
  d.Undo();
  d.Undo();  // nothing left: no effect
  EXPECT_EQ(d.GetText(), u"");
  EXPECT_TRUE(d.Modified());  // undo does not clear it
}

TEST_F(DocTest, TypingOverASelectionRecordsWhatItReplaced) {
  TNotePadString d;
  d.SetText(u"hello");
  // The selection runs backwards, with anchor 4 and caret 1: the record starts at the lower end,
  // 1, but keeps the ends before the edit in their own order, and undo restores them that way.
  d.SetSelStart(4);
  d.SetSelEnd(1);
  d.SetSelText(u"J");
  const TUndoData r = d.GetLastUndo();
  EXPECT_EQ(r.Position, 1);
  EXPECT_EQ(r.Deleted, u"ell");
  EXPECT_EQ(r.Added, u"J");
  EXPECT_EQ(r.SelStartBefore, 4);
  EXPECT_EQ(r.SelEndBefore, 1);
  EXPECT_EQ(d.GetText(), u"hJo");
  d.Undo();
  EXPECT_EQ(d.SelStart(), 4);
  EXPECT_EQ(d.SelEnd(), 1);
}

TEST_F(DocTest, PastingCrLfLinesAddsOneLinePerPair) {
  TNotePadString d;
  // Each CR LF pair becomes one LF, so five units on three rows; the caret ends on row 2 after
  // "c", at X 1.
  d.SetSelText(u"a\r\nb\r\nc");
  EXPECT_EQ(d.GetText(), u"a\nb\nc");
  EXPECT_EQ(d.Count(), 3);
  EXPECT_EQ(d.GetLastUndo().SelStartAfter, 5);
  EXPECT_EQ(d.EndCaret(), (TCaretPosition{5, 1, 2}));
  EXPECT_EQ(d.LineEnds(), lsCRLF);  // only a whole-text replacement changes the convention
}

TEST_F(DocTest, EmptyReplacementOfNothingStillRecordsAStep) {
  TNotePadString d;
  d.SetText(u"x");
  d.ClearUndo();
  // Replacing an empty selection with nothing changes no text but still counts as one step.
  d.SetSelText(u"");
  EXPECT_EQ(d.UndoCount(), 1);
  EXPECT_EQ(d.GetText(), u"x");
}

// One key press: the caret is a column and a row, wrap is the row width, and recorded says whether
// an undo step is expected.
struct KeyCase {
  const char* name;
  const char16_t* text;
  int64_t wrap;
  TNativePoint caret;
  bool back;
  const char16_t* after;
  int64_t caretAfter;
  bool recorded;
};

TEST_F(DocTest, BackspaceAndDeleteAcrossLineEnds) {
  // With wrap width 20, these 25 units form rows of 20 and 5.
  const std::u16string x25(25, u'x');
  const std::u16string x24(24, u'x');
  // At the edges of the text nothing is removed and no step is recorded. On a continuation row,
  // backspace at column 0 removes the last "x" of the row above (offset 19), since a wrap is no
  // character to remove, and delete at column 20 of row 0 removes the "x" at offset 20. Backspace
  // after the emoji removes only its second unit, leaving "a" and the first half.
  const KeyCase cases[] = {
      {"back at the start of the text", u"ab", 4000, {0, 0}, true, u"ab", 0, false},
      {"back after a hard break joins", u"ab\ncd", 4000, {0, 1}, true, u"abcd", 2, true},
      {"back in a line", u"ab\ncd", 4000, {1, 1}, true, u"ab\nd", 3, true},
      {"back on a continuation line", x25.c_str(), 20, {0, 1}, true, x24.c_str(), 19, true},
      {"delete at the end of the text", u"ab", 4000, {2, 0}, false, u"ab", 2, false},
      {"delete at a hard break joins", u"ab\ncd", 4000, {2, 0}, false, u"abcd", 2, true},
      {"delete at a wrap point", x25.c_str(), 20, {20, 0}, false, x24.c_str(), 20, true},
      {"delete in a line", u"ab\ncd", 4000, {0, 1}, false, u"ab\nd", 3, true},
      {"back over a surrogate half", u"a\U0001F600", 4000, {3, 0}, true, u"a\xD83D", 2, true},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    TNotePadString d;
    d.SetWrapByte(c.wrap);
    d.SetText(c.text);
    d.ClearUndo();
    d.SetSelStartPos(c.caret);
    d.SetSelEndPos(c.caret);
    // The caret as an offset, for checking the record and the undo.
    const int64_t caret = d.SelStart();
    if (c.back) {
      d.InputBackKey();
    } else {
      d.InputDelKey();
    }
    EXPECT_EQ(d.GetText(), c.after);
    EXPECT_EQ(d.SelStart(), c.caretAfter);
    EXPECT_EQ(d.SelEnd(), c.caretAfter);
    EXPECT_EQ(d.CanUndo(), c.recorded);
    test::ExpectConsistentLines(d);
    if (c.recorded) {
      const TUndoData r = d.GetLastUndo();
      EXPECT_EQ(r.SelStartBefore, caret);
      EXPECT_EQ(r.SelEndBefore, caret);
      // The record starts at the caret's new offset, where the removed text began, and adds
      // nothing.
      EXPECT_EQ(r.Position, c.caretAfter);
      EXPECT_EQ(r.Added, u"");
      d.Undo();
      EXPECT_EQ(d.GetText(), c.text);
      EXPECT_EQ(d.SelStart(), caret);
    }
  }
}

TEST_F(DocTest, TabIndentWidensToWholeLinesAndSelectsTheBlock) {
  TNotePadString d;
  d.SetText(u"zero\none\n\nthree\nfour");
  // Column 1 of row 1 is offset 6 and column 3 of row 3 is offset 13, inside "one" and inside
  // "three".
  d.SetSelStartPos({1, 1});
  d.SetSelEndPos({3, 3});
  EXPECT_TRUE(d.DoTabIndent(false));
  EXPECT_EQ(d.GetText(), u"zero\n\tone\n\n\tthree\nfour");
  // The selection becomes the block from the start of "\tone" (5) to the end of "\tthree" (17),
  // without its line end; the empty line between gets no tab.
  EXPECT_EQ(d.SelStart(), 5);
  EXPECT_EQ(d.SelEnd(), 17);
  EXPECT_TRUE(d.DoTabIndent(true));
  EXPECT_EQ(d.GetText(), u"zero\none\n\nthree\nfour");
  EXPECT_EQ(d.SelStart(), 5);
  // Each removed tab shortens the block by one: 17 - 2 = 15.
  EXPECT_EQ(d.SelEnd(), 15);
  EXPECT_EQ(d.UndoCount(), 3);  // the text, then one step each

  // An upper end at the start of a line leaves that line out.
  d.SetSelStartPos({0, 1});
  d.SetSelEndPos({0, 3});
  EXPECT_TRUE(d.DoTabIndent(false));
  EXPECT_EQ(d.GetText(), u"zero\n\tone\n\nthree\nfour");

  // Nothing to unindent: handled, but no step.
  d.SetSelStartPos({0, 3});
  d.SetSelEndPos({0, 4});
  const int64_t steps = d.UndoCount();
  EXPECT_TRUE(d.DoTabIndent(true));
  EXPECT_EQ(d.UndoCount(), steps);

  // Inside one line it is not a block; one whole line is.
  d.SetSelStartPos({1, 0});
  d.SetSelEndPos({3, 0});
  EXPECT_FALSE(d.DoTabIndent(false));
  d.SetSelStartPos({4, 0});
  d.SetSelEndPos({0, 0});
  EXPECT_TRUE(d.DoTabIndent(false));
  EXPECT_EQ(d.GetText(), u"\tzero\n\tone\n\nthree\nfour");
  d.SetSelEndPos({0, 0});
  EXPECT_FALSE(d.DoTabIndent(false));  // empty selection
  d.SetBoxMode(true);
  d.SetSelEndPos({1, 2});
  EXPECT_FALSE(d.DoTabIndent(false));  // box mode
}

TEST_F(DocTest, DragMoveOntoTheSelectionDoesNothing) {
  TNotePadString d;
  d.SetText(u"abcdef");
  d.ClearUndo();
  d.SetSelStart(1);
  d.SetSelEnd(4);
  // Offsets 1, 2 and 4 are the selection's ends or lie inside it, so nothing moves and no step is
  // recorded.
  for (int64_t x : {1, 2, 4}) {
    d.DragMove({x, 0});
    EXPECT_EQ(d.GetText(), u"abcdef");
    EXPECT_FALSE(d.CanUndo());
  }
  // Dropping "bcd" at offset 6, the end of the text, gives "aefbcd".
  d.DragMove({6, 0});
  EXPECT_EQ(d.GetText(), u"aefbcd");
  EXPECT_EQ(d.SelStart(), 3);  // the anchor at the start of the moved text
  EXPECT_EQ(d.SelEnd(), 6);    // the caret at its end
  // Moves "bcd" (now 3..6) to offset 0; the record here spans all six units, as Deleted and Added
  // show.
  d.DragMove({0, 0});
  EXPECT_EQ(d.GetText(), u"bcdaef");
  EXPECT_EQ(d.SelStart(), 3);
  EXPECT_EQ(d.SelEnd(), 0);  // moving up leaves the caret at the start
  const TUndoData r = d.GetLastUndo();
  EXPECT_EQ(r.Position, 0);
  EXPECT_EQ(r.Deleted, u"aefbcd");
  EXPECT_EQ(r.Added, u"bcdaef");
  // In box mode DragMove leaves the text as it is.
  d.SetBoxMode(true);
  d.DragMove({6, 0});
  EXPECT_EQ(d.GetText(), u"bcdaef");
}

TEST_F(DocTest, BoxPasteAddsMissingLinesAtTheEnd) {
  TNotePadString d;
  d.SetText(u"ab\ncd");
  // Column 1 of row 1 is offset 4, between "c" and "d". The three CR LF lines fill row 1 and two
  // new rows below it, and the final CR LF adds no fourth row.
  d.SetSelStartPos({1, 1});
  d.SetSelEndPos({1, 1});
  d.SetSelTextBox(u"1\r\n2\r\n3\r\n");
  EXPECT_EQ(d.GetText(), u"ab\nc1d\n2\n3");
  EXPECT_EQ(d.SelEnd(), d.TextLength());
  const TUndoData r = d.GetLastUndo();
  EXPECT_EQ(r.Position, 3);  // the first affected line; the records hold the rest of the text
  EXPECT_EQ(r.Deleted, u"cd");
  EXPECT_EQ(r.Added, u"c1d\n2\n3");
}

TEST_F(DocTest, BoxPasteTakesThePixelColumnOnEveryLine) {
  TNotePadString d;
  // Each of the three kana is 16 px wide, and the column 1 caret sits at 16 px. On "abcdef" 16 px
  // falls after "ab", and the row "x", only 8 px wide, gets "3" at its end.
  d.SetText(u"\u3042\u3044\u3046\nabcdef\nx");
  d.SetSelStartPos({1, 0});  // 16 px
  d.SetSelEndPos({1, 0});
  d.SetSelTextBox(u"1\n2\n3");
  EXPECT_EQ(d.GetText(), u"\u30421\u3044\u3046\nab2cdef\nx3");
}

TEST_F(DocTest, BoxDeleteLeavesTheCaretAtTheLeftColumnOfTheFirstLine) {
  TNotePadString d;
  d.SetText(u"abcdef\nghijkl\nmnopqr");
  d.SetBoxMode(true);
  d.SetSelStartPos({4, 0});  // the anchor at the upper right
  // The box covers columns 1 to 4 of rows 0 and 1, so "bcd" and "hij" go.
  d.SetSelEndPos({1, 1});
  d.SetSelText(u"");
  EXPECT_EQ(d.GetText(), u"aef\ngkl\nmnopqr");
  // The caret goes to offset 1, column 1 of row 0, the left edge of the box.
  EXPECT_EQ(d.StartCaret(), (TCaretPosition{1, 1, 0}));
  EXPECT_EQ(d.EndCaret(), d.StartCaret());
  const TUndoData r = d.GetLastUndo();
  EXPECT_EQ(r.Position, 0);
  EXPECT_EQ(r.Deleted, u"abcdef\nghijkl\nmnopqr");
  EXPECT_EQ(r.Added, u"aef\ngkl\nmnopqr");
  d.Undo();
  EXPECT_EQ(d.GetText(), u"abcdef\nghijkl\nmnopqr");
  // Undo restores the box ends as offsets: 4 is column 4 of row 0, and 8 is column 1 of row 1.
  EXPECT_EQ(d.SelStart(), 4);
  EXPECT_EQ(d.SelEnd(), 8);
  EXPECT_EQ(d.ChangedEnd(), 2);  // the record runs to the end of the text
}

// Text with a line break typed over a box: the rows the box shortened, now one
// row further down, are wrapped again like the rest.
TEST_F(DocTest, ABoxReplacedByLinesRewrapsEveryRowItTouched) {
  TNotePadString d;
  d.SetWrapByte(20);
  d.SetText(u"abcdef\nghijkl\n" + std::u16string(25, u'x'));  // the x row wraps: 20 + 5
  ASSERT_EQ(d.Count(), 4);
  d.SetBoxMode(true);
  d.SetSelStartPos({0, 0});
  d.SetSelEndPos({3, 2});
  d.SetSelText(u"1\n2");
  // Columns 0 to 3 go from all three rows and "1\n2" enters at row 0, so row 0 splits into "1" and
  // "2def" and the x row shrinks to 22 units.
  EXPECT_EQ(d.GetText(), u"1\n2def\njkl\n" + std::u16string(22, u'x'));
  test::ExpectConsistentLines(d);
  ASSERT_EQ(d.Count(), 5);
  // The 22 x's wrap again at 20, into rows of 20 and 2.
  EXPECT_EQ(d.Items(3).Length, 20);
  EXPECT_EQ(d.Items(4).Length, 2);
}

TEST_F(DocTest, ReplaseWithoutSelectLeavesTheCaretAfterTheText) {
  TNotePadString d;
  d.SetText(u"one two");
  d.SetSelStart(1);
  d.SetSelEnd(2);
  // A length past the end of the text replaces up to its end, here "two". The CR becomes LF, and
  // the caret goes after the new text, not back to the old selection.
  d.ReplaseWithoutSelect(u"2\r", 4, 99);
  EXPECT_EQ(d.GetText(), u"one 2\n");
  EXPECT_EQ(d.SelStart(), 6);
  EXPECT_EQ(d.SelEnd(), 6);
  const TUndoData r = d.GetLastUndo();
  EXPECT_EQ(r.SelStartBefore, 1);
  EXPECT_EQ(r.SelEndBefore, 2);
  EXPECT_EQ(r.Deleted, u"two");
}

TEST_F(DocTest, SetTextUndoBringsBackTextConventionAndMarks) {
  TNotePadString d;
  d.SetText(u"a\r\nb\r\nc");
  d.AddMark(2);
  d.AddMark(4);
  d.SetSelStart(3);
  // A whole-text replacement takes its convention from the new text, drops every mark and puts the
  // selection at 0.
  d.SetText(u"x\ry");
  EXPECT_EQ(d.LineEnds(), lsCR);
  EXPECT_EQ(d.MarkCount(), 0);
  EXPECT_EQ(d.SelStart(), 0);
  const TUndoData r = d.GetLastUndo();
  EXPECT_EQ(r.Deleted, u"a\nb\nc");
  EXPECT_EQ(r.Added, u"x\ny");
  EXPECT_EQ(r.LineEndBefore, lsCRLF);
  EXPECT_EQ(r.LineEndAfter, lsCR);
  // Undo restores the old text, its CR LF convention, both marks and the selection.
  d.Undo();
  EXPECT_EQ(d.GetText(), u"a\nb\nc");
  EXPECT_EQ(d.LineEnds(), lsCRLF);
  EXPECT_EQ(d.MarkArray(), (AInteger{2, 4}));
  EXPECT_EQ(d.SelStart(), 3);
  EXPECT_EQ(d.GetLastRedo().Added, u"x\ny");
  d.Redo();
  EXPECT_EQ(d.GetText(), u"x\ny");
  EXPECT_EQ(d.LineEnds(), lsCR);
  EXPECT_EQ(d.GetLastUndo().Added, u"x\ny");
  // ClearAll empties the text and the undo history and clears Modified.
  d.ClearAll();
  EXPECT_FALSE(d.CanUndo());
  EXPECT_FALSE(d.Modified());
  EXPECT_EQ(d.GetText(), u"");
}

}  // namespace
}  // namespace kelp
