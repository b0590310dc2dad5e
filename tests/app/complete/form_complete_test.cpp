// The word completion popup over an editor view: what it lists, what keys
// do while it is open, and what goes into the text.

#include "app/complete/form_complete.h"

#include <QTemporaryDir>
#include <QtTest>
#include <cstdlib>
#include <memory>

#include "app/complete/complete_list_box.h"
#include "app/shell/child_frame.h"
#include "app/shell/commands/command_set.h"
#include "app/shell/kelp22_form.h"
#include "app/shell/main_form_support.h"
#include "app/view/wnotepad.h"

using namespace kelp;

namespace {

QString Q(const std::u16string& s) { return QString::fromStdU16String(s); }

}  // namespace

class TFormCompleteTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();

  void ListsTheWordsThatBeginWithThePrefix();
  void ASingleWordIsCompletedAtOnce();
  void AfterASpaceEveryWordIsListed();
  void LeadingDigitsAreNotPartOfThePrefix();
  void TheModesWordFileStandsInForTheDocuments();
  void ADashInTheWordFileJoinsWords();
  void TheWholeWordAtTheCaretIsReplaced();
  void AWordStandingCompleteAddsNoUndoStep();
  void AFullStopDoesNotReachTheEditor();
  void BackspaceWithAnEmptyPrefixDoesNothing();
  void TypingNarrowsAndArrowsMoveThePrefix();
  void EscapeAndFocusLossClose();
  void ThePopupSitsUnderTheCaretWithTheEditorsFont();
  void TheMainWindowsCommandCompletes();

 private:
  // Text with the caret at "|", completed as the document `fn`.
  void Start(const QString& text, const QString& fn = QStringLiteral("a.txt"));
  void WriteWordFile(const QString& name, const QByteArray& bytes);
  QString Text() const { return Q(editor_->Text()); }
  TCompleteListBox* List() const { return form_->ListBox1(); }

  QTemporaryDir data_;
  std::unique_ptr<QWidget> window_;
  TwNotePad* editor_ = nullptr;
  TFormComplete* form_ = nullptr;
};

void TFormCompleteTest::initTestCase() {
  QVERIFY(data_.isValid());
  // The user's word files live in this test's folder.
  qputenv("XDG_DATA_HOME", data_.path().toLocal8Bit());
  QVERIFY(QDir().mkpath(data_.filePath(QStringLiteral("kelp/ext"))));
}

void TFormCompleteTest::init() {
  window_ = std::make_unique<QWidget>();
  window_->resize(600, 300);
  editor_ = new TwNotePad(window_.get());
  editor_->setGeometry(0, 0, 600, 300);
  TNotePadOptions o = editor_->Options();
  o.Font.Name = u"IPAGothic";
  o.Font.Size = 14;
  editor_->SetOptions(o);
  form_ = new TFormComplete(window_.get());
  window_->show();
  QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  editor_->setFocus();
}

void TFormCompleteTest::cleanup() {
  window_.reset();
  QDir(data_.filePath(QStringLiteral("kelp/ext"))).removeRecursively();
  QDir().mkpath(data_.filePath(QStringLiteral("kelp/ext")));
}

void TFormCompleteTest::Start(const QString& text, const QString& fn) {
  const qsizetype bar = text.indexOf(QLatin1Char('|'));
  QString t = text;
  t.remove(bar, 1);
  editor_->SetModeFromPath(fn.toStdU16String());
  editor_->SetText(t.toStdU16String());
  editor_->ClearUndo();
  editor_->Select(bar, 0);
  form_->CompleteStart(editor_, fn.toStdU16String());
}

void TFormCompleteTest::WriteWordFile(const QString& name, const QByteArray& bytes) {
  QFile f(data_.filePath(QStringLiteral("kelp/ext/") + name));
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

void TFormCompleteTest::ListsTheWordsThatBeginWithThePrefix() {
  // ab ends at the caret: it does not offer itself.
  Start(QStringLiteral("abc abd ab|"));
  QVERIFY(form_->isVisible());
  QCOMPARE(form_->Items(), QStringList({"abc", "abd"}));
  QCOMPARE(List()->CurrentRow(), 0);
  QCOMPARE(QApplication::focusWidget(), List());
  QVERIFY(editor_->Completing());
  // The list's own keys move the highlight; Enter puts that word in place.
  QTest::keyClick(List(), Qt::Key_End);
  QCOMPARE(List()->CurrentRow(), 1);
  QTest::keyClick(List(), Qt::Key_Up);
  QCOMPARE(List()->CurrentText(), QStringLiteral("abc"));
  QTest::keyClick(List(), Qt::Key_Down);
  QCOMPARE(List()->CurrentText(), QStringLiteral("abd"));
  QTest::keyClick(List(), Qt::Key_Return);
  QVERIFY(!form_->isVisible());
  QCOMPARE(Text(), QStringLiteral("abc abd abd"));
  QCOMPARE(editor_->SelectionStart(), 11);
  QVERIFY(!editor_->Completing());
}

void TFormCompleteTest::ASingleWordIsCompletedAtOnce() {
  Start(QStringLiteral("abcdef x ab|"));
  QVERIFY(!form_->isVisible());
  QCOMPARE(Text(), QStringLiteral("abcdef x abcdef"));
  QCOMPARE(editor_->SelectionStart(), 15);
  // One undo step takes it back.
  QVERIFY(editor_->CanUndo());
  editor_->Undo();
  QCOMPARE(Text(), QStringLiteral("abcdef x ab"));
  QVERIFY(!editor_->CanUndo());
}

void TFormCompleteTest::AfterASpaceEveryWordIsListed() {
  Start(QStringLiteral("foo bar Baz |"));
  QVERIFY(form_->isVisible());
  QCOMPARE(form_->Completion().Prefix(), std::u16string());
  QCOMPARE(form_->Items(), QStringList({"bar", "Baz", "foo"}));
}

void TFormCompleteTest::LeadingDigitsAreNotPartOfThePrefix() {
  Start(QStringLiteral("abc abd 12ab|"));
  QCOMPARE(form_->Completion().Prefix(), u"ab");
  QCOMPARE(form_->Items(), QStringList({"abc", "abd"}));
  QTest::keyClick(List(), Qt::Key_Return);
  QCOMPARE(Text(), QStringLiteral("abc abd 12abc"));
}

void TFormCompleteTest::TheModesWordFileStandsInForTheDocuments() {
  // A .hpp document: no hpp.txt, no c.txt; the C++ mode's cpp.txt is read,
  // the user's own before the program's.
  WriteWordFile(QStringLiteral("cpp.txt"), "kelp_alpha\r\nkelp_beta\r\n");
  Start(QStringLiteral("int x; kelp|"), QStringLiteral("/tmp/a.hpp"));
  QVERIFY(form_->isVisible());
  QCOMPARE(form_->Items(), QStringList({"kelp_alpha", "kelp_beta"}));
  QVERIFY(form_->Completion().WordFilePath().ends_with("/kelp/ext/cpp.txt"));
}

void TFormCompleteTest::ADashInTheWordFileJoinsWords() {
  WriteWordFile(QStringLiteral("t1.txt"), "font-size\nmargin\n");
  WriteWordFile(QStringLiteral("t2.txt"), "font\nmargin\n");
  Start(QStringLiteral("font-size font-weight |"), QStringLiteral("a.t1"));
  QCOMPARE(form_->Items(), QStringList({"font-size", "font-weight", "margin"}));
  QTest::keyClick(List(), Qt::Key_Escape);
  Start(QStringLiteral("font-size font-weight |"), QStringLiteral("a.t2"));
  QCOMPARE(form_->Items(), QStringList({"font", "margin", "size", "weight"}));
  QTest::keyClick(List(), Qt::Key_Escape);
  // With the dash a word character, "-" typed after a prefix goes on.
  Start(QStringLiteral("font-size font-weight f|"), QStringLiteral("a.t1"));
  QTest::keyClicks(List(), QStringLiteral("ont-s"));
  QCOMPARE(Text(), QStringLiteral("font-size font-weight font-s"));
  QCOMPARE(form_->Items(), QStringList({"font-size"}));
  QVERIFY(form_->isVisible());
}

void TFormCompleteTest::TheWholeWordAtTheCaretIsReplaced() {
  Start(QStringLiteral("abcdef abcxyz ab|xy"));
  QCOMPARE(form_->Completion().Prefix(), u"ab");
  QCOMPARE(form_->Items(), QStringList({"abcdef", "abcxyz", "abxy"}));
  QTest::keyClick(List(), Qt::Key_Return);
  QCOMPARE(Text(), QStringLiteral("abcdef abcxyz abcdef"));
  QCOMPARE(editor_->SelectionStart(), 20);
  editor_->Undo();
  QCOMPARE(Text(), QStringLiteral("abcdef abcxyz abxy"));
  QVERIFY(!editor_->CanUndo());
}

void TFormCompleteTest::AWordStandingCompleteAddsNoUndoStep() {
  // The single candidate is the word already at the caret.
  Start(QStringLiteral("abcdef abcdeg abcdef|"));
  QVERIFY(!form_->isVisible());
  QCOMPARE(Text(), QStringLiteral("abcdef abcdeg abcdef"));
  QVERIFY(!editor_->CanUndo());
  // Chosen from the open list.
  Start(QStringLiteral("abc abcd abc|"));
  QCOMPARE(form_->Items(), QStringList({"abc", "abcd"}));
  QTest::keyClick(List(), Qt::Key_Return);
  QVERIFY(!form_->isVisible());
  QCOMPARE(Text(), QStringLiteral("abc abcd abc"));
  QVERIFY(!editor_->CanUndo());
}

void TFormCompleteTest::AFullStopDoesNotReachTheEditor() {
  Start(QStringLiteral("abc abd ab|"));
  for (char c : {'.', ' ', '(', '-'}) QTest::keyClick(List(), c);
  QCOMPARE(Text(), QStringLiteral("abc abd ab"));
  QVERIFY(form_->isVisible());
  QVERIFY(!editor_->CanUndo());
  // Nor does a digit with an empty prefix.
  Start(QStringLiteral("abc abd |"));
  QTest::keyClick(List(), '1');
  QCOMPARE(Text(), QStringLiteral("abc abd "));
  QVERIFY(form_->isVisible());
  // A digit goes on after a prefix.
  Start(QStringLiteral("ab1 ab2 a|"));
  QTest::keyClick(List(), 'b');
  QTest::keyClick(List(), '2');
  QCOMPARE(Text(), QStringLiteral("ab1 ab2 ab2"));
  QCOMPARE(form_->Items(), QStringList({"ab2"}));
}

void TFormCompleteTest::BackspaceWithAnEmptyPrefixDoesNothing() {
  Start(QStringLiteral("foo bar |"));
  QTest::keyClick(List(), Qt::Key_Backspace);
  QCOMPARE(Text(), QStringLiteral("foo bar "));
  QVERIFY(form_->isVisible());
  QCOMPARE(form_->Items(), QStringList({"bar", "foo"}));
  // With a prefix, the editor deletes and the list widens.
  Start(QStringLiteral("abc abd b ab|"));
  QCOMPARE(form_->Items(), QStringList({"abc", "abd"}));
  QTest::keyClick(List(), Qt::Key_Backspace);
  QCOMPARE(Text(), QStringLiteral("abc abd b a"));
  QCOMPARE(form_->Completion().Prefix(), u"a");
  QCOMPARE(form_->Items(), QStringList({"abc", "abd"}));
  QTest::keyClick(List(), Qt::Key_Backspace);
  QCOMPARE(form_->Items(), QStringList({"abc", "abd", "b"}));
}

void TFormCompleteTest::TypingNarrowsAndArrowsMoveThePrefix() {
  Start(QStringLiteral("abc abd xy ab|c"));
  QCOMPARE(form_->Items(), QStringList({"abc", "abd"}));
  QTest::keyClick(List(), 'd');
  QCOMPARE(Text(), QStringLiteral("abc abd xy abdc"));
  QCOMPARE(form_->Items(), QStringList({"abd"}));
  QVERIFY(form_->isVisible());
  QTest::keyClick(List(), 'q');
  QCOMPARE(form_->Items(), QStringList());
  QVERIFY(form_->isVisible());
  QTest::keyClick(List(), Qt::Key_Left);
  QTest::keyClick(List(), Qt::Key_Left);
  QCOMPARE(editor_->SelectionStart(), 13);
  QCOMPARE(form_->Completion().Prefix(), u"ab");
  QCOMPARE(form_->Items(), QStringList({"abc", "abd"}));
  // Right takes the word character after the prefix into it.
  QTest::keyClick(List(), Qt::Key_Right);
  QCOMPARE(editor_->SelectionStart(), 14);
  QCOMPARE(form_->Completion().Prefix(), u"abd");
  // Left with an empty prefix does nothing.
  Start(QStringLiteral("abc x |y"));
  QTest::keyClick(List(), Qt::Key_Left);
  QCOMPARE(editor_->SelectionStart(), 6);
  // Right over a space does nothing; over a letter it starts the prefix.
  QTest::keyClick(List(), Qt::Key_Right);
  QCOMPARE(editor_->SelectionStart(), 7);
  QCOMPARE(form_->Completion().Prefix(), u"y");
}

void TFormCompleteTest::EscapeAndFocusLossClose() {
  Start(QStringLiteral("abc abd ab|"));
  QTest::keyClick(List(), Qt::Key_Escape);
  QVERIFY(!form_->isVisible());
  QCOMPARE(Text(), QStringLiteral("abc abd ab"));
  QVERIFY(!editor_->Completing());
  // Closed from outside (a click elsewhere): nothing is inserted.
  Start(QStringLiteral("abc abd ab|"));
  QVERIFY(form_->isVisible());
  form_->close();
  QVERIFY(!form_->isVisible());
  QCOMPARE(Text(), QStringLiteral("abc abd ab"));
  QVERIFY(!editor_->Completing());
  // The popup opens again at the next start.
  Start(QStringLiteral("abc abd ab|"));
  QVERIFY(form_->isVisible());
}

void TFormCompleteTest::ThePopupSitsUnderTheCaretWithTheEditorsFont() {
  Start(QStringLiteral("abc\nabd\nx ab|"));
  QVERIFY(form_->isVisible());
  const TNativePoint pt = editor_->CompletePoint();
  // The offscreen platform counts its 2-pixel window frame in one of the
  // two mappings and not in the other.
  const QPoint at = editor_->viewport()->mapFromGlobal(form_->pos());
  QVERIFY2(std::abs(at.x() - int(pt.X)) <= 2 && std::abs(at.y() - int(pt.Y)) <= 2,
           qPrintable(QStringLiteral("%1,%2 for %3,%4").arg(at.x()).arg(at.y()).arg(pt.X).arg(pt.Y)));
  // Just under the caret.
  QCOMPARE(int(pt.Y), editor_->CaretRect().bottom() + 1);
  QCOMPARE(int(pt.X), editor_->CaretRect().x());
  const double scale = window_->logicalDpiY() / 96.0;
  QCOMPARE(List()->parentWidget(), form_);
  QCOMPARE(form_->contentsRect().size(), QSize(qRound(192 * scale), qRound(77 * scale)));
  QCOMPARE(List()->font().family(), QStringLiteral("IPAGothic"));
  QCOMPARE(List()->font(), editor_->EditorFont());
}

void TFormCompleteTest::TheMainWindowsCommandCompletes() {
  QTemporaryDir dir;
  const QString css = testing_support::MakeFile(dir, QStringLiteral("a.css"), "body { colo");
  auto f = testing_support::MakeForm(dir.path(), {css});
  f->show();
  QVERIFY(QTest::qWaitForWindowExposed(f.get()));
  QTRY_VERIFY(f->ActiveEditor() != nullptr);
  QCOMPARE(f->Commands()["ActionComplete1"]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Space));
  TwNotePad* e = f->ActiveEditor();
  e->Select(e->TextLength(), 0);
  // The program's css.txt: "colo" begins color alone, completed at once.
  f->Commands()["ActionComplete1"]->trigger();
  QCOMPARE(Q(e->Text()), QStringLiteral("body { color"));
  // With a selection nothing happens.
  e->Select(0, 4);
  f->Commands()["ActionComplete1"]->trigger();
  QCOMPARE(Q(e->Text()), QStringLiteral("body { color"));
  // "border-" lists the border properties in a popup owned by the window.
  e->Select(e->TextLength(), 0);
  e->SetSelectedText(u"; border-");
  f->Commands()["ActionComplete1"]->trigger();
  auto* popup = f->findChild<TFormComplete*>(QStringLiteral("FormComplete"));
  QVERIFY(popup != nullptr);
  QVERIFY(popup->isVisible());
  QVERIFY(popup->Items().contains(QStringLiteral("border-bottom-color")));
  for (const QString& w : popup->Items()) QVERIFY2(w.startsWith(QStringLiteral("border-")), qPrintable(w));
  QTest::keyClick(popup->ListBox1(), Qt::Key_Escape);
}

QTEST_MAIN(TFormCompleteTest)
#include "form_complete_test.moc"
