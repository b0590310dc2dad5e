// Keys, mouse, clipboard and input method of the editor view, driven through
// the widget's own events.

#include <QClipboard>
#include <QDrag>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <optional>
#include <vector>

#include "app/clipboard/clipboard_text.h"
#include "app/view/input_method_bridge.h"
#include "app/view/key_repeat_timer.h"
#include "app/view/wnotepad.h"
#include "encoding/code_page_mask.h"
#include "encoding/text_file.h"

using namespace kelp;

namespace {

// One key of a scripted sequence for keysAndTyping: the Qt key code, its modifiers and the text
// the event carries. An empty Text stands for a key that types nothing, such as a caret move,
// Backspace or Enter.
struct TKeyPress {
  int Key;
  Qt::KeyboardModifiers Mods = Qt::NoModifier;
  QString Text = {};
};

// The state Check compares after the keys: the selection's start position as Anchor and its end
// position as Caret, each as a {column, row} pair, then box mode and the whole text. Text is
// compared against GetTextLF, so expectations need not care about the document's own line ends.
struct TExpect {
  TNativePoint Anchor;
  TNativePoint Caret;
  bool Box = false;
  QString Text;  // with LF line ends
};

// The detour through std::u16string is needed because QString::fromStdU16String takes a string,
// not a view.
QString Q(std::u16string_view s) { return QString::fromStdU16String(std::u16string(s)); }

// Builds n copies of row, each ended by LF. For example, Rows(2) is "row\nrow\n". Because the last
// row is ended too, the document gets an empty line after the n rows.
std::u16string Rows(int n, std::u16string_view row = u"row") {
  std::u16string t;
  for (int i = 0; i < n; ++i) (t += row) += u'\n';
  return t;
}

// An input method that records what the view hands it.
struct TFakeInputMethod : TInputMethodBridge {
  // Tests switch these off to check that the view refuses to reconvert or register whenever the
  // bridge says it cannot.
  bool CanReconvertNow = true;
  bool CanRegister = true;
  // Every call is appended, so a test can count the entries to prove that refused cases reached
  // the bridge no further.
  QStringList Reconverted, Registered;
  bool CanReconvert() const override { return CanReconvertNow; }
  void Reconvert(QWidget*, const QString& text) override { Reconverted << text; }
  bool CanRegisterWord() const override { return CanRegister; }
  void RegisterWord(QWidget*, const QString& word, const QString& reading) override {
    // The word and reading are joined with '|', so a call with an empty reading records as "bar|".
    Registered << word + u'|' + reading;
  }
};

// Switches the accelerated key repeat of every view, and puts it back as it
// was however the test ends.
class TKeyRepeatAcceled {
 public:
  // The current global value is read before the new one is set, so the destructor can put it back.
  // The setting is static on TNotePad and shared by all views, so a QCOMPARE that returns early
  // would otherwise carry it into the tests after it.
  explicit TKeyRepeatAcceled(bool on) : FWas(TNotePad::KeyRepeatAcceled()) {
    TNotePad::SetKeyRepeatAcceled(on);
  }
  ~TKeyRepeatAcceled() { TNotePad::SetKeyRepeatAcceled(FWas); }
  // Copying is deleted so only one object restores the saved value; two copies would each write it
  // back when destroyed.
  TKeyRepeatAcceled(const TKeyRepeatAcceled&) = delete;
  TKeyRepeatAcceled& operator=(const TKeyRepeatAcceled&) = delete;

 private:
  bool FWas;
};

// A view that records what it would hand to the desktop, and whose drag
// loop is played by the test: it drops on a view (or nowhere) and answers the
// action the target would.
class TRecordingView : public TwNotePad {
 public:
  // Stands in for the platform's drag loop. When it is left empty, ExecDrag answers IgnoreAction,
  // like a drag that was dropped nowhere.
  std::function<Qt::DropAction(QDrag&)> Loop;
  QStringList Dragged;
  QStringList Opened;

 protected:
  // The text is recorded before Loop runs, so a test sees what the view offered, line ends
  // included, even when no target takes it.
  Qt::DropAction ExecDrag(QDrag& drag) override {
    Dragged << drag.mimeData()->text();
    return Loop ? Loop(drag) : Qt::IgnoreAction;
  }
  // Records the target instead of opening it, so a double click on a link can be checked without
  // leaving the process.
  void OpenJumpTarget(const std::u16string& target) override { Opened << Q(target); }
};

}  // namespace

// Registers both structs with the meta-type system, so QTest::addColumn and QFETCH can carry them
// as data columns.
Q_DECLARE_METATYPE(TKeyPress)
Q_DECLARE_METATYPE(TExpect)

class NotePadInputTest : public QObject {
  Q_OBJECT

  template <class View = TwNotePad>
  std::unique_ptr<View> Make(std::u16string_view text, int64_t start, int64_t len) {
    auto v = std::make_unique<View>();
    v->resize(640, 400);
    v->show();
    // Waiting for exposure gives the view its real size and a first paint before the text is
    // loaded. If the window never shows, the test goes on with a warning rather than failing here.
    if (!QTest::qWaitForWindowExposed(v.get())) qWarning("not exposed");
    // Activation and focus let typed keys and caret painting behave as in a focused window. Tests
    // that depend on focus still wait for hasFocus themselves.
    v->activateWindow();
    v->setFocus();
    v->LoadFromString(text);
    // start and len are character offsets into the loaded text, and a line break counts as one.
    // For example, Make(u"abcd", 1, 2) selects "bc".
    v->Select(start, len);
    return v;
  }

  // Start and end are compared one coordinate at a time, so a failure names the exact one.
  // SelStartPos is the anchor and SelEndPos the caret, so a backwards selection shows the anchor
  // after the caret, as the bar rows in mouse() do.
  static void Check(TNotePad& v, const TExpect& e) {
    TNotePadString& d = v.NotePadString();
    QCOMPARE(d.SelStartPos().X, e.Anchor.X);
    QCOMPARE(d.SelStartPos().Y, e.Anchor.Y);
    QCOMPARE(d.SelEndPos().X, e.Caret.X);
    QCOMPARE(d.SelEndPos().Y, e.Caret.Y);
    QCOMPARE(v.BoxSelectMode(), e.Box);
    QCOMPARE(Q(v.GetTextLF()), e.Text);
  }

  // Client point of column col (in width units) on display row r.
  static QPoint Cell(TNotePad& v, int64_t col, int64_t r) {
    // col * FontWidth is the column's x in text space, and TextX maps it to viewport pixels. The
    // extra pixel lands inside the cell rather than on its left edge, and the y is the row's
    // vertical middle. For example, column 3 on row 0 is TextX(3 * FontWidth) + 1.
    return QPoint(static_cast<int>(v.TextX(col * v.FontWidth()) + 1),
                  static_cast<int>(v.RowTop(r) + v.LineHeight() / 2));
  }

  static void SendKey(QWidget* w, QEvent::Type t, int key, bool autoRepeat,
                      Qt::KeyboardModifiers mods = Qt::NoModifier) {
    // Built by hand because QTest::keyClick cannot set the autoRepeat flag, and that flag is what
    // the view's own key repeat reacts to. The event carries no text.
    QKeyEvent ev(t, key, mods, QString(), autoRepeat);
    QApplication::sendEvent(w, &ev);
  }

  static void SendMouse(TNotePad& v, QEvent::Type t, QPoint p, Qt::MouseButtons held,
                        Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* vp = v.viewport();
    // Press, release and double click report the left button. Move events report no button of
    // their own, and held says which buttons are down.
    const Qt::MouseButton b = t == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent ev(t, QPointF(p), QPointF(vp->mapToGlobal(p)), b, held, mods);
    // Sent to the viewport, not to the view, because the scroll area receives mouse events there.
    // p is therefore in viewport coordinates, as Cell gives them.
    QApplication::sendEvent(vp, &ev);
  }

  // Enter, move and drop at p; answers whether the drop was taken.
  static bool Drop(TNotePad& v, const QMimeData* data, QPoint p,
                   Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* vp = v.viewport();
    const Qt::DropActions acts = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(p, acts, data, Qt::LeftButton, mods);
    QApplication::sendEvent(vp, &enter);
    // Each stage gives up once the view refuses, as a real drag would never reach the drop. The
    // result is whether the final drop was accepted.
    if (!enter.isAccepted()) return false;
    QDragMoveEvent move(p, acts, data, Qt::LeftButton, mods);
    QApplication::sendEvent(vp, &move);
    if (!move.isAccepted()) return false;
    QDropEvent drop(QPointF(p), acts, data, Qt::LeftButton, mods);
    QApplication::sendEvent(vp, &drop);
    return drop.isAccepted();
  }

 private slots:
  // Columns: the starting text, the offset and length of the first selection, the AutoIndent
  // option, the keys sent in order, and the expected state. Positions in TExpect are {column,
  // row}.
  void keysAndTyping_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("len");
    QTest::addColumn<int>("autoIndent");
    QTest::addColumn<std::vector<TKeyPress>>("keys");
    QTest::addColumn<TExpect>("expect");
    // S extends a plain selection; SA, Shift with Alt, extends a box.
    const auto S = Qt::ShiftModifier;
    const auto SA = Qt::ShiftModifier | Qt::AltModifier;
    QTest::newRow("right") << "abc\ndef" << 0 << 0 << 1 << std::vector<TKeyPress>{{Qt::Key_Right}}
                           << TExpect{{1, 0}, {1, 0}, false, "abc\ndef"};
    // Offset 3 is the end of "abc", so Right crosses the line break to column 0 of row 1.
    QTest::newRow("right at a line end")
        << "abc\ndef" << 3 << 0 << 1 << std::vector<TKeyPress>{{Qt::Key_Right}}
        << TExpect{{0, 1}, {0, 1}, false, "abc\ndef"};
    QTest::newRow("shift+right twice")
        << "abc\ndef" << 0 << 0 << 1 << std::vector<TKeyPress>{{Qt::Key_Right, S}, {Qt::Key_Right, S}}
        << TExpect{{0, 0}, {2, 0}, false, "abc\ndef"};
    QTest::newRow("down keeps the column")
        << "abc\ndef" << 2 << 0 << 1 << std::vector<TKeyPress>{{Qt::Key_Down}}
        << TExpect{{2, 1}, {2, 1}, false, "abc\ndef"};
    // Starting at (1,0), Down and then Right with Shift+Alt keep the anchor at (1,0) and put the
    // caret at (2,1), with box mode on.
    QTest::newRow("shift+alt makes a box")
        << "abc\ndef\nghi" << 1 << 0 << 1 << std::vector<TKeyPress>{{Qt::Key_Down, SA}, {Qt::Key_Right, SA}}
        << TExpect{{1, 0}, {2, 1}, true, "abc\ndef\nghi"};
    // Typing at offset 1 inserts x, then y, so "abc" becomes "axybc" with the caret at column 3.
    QTest::newRow("typing") << "abc" << 1 << 0 << 1
                            << std::vector<TKeyPress>{{Qt::Key_X, {}, "x"}, {Qt::Key_Y, {}, "y"}}
                            << TExpect{{3, 0}, {3, 0}, false, "axybc"};
    QTest::newRow("typing replaces the selection")
        << "abcd" << 1 << 2 << 1 << std::vector<TKeyPress>{{Qt::Key_Z, {}, "z"}}
        << TExpect{{2, 0}, {2, 0}, false, "azd"};
    QTest::newRow("backspace") << "abc" << 3 << 0 << 1 << std::vector<TKeyPress>{{Qt::Key_Backspace}}
                               << TExpect{{2, 0}, {2, 0}, false, "ab"};
    QTest::newRow("delete") << "abc" << 0 << 0 << 1 << std::vector<TKeyPress>{{Qt::Key_Delete}}
                            << TExpect{{0, 0}, {0, 0}, false, "bc"};
    // With AutoIndent 1, Enter copies the line's two-space indent and leaves the caret at column
    // 2, while Shift+Enter gives a bare break. With AutoIndent 0 the two are swapped, so Shift
    // inverts the option.
    QTest::newRow("enter, auto indent 1") << "  ab" << 4 << 0 << 1 << std::vector<TKeyPress>{{Qt::Key_Return}}
                                          << TExpect{{2, 1}, {2, 1}, false, "  ab\n  "};
    QTest::newRow("shift+enter, auto indent 1")
        << "  ab" << 4 << 0 << 1 << std::vector<TKeyPress>{{Qt::Key_Return, S}}
        << TExpect{{0, 1}, {0, 1}, false, "  ab\n"};
    QTest::newRow("enter, auto indent 0") << "  ab" << 4 << 0 << 0 << std::vector<TKeyPress>{{Qt::Key_Return}}
                                          << TExpect{{0, 1}, {0, 1}, false, "  ab\n"};
    QTest::newRow("shift+enter, auto indent 0")
        << "  ab" << 4 << 0 << 0 << std::vector<TKeyPress>{{Qt::Key_Return, S}}
        << TExpect{{2, 1}, {2, 1}, false, "  ab\n  "};
    QTest::newRow("ctrl+right to the word end")
        << "foo bar" << 0 << 0 << 1 << std::vector<TKeyPress>{{Qt::Key_Right, Qt::ControlModifier}}
        << TExpect{{3, 0}, {3, 0}, false, "foo bar"};
    QTest::newRow("ctrl+right at a word end moves on")
        << "foo bar" << 0 << 0 << 1
        << std::vector<TKeyPress>{{Qt::Key_Right, Qt::ControlModifier}, {Qt::Key_Right, Qt::ControlModifier}}
        << TExpect{{4, 0}, {4, 0}, false, "foo bar"};
    QTest::newRow("ctrl+left to the word start")
        << "foo bar" << 6 << 0 << 1 << std::vector<TKeyPress>{{Qt::Key_Left, Qt::ControlModifier}}
        << TExpect{{4, 0}, {4, 0}, false, "foo bar"};
    // Offset 4 in "ab\ncd" is (1,1). On the last row, Down has nowhere to go, so the caret stays
    // there and no box is started.
    QTest::newRow("shift+alt+down on the last row does nothing")
        << "ab\ncd" << 4 << 0 << 1 << std::vector<TKeyPress>{{Qt::Key_Down, SA}}
        << TExpect{{1, 1}, {1, 1}, false, "ab\ncd"};
    // The plain Left after the box move turns box mode off and brings the caret back from (1,0) to
    // (0,0).
    QTest::newRow("a plain move after shift+alt ends the box")
        << "abc\ndef" << 0 << 0 << 1 << std::vector<TKeyPress>{{Qt::Key_Right, SA}, {Qt::Key_Left}}
        << TExpect{{0, 0}, {0, 0}, false, "abc\ndef"};
    // On the last row, Shift+Down extends the selection to the row's end, which is column 2 of
    // "cd".
    QTest::newRow("shift+down on the last row")
        << "ab\ncd" << 4 << 0 << 1 << std::vector<TKeyPress>{{Qt::Key_Down, S}}
        << TExpect{{1, 1}, {2, 1}, false, "ab\ncd"};
    // Offset 0 with length 4 covers "a\nb\n" and ends at (0,2), so only rows 0 and 1 get a tab.
    // The selection still spans (0,0) to (0,2).
    QTest::newRow("tab on a block") << "a\nb\nc" << 0 << 4 << 1 << std::vector<TKeyPress>{{Qt::Key_Tab}}
                                    << TExpect{{0, 0}, {0, 2}, false, "\ta\n\tb\nc"};
    QTest::newRow("shift+tab on a block")
        << "\ta\n\tb\nc" << 0 << 6 << 1 << std::vector<TKeyPress>{{Qt::Key_Backtab, S}}
        << TExpect{{0, 0}, {0, 2}, false, "a\nb\nc"};
    // With no selection, Tab inserts a tab character and moves the caret past it.
    QTest::newRow("tab on a caret") << "ab" << 1 << 0 << 1 << std::vector<TKeyPress>{{Qt::Key_Tab}}
                                    << TExpect{{2, 0}, {2, 0}, false, "a\tb"};
  }

  void keysAndTyping() {
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, len);
    QFETCH(int, autoIndent);
    QFETCH(std::vector<TKeyPress>, keys);
    QFETCH(TExpect, expect);
    auto v = Make(text.toStdU16String(), start, len);
    TNotePadOptions o = v->Options();
    o.AutoIndent = autoIndent;
    // The option is changed on a copy and written back with SetOptions, before any key is sent.
    v->SetOptions(o);
    for (const TKeyPress& k : keys) {
      QKeyEvent ev(QEvent::KeyPress, k.Key, k.Mods, k.Text);
      // sendEvent delivers each key at once, so Check sees the result without waiting for the
      // event loop.
      QApplication::sendEvent(v.get(), &ev);
    }
    Check(*v, expect);
  }

  void wrapEndsAndRowsAboveTheView() {
    {  // Right at a wrap end goes to the next row's start at the same offset, then on.
      auto v = Make(u"", 0, 0);
      // Wrapping at 20 columns splits the 30-character line after "t". Row 0 then holds columns 0
      // to 19, and End stops at column 20.
      v->SetWordWrap(wwCount);
      v->SetWordWrapCount(20);
      v->LoadFromString(u"abcdefghijklmnopqrstuvwxyz0123");
      // Wrapping is done when the view paints, so QTRY waits until row 0 of the string list ends
      // with leWrap.
      QTRY_COMPARE(v->NotePadString().Items(0).LineEnd, leWrap);  // wrapped when painted
      QTest::keyClick(v.get(), Qt::Key_End);
      Check(*v, {{20, 0}, {20, 0}, false, "abcdefghijklmnopqrstuvwxyz0123"});
      QTest::keyClick(v.get(), Qt::Key_Right);
      // The caret now shows at column 0 of row 1, yet the text offset is still 20. Only the next
      // Right advances it to 21.
      Check(*v, {{0, 1}, {0, 1}, false, "abcdefghijklmnopqrstuvwxyz0123"});
      QCOMPARE(v->SelectionStart(), 20);
      QTest::keyClick(v.get(), Qt::Key_Right);
      QCOMPARE(v->SelectionStart(), 21);
      QCOMPARE(v->CaretLineWraped(), 1);
    }
    {  // Down from a row scrolled off the top lands on the third visible row.
      const std::u16string text = Rows(100);
      auto v = Make(text, 0, 0);
      v->VScroll(scThumb, 50);
      QCOMPARE(v->FirstVisibleLine(), 50);
      QTest::keyClick(v.get(), Qt::Key_Down);
      Check(*v, {{0, 52}, {0, 52}, false, Q(text)});
    }
  }

  void verticalMovesKeepTheColumn_data() {
    QTest::addColumn<bool>("keepCol");
    QTest::addColumn<int>("column");
    // With KeepCol on, column 30 of the first long row comes back after passing "short". With it
    // off, the caret stays at the column where "short" stopped it.
    QTest::newRow("KeepCol on") << true << 30;
    QTest::newRow("KeepCol off") << false << 5;
  }
  void verticalMovesKeepTheColumn() {
    QFETCH(bool, keepCol);
    QFETCH(int, column);
    const std::u16string longRow(40, u'x');
    const std::u16string text = longRow + u"\nshort\n" + longRow;
    auto v = Make(text, 30, 0);
    TNotePadOptions o = v->Options();
    o.KeepCol = keepCol;
    v->SetOptions(o);
    QTest::keyClick(v.get(), Qt::Key_Down);
    // "short" has five characters, so the caret stops at its end, column 5, on either setting.
    Check(*v, {{5, 1}, {5, 1}, false, Q(text)});
    QTest::keyClick(v.get(), Qt::Key_Down);
    Check(*v, {{column, 2}, {column, 2}, false, Q(text)});
    // Any other move forgets the column.
    QTest::keyClick(v.get(), Qt::Key_Left);
    QTest::keyClick(v.get(), Qt::Key_Up);
    QTest::keyClick(v.get(), Qt::Key_Up);
    // Left puts the caret at column - 1 on row 2, and two Ups take it back to row 0 through
    // "short". With KeepCol on, 29 is the new kept column. With it off, column 4 fits in "short"
    // and stays 4.
    QCOMPARE(v->NotePadString().SelEndPos().X, keepCol ? column - 1 : 4);
  }

  // A caret placed by the program starts a new run of vertical moves: the
  // column kept before it is forgotten.
  void programMovesForgetTheKeptColumn_data() {
    // Chooses which program call places the caret after the kept column was set.
    QTest::addColumn<int>("how");
    QTest::newRow("Select") << 0;
    QTest::newRow("SetSelectionStart") << 1;
    QTest::newRow("SetCaretLineWraped") << 2;
  }
  void programMovesForgetTheKeptColumn() {
    QFETCH(int, how);
    const std::u16string longRow(30, u'x');
    // The caret starts at offset 12 on row 0, so Down to "short" keeps column 12 in mind.
    const std::u16string text = longRow + u"\nshort\n" + longRow + u"\n" + longRow;
    auto v = Make(text, 12, 0);
    TNotePadOptions o = v->Options();
    o.KeepCol = true;
    v->SetOptions(o);
    QTest::keyClick(v.get(), Qt::Key_Down);
    Check(*v, {{5, 1}, {5, 1}, false, Q(text)});
    // Row 2 column 1 is offset 31 + 6 + 1; row 2 column 0 is offset 37.
    if (how == 0) v->Select(38, 0);
    if (how == 1) v->SetSelectionStart(38);
    // SetCaretLineWraped places the caret at the start of row 2, so this case expects column 0
    // instead of 1.
    if (how == 2) v->SetCaretLineWraped(2);
    const int64_t col = how == 2 ? 0 : 1;
    Check(*v, {{col, 2}, {col, 2}, false, Q(text)});
    QTest::keyClick(v.get(), Qt::Key_Down);
    // Down keeps the column the program set, not the 12 kept before it.
    Check(*v, {{col, 3}, {col, 3}, false, Q(text)});
  }

  void acceleratedKeyRepeat() {
    const std::u16string text = Rows(400);
    auto v = Make(text, 0, 0);
    QTRY_VERIFY(v->hasFocus());
    // One timer shared by the whole process drives the repeats; the test reads its state, interval
    // and firing count.
    const TQtOneShotTimer& timer = ProcessKeyRepeatTimer();
    auto row = [&] { return v->CaretLineWraped(); };
    // Held in an optional so emplace can switch the setting mid-test. Each emplace first destroys
    // the old object, which restores the original value, and the new object saves that same
    // original, so the test's end still restores it.
    std::optional<TKeyRepeatAcceled> acceled(std::in_place, true);
    // The press and the system's first repeat go through; its second starts the view's own repeat.
    SendKey(v.get(), QEvent::KeyPress, Qt::Key_Down, false);
    SendKey(v.get(), QEvent::KeyPress, Qt::Key_Down, true);
    QVERIFY(!timer.Active());
    SendKey(v.get(), QEvent::KeyPress, Qt::Key_Down, true);
    // Three moves so far: the press and the two system repeats. Only the second repeat armed the
    // timer.
    QCOMPARE(row(), 3);
    QVERIFY(timer.Active());
    // The first timed repeat waits 20 ms; later intervals shrink, as the check after QTRY shows.
    QCOMPARE(timer.Interval(), 20);
    // A system repeat while a timed one is pending is dropped.
    SendKey(v.get(), QEvent::KeyPress, Qt::Key_Down, true);
    QCOMPARE(row(), 3);
    // The view repeats by itself, faster as it goes.
    QTRY_VERIFY(row() >= 20);
    QVERIFY(timer.Interval() < 20);
    // Releasing the key stops it at once: no timed repeat is left to come.
    SendKey(v.get(), QEvent::KeyRelease, Qt::Key_Down, false);
    QVERIFY(!timer.Active());
    const int64_t stopped = row();

    // Switched off, every system repeat moves once and nothing more.
    acceled.emplace(false);
    for (bool rep : {false, true, true, true}) SendKey(v.get(), QEvent::KeyPress, Qt::Key_Up, rep);
    // Four presses, one of them not a repeat, move exactly four rows up, and the timer stays off.
    QCOMPARE(row(), stopped - 4);
    QVERIFY(!timer.Active());
    SendKey(v.get(), QEvent::KeyRelease, Qt::Key_Up, false);

    // Characters repeat as the system sends them, never from the timer.
    acceled.emplace(true);
    auto w = Make(u"", 0, 0);
    for (bool rep : {false, true, true}) {
      QKeyEvent ev(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"), rep);
      QApplication::sendEvent(w.get(), &ev);
    }
    // The timed repeats that follow type nothing.
    const int64_t fired = timer.Fired();
    // The timer keeps firing after a character key, yet the text stays at the three characters the
    // three events typed.
    QTRY_VERIFY(timer.Fired() >= fired + 3);
    QCOMPARE(Q(w->Text()), QString("aaa"));
    SendKey(w.get(), QEvent::KeyRelease, Qt::Key_A, false);
  }

  // The view is driven through Qt's property system and invokeMethod, by name only, as code that
  // does not know the class would drive it.
  void editControlQueriesByName() {
    auto v = Make(u"abc", 3, 0);
    QCOMPARE(v->property("canUndo").toBool(), false);
    QCOMPARE(v->property("firstVisibleLine").toLongLong(), 0);
    bool did = true;
    // did starts true, so the false checked next must come from undo itself, which fails with
    // nothing to undo.
    QVERIFY(QMetaObject::invokeMethod(v.get(), "undo", Q_RETURN_ARG(bool, did)));
    QVERIFY(!did);
    QTest::keyClicks(v.get(), "d");
    QVERIFY(v->property("canUndo").toBool());
    QVERIFY(QMetaObject::invokeMethod(v.get(), "undo", Q_RETURN_ARG(bool, did)));
    QVERIFY(did);
    QCOMPARE(Q(v->Text()), QString("abc"));
    QVERIFY(v->property("canRedo").toBool());
    QVERIFY(QMetaObject::invokeMethod(v.get(), "redo", Q_RETURN_ARG(bool, did)));
    QVERIFY(did);
    QCOMPARE(Q(v->Text()), QString("abcd"));
    QVERIFY(QMetaObject::invokeMethod(v.get(), "emptyUndoBuffer"));
    QVERIFY(!v->property("canUndo").toBool());
    ClipboardSetText(u"x", false);
    QVERIFY(v->property("canPaste").toBool());
  }

  void completionKeepsTheCaretAndTakesForwardedKeys() {
    auto v = Make(u"foo bar", 5, 0);
    QLineEdit list;  // stands in for the completion list, which takes the focus
    list.show();
    list.setFocus();
    QTRY_VERIFY(!v->hasFocus());
    auto caretInk = [&] {
      const QRect c = v->CaretRect();
      const QImage img = v->viewport()->grab().toImage();
      // A caret counts as drawn when its left pixel, at the middle of its height, is pure black
      // once the alpha byte is masked off.
      return c.isValid() && (img.pixel(c.x(), c.center().y()) & 0xFFFFFF) == 0;
    };
    // The view has lost focus to the line edit, so no caret is drawn until CompleteFocusStart.
    QVERIFY(!caretInk());
    v->CompleteFocusStart();
    QVERIFY(v->Completing());
    QVERIFY(caretInk());
    // Keys the list does not use go on to the view.
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    // Right moves the caret from offset 5 to 6, so "z" lands between "ba" and "r", giving "foo
    // bazr".
    v->InputKey(&right);
    QKeyEvent z(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier, QStringLiteral("z"));
    QVERIFY(v->InputKeyChar(z));
    QCOMPARE(Q(v->Text()), QString("foo bazr"));
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    // F1 carries no text, so InputKeyChar refuses it and reports false.
    QVERIFY(!v->InputKeyChar(f1));
    // The word at the anchor, and selecting it.
    QCOMPARE(Q(v->GetWordFromCaret()), QString("bazr"));
    v->SelectWordFromCaret();
    QCOMPARE(Q(v->SelectedText()), QString("bazr"));
    // These arguments select "foo", the first word of the text.
    v->SelectWord(1, 0);
    QCOMPARE(Q(v->SelectedText()), QString("foo"));
    v->CompleteFocusCancel();
    QVERIFY(!caretInk());
  }

  void typedTextUndoes() {
    auto v = Make(u"abc", 3, 0);
    QTest::keyClicks(v.get(), "xyz");
    QCOMPARE(Q(v->Text()), QString("abcxyz"));
    // Ctrl+Z is the main window's shortcut, not the view's own key.
    QTest::keyClick(v.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(Q(v->Text()), QString("abcxyz"));
    v->Undo();
    // One Undo need not take back all three characters, so the loop runs until nothing is left to
    // undo.
    QVERIFY(Q(v->Text()) != QString("abcxyz"));
    while (v->CanUndo()) v->Undo();
    QCOMPARE(Q(v->Text()), QString("abc"));
  }

  void caretIsDrawnTwoPixelsWide() {
    auto v = Make(u"abc\ndef", 5, 0);
    QTRY_VERIFY(v->hasFocus());
    const QRect c = v->CaretRect();
    QCOMPARE(c.width(), 2);
    // Offset 5 in "abc\ndef" is column 1 of row 1. The caret's x is therefore one font width in,
    // and its top is half the line margin below the row's top.
    QCOMPARE(c.x(), static_cast<int>(v->TextX(v->FontWidth())));
    QCOMPARE(c.y(), static_cast<int>(v->RowTop(1) + v->Options().LineMargin / 2));
    QCOMPARE(c.height(), static_cast<int>(v->Ascent() + v->Descent()));
    const QImage img = v->viewport()->grab().toImage();
    const int mid = c.y() + c.height() / 2;
    // Both pixel columns of the two-pixel caret are black at its middle.
    QCOMPARE(img.pixel(c.x(), mid) & 0xFFFFFF, 0u);
    QCOMPARE(img.pixel(c.x() + 1, mid) & 0xFFFFFF, 0u);
    // Moving the caret moves the picture with it.
    QTest::keyClick(v.get(), Qt::Key_Right);
    QCOMPARE(v->CaretRect().x(), c.x() + static_cast<int>(v->FontWidth()));
  }

  void mouse() {
    std::u16string twelve;
    // Twelve rows, so rows 7 to 9 exist with room below them.
    for (int i = 0; i < 12; ++i) twelve += u"row\n";
    {  // A click places the caret; Shift extends; release does not move it.
      auto v = Make(u"abcd\nefgh\nijkl", 0, 0);
      SendMouse(*v, QEvent::MouseButtonPress, Cell(*v, 1, 0), Qt::LeftButton);
      SendMouse(*v, QEvent::MouseButtonRelease, Cell(*v, 1, 0), Qt::NoButton);
      Check(*v, {{1, 0}, {1, 0}, false, "abcd\nefgh\nijkl"});
      SendMouse(*v, QEvent::MouseButtonPress, Cell(*v, 3, 1), Qt::LeftButton, Qt::ShiftModifier);
      SendMouse(*v, QEvent::MouseButtonRelease, Cell(*v, 3, 1), Qt::NoButton, Qt::ShiftModifier);
      Check(*v, {{1, 0}, {3, 1}, false, "abcd\nefgh\nijkl"});
      // From (1,0) to (3,1), the selection reads "bcd\nefg".
      QCOMPARE(Q(v->SelectedText()), QString("bcd\nefg"));
    }
    {  // Alt and a drag make a box.
      auto v = Make(u"abcd\nefgh\nijkl", 0, 0);
      SendMouse(*v, QEvent::MouseButtonPress, Cell(*v, 1, 0), Qt::LeftButton, Qt::AltModifier);
      SendMouse(*v, QEvent::MouseMove, Cell(*v, 3, 2), Qt::LeftButton, Qt::AltModifier);
      SendMouse(*v, QEvent::MouseButtonRelease, Cell(*v, 3, 2), Qt::NoButton, Qt::AltModifier);
      Check(*v, {{1, 0}, {3, 2}, true, "abcd\nefgh\nijkl"});
    }
    {  // The bar selects whole rows 7 to 9.
      auto v = Make(twelve, 0, 0);
      // x = 2 falls in the bar left of the text, at the height of rows 7 and 9.
      const QPoint bar7(2, Cell(*v, 0, 7).y());
      const QPoint bar9(2, Cell(*v, 0, 9).y());
      SendMouse(*v, QEvent::MouseButtonPress, bar7, Qt::LeftButton);
      // A press on the bar selects row 7 whole, with the anchor at the start of row 8 and the
      // caret at the start of row 7.
      Check(*v, {{0, 8}, {0, 7}, false, Q(twelve)});
      SendMouse(*v, QEvent::MouseMove, bar9, Qt::LeftButton);
      SendMouse(*v, QEvent::MouseButtonRelease, bar9, Qt::NoButton);
      // After dragging to row 9, the anchor is (0,7) and the caret (0,10), which covers three rows
      // with their breaks.
      Check(*v, {{0, 7}, {0, 10}, false, Q(twelve)});
      QCOMPARE(Q(v->SelectedText()), QString("row\nrow\nrow\n"));
    }
    {  // Press and release inside the selection collapse it there.
      auto v = Make(u"abcdef", 1, 4);
      SendMouse(*v, QEvent::MouseButtonPress, Cell(*v, 3, 0), Qt::LeftButton);
      // The press alone does not collapse the selection, because it may yet start a drag. Only the
      // release places the caret at column 3.
      Check(*v, {{1, 0}, {5, 0}, false, "abcdef"});
      SendMouse(*v, QEvent::MouseButtonRelease, Cell(*v, 3, 0), Qt::NoButton);
      Check(*v, {{3, 0}, {3, 0}, false, "abcdef"});
    }
    {  // A double click selects the word.
      auto v = Make(u"foo bar baz", 0, 0);
      SendMouse(*v, QEvent::MouseButtonPress, Cell(*v, 5, 0), Qt::LeftButton);
      SendMouse(*v, QEvent::MouseButtonRelease, Cell(*v, 5, 0), Qt::NoButton);
      // The events come in the order Qt delivers a double click: press, release, double click,
      // release.
      SendMouse(*v, QEvent::MouseButtonDblClick, Cell(*v, 5, 0), Qt::LeftButton);
      SendMouse(*v, QEvent::MouseButtonRelease, Cell(*v, 5, 0), Qt::NoButton);
      QCOMPARE(Q(v->SelectedText()), QString("bar"));
    }
    {  // A double click on a link opens it and leaves the selection alone; on a word it selects.
      auto v = Make<TRecordingView>(u"see https://example.org/a, now", 0, 0);
      auto doubleClick = [&](int col) {
        SendMouse(*v, QEvent::MouseButtonPress, Cell(*v, col, 0), Qt::LeftButton);
        SendMouse(*v, QEvent::MouseButtonRelease, Cell(*v, col, 0), Qt::NoButton);
        SendMouse(*v, QEvent::MouseButtonDblClick, Cell(*v, col, 0), Qt::LeftButton);
        SendMouse(*v, QEvent::MouseButtonRelease, Cell(*v, col, 0), Qt::NoButton);
      };
      doubleClick(8);
      // Column 8 falls inside the link, so the target is recorded with its trailing comma. The
      // caret stays at offset 8 with nothing selected.
      QCOMPARE(v->Opened, QStringList{"https://example.org/a,"});
      QCOMPARE(v->SelectionLength(), 0);
      QCOMPARE(v->SelectionStart(), 8);
      // Column 28 falls in "now", past the link and the space, so the double click selects the
      // word and opens nothing.
      doubleClick(28);
      QCOMPARE(Q(v->SelectedText()), QString("now"));
      QCOMPARE(v->Opened.size(), 1);
    }
  }

  void selectingOutsideTheViewScrolls() {
    const std::u16string text = Rows(200);
    auto v = Make(text, 0, 0);
    QTRY_VERIFY(v->hasFocus());
    SendMouse(*v, QEvent::MouseButtonPress, Cell(*v, 1, 2), Qt::LeftButton);
    // Held still below the view, the selection goes on and the view follows it.
    const QPoint below(Cell(*v, 2, 0).x(), v->viewport()->height() + 10);
    SendMouse(*v, QEvent::MouseMove, below, Qt::LeftButton);
    const int64_t afterMove = v->FirstVisibleLine();
    // No further events are sent, so only the view's own timer can keep scrolling it.
    QTRY_VERIFY(v->FirstVisibleLine() >= afterMove + 5);
    SendMouse(*v, QEvent::MouseButtonRelease, below, Qt::NoButton);
    const int64_t stopped = v->FirstVisibleLine();
    QTest::qWait(80);
    // After the release, 80 ms pass with no more scrolling.
    QCOMPARE(v->FirstVisibleLine(), stopped);
    const TNotePadString& d = v->NotePadString();
    QCOMPARE(d.SelStartPos().Y, 2);
    QCOMPARE(d.SelStartPos().X, 1);
    // The caret row ends below the middle of the view, following the scroll, while the anchor
    // stays at (1,2).
    QVERIFY(d.SelEndPos().Y > stopped + v->VisibleLineCount() / 2);
    // Above the view it goes back up, and stops at the top of the text.
    QTest::keyClick(v.get(), Qt::Key_End);  // the press must not land in the selection
    SendMouse(*v, QEvent::MouseButtonPress, Cell(*v, 0, v->FirstVisibleLine() + 1), Qt::LeftButton);
    SendMouse(*v, QEvent::MouseMove, QPoint(below.x(), -10), Qt::LeftButton);
    // Held above the view, it scrolls back until row 0 is first.
    QTRY_COMPARE(v->FirstVisibleLine(), 0);
    QVERIFY(v->NotePadString().SelEndPos().Y <= 2);
    SendMouse(*v, QEvent::MouseMove, QPoint(below.x(), -12), Qt::LeftButton);
    SendMouse(*v, QEvent::MouseButtonRelease, QPoint(below.x(), -12), Qt::NoButton);
    // One more move above the view puts the caret on row 0, the top of the text.
    QCOMPARE(v->NotePadString().SelEndPos().Y, 0);
  }

  void clipboardBetweenViews() {
    auto a = Make(u"abc\ndef", 1, 5);
    auto b = Make(u"XY", 1, 0);
    a->Copy();
    QVERIFY(b->CanPaste());
    b->Paste();
    // a's selection, offset 1 with length 5, is "bc\nde". Pasting it at offset 1 of "XY" gives
    // "Xbc\ndeY".
    QCOMPARE(Q(b->GetTextLF()), QString("Xbc\ndeY"));
    a->Cut();
    // Cut removes "bc\nde" from "abc\ndef", leaving "af".
    QCOMPARE(Q(a->GetTextLF()), QString("af"));
    a->SelectAll();
    QCOMPARE(Q(a->SelectedText()), QString("af"));

    // A box over three rows goes over as a box, with the source's line ends.
    auto box = Make(u"", 0, 0);
    box->LoadFromString(u"abcd\r\nefgh\r\nijkl");
    box->SetBoxSelectMode(true);
    box->NotePadString().SetSelStartPos({1, 0});
    // The box runs from column 1 of row 0 to column 3 of row 2, so it takes columns 1 and 2 of
    // each row.
    box->NotePadString().SetSelEndPos({3, 2});
    box->Copy();
    // Each piece is ended by the source's CRLF, the last one too.
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("bc\r\nfg\r\njk\r\n"));
    QVERIFY(ClipboardHasBox());
    auto into = Make(u"1234\n5678\n90ab", 1, 0);
    into->Paste();
    // Pasting a box at offset 1 inserts one piece per row at column 1, in the rows below as well.
    QCOMPARE(Q(into->GetTextLF()), QString("1bc234\n5fg678\n9jk0ab"));
    // A box on one row is plain text.
    box->NotePadString().SetSelEndPos({3, 0});
    // With start and end on one row, the selection is not a box even though box mode is still on.
    QVERIFY(!box->BoxSelected());
    box->Copy();
    QVERIFY(!ClipboardHasBox());
    auto plain = Make(u"x\ny", 1, 0);
    plain->Paste();
    // The single-row copy pastes as plain "bc" at offset 1 and adds no rows.
    QCOMPARE(Q(plain->GetTextLF()), QString("xbc\ny"));
  }

  void dragAndDrop() {
    {  // The view's own selection moves, or is copied with Ctrl.
      auto v = Make(u"abcdef", 1, 2);
      // The view hands over new mime data, and the unique_ptr owns it for the test.
      std::unique_ptr<QMimeData> data(v->DragData());
      QVERIFY(Drop(*v, data.get(), Cell(*v, 5, 0)));
      // Dropped at column 5, before "f", the "bc" moves there. The moved text stays selected.
      QCOMPARE(Q(v->Text()), QString("adebcf"));
      QCOMPARE(Q(v->SelectedText()), QString("bc"));
    }
    {
      auto v = Make(u"abcdef", 1, 2);
      std::unique_ptr<QMimeData> data(v->DragData());
      // With Ctrl held, the drop copies, and the original "bc" stays.
      QVERIFY(Drop(*v, data.get(), Cell(*v, 5, 0), Qt::ControlModifier));
      QCOMPARE(Q(v->Text()), QString("abcdebcf"));
    }
    {  // Nothing is dropped inside the selection.
      auto v = Make(u"abcdef", 1, 4);
      std::unique_ptr<QMimeData> data(v->DragData());
      // Column 3 lies inside "bcde" (offset 1, length 4), so the drop is refused and the text is
      // unchanged.
      QVERIFY(!Drop(*v, data.get(), Cell(*v, 3, 0)));
      QCOMPARE(Q(v->Text()), QString("abcdef"));
    }
    {  // Text from elsewhere is inserted and left selected.
      auto v = Make(u"abc", 0, 0);
      QMimeData data;
      data.setText(QStringLiteral("XY"));
      QVERIFY(Drop(*v, &data, Cell(*v, 1, 0)));
      QCOMPARE(Q(v->Text()), QString("aXYbc"));
      QCOMPARE(Q(v->SelectedText()), QString("XY"));
    }
    {  // Files raise FilesDroped with every path in order and leave the text alone.
      QTemporaryDir dir;
      const QString a = dir.filePath("a.txt"), b = dir.filePath("b.txt");
      // Opening for writing creates each file empty, which is all the drop needs.
      for (const QString& f : {a, b}) {
        QFile file(f);
        QVERIFY(file.open(QIODevice::WriteOnly));
      }
      auto v = Make(u"abc", 0, 0);
      QSignalSpy spy(v.get(), &TNotePad::FilesDroped);
      QMimeData data;
      data.setUrls({QUrl::fromLocalFile(a), QUrl::fromLocalFile(b)});
      QVERIFY(Drop(*v, &data, Cell(*v, 1, 0)));
      QCOMPARE(spy.count(), 1);
      // The signal's first argument lists the paths in the order of the URLs.
      QCOMPARE(spy.at(0).at(0).toStringList(), QStringList({a, b}));
      QCOMPARE(Q(v->Text()), QString("abc"));
    }
  }

  void dropsRefusedOrTakenAsText() {
    {  // In box mode text is not dropped, neither from elsewhere nor the view's own.
      auto v = Make(u"abc\ndef", 0, 0);
      v->SetBoxSelectMode(true);
      QMimeData data;
      data.setText(QStringLiteral("XY"));
      QVERIFY(!Drop(*v, &data, Cell(*v, 1, 1)));
      // Gives the box a selection to build its own drag data from.
      v->NotePadString().SetSelEndPos({2, 1});
      std::unique_ptr<QMimeData> own(v->DragData());
      QVERIFY(!Drop(*v, own.get(), Cell(*v, 3, 0)));
      QCOMPARE(Q(v->GetTextLF()), QString("abc\ndef"));
    }
    {  // A link is dropped as its text, and left selected.
      auto v = Make(u"see ", 4, 0);
      QMimeData data;
      data.setUrls({QUrl(QStringLiteral("https://example.org/a?b=1"))});
      // A URL without text is inserted as the URL's own text.
      QVERIFY(Drop(*v, &data, Cell(*v, 4, 0)));
      QCOMPARE(Q(v->Text()), QString("see https://example.org/a?b=1"));
      QCOMPARE(Q(v->SelectedText()), QString("https://example.org/a?b=1"));
    }
  }

  void dragCaretIsThinWhileDraggingOver() {
    auto v = Make(u"abcdef\nghijkl", 1, 0);
    QTRY_VERIFY(v->hasFocus());
    const QRect normal = v->CaretRect();
    QCOMPARE(normal.width(), 2);
    QMimeData data;
    data.setText(QStringLiteral("XY"));
    const QPoint p = Cell(*v, 4, 1);
    // Only enter and move are sent, so the drag hovers without dropping.
    QDragEnterEvent enter(p, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(v->viewport(), &enter);
    QDragMoveEvent move(p, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(v->viewport(), &move);
    QVERIFY(v->Draging());
    QCOMPARE(v->DragCaret().X, 4);
    QCOMPARE(v->DragCaret().Y, 1);
    const QRect drag = v->CaretRect();
    // While a drag hovers, the caret is one pixel wide at the drop position (4,1), not two.
    QCOMPARE(drag.width(), 1);
    QCOMPARE(drag.x(), static_cast<int>(v->TextX(4 * v->FontWidth())));
    QCOMPARE(drag.y(), static_cast<int>(v->RowTop(1) + v->Options().LineMargin / 2));
    // Drawn in a grey pattern: some of its pixels in the text colour, some not.
    const QImage img = v->viewport()->grab().toImage();
    int ink = 0;
    for (int y = drag.top(); y <= drag.bottom(); ++y) ink += (img.pixel(drag.x(), y) & 0xFFFFFF) == 0;
    // Counting black pixels down the caret's one column: some but not all are ink.
    QVERIFY(ink > 0 && ink < drag.height());
    // The selection itself did not move.
    QCOMPARE(v->SelectionStart(), 1);
    QDragLeaveEvent leave;
    QApplication::sendEvent(v->viewport(), &leave);
    QVERIFY(!v->Draging());
    // Leaving the view ends the hover, and the caret returns to the exact rectangle it had.
    QCOMPARE(v->CaretRect(), normal);
  }

  void draggingNearAnEdgeScrolls() {
    auto v = Make(Rows(200), 0, 0);
    QMimeData data;
    data.setText(QStringLiteral("XY"));
    // One line height above the viewport's bottom edge, inside the zone where a drag scrolls.
    const QPoint nearBottom(Cell(*v, 1, 0).x(), v->viewport()->height() - static_cast<int>(v->LineHeight()));
    QDragEnterEvent enter(nearBottom, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(v->viewport(), &enter);
    QDragMoveEvent move(nearBottom, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(v->viewport(), &move);
    // The first move scrolls one row at once.
    QCOMPARE(v->FirstVisibleLine(), 1);
    // Held still there, it goes on scrolling, and the drop caret goes with it.
    QTRY_VERIFY(v->FirstVisibleLine() >= 4);
    // The drop caret stays within the last three visible rows as the view scrolls.
    QVERIFY(v->DragCaret().Y >= v->FirstVisibleLine() + v->VisibleLineCount() - 3);
    QDragLeaveEvent leave;
    QApplication::sendEvent(v->viewport(), &leave);
    const int64_t stopped = v->FirstVisibleLine();
    // After the leave, 120 ms pass with no further scrolling.
    QTest::qWait(120);
    QCOMPARE(v->FirstVisibleLine(), stopped);
    // In the middle nothing scrolls.
    const QPoint middle(nearBottom.x(), v->viewport()->height() / 2);
    QDragEnterEvent enter2(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(v->viewport(), &enter2);
    QDragMoveEvent move2(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(v->viewport(), &move2);
    QTest::qWait(120);
    // Hovering at mid-height leaves the first visible line as it was.
    QCOMPARE(v->FirstVisibleLine(), stopped);
    QApplication::sendEvent(v->viewport(), &leave);
  }

  void draggingTheSelectionOut() {
    {  // Dropped back into the view further on, the selection moves there.
      auto v = Make<TRecordingView>(u"abcdef", 1, 2);
      TRecordingView* view = v.get();
      // The loop drops into the same view at column 5 and answers MoveAction when the view takes
      // it.
      view->Loop = [&](QDrag& drag) {
        return Drop(*view, drag.mimeData(), Cell(*view, 5, 0)) ? Qt::MoveAction : Qt::IgnoreAction;
      };
      SendMouse(*v, QEvent::MouseButtonPress, Cell(*v, 2, 0), Qt::LeftButton);
      // The press at column 2 lies inside "bc", so a 3-pixel move with the button held starts the
      // drag.
      SendMouse(*v, QEvent::MouseMove, Cell(*v, 2, 0) + QPoint(3, 0), Qt::LeftButton);
      QCOMPARE(v->Dragged, QStringList{"bc"});
      SendMouse(*v, QEvent::MouseButtonRelease, Cell(*v, 5, 0), Qt::NoButton);
      QCOMPARE(Q(v->Text()), QString("adebcf"));
      QCOMPARE(Q(v->SelectedText()), QString("bc"));
      // The drag is over once the loop returns.
      QVERIFY(!v->Draging());
    }
    {  // Moved into another window, the text stays here; the drag was offered with the file's line ends.
      auto v = Make<TRecordingView>(u"", 0, 0);
      v->LoadFromString(u"ab\r\ncd");
      // A line break counts as one offset, so offset 1 with length 3 covers "b", the break and
      // "c". The drag offers that as "b\r\nc".
      v->Select(1, 3);
      v->Loop = [](QDrag&) { return Qt::MoveAction; };
      // Two pixels left of column 1's cell lands on "c", inside the selection.
      SendMouse(*v, QEvent::MouseButtonPress, Cell(*v, 1, 1) - QPoint(2, 0), Qt::LeftButton);
      SendMouse(*v, QEvent::MouseMove, Cell(*v, 1, 1), Qt::LeftButton);
      QCOMPARE(v->Dragged, QStringList{"b\r\nc"});
      QCOMPARE(Q(v->GetTextLF()), QString("ab\ncd"));
      // The press that started the drag does not collapse the selection on release.
      SendMouse(*v, QEvent::MouseButtonRelease, Cell(*v, 1, 1), Qt::NoButton);
      // The selection keeps its length 3 after the release.
      QCOMPARE(v->SelectionLength(), 3);
    }
  }

  void inputMethodPreeditAndCommit() {
    auto v = Make(u"ab", 1, 0);
    QVERIFY(v->testAttribute(Qt::WA_InputMethodEnabled));
    QVERIFY(v->inputMethodQuery(Qt::ImEnabled).toBool());
    {
      // The preedit is shown but not inserted: the text stays "ab" and Preedit holds it.
      QInputMethodEvent pre(QStringLiteral("にほんご"), {});
      QApplication::sendEvent(v.get(), &pre);
    }
    QCOMPARE(Q(v->Text()), QString("ab"));
    QCOMPARE(v->Preedit(), QStringLiteral("にほんご"));
    {
      QInputMethodEvent commit;
      commit.setCommitString(QStringLiteral("日本語"));
      QApplication::sendEvent(v.get(), &commit);
    }
    QCOMPARE(Q(v->Text()), QStringLiteral("a日本語b"));
    // The caret stands after "a" and the three committed characters, at offset 4.
    QCOMPARE(v->SelectionStart(), 4);
    QVERIFY(v->Preedit().isEmpty());
    // The input method sees the caret's line and the offset within it.
    QCOMPARE(v->inputMethodQuery(Qt::ImSurroundingText).toString(), QStringLiteral("a日本語b"));
    QCOMPARE(v->inputMethodQuery(Qt::ImCursorPosition).toInt(), 4);
    int undos = 0;
    while (v->CanUndo()) {
      v->Undo();
      ++undos;
    }
    QCOMPARE(Q(v->Text()), QString("ab"));
    // The commit is taken back by at least one Undo.
    QVERIFY(undos >= 1);
  }

  // A wave dash typed through the input method on Linux is U+301C. In a
  // Shift_JIS document it is written as the wave dash's cell without a
  // question, and it comes back as the code page 932 form U+FF5E.
  void inputMethodWaveDashSavesInShiftJis() {
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("memo.txt")).toStdString();
    {
      QFile f(QString::fromStdString(path));
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("\x93\xFA\x96\x7B\r\n");  // 日本 CRLF
    }
    TFileCode code = fcNONE;
    bool failed = true, hadNul = true;
    const std::u16string text = LoadTextFile(path, code, true, failed, hadNul);
    QVERIFY(!failed);
    QCOMPARE(code, fcANSI);
    auto v = Make(text, 2, 0);
    // The view's code page comes from the encoding the loader detected.
    v->SetCodePage(CodePageMaskOf(code));
    {
      // A preedit followed by a commit of U+301C, as the input method sends it.
      QInputMethodEvent pre(QStringLiteral("〜"), {});
      QApplication::sendEvent(v.get(), &pre);
      QInputMethodEvent commit;
      commit.setCommitString(QString(QChar(0x301C)));
      QApplication::sendEvent(v.get(), &commit);
    }
    // The text keeps U+301C as typed.
    QCOMPARE(v->TextIf(), std::u16string(u"日本\u301C\r\n"));
    // Not marked as unsavable, no question before saving, no default character.
    QCOMPARE(CodePageMaskTable()[0x301C] & v->CodePage(), 0);
    QVERIFY(IsRepresentable(v->TextIf(), code));
    bool usedDefault = false;
    // The expected bytes are the first line's two characters, the wave dash and CRLF, with no
    // fallback character used.
    QCOMPARE(EncodeText(v->TextIf(), code, &usedDefault), std::string("\x93\xFA\x96\x7B\x81\x60\r\n"));
    QVERIFY(!usedDefault);
    QVERIFY(SaveTextFile(path, v->TextIf(), code));
    QFile f(QString::fromStdString(path));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("\x93\xFA\x96\x7B\x81\x60\r\n"));
    // Reopened, the same cell reads as U+FF5E.
    TFileCode again = fcNONE;
    QCOMPARE(LoadTextFile(path, again, true, failed, hadNul), std::u16string(u"日本\uFF5E\r\n"));
    QCOMPARE(again, fcANSI);
  }

  void inputMethodReplacementAndQueries() {
    auto v = Make(u"one\nfoo bar", 8, 3);
    // Offset 8 with length 3 selects "bar" on row 1. Anchor 4 and cursor 7 are positions within
    // that row.
    QCOMPARE(v->inputMethodQuery(Qt::ImCurrentSelection).toString(), QString("bar"));
    QCOMPARE(v->inputMethodQuery(Qt::ImSurroundingText).toString(), QString("foo bar"));
    QCOMPARE(v->inputMethodQuery(Qt::ImAnchorPosition).toInt(), 4);
    QCOMPARE(v->inputMethodQuery(Qt::ImCursorPosition).toInt(), 7);
    QCOMPARE(v->inputMethodQuery(Qt::ImFont).value<QFont>(), v->EditorFont());
    QInputMethodEvent ev;
    // Qt counts the replacement from the caret: start -3 with length 3 covers "bar", which becomes
    // "場".
    ev.setCommitString(QStringLiteral("場"), -3, 3);
    QApplication::sendEvent(v.get(), &ev);
    QCOMPARE(Q(v->GetTextLF()), QStringLiteral("one\nfoo 場"));

    // The cursor rectangle is the caret cell in widget coordinates and follows the caret.
    auto w = Make(u"abc\ndef", 0, 0);
    const QRect r0 = w->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    // The query answers in the view's coordinates, and the viewport sits inside it, so its offset
    // is added.
    const QPoint off = w->viewport()->pos();
    QCOMPARE(r0.x(), static_cast<int>(w->TextX(0)) + off.x());
    QCOMPARE(r0.y(), static_cast<int>(w->RowTop(0) + w->Options().LineMargin / 2) + off.y());
    QCOMPARE(r0.height(), static_cast<int>(w->Ascent() + w->Descent()));
    QTest::keyClick(w.get(), Qt::Key_Down);
    QTest::keyClick(w.get(), Qt::Key_Right);
    const QRect r1 = w->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    QCOMPARE(r1.x(), r0.x() + static_cast<int>(w->FontWidth()));
    // After Down and Right, the rectangle has moved one font width right and one line height down.
    QCOMPARE(r1.y(), r0.y() + static_cast<int>(w->LineHeight()));
  }

  void reconvertTurnsTheSelectionAround() {
    // Offset 4 with length 3 selects "foo" on row 1.
    auto v = Make(u"one\nfoo bar", 4, 3);
    auto* ime = new TFakeInputMethod;
    v->SetInputMethodBridge(std::unique_ptr<TInputMethodBridge>(ime));
    QVERIFY(v->Reconvert());
    QCOMPARE(ime->Reconverted, QStringList{"foo"});
    // The caret now stands at the word's start, where the input method's answer begins.
    QCOMPARE(v->SelectionStart(), 7);
    // The selection now runs backwards: it starts at 7 with length -3, so within the row the
    // cursor is 0 and the anchor 3.
    QCOMPARE(v->SelectionLength(), -3);
    QCOMPARE(v->inputMethodQuery(Qt::ImCursorPosition).toInt(), 0);
    QCOMPARE(v->inputMethodQuery(Qt::ImAnchorPosition).toInt(), 3);
    QInputMethodEvent answer;
    // Start 0 with length 3 from the caret covers "foo", which becomes "譜".
    answer.setCommitString(QStringLiteral("譜"), 0, 3);
    QApplication::sendEvent(v.get(), &answer);
    QCOMPARE(Q(v->GetTextLF()), QStringLiteral("one\n譜 bar"));
    // Not over a line break, not when empty, not when the input method cannot.
    for (auto [start, len] : {std::pair{2, 3}, std::pair{5, 0}}) {
      v->Select(start, len);
      QVERIFY(!v->Reconvert());
    }
    ime->CanReconvertNow = false;
    v->Select(6, 3);
    QVERIFY(!v->Reconvert());
    QCOMPARE(ime->Reconverted.size(), 1);
    // Refused attempts leave the selection as Select set it, and the bridge records nothing more.
    QCOMPARE(v->SelectionLength(), 3);
  }

  void wordRegistration() {
    auto v = Make(u"foo bar\nbaz", 4, 3);
    auto* ime = new TFakeInputMethod;
    v->SetInputMethodBridge(std::unique_ptr<TInputMethodBridge>(ime));
    // "bar" is registered with an empty reading.
    v->ImeRegWord();
    QCOMPARE(ime->Registered, QStringList{"bar|"});
    // Not for a box over rows, nor for nothing selected.
    v->SetBoxSelectMode(true);
    v->NotePadString().SetSelStartPos({0, 0});
    v->NotePadString().SetSelEndPos({2, 1});
    v->ImeRegWord();
    v->Select(2, 0);
    // Neither the box over two rows nor the empty selection reaches the bridge.
    v->ImeRegWord();
    QCOMPARE(ime->Registered.size(), 1);
    // Qt's input methods offer no word registration: the view says so.
    v->SetInputMethodBridge(nullptr);
    v->Select(0, 3);
    QString shown, caption;
    QTimer closer;
    // ImeRegWord blocks inside the message box's own event loop, so a timer polls for the box,
    // reads it and accepts it, which lets the call return.
    connect(&closer, &QTimer::timeout, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        shown = box->text();
        caption = box->windowTitle();
        box->accept();
      }
    });
    closer.start(10);
    v->ImeRegWord();
    // Without a bridge, the view shows this message under the application's title.
    QCOMPARE(shown, QStringLiteral("この入力メソッドには単語登録の機能がありません。"));
    QCOMPARE(caption, QStringLiteral("Kelp[けるぷ]"));
  }
};

// Creates the application and runs every private slot; each _data slot feeds the rows of the test
// with the same name.
QTEST_MAIN(NotePadInputTest)
#include "notepad_input_test.moc"
