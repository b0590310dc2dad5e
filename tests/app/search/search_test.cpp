// Search and replace in the main window, run as a user runs them: the
// commands, the two dialogs, the confirmation of each replacement and the
// closing message.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>
#include <vector>

#include "app/message_box_answer.h"
#include "app/search/replace_confirm_form.h"
#include "app/search/search_forms.h"
#include "app/search/search_state.h"
#include "app/shell/child_frame.h"
#include "app/shell/commands/command_set.h"
#include "app/shell/kelp22_form.h"
#include "app/shell/main_form_support.h"
#include "app/shell/message_box.h"
#include "app/view/wnotepad.h"

using kelp::TFormReplace;
using kelp::TFormSearch;
using kelp::TKelp22Form;
using kelp::TReplaceAnswer;
using kelp::TReplaceConfirmForm;
using kelp::TReplaceRange;
using kelp::TSearchState;
using kelp::TwNotePad;
using kelp::testing_support::TBoxAnswerer;

namespace {

QString Q(const std::u16string& s) { return QString::fromStdU16String(s); }

// Answers the confirmation of each replacement in turn, as a user would,
// and records what each one asked. Beyond the given answers it cancels.
class TConfirmAnswerer {
 public:
  explicit TConfirmAnswerer(std::vector<TReplaceAnswer> answers) : FAnswers(std::move(answers)) {
    QObject::connect(&FTimer, &QTimer::timeout, [this] { Poll(); });
    FTimer.start(5);
  }
  QStringList Messages, Captions;
  QStringList Buttons;  // of the first question

 private:
  void Poll() {
    auto* d = qobject_cast<TReplaceConfirmForm*>(QApplication::activeModalWidget());
    if (d == nullptr || !d->isVisible()) return;
    Messages << d->Message()->text();
    Captions << d->windowTitle();
    if (Buttons.isEmpty())
      for (TReplaceAnswer a : {TReplaceAnswer::Yes, TReplaceAnswer::No, TReplaceAnswer::All, TReplaceAnswer::Cancel})
        Buttons << d->Button(a)->text();
    const TReplaceAnswer a = FNext < FAnswers.size() ? FAnswers[FNext++] : TReplaceAnswer::Cancel;
    d->Button(a)->click();
  }
  std::vector<TReplaceAnswer> FAnswers;
  size_t FNext = 0;
  QTimer FTimer;
};

class TFormFixture {
 public:
  explicit TFormFixture(const QString& dir) : form(kelp::testing_support::MakeForm(dir)) {
    TSearchState::SetBeepHook([this] { ++beeps; });
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get())) qWarning("not exposed");
  }
  ~TFormFixture() { TSearchState::SetBeepHook(nullptr); }
  TKelp22Form* operator->() { return form.get(); }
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
  TSearchState& State() { return *kelp::MainSearchState(); }
  // The search dialog opened by its command, with the text typed and the
  // options set, its down (or up) button pressed.
  void DialogFind(const QString& text, bool down = true, bool matchCase = false, bool regex = false) {
    Run("ActionSearch1");
    TFormSearch* d = State().SearchForm();
    QVERIFY(d != nullptr && d->isVisible());
    d->FindText()->setEditText(text);
    d->MatchCase()->setChecked(matchCase);
    d->RegEx()->setChecked(regex);
    (down ? d->DownButton() : d->UpButton())->click();
  }
  // The replace dialog opened by its command and started.
  void Replace(const QString& find, const QString& by, TReplaceRange range, bool confirm, bool regex = false) {
    Run("ActionReplace1");
    TFormReplace* d = State().ReplaceForm();
    QVERIFY(d != nullptr && d->isVisible());
    d->FindText()->setEditText(find);
    d->ReplaceText()->setEditText(by);
    d->SetRange(range);
    d->Confirm()->setChecked(confirm);
    d->RegEx()->setChecked(regex);
    d->MatchCase()->setChecked(true);
    d->StartButton()->click();
  }
  std::unique_ptr<TKelp22Form> form;
  int beeps = 0;
};

// The selection as (start, end) of a match: the anchor at its end, the caret at its start.
struct TSel {
  int64_t anchor, caret;
  friend bool operator==(const TSel&, const TSel&) = default;
};
TSel Sel(TwNotePad& e) { return {e.SelectionStart(), e.SelectionStart() + e.SelectionLength()}; }

}  // namespace

namespace QTest {
template <>
char* toString(const TSel& s) {
  return qstrdup(QByteArray::number(static_cast<qlonglong>(s.anchor)) + "," +
                 QByteArray::number(static_cast<qlonglong>(s.caret)));
}
}  // namespace QTest

class SearchTest : public QObject {
  Q_OBJECT
  QTemporaryDir data;

 private slots:
  void initTestCase() { qputenv("XDG_DATA_HOME", data.path().toLocal8Bit()); }

  // Find next without a search text opens the search dialog, with every
  // control as the user sees it; Escape closes it, and it is the same
  // dialog the next time, where it was left.
  void findNextWithoutSearchTextOpensTheDialog() {
    QTemporaryDir dir;
    TFormFixture f(dir.path());
    TwNotePad& e = f.Doc(u"alpha beta");
    e.Select(6, 0);
    f.Run("ActionFindNext1");
    TFormSearch* d = f.State().SearchForm();
    QVERIFY(d != nullptr);
    QVERIFY(d->isVisible());
    QVERIFY(!d->isModal());
    QCOMPARE(d->windowTitle(), QStringLiteral("検索"));
    QCOMPARE(d->findChild<QLabel*>()->text(), QStringLiteral("検索する文字列(&T):"));
    QCOMPARE(d->findChild<QGroupBox*>()->title(), QStringLiteral("オプション"));
    QCOMPARE(d->MatchCase()->text(), QStringLiteral("大/小文字の区別(&C)"));
    QCOMPARE(d->Loop()->text(), QStringLiteral("最後まで行ったら自動で最初に戻る(&L)"));
    QCOMPARE(d->RegEx()->text(), QStringLiteral("Perl風検索(&P)"));
    QCOMPARE(d->UpButton()->text(), QStringLiteral("上を検索(&U)  Shift+F3"));
    QCOMPARE(d->DownButton()->text(), QStringLiteral("下を検索(&D)  F3"));
    QVERIFY(d->DownButton()->isDefault());
    QCOMPARE(d->CancelButton()->text(), QStringLiteral("キャンセル"));
    // The word at the caret, the flags of the state (match case off, wrap on, no expression).
    QCOMPARE(d->FindText()->currentText(), QStringLiteral("beta"));
    QVERIFY(!d->MatchCase()->isChecked());
    QVERIFY(d->Loop()->isChecked());
    QVERIFY(!d->RegEx()->isChecked());
    QCOMPARE(f.beeps, 0);
    // Moved and closed with Escape: the place is remembered for both dialogs.
    d->move(140, 90);
    QTest::keyClick(d, Qt::Key_Escape);
    QVERIFY(!d->isVisible());
    QCOMPARE(f->MMSettings().DialogLeft, d->pos().x());
    QCOMPARE(f->MMSettings().DialogTop, d->pos().y());
    const QPoint place = d->pos();
    f.Run("ActionSearch1");
    QCOMPARE(f.State().SearchForm(), d);
    QCOMPARE(d->pos(), place);
    f.Run("ActionReplace1");
    QVERIFY(!d->isVisible());  // the search dialog gives way to the replace dialog
    TFormReplace* r = f.State().ReplaceForm();
    QVERIFY(r->isVisible());
    QCOMPARE(r->pos(), place);
    QTest::keyClick(r, Qt::Key_Escape);
    QVERIFY(!r->isVisible());
  }

  // The replace dialog as the user sees it.
  void theReplaceDialogsControls() {
    QTemporaryDir dir;
    TFormFixture f(dir.path());
    TwNotePad& e = f.Doc(u"one two\nthree");
    e.Select(4, 3);
    f.Run("ActionReplace1");
    TFormReplace* d = f.State().ReplaceForm();
    QVERIFY(d->isVisible());
    QCOMPARE(d->windowTitle(), QStringLiteral("置換"));
    QStringList labels;
    for (QLabel* l : d->findChildren<QLabel*>()) labels << l->text();
    QCOMPARE(labels, QStringList({QStringLiteral("検索する文字列(&T):"), QStringLiteral("置換える文字列(&R):")}));
    QStringList groups;
    for (QGroupBox* g : d->findChildren<QGroupBox*>()) groups << g->title();
    QCOMPARE(groups, QStringList({QStringLiteral("オプション"), QStringLiteral(" 置換範囲")}));
    QCOMPARE(d->MatchCase()->text(), QStringLiteral("大/小文字の区別(&C)"));
    QCOMPARE(d->RegEx()->text(), QStringLiteral("Perl風置換(&P)"));
    QCOMPARE(d->Confirm()->text(), QStringLiteral("一箇所ずつ確認しながら置換(&I)"));
    QCOMPARE(d->RangeButton(TReplaceRange::WholeText)->text(), QStringLiteral("テキストの先頭から最後まで(&S)"));
    QCOMPARE(d->RangeButton(TReplaceRange::FromCaret)->text(), QStringLiteral("現在位置から最後まで(&N)"));
    QCOMPARE(d->RangeButton(TReplaceRange::Selection)->text(), QStringLiteral("選択範囲内(&L)"));
    QCOMPARE(d->StartButton()->text(), QStringLiteral("置換開始"));
    QVERIFY(d->StartButton()->isDefault());
    QCOMPARE(d->CancelButton()->text(), QStringLiteral("キャンセル"));
    // The selection is the search text; the range starts at the caret; confirm is on.
    QCOMPARE(d->FindText()->currentText(), QStringLiteral("two"));
    QCOMPARE(d->Range(), TReplaceRange::FromCaret);
    QVERIFY(d->Confirm()->isChecked());
    d->CancelButton()->click();
    QVERIFY(!d->isVisible());
  }

  // Down through the matches, then round to the first; a beep when the only
  // match is the one already selected. Each match is selected with the
  // anchor at its end and the caret at its start.
  void findNextWrapsAroundAndBeepsOnTheOnlyMatch() {
    QTemporaryDir dir;
    TFormFixture f(dir.path());
    TwNotePad& e = f.Doc(u"ab-ab-ab");
    e.Select(0, 0);
    f.DialogFind("ab");
    QCOMPARE(Sel(e), (TSel{2, 0}));
    QVERIFY(f.State().SearchForm()->isVisible());  // the dialog stays open
    f.Run("ActionFindNext1");
    QCOMPARE(Sel(e), (TSel{5, 3}));
    f.Run("ActionFindNext1");
    QCOMPARE(Sel(e), (TSel{8, 6}));
    f.Run("ActionFindNext1");
    QCOMPARE(Sel(e), (TSel{2, 0}));
    f.Run("ActionFindPrev1");  // up wraps to the last
    QCOMPARE(Sel(e), (TSel{8, 6}));
    f.Run("ActionFindPrev1");
    QCOMPARE(Sel(e), (TSel{5, 3}));
    QCOMPARE(f.beeps, 0);
    TwNotePad& one = f.Doc(u"--ab--");
    one.Select(0, 0);
    f.Run("ActionFindNext1");
    QCOMPARE(Sel(one), (TSel{4, 2}));
    QCOMPARE(f.beeps, 0);
    f.Run("ActionFindNext1");
    QCOMPARE(Sel(one), (TSel{4, 2}));
    QCOMPARE(f.beeps, 1);
    f.Run("ActionFindPrev1");
    QCOMPARE(f.beeps, 2);
    // Without wrap-around the end of the text beeps at once.
    one.Select(6, 0);
    f.State().SearchForm()->Loop()->setChecked(false);
    f.State().SearchForm()->DownButton()->click();
    QCOMPARE(Sel(one), (TSel{6, 6}));
    QCOMPARE(f.beeps, 3);
  }

  void overlappingMatchesAreFoundOneCharacterOn() {
    QTemporaryDir dir;
    TFormFixture f(dir.path());
    TwNotePad& e = f.Doc(u"aaaa");
    e.Select(0, 0);
    f.DialogFind("aa");
    QCOMPARE(Sel(e), (TSel{2, 0}));
    f.Run("ActionFindNext1");
    QCOMPARE(Sel(e), (TSel{3, 1}));
    f.Run("ActionFindNext1");
    QCOMPARE(Sel(e), (TSel{4, 2}));
    f.Run("ActionFindNext1");
    QCOMPARE(Sel(e), (TSel{2, 0}));
    QCOMPARE(f.beeps, 0);
  }

  // The search text goes into the history, which is written at once.
  void theHistoriesAreWrittenWhenTheyChange() {
    QTemporaryDir dir;
    TFormFixture f(dir.path());
    TwNotePad& e = f.Doc(u"needle haystack");
    e.Select(0, 0);
    f.DialogFind("haystack");
    f.DialogFind("needle");
    QCOMPARE(f->MMSettings().History.SearchList,
             (std::vector<std::u16string>{u"needle", u"haystack"}));
    QFile ini(dir.filePath("kelp.ini"));
    QVERIFY(ini.open(QIODevice::ReadOnly));
    const QByteArray written = ini.readAll();
    QVERIFY(written.contains("[HIST5]"));
    QVERIFY(written.indexOf("needle") < written.indexOf("haystack"));
    QVERIFY(written.indexOf("needle") > written.indexOf("[HIST5]"));
    // The drop-down list shows the history.
    QComboBox* box = f.State().SearchForm()->FindText();
    QCOMPARE(box->count(), 2);
    QCOMPARE(box->itemText(0), QStringLiteral("needle"));
    TBoxAnswerer boxes({QMessageBox::Ok});
    f.Replace("needle", "pin", TReplaceRange::WholeText, false);
    QCOMPARE(f->MMSettings().History.ReplaceList, (std::vector<std::u16string>{u"pin"}));
    ini.close();
    QVERIFY(ini.open(QIODevice::ReadOnly));
    const QByteArray again = ini.readAll();
    QVERIFY(again.contains("[HIST6]"));
    QVERIFY(again.indexOf("pin") > again.indexOf("[HIST6]"));
  }

  // The flags of the search state and the dialogs' place live in the
  // settings file: a main window made later finds them there.
  void theFlagsAndThePlaceAreKeptInTheSettingsFile() {
    QTemporaryDir dir;
    QPoint place;
    {
      TFormFixture f(dir.path());
      TwNotePad& e = f.Doc(u"Abc abc");
      e.Select(0, 0);
      f.Run("ActionSearch1");
      TFormSearch* d = f.State().SearchForm();
      d->FindText()->setEditText("a.c");
      d->MatchCase()->setChecked(true);
      d->Loop()->setChecked(false);
      d->RegEx()->setChecked(true);
      d->DownButton()->click();
      QCOMPARE(Sel(e), (TSel{7, 4}));  // an expression, matching case
      d->move(150, 100);
      d->hide();
      place = d->pos();
      f->SaveSettingsNow();
    }
    TFormFixture g(dir.path());
    const kelp::TSearchSettings& s = g->MMSettings().Search;
    QVERIFY(!s.IgnoreCase);
    QVERIFY(s.Regex);
    QVERIFY(!s.Loop);
    QVERIFY(s.Confirm);
    g.Doc(u"x");
    g.Run("ActionSearch1");
    TFormSearch* d = g.State().SearchForm();
    QVERIFY(d->MatchCase()->isChecked());
    QVERIFY(!d->Loop()->isChecked());
    QVERIFY(d->RegEx()->isChecked());
    QCOMPARE(d->pos(), place);
    QCOMPARE(d->FindText()->itemText(0), QStringLiteral("a.c"));
  }

  // The highlight goes to every document's view and the main window's own
  // editor; clearing it keeps the search text.
  void theHighlightIsPushedToEveryViewAndCleared() {
    QTemporaryDir dir;
    TFormFixture f(dir.path());
    TwNotePad& a = f.Doc(u"x1 x22");
    TwNotePad& b = f.Doc(u"y x333");
    kelp::SetSearchHighlight(u"x[0-9]+", false, true);
    for (TwNotePad* e : {&a, &b, f->MMGetSubEditor()}) {
      QCOMPARE(Q(e->SearchText()), QStringLiteral("x[0-9]+"));
      QVERIFY(!e->SearchIgCase());
      QVERIFY(e->SearchWithRegEx());
    }
    b.Select(0, 0);
    f.Run("ActionFindNext1");  // the highlight's text is the search text, as an expression
    QCOMPARE(Sel(b), (TSel{6, 2}));
    f.Run("ActionClearFindString1");
    f->MMNotePadViewChanged(f->ActiveEditor());
    for (TwNotePad* e : {&a, &b, f->MMGetSubEditor()}) QVERIFY(e->SearchText().empty());
    QCOMPARE(Q(f.State().SearchText()), QStringLiteral("x[0-9]+"));
    QVERIFY(!f->Commands()["ActionClearFindString1"]->isEnabled());
    // The selected phrase: a plain search, highlighted, without wrap-around.
    b.Select(2, 2);
    f.State().SearchSelected(false);
    QCOMPARE(Q(b.SearchText()), QStringLiteral("x3"));
    QVERIFY(!b.SearchWithRegEx());
    QCOMPARE(f.beeps, 1);  // nothing before it
    b.Select(0, 0);
    f.Run("ActionFindNext1");
    QCOMPARE(Sel(b), (TSel{4, 2}));
  }

  // A replace within a selection stops at its end, also when the
  // replacements make the text longer.
  void aReplaceWithinASelectionNeverTouchesTheTextAfterIt() {
    for (const bool confirm : {false, true}) {
      QTemporaryDir dir;
      TFormFixture f(dir.path());
      TwNotePad& e = f.Doc(u"a-a-a|a-a");
      e.Select(0, 5);
      TBoxAnswerer boxes({QMessageBox::Ok});
      TConfirmAnswerer answers({TReplaceAnswer::Yes, TReplaceAnswer::Yes, TReplaceAnswer::Yes});
      f.Replace("a", "bb", TReplaceRange::Selection, confirm);
      QCOMPARE(Q(e.Text()), QStringLiteral("bb-bb-bb|a-a"));
      QCOMPARE(answers.Messages.size(), confirm ? 3 : 0);
      QCOMPARE(boxes.Seen().size(), size_t{1});
      QCOMPARE(boxes.Seen()[0].text, QStringLiteral("3箇所中3箇所置き換えました"));
    }
  }

  // "a" by "aa" in "aaa": every original "a" once; one undo step gives the text back.
  void aByAaWithoutConfirmIsOneUndoStep() {
    QTemporaryDir dir;
    TFormFixture f(dir.path());
    TwNotePad& e = f.Doc(u"aaa");
    e.ClearUndo();
    e.Select(0, 0);
    TBoxAnswerer boxes({QMessageBox::Ok});
    f.Replace("a", "aa", TReplaceRange::WholeText, false);
    QCOMPARE(Q(e.Text()), QStringLiteral("aaaaaa"));
    QCOMPARE(boxes.Seen().size(), size_t{1});
    QCOMPARE(boxes.Seen()[0].caption, kelp::AppTitle());
    QCOMPARE(boxes.Seen()[0].text, QStringLiteral("3箇所中3箇所置き換えました"));
    QCOMPARE(boxes.Seen()[0].icon, QMessageBox::Information);
    QCOMPARE(boxes.Seen()[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(e.NotePadString().UndoCount(), 1);
    e.Undo();
    QCOMPARE(Q(e.Text()), QStringLiteral("aaa"));
    QVERIFY(!e.CanUndo());
  }

  void aRegexLineStartReplaceIncludesTheFirstLine() {
    QTemporaryDir dir;
    TFormFixture f(dir.path());
    TwNotePad& e = f.Doc(u"one\ntwo\n\nfour");
    e.Select(5, 0);
    TBoxAnswerer boxes({QMessageBox::Ok});
    f.Replace("^", "> ", TReplaceRange::WholeText, false, true);
    QCOMPARE(Q(e.Text()), QStringLiteral("> one\n> two\n> \n> four"));
    QCOMPARE(boxes.Seen().size(), size_t{1});
    QCOMPARE(boxes.Seen()[0].text, QStringLiteral("4箇所中4箇所置き換えました"));
    // Groups and escapes of the replacement text.
    TwNotePad& g = f.Doc(u"k1=v1 k2=v2");
    TBoxAnswerer more({QMessageBox::Ok});
    f.Replace("(\\w+)=(\\w+)", "\\2\\t\\1", TReplaceRange::WholeText, false, true);
    QCOMPARE(Q(g.Text()), QStringLiteral("v1\tk1 v2\tk2"));
    // After a run that found nothing, find next still passes over the empty match at the caret.
    TwNotePad& h = f.Doc(u"ab\ncd");
    h.Select(0, 0);
    {
      TBoxAnswerer none({});
      TConfirmAnswerer cancel({TReplaceAnswer::Cancel});
      f.Replace("^", "", TReplaceRange::FromCaret, true, true);
      QCOMPARE(cancel.Messages, QStringList({QStringLiteral("'  '\nを\n'  '\nに置き換えますか？")}));
      QVERIFY(none.Seen().empty());
    }
    QCOMPARE(f.beeps, 0);
    h.Select(0, 0);
    f.Run("ActionFindNext1");
    QCOMPARE(Sel(h), (TSel{3, 3}));
  }

  // The four answers: No leaves a match, Yes replaces it, Yes to all the
  // rest; Cancel stops. No to every match shows no message; nothing found beeps.
  void theFourAnswersAndTheClosingMessage() {
    QTemporaryDir dir;
    TFormFixture f(dir.path());
    TwNotePad& e = f.Doc(u"ab-ab");
    e.Select(0, 0);
    {
      TBoxAnswerer boxes({});
      TConfirmAnswerer answers({TReplaceAnswer::No, TReplaceAnswer::No});
      f.Replace("b", "x", TReplaceRange::WholeText, true);
      QCOMPARE(answers.Messages, QStringList({QStringLiteral("' b '\nを\n' x '\nに置き換えますか？"),
                                              QStringLiteral("' b '\nを\n' x '\nに置き換えますか？")}));
      QCOMPARE(answers.Captions, QStringList({kelp::AppTitle(), kelp::AppTitle()}));
      QCOMPARE(answers.Buttons, QStringList({QStringLiteral("はい、次へ(&Y)"), QStringLiteral("いいえ、次へ(&N)"),
                                             QStringLiteral("はい、以降全て(&A)"), QStringLiteral("キャンセル")}));
      QVERIFY(boxes.Seen().empty());
      QCOMPARE(Q(e.Text()), QStringLiteral("ab-ab"));
      QCOMPARE(f.beeps, 0);
    }
    TwNotePad& m = f.Doc(u"a-a-a-a-a");
    m.Select(0, 0);
    {
      TBoxAnswerer boxes({QMessageBox::Ok});
      TConfirmAnswerer answers({TReplaceAnswer::Yes, TReplaceAnswer::No, TReplaceAnswer::All});
      f.Replace("a", "xy", TReplaceRange::WholeText, true);
      QCOMPARE(Q(m.Text()), QStringLiteral("xy-a-xy-xy-xy"));
      QCOMPARE(answers.Messages.size(), 3);
      QCOMPARE(boxes.Seen().size(), size_t{1});
      QCOMPARE(boxes.Seen()[0].text, QStringLiteral("5箇所中4箇所置き換えました"));
    }
    {
      TBoxAnswerer boxes({});
      TConfirmAnswerer answers({TReplaceAnswer::Yes, TReplaceAnswer::Cancel});
      f.Replace("xy", "z", TReplaceRange::WholeText, true);
      QCOMPARE(Q(m.Text()), QStringLiteral("z-a-xy-xy-xy"));
      QCOMPARE(boxes.Seen().size(), size_t{1});
      QCOMPARE(boxes.Seen()[0].text, QStringLiteral("2箇所中1箇所置き換えました"));
    }
    {
      TBoxAnswerer boxes({});
      f.Replace("nothing", "z", TReplaceRange::WholeText, true);
      QVERIFY(boxes.Seen().empty());
      QCOMPARE(f.beeps, 1);
    }
  }
};

QTEST_MAIN(SearchTest)
#include "search_test.moc"
