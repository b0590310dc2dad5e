// The commands of the menus, run as a user runs them: going to a line, the
// wrap width, marks, web searches, the conversions, sorting, the line ends,
// Base64 extraction, the clipboard, program and folder histories, the input
// method, the editors' context menu and the help menu.

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

#include "app/clipboard/clipboard_text.h"
#include "app/dialogs/go_line_dialog.h"
#include "app/dialogs/mark_dialog.h"
#include "app/dialogs/sort_dialog.h"
#include "app/file_dialog_answer.h"
#include "app/message_box_answer.h"
#include "app/shell/child_frame.h"
#include "app/shell/clipboard_history.h"
#include "app/shell/commands/command_set.h"
#include "app/shell/commands/context_menu.h"
#include "app/shell/commands/menus.h"
#include "app/shell/data_folder.h"
#include "app/shell/kelp22_form.h"
#include "app/shell/main_form_support.h"
#include "app/shell/message_box.h"
#include "app/shell/url_opener.h"
#include "app/view/input_method_bridge.h"
#include "app/view/wnotepad.h"
#include "base/version.h"
#include "encoding/safe_write.h"
#include "oniguruma.h"

using kelp::TKelp22Form;
using kelp::TwNotePad;
using kelp::testing_support::MakeFile;
using kelp::testing_support::TBoxAnswerer;
using kelp::testing_support::TFileDialogAnswerer;

namespace {

// Turns an editor's UTF-16 text into a QString so it can be compared with QString literals in
// QCOMPARE and printed when a comparison fails.
QString Q(const std::u16string& s) { return QString::fromStdU16String(s); }

// Answers the next modal dialog of type D as a user would: `fill` reads and
// sets its controls, then the dialog is accepted (or rejected).
template <typename D>
class TDialogAnswer {
 public:
  // The 5 ms timer keeps firing inside the nested event loop that a modal dialog's exec runs. The
  // answerer must therefore exist before the command that opens the dialog is triggered. The timer
  // lambda captures `this`, so the object must stay where it was built, on the stack of the test,
  // until the dialog has been answered.
  TDialogAnswer(std::function<void(D&)> fill, bool accept = true) : FFill(std::move(fill)), FAccept(accept) {
    QObject::connect(&FTimer, &QTimer::timeout, [this] { Poll(); });
    FTimer.start(5);
  }
  // True once a tick has found a visible modal dialog of type D and handled it. Tests check it to
  // prove the command really opened the dialog and did not return before showing it.
  bool Answered() const { return FAnswered; }

 private:
  // Runs on every timer tick. It finds the application's active modal widget and acts only when
  // that widget is a D, is visible and no dialog has been answered yet.
  void Poll() {
    auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
    // Because FAnswered is checked here, each answerer handles at most one dialog. A second dialog
    // of the same type needs a second answerer. In the go-line loop, `answer` is already spent
    // when the second command runs, so only `again` acts on that dialog.
    if (d == nullptr || !d->isVisible() || FAnswered) return;
    // The flag is set before the fill runs, so any tick that arrives while `fill` works on the
    // controls returns at once instead of answering the same dialog a second time.
    FAnswered = true;
    FFill(*d);
    // Accepting or rejecting ends the dialog's exec, so control returns to the command that opened
    // it, and that command sees the answer.
    FAccept ? d->accept() : d->reject();
  }
  std::function<void(D&)> FFill;
  bool FAccept;
  bool FAnswered = false;
  QTimer FTimer;
};

// An input method that records what it is handed.
class TRecordingBridge : public kelp::TInputMethodBridge {
 public:
  // Both Can* methods return true, so whether the commands are enabled depends only on the
  // editor's selection rules and not on the input method.
  bool CanReconvert() const override { return true; }
  // Each hand-off is appended in order, so a test can compare the whole sequence, for example
  // {"東京", "行く"} after two reconversions.
  void Reconvert(QWidget*, const QString& text) override { Reconverted << text; }
  bool CanRegisterWord() const override { return true; }
  void RegisterWord(QWidget*, const QString& word, const QString&) override { Registered << word; }
  QStringList Reconverted, Registered;
};

// Records the addresses the desktop is asked to open while it lives.
class TOpenedUrls {
 public:
  // Installs a hook that records every address and reports success, so no real browser or file
  // manager is started while this object lives.
  TOpenedUrls() {
    kelp::SetUrlOpener([this](const QUrl& url) {
      urls << url;
      return true;
    });
  }
  // Clears the hook when the recorder goes out of scope. Otherwise the lambda would keep pointing
  // at the destroyed `urls` list.
  ~TOpenedUrls() { kelp::SetUrlOpener({}); }
  QList<QUrl> urls;
};

// Returns an empty array when the file cannot be opened. A file that does not exist yet compares
// as empty, so QTRY_COMPARE keeps polling until the started program has written it.
QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The texts of a submenu's items after it opened.
QStringList OpenedItems(QMenu* menu) {
  // Emitting aboutToShow runs the handler that rebuilds the menu without showing the menu. The
  // history submenus are filled at that moment, and entries whose program or folder is gone are
  // dropped then, so the list returned here is the refreshed one.
  emit menu->aboutToShow();
  QStringList texts;
  for (QAction* a : menu->actions()) texts << a->text();
  return texts;
}

class TFormFixture {
 public:
  // The form takes `dir` through MakeForm. A hidden form (shown = false) is used for the row with
  // no open document. If the window is never exposed, the fixture only warns, so later checks
  // still run and report the real failure.
  explicit TFormFixture(const QString& dir, bool shown = true) : form(kelp::testing_support::MakeForm(dir)) {
    if (!shown) return;
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get())) qWarning("not exposed");
  }
  TKelp22Form* operator->() { return form.get(); }
  // A new document with `text` and its line ends, drawn once (which wraps
  // it) and refreshed as after a caret move.
  TwNotePad& Doc(const std::u16string& text) {
    // Each call opens a new document in the form. The reference stays valid while the form owns
    // that editor.
    TwNotePad* e = form->NewDocument();
    e->SetText(text);
    // A synchronous repaint lays the text out, and laying it out is what wraps it. Without this,
    // wrapped line counts could still be zero when checked.
    e->viewport()->repaint();
    // Updates the form's command states from this editor, as a caret move does. Otherwise the
    // commands would reflect the previous document.
    form->MMNotePadViewChanged(e);
    return *e;
  }
  void Run(const char* name) {
    // Enable states are refreshed from the active editor first. A command that the current state
    // turns off then fails QVERIFY2 with its own name, instead of being triggered while disabled
    // and silently doing nothing.
    form->MMNotePadViewChanged(form->ActiveEditor());
    QAction* a = form->Commands()[name];
    QVERIFY2(a->isEnabled(), name);
    // trigger runs the command at once. Any modal dialog it opens needs a TDialogAnswer,
    // TBoxAnswerer or TFileDialogAnswerer created before this call.
    a->trigger();
  }
  std::unique_ptr<TKelp22Form> form;
};

}  // namespace

class CommandsTest : public QObject {
  Q_OBJECT
  QTemporaryDir data;

 private slots:
  // XDG_DATA_HOME points at the temporary folder, so the settings and histories that forms write
  // land there. Tests that build a form on `data.path()` share that state; tests that need a fresh
  // history make their own QTemporaryDir.
  void initTestCase() { qputenv("XDG_DATA_HOME", data.path().toLocal8Bit()); }

  // A 45-character first line wrapped at 20 takes display lines 1 to 3; "b"
  // is display line 4 and logical line 2.
  void aWrappedDocumentGoesToDisplayOrLogicalLinesAndItsWrapsBecomeLineBreaks() {
    TFormFixture f(data.path());
    // Wrap at 20 columns, turned on by wrap mode 1, so the 45 'a's split into 20 + 20 + 5.
    f->MMSettings().View.WrapCount = 20;
    f->SetWrapMode(1);
    TwNotePad& e = f.Doc(std::u16string(45, u'a') + u"\nb\nc");
    // 3 display lines for the long line plus "b" and "c" make 5. QTRY allows for the wrap being
    // finished after the repaint returns.
    QTRY_COMPARE(e.NotePadString().Count(), 5);
    const std::u16string text = e.Text();
    // The same dialog is exercised twice: once counting wrapped display lines and once counting
    // logical lines only.
    for (const bool countWrap : {true, false}) {
      f->MMSettings().View.LeftBarCountWrap = countWrap;
      f->ApplyViewOptions();
      QCOMPARE(e.Options().LeftBarCountWrap, countWrap);
      e.Select(0, 0);
      QString shown, caption, label;
      TDialogAnswer<kelp::TGoLineDialog> answer([&](kelp::TGoLineDialog& d) {
        caption = d.windowTitle();
        label = d.findChild<QLabel*>()->text();
        shown = d.Edit()->text();
        QTest::keyClicks(d.Edit(), "x");  // digits only
        d.Edit()->setText(countWrap ? "4" : "2");
      });
      f.Run("ActionGoLine1");
      QVERIFY(answer.Answered());
      QCOMPARE(caption, kelp::AppTitle());
      QCOMPARE(label, QStringLiteral("行を指定してカーソル移動\n(行番号の設定は変更できます)"));
      QCOMPARE(shown, QStringLiteral("1"));
      // The caret positions are zero-based while the dialog's numbers are one-based. "4" lands on
      // display index 3 and "2" on logical index 1, and both are the line holding "b".
      QCOMPARE(e.CaretLine(), 1);
      QCOMPARE(e.CaretLineWraped(), 3);
      // The next time the dialog offers the caret's line in the same count;
      // an empty answer stays there.
      TDialogAnswer<kelp::TGoLineDialog> again([&](kelp::TGoLineDialog& d) {
        shown = d.Edit()->text();
        d.Edit()->clear();
      });
      f.Run("ActionGoLine1");
      // The dialog fills in the caret's own line as a one-based number in the current count: 3 + 1
      // = 4 when wraps count, 1 + 1 = 2 when they don't.
      QCOMPARE(shown, countWrap ? QStringLiteral("4") : QStringLiteral("2"));
      QCOMPARE(e.CaretLine(), 1);
    }
    // Wrap points become line breaks of the document's convention, in one step.
    f.Run("mReturn1");
    QCOMPARE(Q(e.GetTextLF()), QString(20, 'a') + "\n" + QString(20, 'a') + "\naaaaa\nb\nc");
    // A single Undo restores the original text, which shows the whole conversion was recorded as
    // one undo step.
    e.Undo();
    QCOMPARE(e.Text(), text);
  }

  // The date replaces the selection: "2012/05/07 09:05", the minute of now.
  void theDateAndTimeReplaceTheSelection() {
    TFormFixture f(data.path());
    TwNotePad& e = f.Doc(u"[old]");
    // Selects "old" inside the brackets, so the brackets show that only the selection was
    // replaced.
    e.Select(1, 3);
    // The clock is read before and after the command. If the minute changes while the command
    // runs, the inserted text still matches one of the two readings.
    const QDateTime before = QDateTime::currentDateTime();
    f.Run("ActionDateTime1");
    const QDateTime after = QDateTime::currentDateTime();
    const QString text = Q(e.Text());
    // Drops the first and last characters, the brackets, leaving the inserted date.
    const QString inserted = text.mid(1, text.size() - 2);
    QVERIFY2(
        inserted == before.toString("yyyy/MM/dd HH:mm") || inserted == after.toString("yyyy/MM/dd HH:mm"),
        qPrintable(text));
    QCOMPARE(text.front(), '[');
    QCOMPARE(text.back(), ']');
  }

  void theWrapWidthIsClampedAndANonNumberKeepsIt() {
    TFormFixture f(data.path());
    f.Doc(u"x");
    struct Case {
      const char* answer;
      int expected;
    } const cases[] = {{"10", 20}, {"5000", 4000}, {"abc", 4000}, {"77", 77}};
    for (const Case& c : cases) {
      QString label, caption;
      TDialogAnswer<QInputDialog> answer([&](QInputDialog& d) {
        label = d.labelText();
        caption = d.windowTitle();
        d.setTextValue(QString::fromLatin1(c.answer));
      });
      // Wrapping is turned off before each run, so the check that WrapType becomes 1 proves the
      // dialog turns wrapping on itself.
      f->SetWrapMode(0);
      f.Run("DialogCount1");
      QCOMPARE(caption, kelp::AppTitle());
      QCOMPARE(label, QStringLiteral("折り返し幅を指定(20から4000まで):\n等幅フォントでは半角文字数"));
      QCOMPARE(f->MMSettings().View.WrapCount, c.expected);
      QCOMPARE(f->MMSettings().View.WrapType, 1);
      QVERIFY(f->Commands()["ActionWrapCount1"]->isChecked());
    }
  }

  // Font larger and smaller step one pixel within 8 and 40.
  void theFontHeightStaysWithinEightAndForty() {
    // Uses its own folder so font changes written to the settings cannot reach the shared data
    // folder.
    QTemporaryDir dir;
    TFormFixture f(dir.path());
    TwNotePad& e = f.Doc(u"x");
    struct Case {
      int32_t before;
      const char* command;
      int32_t after;
      // The expected points match the pixel height times three quarters, rounded to the nearest
      // point. 13 px gives 9.75, expected as 10; 11 px gives 8.25, expected as 8; 40 px gives
      // exactly 30.
      int64_t points;  // what the editors get, in whole points
    } const cases[] = {
        {40, "ActionFontUP1", 40, 30}, {39, "ActionFontUP1", 40, 30},  {8, "ActionFontDown1", 8, 6},
        {9, "ActionFontDown1", 8, 6},  {12, "ActionFontDown1", 11, 8}, {12, "ActionFontUP1", 13, 10},
    };
    for (const Case& c : cases) {
      f->MMSettings().View.FontHeight = c.before;
      f->ApplyViewOptions();
      f.Run(c.command);
      QCOMPARE(f->MMSettings().View.FontHeight, c.after);
      QCOMPARE(e.Options().Font.Size, c.points);
    }
  }

  void theMarkDialogsListEveryMarkWithItsLineAndDeleteTheCheckedOnes() {
    TFormFixture f(data.path());
    TwNotePad& e = f.Doc(u"one\ntwo three\nfour");
    // A fresh document has no marks, so the jump command starts disabled.
    QVERIFY(!f->Commands()["ActionMarkJump1"]->isEnabled());
    for (int64_t pos : {0, 8}) {
      e.Select(pos, 0);
      f.Run("ActionAddMark1");
    }
    QCOMPARE(e.MarkCount(), 2);
    QStringList rows;
    e.Select(15, 0);
    TDialogAnswer<kelp::TMarkDialog> jump([&](kelp::TMarkDialog& d) {
      for (int i = 0; i < d.List()->count(); ++i) rows << d.List()->item(i)->text();
      d.List()->setCurrentRow(1);
    });
    f.Run("ActionMarkJump1");
    // A mark lies at the start of its line.
    QCOMPARE(rows, QStringList({"1行目:one", "2行目:two three"}));
    QCOMPARE(e.SelectionStart(), 4);
    QCOMPARE(e.SelectionLength(), 0);

    bool checkable = false;
    TDialogAnswer<kelp::TMarkDialog> del([&](kelp::TMarkDialog& d) {
      checkable = d.List()->item(0)->flags().testFlag(Qt::ItemIsUserCheckable);
      d.List()->item(0)->setCheckState(Qt::Checked);
    });
    f.Run("ActionMarkDelete1");
    QVERIFY(checkable);
    QCOMPARE(e.MarkCount(), 1);
    QCOMPARE(e.GetMarks(0), 4);
    // The mark command toggles: the caret's line loses its mark.
    f.Run("ActionAddMark1");
    QCOMPARE(e.MarkCount(), 0);
    // The enable states are refreshed by hand here, because this change was not followed by a Run
    // that would refresh them.
    f->MMNotePadViewChanged(&e);
    QVERIFY(!f->Commands()["ActionMarkDelete1"]->isEnabled());
  }

  void aWebSearchOpensTheAddressOfTheSelectionsFirstLine() {
    TFormFixture f(data.path());
    QList<QUrl> opened;
    // The opener here captures the local `opened` by reference. It is cleared before the
    // comparisons, so that a failing QCOMPARE, which returns early, cannot leave a hook pointing
    // at a dead list.
    kelp::SetUrlOpener([&](const QUrl& url) {
      opened << url;
      return true;
    });
    TwNotePad& e = f.Doc(u"東京 C#\nsecond line");
    // Five UTF-16 units: the two kanji, the space, 'C' and '#'. The query is the percent-encoded
    // UTF-8 of the selection, with the space as %20 and '#' as %23.
    e.Select(0, 5);
    f.Run("ActionGoogle1");
    e.Select(0, 2);
    // The second search takes only the two kanji and its address has no `lr` parameter, which
    // tells the two menu commands apart.
    f.Run("ActionWebAll1");
    // Spanning two lines, the menu command is off; the search itself takes
    // the first line.
    e.Select(3, 10);
    f->MMNotePadViewChanged(&e);
    QVERIFY(!f->Commands()["ActionYahoo1"]->isEnabled());
    kelp::SearchTheWeb(e, kelp::TWebSearch::YahooDictionary);
    kelp::SetUrlOpener({});
    QCOMPARE(opened.size(), 3);
    QCOMPARE(opened[0].toString(QUrl::FullyEncoded),
             "https://www.google.co.jp/search?num=50&hl=ja&lr=lang_ja&q=%E6%9D%B1%E4%BA%AC%20C%23");
    QCOMPARE(opened[1].toString(QUrl::FullyEncoded),
             "https://www.google.co.jp/search?num=50&hl=ja&q=%E6%9D%B1%E4%BA%AC");
    QCOMPARE(opened[2].toString(QUrl::FullyEncoded),
             "https://dic.yahoo.co.jp/dsearch?enc=UTF-8&dtype=2&p=C%23");
  }

  void kanaConversionsAreOneUndoStepWithOrWithoutASelection() {
    TFormFixture f(data.path());
    // The selection.
    TwNotePad& e = f.Doc(u"[ｶﾞｷﾞｸﾞ]");
    // Six half-width units, three letters each followed by its sound mark, become three full-width
    // letters.
    e.Select(1, 6);
    f.Run("mZenKana1");
    QCOMPARE(Q(e.Text()), QStringLiteral("[ガギグ]"));
    e.Undo();
    QCOMPARE(Q(e.Text()), QStringLiteral("[ｶﾞｷﾞｸﾞ]"));

    // No selection: "No" leaves the text, "Yes" converts all of it.
    TwNotePad& w = f.Doc(u"ガパヴァ\r\nガ");
    w.Select(0, 0);
    {
      TBoxAnswerer no({QMessageBox::No});
      f.Run("mHanKana1");
      QCOMPARE(no.Seen().size(), size_t{1});
      // Text() shows LF even though the document was set with CRLF. The line-end convention is
      // kept apart from the text, as the ReturnCode check below shows.
      QCOMPARE(Q(w.Text()), QStringLiteral("ガパヴァ\nガ"));
    }
    TBoxAnswerer yes({QMessageBox::Yes});
    f.Run("mHanKana1");
    QCOMPARE(yes.Seen().size(), size_t{1});
    const kelp::testing_support::TSeenBox& box = yes.Seen()[0];
    QCOMPARE(box.caption, QStringLiteral("選択範囲を変換"));
    QCOMPARE(box.text,
             QStringLiteral("選択範囲がありません。続行しますか？\nはい　：このテキスト全体に対して変換を行"
                            "います。\nいいえ：変換したい範囲を選択して、改めて実行してください。"));
    QCOMPARE(box.icon, QMessageBox::Question);
    QCOMPARE(box.buttons, QMessageBox::Yes | QMessageBox::No);
    // Converted to half-width, the three full-width letters with sound marks become
    // letter-and-mark pairs, and the same happens on the second line.
    QCOMPARE(Q(w.Text()), QStringLiteral("ｶﾞﾊﾟｳﾞｧ\nｶﾞ"));
    QCOMPARE(w.ReturnCode(), kelp::rcCRLF);  // the file's line ends stay
    w.Undo();
    QCOMPARE(Q(w.Text()), QStringLiteral("ガパヴァ\nガ"));
  }

  void sortingFollowsTheDialog() {
    TFormFixture f(data.path());
    TwNotePad& e = f.Doc(u"b\nA\na\nB");
    struct Case {
      bool descending, ignoreCase, removeDuplicates;
      // Every expected result ends with "\n": the sorted lines come back each with a line end,
      // although the input had none after "B".
      QString expected;
    } const cases[] = {
        {false, false, false, "A\nB\na\nb\n"},
        {true, false, false, "b\na\nB\nA\n"},
        // Folded, A and a are neighbours, and neither is a duplicate.
        {false, true, true, "A\na\nB\nb\n"},
    };
    for (const Case& c : cases) {
      TDialogAnswer<kelp::TSortDialog> answer([&](kelp::TSortDialog& d) {
        // These checks run on every opening, including after a run that chose descending order and
        // folded case. So each time the dialog opens, it starts from ascending, case-sensitive
        // order.
        QVERIFY(d.Ascending->isChecked());
        QVERIFY(!d.IgnoreCase->isChecked());
        d.Descending->setChecked(c.descending);
        d.IgnoreCase->setChecked(c.ignoreCase);
        d.RemoveDuplicates->setChecked(c.removeDuplicates);
      });
      f.Run("mSort1");
      QCOMPARE(Q(e.Text()), c.expected);
      // Undo restores the input in one step, so every case starts from the same four lines.
      e.Undo();
      QCOMPARE(Q(e.Text()), QStringLiteral("b\nA\na\nB"));
    }
    // An empty fill together with accept = false presses Cancel. The text must stay as it was.
    TDialogAnswer<kelp::TSortDialog> cancel([](kelp::TSortDialog&) {}, false);
    f.Run("mSort1");
    QVERIFY(cancel.Answered());
    QCOMPARE(Q(e.Text()), QStringLiteral("b\nA\na\nB"));
  }

  void theLineEndItemFollowsTheConvention() {
    TFormFixture f(data.path());
    TwNotePad& e = f.Doc(u"a\nb\n");
    // A new document whose text has LF breaks shows the LF item checked.
    QVERIFY(f->Commands()["menuLF1"]->isChecked());
    f.Run("menuCR1");
    QCOMPARE(e.ReturnCode(), kelp::rcCR);
    // GetTextCR returns the text with the document's breaks as CR, so the change is visible in the
    // text and not only in ReturnCode.
    QCOMPARE(Q(e.GetTextCR()), QStringLiteral("a\rb\r"));
    QVERIFY(f->Commands()["menuCR1"]->isChecked());
    QVERIFY(!f->Commands()["menuLF1"]->isChecked());
    f.Run("menuCRLF1");
    QVERIFY(f->Commands()["menuCRLF1"]->isChecked());
    QCOMPARE(e.ReturnCode(), kelp::rcCRLF);
  }

  void theClipboardHistoryKeepsSixteenTextsAndNoBoxCopies() {
    TFormFixture f(data.path());
    TwNotePad& e = f.Doc(u"");
    auto* history = f->findChild<kelp::TClipboardHistory*>();
    QVERIFY(history != nullptr);
    // The watcher reports once on its own at start. Processing that first keeps it from being
    // counted as one of the seventeen copies.
    QCoreApplication::processEvents();  // the watcher's own first notice
    // Copies 0 to 16 make seventeen texts. The history keeps sixteen, so "copy 0" falls out and
    // the newest is at the front.
    for (int i = 0; i < 17; ++i) {
      QVERIFY(kelp::ClipboardSetText(u"copy " + QString::number(i).toStdU16String(), false));
      QCoreApplication::processEvents();
    }
    QCOMPARE(history->Count(), 16);
    QCOMPARE(Q(history->Entries().front()), QStringLiteral("copy 16"));
    QCOMPARE(Q(history->Entries().back()), QStringLiteral("copy 1"));
    // A box copy, with the second argument true, leaves the history unchanged.
    QVERIFY(kelp::ClipboardSetText(u"box", true));
    QCoreApplication::processEvents();
    QCOMPARE(history->Count(), 16);
    QCOMPARE(Q(history->Entries().front()), QStringLiteral("copy 16"));

    const std::u16string longText = u"A&B" + std::u16string(40, u'x') + u"\nnext";
    // Adding the long text pushes out "copy 1" and keeps the count at sixteen.
    history->Add(longText);
    auto* menu = f->findChild<QMenu*>("menuClipHist1");
    QVERIFY(menu->menuAction()->isEnabled());
    emit menu->aboutToShow();
    const QList<QAction*> items = menu->actions();
    QCOMPARE(items.size(), 16);
    // The menu text is "&0) ", then the first 30 characters of the entry (3 for "A&B" plus 27 'x')
    // with '&' doubled so it is not read as a shortcut, then "...". The status tip holds the whole
    // text, with the line break shown as a space.
    QCOMPARE(items[0]->text(), QStringLiteral("&0) A&&B") + QString(27, 'x') + "...");
    QCOMPARE(items[0]->statusTip(), QStringLiteral("A&B") + QString(40, 'x') + " next");
    // Shortcuts run in hexadecimal, so item 10 is "&A)". Item k holds "copy (17 − k)", because
    // item 0 is the long text and item 1 is "copy 16".
    QCOMPARE(items[10]->text(), QStringLiteral("&A) copy 7"));
    // Item 1 pastes "copy 16" into the empty editor.
    items[1]->trigger();
    QCOMPARE(Q(e.Text()), QStringLiteral("copy 16"));
  }

  void theAboutBoxShowsTheVersionAndTheRegexLibrarysNotice() {
    TFormFixture f(data.path());
    QString caption, text, notice;
    // The box is read and then accepted, which presses its default button and closes it.
    TDialogAnswer<QMessageBox> ok([&](QMessageBox& box) {
      caption = box.windowTitle();
      text = box.text();
      notice = box.informativeText();
    });
    f.Run("About1");
    QVERIFY(ok.Answered());
    QCOMPARE(caption, kelp::AppTitle());
    // The version comes from the same function the program uses, so this check does not depend on
    // a particular version number.
    QCOMPARE(text, kelp::AppTitle() + QStringLiteral("\nバージョン ") +
                       QString::fromStdString(kelp::KelpVersion()));
    QVERIFY(notice.startsWith(QStringLiteral("正規表現ライブラリ Oniguruma ") +
                              QString::fromLatin1(onig_version()) + "\nCopyright (c) 2002-2020 K.Kosako"));
    QVERIFY(notice.contains("Redistributions in binary form must reproduce the above copyright notice"));
  }

  void theReadmeOpensFromTheDataFolder() {
    TFormFixture f(data.path());
    f.Doc(u"");
    const int before = f->ChildCount();
    f.Run("Readme1");
    // The Readme opens as one more child window; it does not replace the current document.
    QCOMPARE(f->ChildCount(), before + 1);
    QCOMPARE(Q(f->ActiveDocument()->DocPath()), QDir(kelp::ProgramDataFolder()).filePath("Readme.txt"));
    QVERIFY(Q(f->ActiveEditor()->Text()).startsWith(QStringLiteral("Kelp[けるぷ]")));
  }

  // The chosen program starts directly with the document's path as its one
  // argument, whatever blanks, quotes or ";" the name holds; it goes to the
  // front of the program history, which is written and rebuilt on opening.
  void aProgramStartsWithTheDocumentPathAsOneArgument() {
    QTemporaryDir dir;
    const QString out = dir.filePath("args.txt");
    auto makeProgram = [&](const QString& name) {
      // The script writes the number of arguments it received and then each argument on its own
      // line. "1\n<path>\n" therefore means the whole path arrived as one argument.
      const QString path =
          MakeFile(dir, name, "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"" + out.toUtf8() + "\"\n");
      // The script gets execute rights for its owner, so it can be started directly.
      QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
      return path;
    };
    const QString show = makeProgram("show args");
    const QString other = makeProgram("other");
    // The blanks, quotes and ";" in the document's name would split or run commands if the path
    // passed through a shell, so the single argument shows it is passed directly.
    const QString doc = MakeFile(dir, "a b 'c\";rm d.txt", "text");
    TFormFixture f(dir.path());
    f->MMAcceptFile(doc.toStdU16String(), kelp::fcNONE);
    QCOMPARE(Q(f->ActiveDocument()->DocPath()), doc);

    TFileDialogAnswerer chosen(show);
    f.Run("ActionRunAs1");
    QVERIFY(chosen.Seen().seen);
    QCOMPARE(chosen.Seen().title, QStringLiteral("別のソフトで開く"));
    QVERIFY(chosen.Seen().codeNames.isEmpty());
    // QTRY because the program is started and runs alongside the form, so the file appears later.
    QTRY_COMPARE(ReadAll(out), "1\n" + doc.toUtf8() + "\n");

    // A cancelled dialog starts nothing and keeps the history.
    QFile::remove(out);
    // An empty answer acts as a cancelled file dialog.
    TFileDialogAnswerer cancelled(QString{});
    f.Run("ActionRunAs1");
    QVERIFY(cancelled.Seen().seen);
    TFileDialogAnswerer second(other);
    f.Run("ActionRunAs1");
    QTRY_VERIFY(QFile::exists(out));
    // `tools` is a reference to the settings' list, so later changes to the history show through
    // it.
    const auto& tools = f->MMSettings().History.ToolLog;
    QCOMPARE(tools.size(), size_t{2});
    QCOMPARE(Q(tools[0]), other);

    auto* menu = f.form->findChild<QMenu*>("WithHist1");
    // Item 0 always chooses a new program. History items read "&n) name \t(folder)", and the full
    // path is in the status tip.
    QCOMPARE(OpenedItems(menu), QStringList({QStringLiteral("別のソフト選択(&O)..."),
                                             QStringLiteral("&0) other \t(") + dir.path() + ")",
                                             QStringLiteral("&1) show args \t(") + dir.path() + ")"}));
    QCOMPARE(menu->actions()[2]->statusTip(), show);
    // Chosen from the history, the program goes to the front again.
    QFile::remove(out);
    // Action 2 is "show args". Started from the history, it moves back to the front.
    menu->actions()[2]->trigger();
    QTRY_COMPARE(ReadAll(out), "1\n" + doc.toUtf8() + "\n");
    QCOMPARE(Q(tools[0]), show);
    // A program that is gone leaves the submenu when it opens.
    QVERIFY(QFile::remove(other));
    // Removing the file of "other" makes the next opening drop it from both the submenu and
    // ToolLog, leaving the choose item and one program.
    QCOMPARE(OpenedItems(menu).size(), 2);
    QCOMPARE(tools.size(), size_t{1});

    // An untitled document gives no argument; its save question comes first.
    TwNotePad* e = f->NewDocument(u"changed");
    QVERIFY(e->Modified());
    QFile::remove(out);
    {
      TBoxAnswerer cancel({QMessageBox::Cancel});
      emit menu->aboutToShow();
      menu->actions()[1]->trigger();
      QCOMPARE(cancel.Seen().size(), size_t{1});
      QCOMPARE(cancel.Seen()[0].text, QStringLiteral("変更を保存しますか？"));
    }
    // After Cancel, the wait gives a wrongly started program time to write its file before the
    // check that no file exists.
    QTest::qWait(100);
    QVERIFY(!QFile::exists(out));
    {
      TBoxAnswerer no({QMessageBox::No});
      emit menu->aboutToShow();
      menu->actions()[1]->trigger();
      // "0\n" means the program started with no argument, since an untitled document has no path.
      QTRY_COMPARE(ReadAll(out), QByteArray("0\n"));
    }
    // Clearing the modified flag lets close() below succeed without asking to save.
    e->SetModified(false);

    // The history is in the settings file for the next run.
    QVERIFY(f->close());
    TFormFixture g(dir.path());
    QCOMPARE(g->MMSettings().History.ToolLog.size(), size_t{1});
    QCOMPARE(Q(g->MMSettings().History.ToolLog[0]), show);
  }

  // A chosen folder opens on the desktop and goes to the front of the folder
  // history; folders that are gone leave it when the submenu opens.
  void foldersOpenOnTheDesktopAndTheirHistoryDropsGoneOnes() {
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath("one"));
    QVERIFY(QDir(dir.path()).mkpath("two & more"));
    const QString one = dir.filePath("one");
    const QString two = dir.filePath("two & more");
    TFormFixture f(dir.path());
    TOpenedUrls opened;
    for (const QString& folder : {one, two}) {
      TFileDialogAnswerer chosen(folder);
      f.Run("OpenDir1");
      QVERIFY(chosen.Seen().seen);
      QCOMPARE(chosen.Seen().title, QStringLiteral("フォルダの選択"));
    }
    // Folders are opened as local-file URLs with a trailing "/". The same form, with "/", is what
    // the history stores.
    QCOMPARE(opened.urls, QList<QUrl>({QUrl::fromLocalFile(one + "/"), QUrl::fromLocalFile(two + "/")}));
    auto* menu = f.form->findChild<QMenu*>("FoldHist1");
    // '&' in a folder name is doubled in the menu text so it is not taken as a shortcut; the
    // status tip keeps the plain path.
    QCOMPARE(OpenedItems(menu), QStringList({QStringLiteral("フォルダ選択(&O)..."),
                                             QStringLiteral("&0) two && more \t(") + dir.path() + ")",
                                             QStringLiteral("&1) one \t(") + dir.path() + ")"}));
    QCOMPARE(menu->actions()[1]->statusTip(), two + "/");
    // Action 2 is "one". Opening it from the history opens it again and moves it to the front.
    menu->actions()[2]->trigger();
    QCOMPARE(opened.urls.size(), 3);
    QCOMPARE(opened.urls.back(), QUrl::fromLocalFile(one + "/"));
    QCOMPARE(Q(f->MMSettings().History.DirList.front()), one + "/");

    // With "one" gone, opening the submenu leaves only the choose item and "two & more".
    QVERIFY(QDir(one).removeRecursively());
    QCOMPARE(OpenedItems(menu).size(), 2);
    // Sixteen folders at most, "&0)" to "&F)".
    for (int i = 0; i < 17; ++i) {
      const QString folder = dir.filePath(QStringLiteral("d%1").arg(i));
      QVERIFY(QDir().mkpath(folder));
      kelp::AddHistoryEntry(f->MMSettings().History.DirList, (folder + "/").toStdU16String(), false);
    }
    const QStringList items = OpenedItems(menu);
    QCOMPARE(items.size(), 17);
    QCOMPARE(items[16], QStringLiteral("&F) d1 \t(") + dir.path() + ")");
    // Cancelling the folder dialog opens nothing, so the count of opened addresses stays at 3.
    TFileDialogAnswerer cancelled(QString{});
    f.Run("OpenDir1");
    QVERIFY(cancelled.Seen().seen);
    QCOMPARE(opened.urls.size(), 3);
  }

  // The Base64 text of the selection, or of the whole text, is decoded into
  // the file named in the save dialog; text that is not Base64 is answered
  // with a message and nothing is written.
  void base64TextIsDecodedIntoTheNamedFile() {
    QTemporaryDir dir;
    TFormFixture f(dir.path());
    struct Refusal {
      std::u16string text;
      QString message;
    } const refusals[] = {
        {u"QUJD*", QStringLiteral("不正な文字が含まれています")},
        {u" \n\t", QStringLiteral("Base64文字列ではありません")},
        {u"=QUJD", QStringLiteral("変換できません")},
    };
    for (const Refusal& r : refusals) {
      TwNotePad& e = f.Doc(u"[" + r.text + u"]");
      e.Select(1, static_cast<int64_t>(r.text.size()));
      TBoxAnswerer ok({QMessageBox::Ok});
      // The save answerer is set anyway, so if a refusal wrongly reaches the save dialog, the test
      // records it instead of hanging.
      TFileDialogAnswerer never(dir.filePath("never"));
      f.Run("menuBase64");
      QCOMPARE(ok.Seen().size(), size_t{1});
      QCOMPARE(ok.Seen()[0].text, r.message);
      QCOMPARE(ok.Seen()[0].caption, kelp::AppTitle());
      QCOMPARE(ok.Seen()[0].icon, QMessageBox::Information);
      QVERIFY(!never.Seen().seen);
      QCOMPARE(Q(e.Text()), "[" + Q(r.text) + "]");
    }
    QVERIFY(!QFile::exists(dir.filePath("never")));

    // The selection, over lines: "Hello!" has an even count of bytes.
    TwNotePad& e = f.Doc(u"text\nSGVs\r\nbG8h\nmore");
    // Offsets 5 to 15 cover "SGVs", a line end, "bG8h" and a line end. The breaks inside the
    // selection are skipped, and the eight Base64 characters give six bytes.
    e.Select(5, 10);
    const QString hello = dir.filePath("hello.bin");
    {
      TFileDialogAnswerer save(hello);
      f.Run("menuBase64");
      QVERIFY(save.Seen().seen);
      QCOMPARE(save.Seen().title, QStringLiteral("添付ファイルの保存"));
      QCOMPARE(save.Seen().mode, QFileDialog::AcceptSave);
      QVERIFY(save.Seen().codeNames.isEmpty());
    }
    QCOMPARE(ReadAll(hello), QByteArray("Hello!"));
    // Without a selection the whole text; "ABC" is an odd count of bytes.
    TwNotePad& w = f.Doc(u"QUJD\n");
    const QString abc = dir.filePath("abc.bin");
    {
      TFileDialogAnswerer save(abc);
      f.Run("menuBase64");
    }
    QCOMPARE(ReadAll(abc), QByteArray("ABC"));
    // Decoding writes a file and leaves the editor's text unchanged.
    QCOMPARE(Q(w.Text()), QStringLiteral("QUJD\n"));
    // Cancel writes nothing; a failed write leaves no file and says so.
    {
      TFileDialogAnswerer cancel(QString{});
      f.Run("menuBase64");
      QVERIFY(cancel.Seen().seen);
    }
    const QString failed = dir.filePath("failed.bin");
    kelp::WriteFaults faults;
    // Makes the final rename of the safe write fail, so the target file is never created.
    faults.rename = true;
    kelp::SetWriteFaultsForTesting(&faults);
    TBoxAnswerer ok({QMessageBox::Ok});
    {
      TFileDialogAnswerer save(failed);
      f.Run("menuBase64");
    }
    // The fault is removed before the checks, so a failing check cannot leave later writes failing
    // too.
    kelp::SetWriteFaultsForTesting(nullptr);
    QCOMPARE(ok.Seen().size(), size_t{1});
    QVERIFY(ok.Seen()[0].text.startsWith(QStringLiteral("書き込み失敗！")));
    QCOMPARE(ok.Seen()[0].icon, QMessageBox::Critical);
    QVERIFY(!QFile::exists(failed));
    // Both the target and any hidden temporary file starting with its name must be gone, so the
    // failed write leaves nothing behind.
    QCOMPARE(QDir(dir.path()).entryList({"failed*", ".failed*"}, QDir::Files | QDir::Hidden), QStringList());
  }

  // Word registration and reconversion hand the selection of one line to the
  // input method, from the special menu and from the context menu.
  void theInputMethodGetsTheSelectionOfOneLine() {
    TFormFixture f(data.path());
    TwNotePad& e = f.Doc(u"東京へ\n行く");
    auto bridge = std::make_unique<TRecordingBridge>();
    TRecordingBridge* ime = bridge.get();
    e.SetInputMethodBridge(std::move(bridge));
    // Offsets 0 to 2 are the two kanji of the first line.
    e.Select(0, 2);
    f.Run("ActionImeDicReg1");
    QCOMPARE(ime->Registered, QStringList{"東京"});
    f.Run("ActionReconvert1");
    QCOMPARE(ime->Reconverted, QStringList{"東京"});
    // Offsets 1 to 5 cross the line end at 3, so the special menu and the context menu both turn
    // the input-method items off.
    e.Select(1, 4);  // over the line end
    f->MMNotePadViewChanged(&e);
    QVERIFY(!f->Commands()["ActionImeDicReg1"]->isEnabled());
    QVERIFY(!f->Commands()["ActionReconvert1"]->isEnabled());
    auto* popup = f.form->findChild<kelp::TEditorContextMenu*>();
    popup->Prepare(&e);
    QVERIFY(!popup->Item("PopupReconvert1")->isEnabled());
    // Offsets 4 to 6 are the whole second line, which is past the line end at 3.
    e.Select(4, 2);
    popup->Prepare(&e);
    popup->Item("PopupReconvert1")->trigger();
    QCOMPARE(ime->Reconverted, QStringList({"東京", "行く"}));
  }

  // One context menu serves every editor; its items follow the editor it
  // opens over and act on it.
  void theContextMenuFollowsTheEditorItOpensOver() {
    TFormFixture f(data.path());
    auto* popup = f.form->findChild<kelp::TEditorContextMenu*>();
    QVERIFY(popup != nullptr);
    // Empty captions are the separators, so the list also checks where the groups are split.
    const QStringList captions{"元に戻す(&U)",
                               "やり直す(&R)",
                               "",
                               "切り取り(&T)",
                               "コピー(&C)",
                               "貼り付け(&P)",
                               "削除(&L)",
                               "",
                               "すべて選択(&A)",
                               "",
                               "選択語句を上に検索(&P)",
                               "選択語句を下に検索(&N)",
                               "",
                               "Google 日本語(&G)",
                               "Yahoo! 辞書(&Y)",
                               "",
                               "再変換(&E)"};
    QStringList shown;
    for (QAction* a : popup->Menu()->actions()) shown << a->text();
    QCOMPARE(shown, captions);

    const QStringList names{"PopupUndo1",     "PopupRedo1",   "PopupCut1",    "PopupCopy1",
                            "PopupPaste1",    "PopupDelete1", "PopupSelAll1", "PopupFindPrev1",
                            "PopupFindNext1", "PopupGoogle1", "PopupYahoo1",  "PopupReconvert1"};
    struct State {
      const char* name;
      std::u16string text;
      int64_t start, length;
      bool box, clipboard, edited;
      QStringList enabled;
    } const states[] = {
        {"empty", u"", 0, 0, false, false, false, {}},
        {"text, caret", u"ab\ncd", 1, 0, false, false, false, {"PopupSelAll1"}},
        {"clipboard text", u"ab", 1, 0, false, true, false, {"PopupSelAll1", "PopupPaste1"}},
        {"selection in a line",
         u"ab\ncd",
         0,
         2,
         false,
         false,
         false,
         {"PopupCut1", "PopupCopy1", "PopupDelete1", "PopupSelAll1", "PopupFindPrev1", "PopupFindNext1",
          "PopupGoogle1", "PopupYahoo1", "PopupReconvert1"}},
        {"selection over a line end",
         u"ab\ncd",
         1,
         3,
         false,
         false,
         false,
         {"PopupCut1", "PopupCopy1", "PopupDelete1", "PopupSelAll1"}},
        {"box selection",
         u"ab\ncd",
         0,
         4,
         true,
         false,
         false,
         {"PopupCut1", "PopupCopy1", "PopupDelete1", "PopupSelAll1"}},
        {"after an edit", u"ab", 2, 0, false, false, true, {"PopupUndo1", "PopupSelAll1"}},
    };
    for (const State& s : states) {
      // The clipboard is cleared for every state; Paste is expected only where the state puts text
      // on it.
      QApplication::clipboard()->clear();
      if (s.clipboard) QApplication::clipboard()->setText("x");
      TwNotePad& e = *f->NewDocument();
      e.LoadFromString(s.text);
      // Replacing the empty selection inserts "!", which gives the editor an undo step.
      if (s.edited) e.SetSelectedText(u"!");
      // In box mode, offsets 0 to 4 select a block over both lines. That allows the edit items but
      // none of the one-line searches.
      e.SetBoxSelectMode(s.box);
      e.Select(s.start, s.length);
      popup->Prepare(&e);
      for (const QString& name : names) {
        QVERIFY2(popup->Item(name.toLatin1())->isEnabled() == s.enabled.contains(name),
                 qPrintable(QString::fromLatin1(s.name) + ": " + name));
      }
    }

    // The selected phrase is searched downwards from the menu: the next "ab"
    // is selected, anchor at its end and caret at its start.
    {
      // Selecting the first "ab" and searching down finds the one at offsets 4 to 6.
      TwNotePad& found = f.Doc(u"ab\nxab");
      found.Select(0, 2);
      popup->Prepare(&found);
      popup->Item("PopupFindNext1")->trigger();
      QCOMPARE(found.SelectedText(), std::u16string(u"ab"));
      QCOMPARE(found.NotePadString().SelStart(), int64_t{6});
      QCOMPARE(found.NotePadString().SelEnd(), int64_t{4});
    }

    // Opened over an editor by the mouse, the menu acts on that editor.
    TOpenedUrls opened;
    TwNotePad& e = f.Doc(u"東京 line\nnext");
    e.Select(0, 2);
    // A mouse request at (5, 5) sent to the viewport opens the shared menu over this editor, and
    // Editor() reports that editor.
    QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(5, 5),
                              e.viewport()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(e.viewport(), &request);
    QTRY_VERIFY(popup->Menu()->isVisible());
    QCOMPARE(popup->Editor(), &e);
    popup->Menu()->close();
    QTRY_VERIFY(!popup->Menu()->isVisible());
    // The menu key reaches the editor itself.
    popup->Prepare(nullptr);
    QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(0, 0), e.mapToGlobal(QPoint(0, 0)));
    QApplication::sendEvent(&e, &key);
    QTRY_VERIFY(popup->Menu()->isVisible());
    QCOMPARE(popup->Editor(), &e);
    popup->Menu()->close();
    // Triggered after the menu closed, the item still acts on the editor the menu last opened
    // over.
    popup->Item("PopupGoogle1")->trigger();
    QCOMPARE(opened.urls.size(), 1);
    QCOMPARE(opened.urls[0].toString(QUrl::FullyEncoded),
             "https://www.google.co.jp/search?num=50&hl=ja&lr=lang_ja&q=%E6%9D%B1%E4%BA%AC");
    popup->Item("PopupCut1")->trigger();
    QCOMPARE(Q(e.Text()), QStringLiteral(" line\nnext"));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("東京"));
    // The cut made through the menu counts as an edit of the form's editor, so the main Undo
    // command turns on.
    QVERIFY(f->Commands()["ActionUndo1"]->isEnabled());
    // Prepare is called again so the Undo item sees the undo step the cut left.
    popup->Prepare(&e);
    popup->Item("PopupUndo1")->trigger();
    QCOMPARE(Q(e.Text()), QStringLiteral("東京 line\nnext"));
    // The selection searches come with the search; given one, they run it.
    QStringList searched;
    popup->SetSelectionSearch(
        [&](TwNotePad& editor, bool down) { searched << Q(editor.SelectedText()) + (down ? "↓" : "↑"); });
    // Offsets 3 to 7 are "line", after the two kanji and the space.
    e.Select(3, 4);
    popup->Prepare(&e);
    popup->Item("PopupFindPrev1")->trigger();
    popup->Item("PopupFindNext1")->trigger();
    QCOMPARE(searched, QStringList({"line↑", "line↓"}));
  }

  // The maker's page and the user guide open in the browser; the change
  // history opens from the data folder like the Readme.
  void theHomePageAndTheChangeHistory() {
    TFormFixture f(data.path());
    f.Doc(u"");
    TOpenedUrls opened;
    f.Run("HomePage1");
    QCOMPARE(opened.urls, QList<QUrl>{QUrl(Q(kelp::kKelpHomePage))});
    // The home page address must use https.
    QVERIFY(opened.urls[0].scheme() == "https");
    f.Run("History1");
    QCOMPARE(Q(f->ActiveDocument()->DocPath()), QDir(kelp::ProgramDataFolder()).filePath("履歴.txt"));
    QVERIFY(Q(f->ActiveEditor()->Text()).startsWith(QStringLiteral("Kelp[けるぷ] 変更履歴")));
    // The user guide ships with the program and opens in the browser.
    QCOMPARE(f.form->findChild<QMenu*>("Help1")->actions().front(), f->Commands()["ActionHelp1"]);
    f.Run("ActionHelp1");
    QCOMPARE(opened.urls.size(), 2);
    QCOMPARE(opened.urls[1],
             QUrl::fromLocalFile(QDir(kelp::ProgramDataFolder()).filePath("help/index.html")));
    // Reading the file at the opened address proves the guide exists in the data folder and is the
    // expected page.
    QVERIFY(ReadAll(opened.urls[1].toLocalFile()).contains("<title>Kelp[けるぷ]のヘルプ</title>"));
  }

  // The enable rules, state by state: which commands are on, which line-end
  // item is checked and what status panel 1 says. Commands whose effect comes
  // with another part of the program get a stand-in effect, so that their
  // rule is what is checked.
  void eachStateEnablesItsCommands() {
    QTemporaryDir dir;
    // The file uses CR line ends, so the "with a path" row expects the CR item checked.
    const QString crFile = MakeFile(dir, "cr.txt", "a\rb\r");
    const QStringList anyEditor{"ActionAddMark1",  "ActionGoLine1",    "ActionDateTime1", "ActionPrint1",
                                "DrawNot1",        "ActionWrapCount1", "DialogCount1",    "ActionFontUP1",
                                "ActionFontDown1", "mReturn1",         "mSort1",          "menuCRLF1",
                                "menuCR1",         "ActionSaved1",     "ActionSavedAs1",  "ActionRun1",
                                "ActionRunAs1",    "ActionKeyRec1"};
    const QStringList always{"FileNew1", "FileOpen1", "OpenDir1", "ActionExit1"};
    const QStringList selection{"ActionCut1", "ActionCopy1", "ActionDelete1"};
    const QStringList oneLine{"ActionGoogle1", "ActionWebAll1", "ActionYahoo1", "ActionImeDicReg1",
                              "ActionReconvert1"};
    const QStringList noBox{"mHanZen", "mZenKana1", "menuLower1", "menuBase64"};
    const QStringList path{"ActionReload1", "ReloadCode1", "ReloadCode13", "ActionParent1"};
    const QStringList marks{"ActionMarkJump1", "ActionMarkDelete1"};
    // Every watched command is checked in every row: it must be on exactly when the row lists it.
    // Undo and Redo are listed in no row, because loading a text leaves nothing to undo.
    QStringList watched = anyEditor + always + selection + oneLine + noBox + path + marks;
    watched << "ActionUndo1"
            << "ActionRedo1"
            << "ActionPaste1"
            << "ActionSelAll1"
            << "ActionClearFindString1"
            << "ActionComplete1";
    // Each state is built from a new form. NoTab has no document at all; WithPath is the only
    // state whose document has a file path.
    enum TState { NoTab, Empty, OneLine, OverLineEnd, Box, Marks, Highlight, Untitled, WithPath };
    struct Row {
      TState state;
      const char* name;
      QStringList enabled;
      const char* checkedLineEnd;  // nullptr: no editor
      QString panel1;
    } const rows[] = {
        {NoTab, "no tab", always, nullptr, ""},
        {Empty, "empty text", always + anyEditor + noBox + QStringList{"ActionComplete1"}, "menuCRLF1",
         "EOF"},
        {OneLine, "selection without a line end",
         always + anyEditor + selection + oneLine + noBox + QStringList{"ActionSelAll1"}, "menuLF1",
         "2文字選択"},
        {OverLineEnd, "selection with a line end",
         always + anyEditor + selection + noBox + QStringList{"ActionSelAll1"}, "menuCRLF1", "3文字選択"},
        {Box, "box selection", always + anyEditor + selection + QStringList{"ActionSelAll1"}, "menuLF1",
         "4文字選択"},
        {Marks, "marks", always + anyEditor + noBox + marks + QStringList{"ActionSelAll1", "ActionComplete1"},
         "menuLF1", "0x0061"},
        {Highlight, "a highlight",
         always + anyEditor + noBox +
             QStringList{"ActionSelAll1", "ActionComplete1", "ActionClearFindString1", "ActionPaste1"},
         "menuLF1", "0x0062"},
        {Untitled, "untitled", always + anyEditor + noBox + QStringList{"ActionSelAll1", "ActionComplete1"},
         "menuCRLF1", "0x0009"},
        {WithPath, "with a path",
         always + anyEditor + noBox + path + QStringList{"ActionSelAll1", "ActionComplete1"}, "menuCR1",
         "改行"},
    };
    for (const Row& row : rows) {
      QApplication::clipboard()->clear();
      // Only the row with no document leaves the form hidden.
      TFormFixture f(dir.path(), row.state != NoTab);
      // A no-op handler is wired only to commands that have none, so their enabled state follows
      // the row's rules.
      for (const char* standIn : {"ActionClearFindString1", "ActionComplete1"})
        if (!f->Commands().Wired(f->Commands()[standIn])) f->Commands().Wire(standIn, [] {});
      TwNotePad* e = nullptr;
      if (row.state == WithPath) {
        e = f->MMAcceptFile(crFile.toStdU16String(), kelp::fcNONE);
        e->Select(1, 0);
      } else if (row.state != NoTab) {
        e = f->NewDocument();
        // "ab\r\ncd" gives CRLF and a three-unit selection from 1 to 4 that crosses the line end.
        // "a\tb\r\n" puts the caret on the tab, so panel 1 shows 0x0009.
        const std::u16string text = row.state == Empty         ? u""
                                    : row.state == OverLineEnd ? u"ab\r\ncd"
                                    : row.state == Untitled    ? u"a\tb\r\n"
                                                               : u"ab\ncd";
        e->LoadFromString(text);
        e->SetBoxSelectMode(row.state == Box);
        switch (row.state) {
          case OneLine:
            e->Select(0, 2);
            break;
          case OverLineEnd:
            e->Select(1, 3);
            break;
          case Box:
            e->Select(0, 4);
            break;
          case Marks:
            // The mark is added at offset 3, on the second line. The caret stays at 0 on 'a', so
            // panel 1 shows 0x0061.
            e->AddMark(3);
            break;
          case Highlight:
            // Searching for "b" with the caret on 'b' gives panel 1 as 0x0062 and turns on the
            // command that clears the search text. The clipboard text turns Paste on.
            e->SetSearchText(u"b");
            e->Select(1, 0);
            QApplication::clipboard()->setText("x");
            break;
          case Untitled:
            e->Select(1, 0);
            break;
          default:
            break;
        }
      }
      // A null editor gives the state with no tab: only the always-on commands stay enabled, and
      // both status panels are empty.
      f->MMNotePadViewChanged(e);
      if (row.state == NoTab) QCOMPARE(f->ChildCount(), 0);
      for (const QString& name : watched) {
        QVERIFY2(f->Commands()[name.toLatin1()]->isEnabled() == row.enabled.contains(name),
                 qPrintable(QString::fromLatin1(row.name) + ": " + name +
                            (row.enabled.contains(name) ? " is off" : " is on")));
      }
      // In every row that has a document, exactly one line-end item is checked: the one the row
      // names.
      if (row.checkedLineEnd) {
        for (const char* item : {"menuCRLF1", "menuLF1", "menuCR1"})
          QVERIFY2(f->Commands()[item]->isChecked() == (qstrcmp(item, row.checkedLineEnd) == 0),
                   qPrintable(QString::fromLatin1(row.name) + ": " + item));
      }
      QCOMPARE(f->StatusPanel(1)->text(), row.panel1);
      if (row.state == NoTab) QCOMPARE(f->StatusPanel(2)->text(), QString());
    }
  }
};

QTEST_MAIN(CommandsTest)
#include "commands_test.moc"
