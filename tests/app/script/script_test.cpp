// User scripts run as the user runs them, on a main window: the objects
// "Kelp", "Editor" and "SubEditor", their dialogs answered as a user would,
// the error box, calls made the wrong way, the watchdog and the slots of the
// script toolbar.

#include <QApplication>
#include <QClipboard>
#include <QJSEngine>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>
#include <functional>
#include <memory>

#include "app/file_dialog_answer.h"
#include "app/message_box_answer.h"
#include "app/script/editor_object.h"
#include "app/script/input_dialog.h"
#include "app/script/kelp_object.h"
#include "app/script/script_site.h"
#include "app/script/script_slots.h"
#include "app/script/wsh_engine.h"
#include "app/shell/child_frame.h"
#include "app/shell/commands/command_set.h"
#include "app/shell/kelp22_form.h"
#include "app/shell/kelp_main.h"
#include "app/shell/main_form_support.h"
#include "app/shell/message_box.h"
#include "app/view/wnotepad.h"
#include "convert/web_search.h"

using kelp::TKelp22Form;
using kelp::TScriptSite;
using kelp::TWSHEngine;
using kelp::TwNotePad;
using kelp::testing_support::TBoxAnswerer;
using kelp::testing_support::TSeenBox;

namespace {

// Converts editor text, which the editor gives as UTF-16, to a QString so that QCOMPARE can
// compare it with Qt literals.
QString Q(const std::u16string& s) { return QString::fromStdU16String(s); }

// Answers the next input dialog of a script: reads it, then types `text`
// and presses OK, or presses Escape when `cancel`.
class TInputAnswer {
 public:
  // The timer starts at construction, before the script runs, because the input dialog is modal
  // and blocks inside Run. The 5 ms ticks are still delivered by the dialog's own event loop, and
  // that is how the answer reaches the dialog. The object must outlive the Run call, since the
  // lambda captures this.
  TInputAnswer(QString text, bool cancel) : FText(std::move(text)), FCancel(cancel) {
    QObject::connect(&FTimer, &QTimer::timeout, [this] { Poll(); });
    FTimer.start(5);
  }
  // Set once, on the first visible dialog, so a dialog is answered only once. The caption and
  // layout fields below hold what that dialog showed.
  bool seen = false;
  QString title, prompt, initial, ok, cancelCaption;
  bool okDefault = false;
  bool promptAboveEdit = false;

 private:
  // Runs on every tick and does nothing until the active modal widget is a visible
  // TScriptInputDialog that has not yet been answered.
  void Poll() {
    auto* d = qobject_cast<kelp::TScriptInputDialog*>(QApplication::activeModalWidget());
    if (d == nullptr || !d->isVisible() || seen) return;
    seen = true;
    title = d->windowTitle();
    auto* label = d->findChild<QLabel*>(QStringLiteral("Prompt"));
    auto* edit = d->findChild<QLineEdit*>(QStringLiteral("Edit"));
    auto* okButton = d->findChild<QPushButton*>(QStringLiteral("OkButton"));
    auto* cancelButton = d->findChild<QPushButton*>(QStringLiteral("CancelButton"));
    // If any named child is missing, the dialog is rejected so that the script cannot hang. seen
    // is already true, so the recorded fields stay empty and the test's comparisons fail.
    if (!label || !edit || !okButton || !cancelButton) {
      d->reject();
      return;
    }
    prompt = label->text();
    initial = edit->text();
    ok = okButton->text();
    cancelCaption = cancelButton->text();
    okDefault = okButton->isDefault();
    // True only when the label's bottom is at or above the edit's top and the edit's bottom is at
    // or above the OK button's top, that is, when the three stand in that vertical order.
    promptAboveEdit = label->geometry().bottom() <= edit->geometry().top() &&
                      edit->geometry().bottom() <= okButton->geometry().top();
    if (FCancel) {
      QTest::keyClick(edit, Qt::Key_Escape);
    } else {
      // keyClicks types after any initial text in the edit, so the script gets the initial text
      // followed by FText.
      QTest::keyClicks(edit, FText);
      okButton->click();
    }
  }
  QString FText;
  bool FCancel;
  QTimer FTimer;
};

class ScriptTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir;
  // Rebuilt in init and destroyed in cleanup for every test, while dir lives for the whole run.
  // Settings that one test writes into dir are therefore read by the main window of the next test.
  std::unique_ptr<TKelp22Form> form;

  // A shown main window with one document holding `text`.
  TwNotePad& Doc(const std::u16string& text) {
    // Each call adds a new document. In the case loops below, every case gets a fresh document and
    // the returned reference is to that new one.
    TwNotePad* e = form->NewDocument(text);
    return *e;
  }
  bool Run(const QString& code) {
    // A fresh engine for every call. The tests treat a false result as a script that failed or was
    // stopped.
    TWSHEngine engine(form.get());
    return engine.ExecString(code, 0);
  }
  // Gives an empty string when there is no active editor, for example after the last document has
  // closed.
  QString ActiveText() const { return form->ActiveEditor() ? Q(form->ActiveEditor()->Text()) : QString(); }

 private slots:
  void init() {
    // The main window reads and writes its settings and histories under dir.
    form = kelp::testing_support::MakeForm(dir.path());
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // Closes and deletes every child the main window opened at start, so each test begins with
    // ChildCount() == 0, which noDocumentOpensAnEmptyOne relies on. The loop ends only if deleting
    // a child takes it out of the count.
    while (form->ChildCount() > 0) {
      kelp::TKelpChild* c = form->Child(0);
      c->Closed(false);
      delete c;
    }
  }
  void cleanup() { form.reset(); }

  // Trace: "hello" is selected, and 'X' replaces it to give "X world" with the caret at 1 and
  // nothing selected. r then reads '', so "[]" is inserted at 1, giving "X[] world" with the caret
  // at 3.
  void writingSelTextLeavesNothingSelected() {
    TwNotePad& e = Doc(u"hello world");
    e.Select(0, 5);
    // An answerer with no answers only records boxes; an empty Seen() proves that the script
    // showed none.
    TBoxAnswerer none({});
    QVERIFY(Run("Editor.SelText = 'X';\nvar r = Editor.SelText;\nEditor.SelText = '[' + r + ']';"));
    QCOMPARE(Q(e.Text()), QStringLiteral("X[] world"));
    QCOMPARE(e.SelectionStart(), 3);
    QCOMPARE(e.SelectionLength(), 0);
    QVERIFY(none.Seen().empty());
  }

  // On "abc" of length 3, the start is clamped into 0..3 and the length so that start plus length
  // stays within 0..3. So start 1 with length 9 gives 2, and start 2 with length -50 gives -2, a
  // caret at 0.
  void positionsAreClampedToTheText() {
    struct Case {
      const char* code;
      int64_t start, length;
    } cases[] = {
        {"Editor.SelStart = 5;", 3, 0},  // past the end of "abc": the end
        {"Editor.SelStart = 1;", 1, 0},
        {"Editor.SetSelStart(-4);", 0, 0},  // below zero: the start
        {"Editor.SelStart = 1; Editor.SelLength = 9;", 1, 2},
        {"Editor.SelStart = 2; Editor.SelLength = -1;", 2, -1},  // the caret before the anchor
        {"Editor.SelStart = 2; Editor.SetSelLength(-50);", 2, -2},
        {"Editor.SelStart = 'x';", 0, 0},  // not a number: 0
    };
    for (const Case& c : cases) {
      TwNotePad& e = Doc(u"abc");
      // Puts the caret at 0 so that every case starts from the same selection.
      e.Select(0, 0);
      QVERIFY2(Run(QString::fromUtf8(c.code)), c.code);
      QCOMPARE(Q(e.Text()), QStringLiteral("abc"));
      QCOMPARE(e.SelectionStart(), c.start);
      QCOMPARE(e.SelectionLength(), c.length);
    }
  }

  // "one\r\ntwo" reports length 7 and position 4 for "two", so the CR LF pair counts as one
  // character in script positions.
  void readsComeBackToTheScript() {
    TwNotePad& e = Doc(u"one\r\ntwo");
    e.Select(4, 3);
    QVERIFY(Run("var s = [Editor.SelStart, Editor.GetSelLength(), Editor.SelText, Editor.GetText().length,\n"
                "         Editor.GetSelMode(), Editor.FileName === ''];\n"
                "Editor.SelectAll();\nEditor.SelText = s.join('|');"));
    QCOMPARE(ActiveText(), QStringLiteral("4|3|two|7|false|true"));
  }

  // Trace: "first" becomes "second" and then "third", and Undo gives "second". Redo gives "third",
  // and two editor undos give "first", so each script assignment is its own undo step.
  void textAndUndoAreOrdinaryEdits() {
    TwNotePad& e = Doc(u"first");
    QVERIFY(Run("Editor.Text = 'second';\nEditor.SetText('third');\nEditor.Undo();"));
    QCOMPARE(Q(e.Text()), QStringLiteral("second"));
    QVERIFY(Run("Editor.Redo();"));
    QCOMPARE(Q(e.Text()), QStringLiteral("third"));
    e.Undo();
    e.Undo();
    QCOMPARE(Q(e.Text()), QStringLiteral("first"));
    QVERIFY(Run("Editor.SetSelMode(true);"));
    QVERIFY(e.BoxSelectMode());
    QVERIFY(Run("Editor.SelectAll();"));
    // SelectAll turns box selection off.
    QVERIFY(!e.BoxSelectMode());
  }

  // Trace: "cut " is cut, leaving "me". SelStart = 2 puts the caret at the end and Paste gives
  // "mecut ". Copy of the whole text then puts "mecut " on the clipboard.
  void clipboardMembers() {
    TwNotePad& e = Doc(u"cut me");
    e.Select(0, 4);
    QVERIFY(Run("Editor.Cut();\nEditor.SelStart = 2;\nEditor.Paste();\nEditor.SelectAll();\nEditor.Copy();"));
    QCOMPARE(Q(e.Text()), QStringLiteral("mecut "));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("mecut "));
  }

  // Object and member names match in any letter case. httpencode('a b') gives "a+b", which is
  // inserted with nothing left selected. The selected text is therefore empty, so "0" is appended,
  // giving "a+b0". The last call with '' only has to succeed.
  void namesInAnyCase() {
    TwNotePad& e = Doc(u"abc");
    e.Select(0, 3);
    QVERIFY(Run("editor.seltext = KELP.httpencode('a b');\nEDITOR.SETSELTEXT(eDiToR.gEtSeLtExT().length + '');\n"
                "kelp.HTTPENCODE('') ;"));
    QCOMPARE(Q(e.Text()), QStringLiteral("a+b0"));
  }

  // Non-ASCII characters are escaped as their Shift_JIS bytes, each as %XX. A space becomes '+',
  // and even '~' is escaped.
  void httpEncodeGoesOverShiftJisBytes() {
    Doc(u"");
    QVERIFY(Run("Editor.Text = Kelp.HttpEncode('a b') + '|' + Kelp.HTTPENCODE('あ漢') + '|' + Kelp.HttpEncode('~');"));
    QCOMPARE(ActiveText(), QStringLiteral("a+b|%82%A0%8A%BF|%7E"));
  }

  void confirmAndAlertDialogs() {
    Doc(u"");
    // Answers are used in order: Ok for the first confirm, Cancel for the second and Ok for the
    // alert. ConfirmDialog gives 1 for Ok and 2 for Cancel.
    TBoxAnswerer answers({QMessageBox::Ok, QMessageBox::Cancel, QMessageBox::Ok});
    QVERIFY(Run("var a = Kelp.ConfirmDialog('続けますか');\nvar b = Kelp.ConfirmDialog('次');\n"
                "Kelp.AlertDialog('終わり');\nEditor.Text = a + ',' + b;"));
    QCOMPARE(ActiveText(), QStringLiteral("1,2"));
    const std::vector<TSeenBox>& seen = answers.Seen();
    QCOMPARE(seen.size(), size_t{3});
    QCOMPARE(seen[0].caption, kelp::AppTitle());
    QCOMPARE(seen[0].text, QStringLiteral("続けますか"));
    QCOMPARE(seen[0].icon, QMessageBox::Question);
    QCOMPARE(seen[0].buttons, QMessageBox::Ok | QMessageBox::Cancel);
    QCOMPARE(seen[2].caption, kelp::AppTitle());
    QCOMPARE(seen[2].text, QStringLiteral("終わり"));
    QCOMPARE(seen[2].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
  }

  void inputDialogCancelledGivesEmpty() {
    Doc(u"");
    // Made before Run so that its timer is already polling when the modal dialog opens.
    TInputAnswer answer(QString(), true);
    QVERIFY(Run("Editor.Text = '[' + Kelp.InputDialog('名前を入れてください') + ']';"));
    QVERIFY(answer.seen);
    QCOMPARE(ActiveText(), QStringLiteral("[]"));
    QCOMPARE(answer.title, kelp::AppTitle());
    QCOMPARE(answer.prompt, QStringLiteral("名前を入れてください"));
    QCOMPARE(answer.initial, QString());
    // Both buttons carry an '&' mnemonic with a letter in parentheses.
    QCOMPARE(answer.ok, QStringLiteral("OK(&O)"));
    QCOMPARE(answer.cancelCaption, QStringLiteral("キャンセル(&C)"));
    QVERIFY(answer.okDefault);
    QVERIFY(answer.promptAboveEdit);
  }

  void inputDialogGivesTheText() {
    Doc(u"");
    TInputAnswer answer(QStringLiteral("kelp 1"), false);
    QVERIFY(Run("Editor.Text = '[' + Kelp.InputDialog('?') + ']';"));
    QCOMPARE(ActiveText(), QStringLiteral("[kelp 1]"));
  }

  void noDocumentOpensAnEmptyOne() {
    // init closed every child, so the script's first use of Editor must open the document.
    QCOMPARE(form->ChildCount(), 0);
    QVERIFY(Run("Editor.SelText = Editor.Text.length + ' chars';"));
    QCOMPARE(form->ChildCount(), 1);
    QCOMPARE(ActiveText(), QStringLiteral("0 chars"));
  }

  void editorIsLookedUpBeforeEveryCall() {
    Doc(u"");
    // Editor is looked up at each use, so after NewEditor the second assignment lands in the new
    // document while the first keeps "one".
    QVERIFY(Run("Editor.Text = 'one';\nKelp.NewEditor();\nEditor.Text = 'two';"));
    QCOMPARE(form->ChildCount(), 2);
    auto* first = qobject_cast<kelp::TChildFrame*>(form->Child(0));
    QVERIFY(first);
    QCOMPARE(Q(first->NotePad1()->Text()), QStringLiteral("one"));
    QCOMPARE(ActiveText(), QStringLiteral("two"));
  }

  void subEditorIsTheHiddenEditor() {
    TwNotePad& e = Doc(u"doc");
    e.Select(0, 0);
    // The caret of the shown document is at 0, so the hidden editor's "sub" goes before "doc".
    QVERIFY(Run("SubEditor.Text = 'sub';\nEditor.SelText = SubEditor.GetText();"));
    QCOMPARE(Q(form->MMGetSubEditor()->Text()), QStringLiteral("sub"));
    QCOMPARE(Q(e.Text()), QStringLiteral("subdoc"));
    form->MMGetSubEditor()->SetText(u"");
  }

  void fileNameOfTheDocument() {
    const QString path = kelp::testing_support::MakeFile(dir, QStringLiteral("named.txt"), "text");
    QVERIFY(form->MMAcceptFile(path.toStdU16String(), kelp::fcNONE));
    // After the file is loaded the caret is at its start, so the inserted line comes before the
    // file's own "text".
    QVERIFY(Run("Editor.SelText = Editor.FileName + '|' + Editor.GetFileName().length + '|' + (Kelp.ExeName == Kelp.GetExeName());"));
    QCOMPARE(ActiveText(), path + "|" + QString::number(path.size()) + "|truetext");
  }

  // The error box has three lines: the script line of the error counted from 1, a message naming
  // what failed, and that source line quoted without its leading spaces.
  void errorBoxShowsTheLine() {
    struct Case {
      const char* code;
      QString firstLine, mention, source;
    } cases[] = {
        {"Editor.Text = 'kept';\nvar b = 2;\nnosuch();\nEditor.Text = 'not reached';", "3", "nosuch",
         "'nosuch();'"},
        {"\n\nEditor.Nothing = 1;", "3", "Editor.Nothing", "'Editor.Nothing = 1;'"},
        {"\n\n  throw 'own';", "3", "own", "'throw 'own';'"},
        {"var x = 1;\nvar = ;", "2", "SyntaxError", "'var = ;'"},
    };
    for (const Case& c : cases) {
      TwNotePad& e = Doc(u"start");
      TBoxAnswerer answers({QMessageBox::Ok});
      // Run gives false on an error, and the single Ok answer closes the error box.
      QVERIFY(!Run(QString::fromUtf8(c.code)));
      QCOMPARE(answers.Seen().size(), size_t{1});
      const TSeenBox& box = answers.Seen()[0];
      QCOMPARE(box.caption, kelp::AppTitle());
      QCOMPARE(box.icon, QMessageBox::Critical);
      const QStringList lines = box.text.split('\n');
      QCOMPARE(lines.value(0), c.firstLine);
      QVERIFY2(lines.value(1).contains(c.mention), qPrintable(box.text));
      QCOMPARE(lines.value(2), c.source);
      // Only the first case changes the text before its error.
      if (QString::fromUtf8(c.code).startsWith("Editor.Text")) {
        // The edits before the error stay, each an ordinary undo step.
        QCOMPARE(Q(e.Text()), QStringLiteral("kept"));
        e.Undo();
        QCOMPARE(Q(e.Text()), QStringLiteral("start"));
      }
    }
  }

  void callsMadeTheWrongWay() {
    struct Case {
      const char* code;
      QString mention;
    } cases[] = {
        {"\nEditor.SetText();", "Editor.SetText"},             // too few arguments
        {"\nEditor.GetText(1);", "Editor.GetText"},            // too many
        {"\nKelp.ConfirmDialog('a', 'b');", "Kelp.ConfirmDialog"},
        {"\nEditor.FileName = 'x';", "Editor.FileName"},        // read only
        {"\nKelp.ExeName = 'x';", "Kelp.ExeName"},
        {"\nEditor.SetText = 'x';", "Editor.SetText"},          // a method written as a property
        {"\nEditor.SelText();", "SelText"},                     // a property called as a method
        {"\nEditor.BoxPaste();", "Editor.BoxPaste"},            // known, refused like a missing member
        {"\nvar v = editor.boxpaste;", "Editor.boxpaste"},
        {"\nKelp.Quit();", "Kelp.Quit"},
    };
    for (const Case& c : cases) {
      TwNotePad& e = Doc(u"same");
      TBoxAnswerer answers({QMessageBox::Ok});
      QVERIFY2(!Run(QString::fromUtf8(c.code)), c.code);
      QCOMPARE(answers.Seen().size(), size_t{1});
      const QStringList lines = answers.Seen()[0].text.split('\n');
      QCOMPARE(lines.value(0), QStringLiteral("2"));
      QVERIFY2(lines.value(1).contains(c.mention), qPrintable(answers.Seen()[0].text));
      QCOMPARE(Q(e.Text()), QStringLiteral("same"));
    }
    // The count message names the member and both numbers.
    QCOMPARE(kelp::TScriptObject::ArgCountText("Editor", "SetText", 1, 0),
             QStringLiteral("引数の数が正しくありません: Editor.SetText (1 個のところ 0 個)"));
  }

  void watchdogStopsARunawayScript() {
    TwNotePad& e = Doc(u"");
    TBoxAnswerer answers({QMessageBox::No, QMessageBox::Yes});
    TWSHEngine engine(form.get());
    // Every 150 ms of running, the watchdog asks the stop question. No lets the loop go on, Yes
    // stops it, and ExecString then gives false without an error box.
    engine.SetWatchdogInterval(150);
    QVERIFY(!engine.ExecString("Editor.Text = 'before';\nwhile (true) {}\n", 0));
    // Asked twice (No, then Yes); the stop shows no error box.
    QCOMPARE(answers.Seen().size(), size_t{2});
    for (const TSeenBox& box : answers.Seen()) {
      QCOMPARE(box.caption, kelp::AppTitle());
      // StopQuestion holds CR LF breaks, and the box's text compares equal with them turned into
      // LF.
      QCOMPARE(box.text, QString(TWSHEngine::StopQuestion()).replace("\r\n", "\n"));
      QCOMPARE(box.buttons, QMessageBox::Yes | QMessageBox::No);
    }
    QCOMPARE(Q(e.Text()), QStringLiteral("before"));
    // The running flag is cleared after a stop, and the same engine runs the next script.
    QVERIFY(!TWSHEngine::Running());
    // The editor takes keys again, and the next script runs.
    e.setFocus();
    QTest::keyClicks(&e, "xy");
    QCOMPARE(Q(e.Text()), QStringLiteral("beforexy"));
    QVERIFY(engine.ExecString("Editor.SelText = '!';", 0));
    QCOMPARE(Q(e.Text()), QStringLiteral("beforexy!"));
  }

  // The keys are sent 50 ms in, while the loop runs and events still get through for the watchdog,
  // yet the editor stays empty. The one Yes ends the loop at the first question.
  void mainWindowTakesNoInputWhileAScriptRuns() {
    TwNotePad& e = Doc(u"");
    e.setFocus();
    TBoxAnswerer answers({QMessageBox::Yes});
    TWSHEngine engine(form.get());
    engine.SetWatchdogInterval(300);
    // Keys typed into the editor while the script loops are not taken.
    QTimer::singleShot(50, &e, [&e] { QTest::keyClicks(&e, "typed"); });
    QVERIFY(!engine.ExecString("for (;;) {}", 0));
    QCOMPARE(Q(e.Text()), QString());
    QCOMPARE(answers.Seen().size(), size_t{1});
  }

  void siteInterruptLeavesTheEngineUsable() {
    TScriptSite site;
    site.ScriptLanguage = QStringLiteral("JScript");
    bool reported = false;
    site.OnError = [&reported](const kelp::TScriptError&) { reported = true; };
    // The site runs here, on this thread: the timer needs the engine to let
    // events through, so the interrupt comes from a thread of its own.
    std::unique_ptr<QThread> stopper(QThread::create([&site] {
      QThread::msleep(100);
      site.Interrupt();
    }));
    stopper->start();
    QVERIFY(!site.Execute(QStringLiteral("while(true){}")));
    stopper->wait();
    QVERIFY(site.Interrupted());
    // An interrupt is not reported as an error, and the engine still evaluates afterwards: 6*7
    // gives 42.
    QVERIFY(!reported);
    QVERIFY(site.Engine());
    QCOMPARE(site.Engine()->evaluate(QStringLiteral("6*7")).toInt(), 42);
  }

  void enginesByExtension() {
    struct Case {
      const char* path;
      int mode;
      const char* language;
    } cases[] = {
        {"/s/a.js", 0, "JScript"},  {"/s/A.JS", 0, "JScript"},      {"/s/b.vbs", 1, "VBScript"},
        {"/s/c.Pys", 2, "python"},  {"/s/d.rb", 3, "RubyScript"},   {"/s/e.PLS", 4, "PerlScript"},
        {"/s/f.txt", -1, ""},       {"/s/js", -1, ""},              {"/s/g.js.bak", -1, ""},
    };
    for (const Case& c : cases) {
      QCOMPARE(TWSHEngine::ModeOfPath(c.path), c.mode);
      QCOMPARE(TWSHEngine::LanguageOfMode(c.mode), QString::fromLatin1(c.language));
    }
    // Of these languages, only the JScript engine is available.
    QVERIFY(TScriptSite::EngineExists("JScript"));
    for (const char* none : {"VBScript", "python", "RubyScript", "PerlScript", ""})
      QVERIFY(!TScriptSite::EngineExists(none));
  }

  void filesRunByTheirEngine() {
    TwNotePad& e = Doc(u"");
    TBoxAnswerer answers({});
    TWSHEngine engine(form.get());
    const QString js = kelp::testing_support::MakeFile(dir, "run.JS", "Editor.SelText = 'ran\\u3042';\n");
    QVERIFY(engine.ExecFile(js));
    QCOMPARE(Q(e.Text()), QStringLiteral("ranあ"));
    // No engine here for these: nothing runs and nothing is shown.
    for (const char* name : {"v.vbs", "p.pys", "r.rb", "l.pls", "t.txt"}) {
      const QString path = kelp::testing_support::MakeFile(dir, name, "Editor.SelText = 'no';\n");
      QVERIFY(!engine.ExecFile(path));
    }
    // A missing file also gives false and shows no box.
    QVERIFY(!engine.ExecFile(dir.filePath("missing.js")));
    QCOMPARE(Q(e.Text()), QStringLiteral("ranあ"));
    QVERIFY(answers.Seen().empty());
  }

  void runExpressionMatchesTheWebSearchEncoder() {
    TScriptSite site;
    site.ScriptLanguage = QStringLiteral("JScript");
    for (const char16_t* text : {u"a b", u"日本語 テキスト", u"x&y=1/2?#", u"~!*()@$"}) {
      const QString literal = Q(text);
      QCOMPARE(site.RunExpression("encodeURI('" + literal + "')"), Q(kelp::EncodeUri(text)));
    }
    // An expression that fails to parse gives an empty string, as does a language without an
    // engine.
    QCOMPARE(site.RunExpression("1 +"), QString());
    site.ScriptLanguage = QStringLiteral("VBScript");
    QCOMPARE(site.RunExpression("1 + 1"), QString());
  }

  void slotCaptions() {
    const QString plain = kelp::testing_support::MakeFile(dir, "tidy.js", "");
    const QString amp = kelp::testing_support::MakeFile(dir, "a&b.JS", "");
    // The caption is the file name without its extension, with '&' doubled so the button shows it
    // instead of taking it as a mnemonic. An empty or missing path shows "-".
    QCOMPARE(kelp::TScriptSlots::CaptionOf(plain), QStringLiteral("tidy"));
    QCOMPARE(kelp::TScriptSlots::CaptionOf(amp), QStringLiteral("a&&b"));
    QCOMPARE(kelp::TScriptSlots::CaptionOf(QString()), QStringLiteral("-"));
    QCOMPARE(kelp::TScriptSlots::CaptionOf(dir.filePath("gone.js")), QStringLiteral("-"));
  }

  void slotRegisterRunEditClear() {
    auto* scriptSlots = form->findChild<kelp::TScriptSlots*>("ScriptSlots");
    QVERIFY(scriptSlots);
    QToolBar* bar = form->ToolBar(3);
    QVERIFY(bar->isHidden());  // hidden by default
    QCOMPARE(bar->toolButtonStyle(), Qt::ToolButtonTextOnly);
    QToolButton* b = scriptSlots->Button(1);
    QCOMPARE(b->text(), QStringLiteral("-"));
    QMenu* menu = b->menu();
    QCOMPARE(menu->actions().size(), 3);
    QCOMPARE(menu->actions()[0]->text(), QStringLiteral("登録(&R)..."));
    QCOMPARE(menu->actions()[1]->text(), QStringLiteral("編集(&E)"));
    QCOMPARE(menu->actions()[2]->text(), QStringLiteral("解除(&C)"));
    // Emitting aboutToShow lets the slot update its actions. The result is three 0/1 digits, for
    // register, edit and clear.
    auto enabled = [menu] {
      emit menu->aboutToShow();
      return QString("%1%2%3")
          .arg(menu->actions()[0]->isEnabled())
          .arg(menu->actions()[1]->isEnabled())
          .arg(menu->actions()[2]->isEnabled());
    };
    QCOMPARE(enabled(), QStringLiteral("100"));

    // A click on the empty slot chooses a script without running it.
    const QString script = kelp::testing_support::MakeFile(dir, "Add&Mark.js", "Editor.SelText = '*';\n");
    TwNotePad& e = Doc(u"x");
    {
      kelp::testing_support::TFileDialogAnswerer chooser(script);
      b->click();
      QVERIFY(chooser.Seen().seen);
      QCOMPARE(chooser.Seen().title, QStringLiteral("スクリプト選択"));
      // The file dialog for choosing a script offers no encoding choices.
      QVERIFY(chooser.Seen().codeNames.isEmpty());
    }
    QCOMPARE(Q(e.Text()), QStringLiteral("x"));
    QCOMPARE(scriptSlots->Path(1), script);
    QCOMPARE(b->text(), QStringLiteral("Add&&Mark"));
    QCOMPARE(b->toolTip(), script);
    QCOMPARE(enabled(), QStringLiteral("111"));
    {
      // Saved with the histories: a main window made from the same settings
      // shows the slot.
      auto other = kelp::testing_support::MakeForm(dir.path());
      auto* otherSlots = other->findChild<kelp::TScriptSlots*>("ScriptSlots");
      QCOMPARE(otherSlots->Path(1), script);
      QCOMPARE(otherSlots->Button(1)->text(), QStringLiteral("Add&&Mark"));
      // Once the second window is gone, form is made the main window again for the clicks and
      // commands that follow.
      other.reset();
      kelp::SetKelpMain(form.get());
    }

    // Its click and its command run it.
    e.Select(1, 0);
    b->click();
    QCOMPARE(Q(e.Text()), QStringLiteral("x*"));
    form->Commands()["ActionScriptExec2"]->trigger();
    QCOMPARE(Q(e.Text()), QStringLiteral("x**"));

    // Edit opens the script in a document window.
    const int before = form->ChildCount();
    // Edit opens the script file as a new document, which becomes the active editor.
    menu->actions()[1]->trigger();
    QCOMPARE(form->ChildCount(), before + 1);
    QCOMPARE(ActiveText(), QStringLiteral("Editor.SelText = '*';\n"));

    // Clear asks first, titled with the file name; Cancel keeps the slot.
    {
      // Cancel leaves the slot's path as it was; only Ok clears it.
      TBoxAnswerer answers({QMessageBox::Cancel});
      menu->actions()[2]->trigger();
      QCOMPARE(answers.Seen().size(), size_t{1});
      QCOMPARE(answers.Seen()[0].caption, QStringLiteral("Add&Mark.js"));
      QCOMPARE(answers.Seen()[0].text, QStringLiteral("登録を解除しますか？"));
      QCOMPARE(answers.Seen()[0].buttons, QMessageBox::Ok | QMessageBox::Cancel);
    }
    QCOMPARE(scriptSlots->Path(1), script);
    {
      TBoxAnswerer answers({QMessageBox::Ok});
      menu->actions()[2]->trigger();
      QCOMPARE(answers.Seen().size(), size_t{1});
    }
    QCOMPARE(scriptSlots->Path(1), QString());
    QCOMPARE(b->text(), QStringLiteral("-"));
    QCOMPARE(enabled(), QStringLiteral("100"));
  }

  void slotsComeBackFromTheSettings() {
    const QString script = kelp::testing_support::MakeFile(dir, "keep.js", "");
    // Written into the shared settings of dir, so the window made next reads slots 11 and 0 from
    // them.
    form->MMSettings().ScriptPaths[11] = script.toStdU16String();
    form->MMSettings().ScriptPaths[0] = dir.filePath("vanished.js").toStdU16String();
    form->MMAppWriteHistINI();
    form.reset();
    form = kelp::testing_support::MakeForm(dir.path());
    auto* scriptSlots = form->findChild<kelp::TScriptSlots*>("ScriptSlots");
    QCOMPARE(scriptSlots->Button(11)->text(), QStringLiteral("keep"));
    QCOMPARE(scriptSlots->Button(0)->text(), QStringLiteral("-"));  // a missing file shows as empty
    // A missing file keeps its path as the tooltip even though the caption shows "-".
    QCOMPARE(scriptSlots->Button(0)->toolTip(), dir.filePath("vanished.js"));
    // Its menu offers clearing but not editing.
    QMenu* menu = scriptSlots->Button(0)->menu();
    emit menu->aboutToShow();
    QVERIFY(!menu->actions()[1]->isEnabled());
    QVERIFY(menu->actions()[2]->isEnabled());
    // A click on a slot whose file is gone does nothing.
    TBoxAnswerer none({});
    scriptSlots->Button(0)->click();
    QVERIFY(none.Seen().empty());
    // Empties the slots and writes them back, so that main windows of later tests built on the
    // same dir start with empty slots.
    form->MMSettings().ScriptPaths = {};
    form->MMAppWriteHistINI();
  }
};

}  // namespace

QTEST_MAIN(ScriptTest)
#include "script_test.moc"
