// The commands of the menus, run as a user runs them: going to a line, the
// wrap width, marks, web searches, the conversions, sorting, the line ends
// and the clipboard history.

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
#include "app/message_box_answer.h"
#include "app/shell/child_frame.h"
#include "app/shell/clipboard_history.h"
#include "app/shell/commands/command_set.h"
#include "app/shell/commands/menus.h"
#include "app/shell/data_folder.h"
#include "app/shell/kelp22_form.h"
#include "app/shell/main_form_support.h"
#include "app/shell/message_box.h"
#include "app/shell/url_opener.h"
#include "app/view/wnotepad.h"
#include "base/version.h"
#include "oniguruma.h"

using kelp::TKelp22Form;
using kelp::TwNotePad;
using kelp::testing_support::TBoxAnswerer;

namespace {

QString Q(const std::u16string& s) { return QString::fromStdU16String(s); }

// Answers the next modal dialog of type D as a user would: `fill` reads and
// sets its controls, then the dialog is accepted (or rejected).
template <typename D>
class TDialogAnswer {
 public:
  TDialogAnswer(std::function<void(D&)> fill, bool accept = true) : FFill(std::move(fill)), FAccept(accept) {
    QObject::connect(&FTimer, &QTimer::timeout, [this] { Poll(); });
    FTimer.start(5);
  }
  bool Answered() const { return FAnswered; }

 private:
  void Poll() {
    auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
    if (d == nullptr || !d->isVisible() || FAnswered) return;
    FAnswered = true;
    FFill(*d);
    FAccept ? d->accept() : d->reject();
  }
  std::function<void(D&)> FFill;
  bool FAccept;
  bool FAnswered = false;
  QTimer FTimer;
};

class TFormFixture {
 public:
  explicit TFormFixture(const QString& dir) : form(kelp::testing_support::MakeForm(dir)) {
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get())) qWarning("not exposed");
  }
  TKelp22Form* operator->() { return form.get(); }
  // A new document with `text` and its line ends, drawn once (which wraps
  // it) and refreshed as after a caret move.
  TwNotePad& Doc(const std::u16string& text) {
    TwNotePad* e = form->NewDocument();
    e->SetText(text);
    e->viewport()->repaint();
    form->MMNotePadViewChanged(e);
    return *e;
  }
  void Run(const char* name) {
    form->MMNotePadViewChanged(form->ActiveEditor());
    QAction* a = form->Commands()[name];
    QVERIFY2(a->isEnabled(), name);
    a->trigger();
  }
  std::unique_ptr<TKelp22Form> form;
};

}  // namespace

class CommandsTest : public QObject {
  Q_OBJECT
  QTemporaryDir data;

 private slots:
  void initTestCase() { qputenv("XDG_DATA_HOME", data.path().toLocal8Bit()); }

  // A 45-character first line wrapped at 20 takes display lines 1 to 3; "b"
  // is display line 4 and logical line 2.
  void aWrappedDocumentGoesToDisplayOrLogicalLinesAndItsWrapsBecomeLineBreaks() {
    TFormFixture f(data.path());
    f->MMSettings().View.WrapCount = 20;
    f->SetWrapMode(1);
    TwNotePad& e = f.Doc(std::u16string(45, u'a') + u"\nb\nc");
    QTRY_COMPARE(e.NotePadString().Count(), 5);
    const std::u16string text = e.Text();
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
      QCOMPARE(e.CaretLine(), 1);
      QCOMPARE(e.CaretLineWraped(), 3);
      // The next time the dialog offers the caret's line in the same count;
      // an empty answer stays there.
      TDialogAnswer<kelp::TGoLineDialog> again([&](kelp::TGoLineDialog& d) {
        shown = d.Edit()->text();
        d.Edit()->clear();
      });
      f.Run("ActionGoLine1");
      QCOMPARE(shown, countWrap ? QStringLiteral("4") : QStringLiteral("2"));
      QCOMPARE(e.CaretLine(), 1);
    }
    // Wrap points become line breaks of the document's convention, in one step.
    f.Run("mReturn1");
    QCOMPARE(Q(e.GetTextLF()), QString(20, 'a') + "\n" + QString(20, 'a') + "\naaaaa\nb\nc");
    e.Undo();
    QCOMPARE(e.Text(), text);
  }

  // The date replaces the selection: "2012/05/07 09:05", the minute of now.
  void theDateAndTimeReplaceTheSelection() {
    TFormFixture f(data.path());
    TwNotePad& e = f.Doc(u"[old]");
    e.Select(1, 3);
    const QDateTime before = QDateTime::currentDateTime();
    f.Run("ActionDateTime1");
    const QDateTime after = QDateTime::currentDateTime();
    const QString text = Q(e.Text());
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
      f->SetWrapMode(0);
      f.Run("DialogCount1");
      QCOMPARE(caption, kelp::AppTitle());
      QCOMPARE(label, QStringLiteral("折り返し幅を指定(20から4000まで):\n等幅フォントでは半角文字数"));
      QCOMPARE(f->MMSettings().View.WrapCount, c.expected);
      QCOMPARE(f->MMSettings().View.WrapType, 1);
      QVERIFY(f->Commands()["ActionWrapCount1"]->isChecked());
    }
  }

  void theMarkDialogsListEveryMarkWithItsLineAndDeleteTheCheckedOnes() {
    TFormFixture f(data.path());
    TwNotePad& e = f.Doc(u"one\ntwo three\nfour");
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
    f->MMNotePadViewChanged(&e);
    QVERIFY(!f->Commands()["ActionMarkDelete1"]->isEnabled());
  }

  void aWebSearchOpensTheAddressOfTheSelectionsFirstLine() {
    TFormFixture f(data.path());
    QList<QUrl> opened;
    kelp::SetUrlOpener([&](const QUrl& url) {
      opened << url;
      return true;
    });
    TwNotePad& e = f.Doc(u"東京 C#\nsecond line");
    e.Select(0, 5);
    f.Run("ActionGoogle1");
    e.Select(0, 2);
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
      QString expected;
    } const cases[] = {
        {false, false, false, "A\nB\na\nb\n"},
        {true, false, false, "b\na\nB\nA\n"},
        // Folded, A and a are neighbours, and neither is a duplicate.
        {false, true, true, "A\na\nB\nb\n"},
    };
    for (const Case& c : cases) {
      TDialogAnswer<kelp::TSortDialog> answer([&](kelp::TSortDialog& d) {
        QVERIFY(d.Ascending->isChecked());
        QVERIFY(!d.IgnoreCase->isChecked());
        d.Descending->setChecked(c.descending);
        d.IgnoreCase->setChecked(c.ignoreCase);
        d.RemoveDuplicates->setChecked(c.removeDuplicates);
      });
      f.Run("mSort1");
      QCOMPARE(Q(e.Text()), c.expected);
      e.Undo();
      QCOMPARE(Q(e.Text()), QStringLiteral("b\nA\na\nB"));
    }
    TDialogAnswer<kelp::TSortDialog> cancel([](kelp::TSortDialog&) {}, false);
    f.Run("mSort1");
    QVERIFY(cancel.Answered());
    QCOMPARE(Q(e.Text()), QStringLiteral("b\nA\na\nB"));
  }

  void theLineEndItemFollowsTheConvention() {
    TFormFixture f(data.path());
    TwNotePad& e = f.Doc(u"a\nb\n");
    QVERIFY(f->Commands()["menuLF1"]->isChecked());
    f.Run("menuCR1");
    QCOMPARE(e.ReturnCode(), kelp::rcCR);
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
    QCoreApplication::processEvents();  // the watcher's own first notice
    for (int i = 0; i < 17; ++i) {
      QVERIFY(kelp::ClipboardSetText(u"copy " + QString::number(i).toStdU16String(), false));
      QCoreApplication::processEvents();
    }
    QCOMPARE(history->Count(), 16);
    QCOMPARE(Q(history->Entries().front()), QStringLiteral("copy 16"));
    QCOMPARE(Q(history->Entries().back()), QStringLiteral("copy 1"));
    QVERIFY(kelp::ClipboardSetText(u"box", true));
    QCoreApplication::processEvents();
    QCOMPARE(history->Count(), 16);
    QCOMPARE(Q(history->Entries().front()), QStringLiteral("copy 16"));

    const std::u16string longText = u"A&B" + std::u16string(40, u'x') + u"\nnext";
    history->Add(longText);
    auto* menu = f->findChild<QMenu*>("menuClipHist1");
    QVERIFY(menu->menuAction()->isEnabled());
    emit menu->aboutToShow();
    const QList<QAction*> items = menu->actions();
    QCOMPARE(items.size(), 16);
    QCOMPARE(items[0]->text(), QStringLiteral("&0) A&&B") + QString(27, 'x') + "...");
    QCOMPARE(items[0]->statusTip(), QStringLiteral("A&B") + QString(40, 'x') + " next");
    QCOMPARE(items[10]->text(), QStringLiteral("&A) copy 7"));
    items[1]->trigger();
    QCOMPARE(Q(e.Text()), QStringLiteral("copy 16"));
  }

  void theAboutBoxShowsTheVersionAndTheRegexLibrarysNotice() {
    TFormFixture f(data.path());
    QString caption, text, notice;
    TDialogAnswer<QMessageBox> ok([&](QMessageBox& box) {
      caption = box.windowTitle();
      text = box.text();
      notice = box.informativeText();
    });
    f.Run("About1");
    QVERIFY(ok.Answered());
    QCOMPARE(caption, kelp::AppTitle());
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
    QCOMPARE(f->ChildCount(), before + 1);
    QCOMPARE(Q(f->ActiveDocument()->DocPath()), QDir(kelp::ProgramDataFolder()).filePath("Readme.txt"));
    QVERIFY(Q(f->ActiveEditor()->Text()).startsWith(QStringLiteral("Kelp[けるぷ]")));
  }
};

QTEST_MAIN(CommandsTest)
#include "commands_test.moc"
