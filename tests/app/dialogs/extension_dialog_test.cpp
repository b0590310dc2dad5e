// The extension dialog: the grid of the fourteen modes, editing a list (an
// emptied cell leaves its mode without extensions), the "ADDTXT" box.
#include "app/dialogs/extension_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include "app/view/notepad.h"
#include "settings/settings_model.h"
#include "syntax/notepad_mode.h"

using namespace kelp;

// Each slot exercises the real TExtentionDialog: the grid's fixed layout and texts, the round trip
// through SetExts and GetExts, and edits made through the cell editor as a user makes them.
class ExtensionDialogTest : public QObject {
  Q_OBJECT

  static TExtentionDialog::TExtLists Defaults() {
    // Slot k holds the default list of mode k + 1, so slot 11 is the twelfth mode, CSS in the
    // grid's order, which is why grid row 11 shows ".css".
    TExtentionDialog::TExtLists lists;
    for (size_t k = 0; k < lists.size(); ++k)
      lists[k] = std::u16string(DefaultModeExts(static_cast<THighlightMode>(k + 1)));
    return lists;
  }

 private slots:
  // Column 0 names the modes and must stay read-only, and column 1 holds each mode's list and must
  // be editable.
  void gridOfTheModes() {
    TExtentionDialog d;
    QCOMPARE(d.windowTitle(), QStringLiteral("拡張子の設定"));
    QCOMPARE(d.StringGrid1->rowCount(), 14);
    QCOMPARE(d.StringGrid1->columnCount(), 2);
    QCOMPARE(d.StringGrid1->columnWidth(0), 110);
    QCOMPARE(d.StringGrid1->columnWidth(1), 260);
    QStringList names;
    for (int row = 0; row < 14; ++row) {
      names << d.StringGrid1->item(row, 0)->text();
      QVERIFY(!(d.StringGrid1->item(row, 0)->flags() & Qt::ItemIsEditable));
      QVERIFY(d.StringGrid1->item(row, 1)->flags() & Qt::ItemIsEditable);
    }
    QCOMPARE(names, (QStringList{"HTML/PHP", "C♯", "Delphi", "JScript", "VBScript", "Python", "C++", "Java",
                                 "Perl", "Ruby", "Visual Basic", "CSS", "バッチファイル", "UWSC"}));
    QCOMPARE(d.AddExt_CheckBox->text(), QStringLiteral("新規ファイルに拡張子を自動で付ける(&A)"));
    QCOMPARE(d.Label_Note->text(),
             QStringLiteral("(標準の色分けではtxt、それぞれの色分けでは一番左の拡張子を使います。)"));

    d.SetExts(Defaults());
    QCOMPARE(d.StringGrid1->item(11, 1)->text(), QStringLiteral(".css"));
    TExtentionDialog::TExtLists back;
    d.GetExts(back);
    // Lists given to SetExts must come back unchanged from GetExts, so the grid adds and drops
    // nothing.
    QVERIFY(back == Defaults());
    // Both values are set and read back, so a flag that never changes would fail one of the two
    // checks.
    for (bool on : {true, false}) {
      d.SetAddExt(on);
      QCOMPARE(d.AddExt(), on);
    }
  }

  // The user empties the CSS cell and presses OK while still editing it; the
  // lists go to the modes as the main window gives them.
  void emptiedCellLeavesTheModeWithoutExtensions() {
    // GetModeExt and SetModeExt are called without an object, so the mode lists are shared by the
    // whole process; the CSS list is saved here and put back at the end so that later tests see
    // the defaults.
    const std::u16string cssBefore = TNotePad::GetModeExt(hmCss);
    QCOMPARE(ModeFromPath(u"/tmp/style.css"), hmCss);
    TExtentionDialog d;
    d.SetExts(Defaults());
    d.show();
    QApplication::setActiveWindow(&d);
    d.StringGrid1->setFocus();
    d.StringGrid1->setCurrentCell(11, 1);
    // F2 opens the cell's inline editor, and findChild then finds that QLineEdit inside the grid.
    QTest::keyClick(d.StringGrid1, Qt::Key_F2);
    auto* editor = d.StringGrid1->findChild<QLineEdit*>();
    QVERIFY(editor);
    QCOMPARE(editor->text(), QStringLiteral(".css"));
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Delete);
    QCOMPARE(editor->text(), QString());
    // OK is pressed while the editor is still open, so the emptied text must reach the grid when
    // the dialog is accepted, or GetExts would still return ".css".
    d.Buttons->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(d.result(), int(QDialog::Accepted));
    TExtentionDialog::TExtLists lists;
    d.GetExts(lists);
    QCOMPARE(lists[11], std::u16string());
    QCOMPARE(lists[6], std::u16string(u".c;.cpp;.h;.hpp"));
    // The modes run from 1 to 14 and the list slots from 0 to 13, the same offset that Defaults
    // uses.
    for (int k = 1; k <= 14; ++k)
      TNotePad::SetModeExt(static_cast<THighlightMode>(k), lists[static_cast<size_t>(k - 1)]);
    // With no extension left for CSS, ".css" falls back to hmDefault, while the C++ list in slot 6
    // still maps ".cpp".
    QCOMPARE(ModeFromPath(u"/tmp/style.css"), hmDefault);
    QCOMPARE(ModeFromPath(u"/tmp/main.cpp"), hmCpp);
    TNotePad::SetModeExt(hmCss, cssBefore);
  }

  // A typed list arrives as typed.
  void typedListArrives() {
    TExtentionDialog d;
    d.SetExts(Defaults());
    d.show();
    QApplication::setActiveWindow(&d);
    d.StringGrid1->setFocus();
    d.StringGrid1->setCurrentCell(9, 1);  // Ruby
    QTest::keyClick(d.StringGrid1, Qt::Key_F2);
    auto* editor = d.StringGrid1->findChild<QLineEdit*>();
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClicks(editor, ";.rake");
    QTest::keyClick(editor, Qt::Key_Return);
    // The editor hands its text over once the event loop runs.
    TExtentionDialog::TExtLists lists;
    // QTRY_VERIFY repeats the check while letting events run; the comma operator fills lists
    // through GetExts before comparing. The default ".rb" plus the typed ";.rake" gives
    // ".rb;.rake".
    QTRY_VERIFY((d.GetExts(lists), lists[9] == u".rb;.rake"));
  }
};

QTEST_MAIN(ExtensionDialogTest)
#include "extension_dialog_test.moc"
