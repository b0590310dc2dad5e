// The keyboard macro recording an editor in a window with shortcuts, and
// playing back into it.

#include "app/macro/key_macro.h"

#include <QAction>
#include <QBuffer>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QMainWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "app/macro/virtual_key.h"
#include "app/message_box_answer.h"
#include "app/view/wnotepad.h"
#include "macro/key_macro_text.h"

using namespace kelp;

namespace {

// Converts the editor's UTF-16 text to a QString so QCOMPARE can check it against Qt string
// literals.
QString Q(const std::u16string& s) { return QString::fromStdU16String(s); }

// A key press as the window system delivers it: the shortcut override to the
// focus widget first, then, unless a shortcut took it, the press itself.
void TypeKey(QWidget* w, int key, Qt::KeyboardModifiers mods, const QString& text, quint32 scanCode,
             bool autoRepeat) {
  // Builds the press with the given native scan code and no native virtual key or native
  // modifiers; the recorder keeps this scan code, as recordsWhatTheWindowSystemReports expects in
  // its key data.
  QKeyEvent press(QEvent::KeyPress, key, mods, scanCode, 0, 0, text, autoRepeat);
  // Marks the event spontaneous, as if the window system had sent it; a press sent with plain
  // sendEvent is not spontaneous, and the macro does not record it.
  QSpontaneKeyEvent::setSpontaneous(&press);
  // If a shortcut accepted the override, its action has already run and the press is not delivered
  // to the widget, which is how a real key taken by a shortcut behaves.
  if (qt_sendShortcutOverrideEvent(w, press.timestamp(), key, mods, text, autoRepeat)) return;
  // Calls notify directly because sendEvent would clear the spontaneous flag set above.
  QApplication::instance()->notify(w, &press);
}

// A main window as the program has it: two editors side by side, and
// commands with shortcuts that act on the editor that has the focus.
struct TWindow {
  // Declared first, so it is destroyed last; the editors and actions become its children and are
  // deleted with it.
  QMainWindow Window;
  // After the constructor puts them in the central widget, the window owns both editors; deleting
  // one removes it from the window.
  TwNotePad* A = new TwNotePad;
  TwNotePad* B = new TwNotePad;
  // Both actions are added to the window, so their shortcuts fire for presses in either editor
  // while the window is active.
  QAction* Undo = new QAction(QStringLiteral("元に戻す(&U)"), &Window);
  QAction* Find = new QAction(QStringLiteral("次を検索(&N)"), &Window);
  int Undos = 0;
  int Finds = 0;
  // A test sets this to make F3 do more during playback, such as cancelling it or deleting the
  // editor or the macro.
  std::function<void()> OnFind;
  TWindow() {
    auto* central = new QWidget;
    auto* layout = new QHBoxLayout(central);
    layout->addWidget(A);
    layout->addWidget(B);
    Window.setCentralWidget(central);
    Undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    Find->setShortcut(QKeySequence(Qt::Key_F3));
    Window.addAction(Undo);
    Window.addAction(Find);
    // Undo acts on whichever TNotePad has the focus when the shortcut fires; qobject_cast gives
    // null and nothing is undone when the focus is on another kind of widget.
    QObject::connect(Undo, &QAction::triggered, [this] {
      ++Undos;
      if (auto* v = qobject_cast<TNotePad*>(QApplication::focusWidget())) v->Undo();
    });
    QObject::connect(Find, &QAction::triggered, [this] {
      ++Finds;
      if (OnFind) OnFind();
    });
    Window.resize(800, 400);
    Window.show();
    // Shortcuts only fire in the active window, so the constructor waits for activation and, if it
    // does not come, only warns.
    QApplication::setActiveWindow(&Window);
    if (!QTest::qWaitForWindowActive(&Window)) qWarning("window not active");
    // Editor A starts with the focus, matching the control that most tests set first.
    A->setFocus();
  }
};

// An expected key-down record with key data 1, no Shift or Alt, and an optional Ctrl flag; the
// fields follow the text format's order: kind, code, key data, Shift, Ctrl, Alt.
TKeyMacroData KeyDown(uint16_t vk, uint8_t ctrl = 0) { return {kMacroKeyDown, vk, 1, 0, ctrl, 0}; }
// Character and input-method records carry no modifier flags.
TKeyMacroData Char(uint16_t c) { return {kMacroChar, c, 1, 0, 0, 0}; }
TKeyMacroData ImeChar(uint16_t c) { return {kMacroImeChar, c, 1, 0, 0, 0}; }

// The records without their key data, which a test cannot foresee for modifier presses.
std::vector<TKeyMacroData> WithoutKeyData(const TKeyMacroDataList& list) {
  std::vector<TKeyMacroData> out;
  // Takes each record by value so the macro's list stays untouched; key data is set to 1 to match
  // the helpers above.
  for (TKeyMacroData d : list.Items()) {
    d.KeyData = 1;
    out.push_back(d);
  }
  return out;
}

// Feeds the bytes to LoadFromStream through a read-only QBuffer; the result is dropped, so callers
// check Status and List instead.
void LoadText(TKeyMacro& macro, const QByteArray& text) {
  QBuffer b;
  b.setData(text);
  b.open(QIODevice::ReadOnly);
  macro.LoadFromStream(b);
}

}  // namespace

class KeyMacroTest : public QObject {
  Q_OBJECT
 private slots:
  void recordsShortcutsAndPlaysThemAgain();
  void recordsWhatTheWindowSystemReports();
  void recordingFollowsTheControl();
  void destroyingTheRecordedEditorCancels();
  void emptyRecordingWaitsAndPlaysNothing();
  void inputMethodTextReplaysAsCharacters();
  void cancelDuringPlaybackStopsAfterTheEvent();
  void commandsThatCloseDuringPlayback();
  void stateTable();
  void filesAndStreams();
  void virtualKeys();
};

void KeyMacroTest::recordsShortcutsAndPlaysThemAgain() {
  TWindow w;
  TKeyMacro macro;
  macro.SetControl(w.A);
  macro.BeginRec();
  // QTest sends each letter to A as a press and a release, and each letter gives a key-down record
  // followed by its character.
  QTest::keyClicks(w.A, QStringLiteral("abc"));
  QTest::keyClick(w.A, Qt::Key_Return);
  QTest::keyClick(w.A, Qt::Key_Z, Qt::ControlModifier);
  QTest::keyClick(w.A, Qt::Key_F3);
  macro.EndRec();
  // The window's commands took Ctrl+Z and F3; Ctrl+Z undid the line break.
  QCOMPARE(w.Undos, 1);
  QCOMPARE(w.Finds, 1);
  QCOMPARE(Q(w.A->Text()), QStringLiteral("abc"));
  const std::vector<TKeyMacroData> expected = {
      KeyDown('A'),
      Char('a'),
      KeyDown('B'),
      Char('b'),
      KeyDown('C'),
      Char('c'),
      KeyDown(0x0D),
      Char(13),
      // The Ctrl key, then Z with Ctrl down and no character: the shortcut took it.
      {kMacroKeyDown, 0x11, 1, 0, 0x80, 0},
      {kMacroKeyDown, 'Z', 1, 0, 0x80, 0},
      KeyDown(0x72)};
  // Compared without key data, which cannot be foreseen for the Ctrl press.
  QCOMPARE(WithoutKeyData(macro.List()), expected);

  // Clearing the text and the undo history means the Ctrl+Z that is played back can only undo what
  // playback itself typed.
  w.A->SetText(u"");
  w.A->ClearUndo();
  // Playback is synchronous: when Execute returns, both shortcuts have fired a second time and the
  // macro is waiting again.
  macro.Execute();
  QCOMPARE(macro.Status(), msWaiting);
  QCOMPARE(w.Undos, 2);
  QCOMPARE(w.Finds, 2);
  QCOMPARE(Q(w.A->Text()), QStringLiteral("abc"));
  // What was undone was the line break.
  QVERIFY(w.A->CanRedo());
  // Redo restores the undone Return, so the recorded character 13 put a '\n' into the editor.
  w.A->Redo();
  QCOMPARE(Q(w.A->Text()), QStringLiteral("abc\n"));
}

void KeyMacroTest::recordsWhatTheWindowSystemReports() {
  TWindow w;
  TKeyMacro macro;
  macro.SetControl(w.A);
  macro.BeginRec();
  // X keycode 38 is A; the second press is the window system's auto-repeat.
  TypeKey(w.A, Qt::Key_A, Qt::ShiftModifier, QStringLiteral("A"), 38, false);
  TypeKey(w.A, Qt::Key_A, Qt::ShiftModifier, QStringLiteral("A"), 38, true);
  // A press the program sends itself (the timed key repeat) is not typing.
  QKeyEvent sent(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
  QApplication::sendEvent(w.A, &sent);
  // The sent press typed 'b' even though it was not recorded.
  QCOMPARE(Q(w.A->Text()), QStringLiteral("AAb"));
  // Unlike QTest::keyClick, TypeKey sends no separate Ctrl press, so no Ctrl key record comes
  // before Z.
  TypeKey(w.A, Qt::Key_Z, Qt::ControlModifier, QStringLiteral("\x1a"), 52, false);
  macro.EndRec();
  QCOMPARE(w.Undos, 1);
  // Ctrl+Z undid only the last 'b'.
  QCOMPARE(Q(w.A->Text()), QStringLiteral("AA"));
  // Key data holds a repeat count of 1 in the low bits and the scan code from bit 16: 1 | 38 << 16
  // = 2490369.
  const int64_t a = 1 | (38 << 16);
  // Bit 30 marks the auto-repeated press: 2490369 + 1073741824 = 1076232193.
  const int64_t repeated = a | (int64_t{1} << 30);
  // The 0x80 in the fourth field is the Shift flag, set because both presses carried the Shift
  // modifier.
  const std::vector<TKeyMacroData> expected = {
      {kMacroKeyDown, 'A', a, 0x80, 0, 0},
      {kMacroChar, 'A', a, 0x80, 0, 0},
      {kMacroKeyDown, 'A', repeated, 0x80, 0, 0},
      {kMacroChar, 'A', repeated, 0x80, 0, 0},
      // Taken by the shortcut at its override, which carries no scan code.
      {kMacroKeyDown, 'Z', 1, 0, 0x80, 0},
  };
  // Compared in full, key data included, because TypeKey fixes the scan codes.
  QCOMPARE(macro.List().Items(), expected);
}

// While recording, SetControl moves recording to the new editor without ending it, and keys typed
// in the old editor are no longer recorded.
void KeyMacroTest::recordingFollowsTheControl() {
  TWindow w;
  TKeyMacro macro;
  macro.SetControl(w.A);
  macro.BeginRec();
  QTest::keyClick(w.A, Qt::Key_X);
  // The other tab becomes active.
  w.B->setFocus();
  macro.SetControl(w.B);
  QCOMPARE(macro.Status(), msRecording);
  QTest::keyClick(w.B, Qt::Key_Y);
  // The first editor is no longer recorded.
  w.A->setFocus();
  QTest::keyClick(w.A, Qt::Key_Z);
  w.B->setFocus();
  macro.EndRec();
  const std::vector<TKeyMacroData> expected = {KeyDown('X'), Char('x'), KeyDown('Y'), Char('y')};
  QCOMPARE(WithoutKeyData(macro.List()), expected);
  macro.Execute();
  QCOMPARE(Q(w.A->Text()), QStringLiteral("xz"));
  // B held "y" and playback added "xy"; A keeps its "x" plus the unrecorded "z".
  QCOMPARE(Q(w.B->Text()), QStringLiteral("yxy"));
}

void KeyMacroTest::destroyingTheRecordedEditorCancels() {
  TWindow w;
  TKeyMacro macro;
  QSignalSpy changes(&macro, &TKeyMacro::OnChange);
  macro.SetControl(w.A);
  macro.BeginRec();
  QTest::keyClicks(w.A, QStringLiteral("ab"));
  // Two letters give four records: one key-down and one character for each.
  QCOMPARE(macro.List().Count(), size_t{4});
  // Deleting the control while recording cancels the recording: the macro lets go of the editor,
  // goes back to msNone and drops its records.
  delete w.A;
  QCOMPARE(macro.Control(), nullptr);
  QCOMPARE(macro.Status(), msNone);
  QVERIFY(macro.List().Empty());
  QCOMPARE(changes.count(), 3);  // recording, waiting, none
  // Another editor can be recorded.
  w.B->setFocus();
  // After the cancel, SetControl and BeginRec work as on a new macro; one key gives two records.
  macro.SetControl(w.B);
  macro.BeginRec();
  QTest::keyClick(w.B, Qt::Key_Q);
  macro.EndRec();
  QCOMPARE(macro.List().Count(), size_t{2});
}

void KeyMacroTest::emptyRecordingWaitsAndPlaysNothing() {
  TWindow w;
  w.A->SetText(u"text");
  // ClearUndo lets the final CanUndo check show that Execute typed nothing.
  w.A->ClearUndo();
  TKeyMacro macro;
  macro.SetControl(w.A);
  macro.BeginRec();
  macro.EndRec();
  QCOMPARE(macro.Status(), msWaiting);
  QVERIFY(macro.List().Empty());
  // The spy is created after EndRec, so it counts only what Execute emits.
  QSignalSpy changes(&macro, &TKeyMacro::OnChange);
  // Executing an empty list changes nothing: no OnChange, and the status, text and undo history
  // all stay as they were.
  macro.Execute();
  QCOMPARE(changes.count(), 0);
  QCOMPARE(macro.Status(), msWaiting);
  QCOMPARE(Q(w.A->Text()), QStringLiteral("text"));
  QVERIFY(!w.A->CanUndo());
}

// Sees what reaches the editor during playback.
struct TInputLog : QObject {
  // One entry per input-method event, in order, so an event with no preedit shows up as an empty
  // string.
  QStringList Commits, Preedits;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::InputMethod) {
      const auto* im = static_cast<QInputMethodEvent*>(e);
      Commits << im->commitString();
      Preedits << im->preeditString();
    }
    // Never consumes the event, so the editor still inserts the text.
    return false;
  }
};

void KeyMacroTest::inputMethodTextReplaysAsCharacters() {
  TWindow w;
  TKeyMacro macro;
  macro.SetControl(w.A);
  macro.BeginRec();
  // Sends one input-method event straight to A; only the commit string is recorded.
  auto send = [&](const QString& preedit, const QString& commit) {
    QInputMethodEvent e(preedit, {});
    e.setCommitString(commit);
    QApplication::sendEvent(w.A, &e);
  };
  // Events with only a preedit change the text being composed and add no records.
  send(QStringLiteral("にほん"), QString());
  send(QStringLiteral("日本"), QString());
  send(QString(), QStringLiteral("日本"));
  send(QStringLiteral("よし"), QString());
  send(QString(), QStringLiteral("𠮷"));
  macro.EndRec();
  QCOMPARE(Q(w.A->Text()), QStringLiteral("日本𠮷"));
  // Each committed UTF-16 unit becomes one ImeChar record, so 𠮷 becomes its two surrogate units,
  // 0xD842 and 0xDFB7.
  const std::vector<TKeyMacroData> expected = {ImeChar(0x65E5), ImeChar(0x672C), ImeChar(0xD842),
                                               ImeChar(0xDFB7)};
  QCOMPARE(WithoutKeyData(macro.List()), expected);

  w.A->SetText(u"");
  TInputLog log;
  w.A->installEventFilter(&log);
  // Playback commits one character per event with an empty preedit and joins the surrogate pair
  // back into a single commit: three events for four records.
  macro.Execute();
  QCOMPARE(Q(w.A->Text()), QStringLiteral("日本𠮷"));
  QCOMPARE(log.Commits, QStringList({QStringLiteral("日"), QStringLiteral("本"), QStringLiteral("𠮷")}));
  QCOMPARE(log.Preedits, QStringList({QString(), QString(), QString()}));
}

void KeyMacroTest::cancelDuringPlaybackStopsAfterTheEvent() {
  TWindow w;
  TKeyMacro macro;
  // The object name appears in the cancel message checked below.
  macro.setObjectName(QStringLiteral("KeyMacro1"));
  // Turns on the message box that CancelExe shows; the answerer presses Ok so the test does not
  // block.
  macro.SetShowDialog(true);
  macro.SetControl(w.A);
  macro.BeginRec();
  QTest::keyClick(w.A, Qt::Key_A);
  QTest::keyClick(w.A, Qt::Key_F3);
  QTest::keyClick(w.A, Qt::Key_B);
  macro.EndRec();
  w.A->SetText(u"");
  // F3's handler runs in the middle of playback, so the status there is msRunning; CancelExe lets
  // the current event finish and skips the rest.
  w.OnFind = [&] {
    QCOMPARE(macro.Status(), msRunning);
    macro.CancelExe();
  };
  testing_support::TBoxAnswerer answer({QMessageBox::Ok});
  macro.Execute();
  // Only 'a' was typed: the 'b' recorded after F3 never played.
  QCOMPARE(Q(w.A->Text()), QStringLiteral("a"));
  QCOMPARE(macro.Status(), msWaiting);
  QCOMPARE(answer.Seen().size(), size_t{1});
  QCOMPARE(answer.Seen()[0].text, QStringLiteral("Cancel Execute KeyMacro1"));
  QCOMPARE(answer.Seen()[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

void KeyMacroTest::commandsThatCloseDuringPlayback() {
  TWindow w;
  // Kept on the heap because the second half deletes the macro from inside its own Execute.
  auto* macro = new TKeyMacro;
  macro->SetControl(w.A);
  macro->BeginRec();
  QTest::keyClick(w.A, Qt::Key_A);
  QTest::keyClick(w.A, Qt::Key_F3);
  QTest::keyClick(w.A, Qt::Key_B);
  macro->EndRec();
  // F3 now closes the editor: playback stops there.
  w.A->SetText(u"");
  // The QPointer turns null when the editor is deleted, so the check after playback never touches
  // freed memory.
  QPointer<TwNotePad> a = w.A;
  w.OnFind = [&] { delete a; };
  // The editor is deleted while playback runs: playback stops there, the macro drops its control
  // and goes back to msWaiting.
  macro->Execute();
  QVERIFY(a.isNull());
  QCOMPARE(macro->Control(), nullptr);
  QCOMPARE(macro->Status(), msWaiting);
  // F3 now closes the window that owns the macro.
  macro->SetControl(w.B);
  w.B->setFocus();
  w.OnFind = [&] { delete macro; };
  // Once Execute starts, the macro may be gone, so from here it is reached only through the
  // QPointer.
  QPointer<TKeyMacro> alive = macro;
  alive->Execute();
  QVERIFY(alive.isNull());
  // B got 'a' before F3 deleted the macro; the 'b' after it never played.
  QCOMPARE(Q(w.B->Text()), QStringLiteral("a"));
}

void KeyMacroTest::stateTable() {
  TWindow w;
  TKeyMacro macro;
  QSignalSpy changes(&macro, &TKeyMacro::OnChange);
  // One well-formed record in the text format: named fields, a trailing comment, and a CRLF
  // ending.
  const QByteArray one = "CN_CHAR: 48386, CharCode: 97, KeyData: 1, Shift: 0, Ctrl: 0, Alt: 0 // a\r\n";
  struct Step {
    const char* what;
    std::function<void()> act;
    TKeyMacroStatus status;
  } steps[] = {
      {"BeginRec without a control", [&] { macro.BeginRec(); }, msNone},
      {"BeginRec", [&] { macro.SetControl(w.A), macro.BeginRec(); }, msRecording},
      {"BeginRec while recording", [&] { macro.BeginRec(); }, msRecording},
      {"Execute while recording", [&] { macro.Execute(); }, msRecording},
      {"EndRec", [&] { macro.EndRec(); }, msWaiting},
      {"EndRec while waiting", [&] { macro.EndRec(); }, msWaiting},
      {"CancelExe while waiting", [&] { macro.CancelExe(); }, msWaiting},
      {"BeginRec while waiting", [&] { macro.BeginRec(); }, msRecording},
      {"CancelRec", [&] { macro.CancelRec(); }, msNone},
      {"CancelRec while none", [&] { macro.CancelRec(); }, msNone},
      {"control set to none while recording", [&] { macro.BeginRec(), macro.SetControl(nullptr); }, msNone},
      {"successful load", [&] { LoadText(macro, one); }, msWaiting},
      {"Clear", [&] { macro.Clear(); }, msNone},
      {"successful load again", [&] { LoadText(macro, one); }, msWaiting},
      {"failed load", [&] { LoadText(macro, "1 2 3 4 5\r\n" + one); }, msNone},
  };
  // Steps run in order, and each relies on the state the previous one left: BeginRec with no
  // control does nothing, a second EndRec or CancelRec is ignored, loading needs no control, and a
  // failed load leaves msNone.
  TKeyMacroStatus last = msNone;
  int changesSoFar = 0;
  for (const Step& s : steps) {
    s.act();
    QVERIFY2(macro.Status() == s.status, s.what);
    // Every change of status is announced at least once; none without one.
    if (s.status != last) QVERIFY2(changes.count() > changesSoFar, s.what);
    // The count moves forward at every step, so each change of status has to bring a signal of its
    // own.
    changesSoFar = changes.count();
    last = s.status;
  }
  // The failed load at the end of the table also cleared the record loaded just before it.
  QVERIFY(macro.List().Empty());
  // Playing: msRunning during the events, msWaiting after.
  macro.SetControl(w.A);
  LoadText(macro, one);
  TKeyMacroStatus seen = msNone;
  // ViewChanged fires while playback types into A, so `seen` holds the status from the middle of
  // playback.
  QObject::connect(w.A, &TNotePad::ViewChanged, this, [&] { seen = macro.Status(); });
  macro.Execute();
  QCOMPARE(seen, msRunning);
  QCOMPARE(macro.Status(), msWaiting);
  QCOMPARE(Q(w.A->Text()), QStringLiteral("a"));
}

void KeyMacroTest::filesAndStreams() {
  TWindow w;
  TKeyMacro macro;
  macro.setObjectName(QStringLiteral("KeyMacro1"));
  macro.SetControl(w.A);
  macro.BeginRec();
  QTest::keyClicks(w.A, QStringLiteral("x1"));
  QTest::keyClick(w.A, Qt::Key_Return);
  // An input-method event with only a commit string records its character as an ImeChar.
  QInputMethodEvent e;
  e.setCommitString(QStringLiteral("あ"));
  QApplication::sendEvent(w.A, &e);
  macro.EndRec();
  // A copy to compare with after saving, clearing and loading again.
  const TKeyMacroDataList recorded = macro.List();

  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("macro.txt"));
  QVERIFY(macro.SaveToFile(path));
  QFile f(path);
  QVERIFY(f.open(QIODevice::ReadOnly));
  const QByteArray text = f.readAll();
  f.close();
  // SaveToFile writes exactly what MacroDataToText produces for the list.
  QCOMPARE(text, QByteArray::fromStdString(MacroDataToText(recorded)));
  // The last record, the input-method character, ends with a "// " comment of two bytes before its
  // CRLF.
  QVERIFY(text.endsWith("// \x82\xA0\r\n"));

  // Clear empties the list, so every record after the load must come from the file.
  macro.Clear();
  QVERIFY(macro.LoadFromFile(path));
  QCOMPARE(macro.Status(), msWaiting);
  QCOMPARE(macro.List(), recorded);
  w.A->SetText(u"");
  macro.Execute();
  // Loaded records play like recorded ones; the Return becomes a line break.
  QCOMPARE(Q(w.A->Text()), QStringLiteral("x1\nあ"));

  // A file that cannot be opened leaves the recording.
  QVERIFY(!macro.LoadFromFile(dir.filePath(QStringLiteral("missing.txt"))));
  QCOMPARE(macro.List(), recorded);

  // Invalid data: the message, and nothing recorded.
  macro.SetShowDialog(true);
  QFile bad(dir.filePath(QStringLiteral("bad.txt")));
  QVERIFY(bad.open(QIODevice::WriteOnly));
  // Both lines break the format of the one-record text in stateTable: the first has no Alt field,
  // and the second has values without field names.
  bad.write(
      "CN_CHAR: 48386, CharCode: 97, KeyData: 1, Shift: 0, Ctrl: 0\r\nCN_CHAR: 48386, 98, 1, 0, 0, 0\r\n");
  bad.close();
  testing_support::TBoxAnswerer answer({QMessageBox::Ok});
  // A failed load empties the list and goes back to msNone; with the dialog turned on, it shows
  // exactly one message.
  QVERIFY(!macro.LoadFromFile(bad.fileName()));
  QCOMPARE(macro.Status(), msNone);
  QVERIFY(macro.List().Empty());
  QCOMPARE(answer.Seen().size(), size_t{1});
  // The object name follows the message text directly.
  QCOMPARE(answer.Seen()[0].text, QStringLiteral("Invalid data loaded.KeyMacro1"));
}

void KeyMacroTest::virtualKeys() {
  struct Case {
    int key;
    Qt::KeyboardModifiers mods;
    uint8_t vk;
  } cases[] = {
      {Qt::Key_A, {}, 0x41},
      {Qt::Key_5, {}, 0x35},
      {Qt::Key_5, Qt::KeypadModifier, 0x65},
      {Qt::Key_F1, {}, 0x70},
      {Qt::Key_F12, {}, 0x7B},
      {Qt::Key_Return, {}, 0x0D},
      {Qt::Key_Enter, Qt::KeypadModifier, 0x0D},
      {Qt::Key_Backspace, {}, 0x08},
      {Qt::Key_Backtab, Qt::ShiftModifier, 0x09},
      {Qt::Key_Delete, {}, 0x2E},
      {Qt::Key_Left, {}, 0x25},
      {Qt::Key_Plus, Qt::KeypadModifier, 0x6B},
      {Qt::Key_Minus, Qt::KeypadModifier, 0x6D},
      {Qt::Key_Exclam, Qt::ShiftModifier, 0x31},
      {Qt::Key_At, {}, 0xC0},
      {Qt::Key_Colon, {}, 0xBA},
      {Qt::Key_Plus, Qt::ShiftModifier, 0xBB},
      {Qt::Key_Control, Qt::ControlModifier, 0x11},
      {Qt::Key_unknown, {}, 0},
  };
  // Letters and digits give their ASCII codes (Key_A 0x41, Key_5 0x35); the keypad 5 gives a
  // different code; Return and keypad Enter share 0x0D; Exclam with Shift gives 0x31, the ASCII
  // code of '1'; an unknown key gives 0.
  for (const Case& c : cases) QCOMPARE(VirtualKeyOf(c.key, c.mods), c.vk);
  // Playback's keys for the codes.
  QCOMPARE(QtKeyOfVirtualKey(0x41).Key, int(Qt::Key_A));
  QCOMPARE(QtKeyOfVirtualKey(0x0D).Key, int(Qt::Key_Return));
  QCOMPARE(QtKeyOfVirtualKey(0x65).Key, int(Qt::Key_5));
  QCOMPARE(QtKeyOfVirtualKey(0x65).Modifiers, Qt::KeyboardModifiers(Qt::KeypadModifier));
  QCOMPARE(QtKeyOfVirtualKey(0xBB).Key, int(Qt::Key_Semicolon));
  QCOMPARE(QtKeyOfVirtualKey(0x72).Key, int(Qt::Key_F3));
  QCOMPARE(QtKeyOfVirtualKey(0xFF).Key, 0);
}

// QTEST_MAIN creates the QApplication that the windows, focus and shortcuts above need.
QTEST_MAIN(KeyMacroTest)
#include "key_macro_test.moc"
