// The input-language dialog against a framework of the test's own: the
// entries, the OK button's rule, the switch, and the notes.

#include "app/dialogs/ime_change_dialog.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

using namespace kelp;

namespace {

// Activate never fails and records each id in Activated, so the tests can see whether a switch
// happened and to which source. SwitchesGlobally is fixed at construction, which chooses the
// global or per-window path.
class TFakeFramework : public TInputFramework {
 public:
  TFakeFramework(QList<TInputSource> sources, bool global) : FSources(std::move(sources)), FGlobal(global) {}
  QString Title() const override { return QStringLiteral("Fake"); }
  QList<TInputSource> Sources() override { return FSources; }
  bool Activate(const QString& id) override {
    Activated << id;
    return true;
  }
  bool SwitchesGlobally() const override { return FGlobal; }
  QStringList Activated;

 private:
  QList<TInputSource> FSources;
  bool FGlobal;
};

// The third field marks keyboard layouts. The dialog adds the id in parentheses only to those
// entries, as the expected entries of the first test show.
QList<TInputSource> ThreeSources() {
  return {{QStringLiteral("keyboard-us"), QStringLiteral("Keyboard - English (US)"), true},
          {QStringLiteral("anthy"), QStringLiteral("Anthy"), false},
          {QStringLiteral("keyboard-jp"), QStringLiteral("Keyboard - Japanese"), true}};
}

QStringList Entries(const QListWidget* list) {
  QStringList out;
  for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
  return out;
}

// Runs `act` on the modal dialog once it is shown.
void WhenShown(std::function<void(TImeChangeDlg*)> act) {
  // A zero-delay single shot fires once ExecuteDlg's modal loop is running, so activeModalWidget
  // is the dialog. A failing QVERIFY only leaves the lambda, and the calling test then fails on
  // ExecuteDlg's result.
  QTimer::singleShot(0, [act] {
    auto* d = qobject_cast<TImeChangeDlg*>(QApplication::activeModalWidget());
    QVERIFY(d != nullptr);
    act(d);
  });
}

}  // namespace

// Each slot builds a dialog over a TFakeFramework, or over none, and checks the list, the OK rule,
// when Activate is called, and the note under the list.
class TImeChangeDlgTest : public QObject {
  Q_OBJECT

 private slots:
  void OneEntryPerSourceInOrderLayoutsMarked() {
    auto fw = std::make_shared<TFakeFramework>(ThreeSources(), false);
    TImeChangeDlg d(nullptr, fw);
    d.FillList();
    QCOMPARE(d.windowTitle(), QStringLiteral("入力言語の切り替え"));
    // Entries keep the framework's order, and only layouts carry their id.
    QCOMPARE(Entries(d.ListBox1()), QStringList({"Keyboard - English (US) (keyboard-us)", "Anthy",
                                                 "Keyboard - Japanese (keyboard-jp)"}));
    QCOMPARE(d.Button1()->text(), QStringLiteral("OK"));
    QCOMPARE(d.Button2()->text(), QStringLiteral("キャンセル"));
    QVERIFY(d.Button1()->isDefault());
    // A framework that switches per window needs no note.
    QVERIFY(d.Note()->isHidden());
    // The exact geometry is checked only at 96 dpi, because at other DPI values the dialog is
    // scaled.
    const double s = d.logicalDpiY() / 96.0;
    if (s == 1.0) {
      QCOMPARE(d.size(), QSize(339, 195));
      QCOMPARE(d.ListBox1()->geometry(), QRect(8, 8, 321, 145));
      QCOMPARE(d.Button1()->geometry(), QRect(78, 164, 83, 23));
      QCOMPARE(d.Button2()->geometry(), QRect(174, 164, 83, 23));
    }
  }

  void OkOnlyWithASelectionAndEnterBeforeItDoesNothing() {
    auto fw = std::make_shared<TFakeFramework>(ThreeSources(), true);
    TImeChangeDlg d(nullptr, fw);
    d.FillList();
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    // OK starts disabled because nothing is selected, and Return on the list must neither accept
    // nor close the dialog.
    QVERIFY(!d.Button1()->isEnabled());
    QTest::keyClick(d.ListBox1(), Qt::Key_Return);
    QVERIFY(d.isVisible());
    QCOMPARE(d.result(), int(QDialog::Rejected));
    d.ListBox1()->setCurrentRow(2);
    QVERIFY(d.Button1()->isEnabled());
    // Clearing the selection disables OK again, and ActivateSelected then refuses and calls
    // nothing.
    d.ListBox1()->clearSelection();
    QVERIFY(!d.Button1()->isEnabled());
    QVERIFY(!d.ActivateSelected());
    QVERIFY(fw->Activated.isEmpty());
  }

  void OkSwitchesToTheChosenSource() {
    auto fw = std::make_shared<TFakeFramework>(ThreeSources(), true);
    TImeChangeDlg d(nullptr, fw);
    WhenShown([](TImeChangeDlg* dlg) {
      // Return on the list with a row selected accepts the dialog; in a global framework the
      // switch happens at once, so Activated is already set when ExecuteDlg returns.
      dlg->ListBox1()->setCurrentRow(1);
      QTest::keyClick(dlg->ListBox1(), Qt::Key_Return);
    });
    QVERIFY(d.ExecuteDlg());
    QCOMPARE(fw->Activated, QStringList({"anthy"}));
    // A global framework says so under the list.
    QVERIFY(!d.Note()->isHidden());
    QVERIFY(d.Note()->text().contains(QStringLiteral("デスクトップ全体")));
  }

  // With a per-window framework, the switch is held back until the owner window has the focus
  // again, so it applies to that window.
  void APerWindowSwitchWaitsForTheOwnersFocus() {
    QWidget owner;
    owner.show();
    owner.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&owner));
    auto fw = std::make_shared<TFakeFramework>(ThreeSources(), false);
    TImeChangeDlg d(&owner, fw);
    WhenShown([](TImeChangeDlg* dlg) {
      dlg->ListBox1()->setCurrentRow(0);
      dlg->Button1()->click();
    });
    QVERIFY(d.ExecuteDlg());
    // The window system gives the focus back to the owner; until then
    // nothing is switched.
    if (QGuiApplication::focusWindow() != owner.windowHandle()) {
      QVERIFY(fw->Activated.isEmpty());
      owner.activateWindow();
    }
    // The switch happens from an event, so QTRY_COMPARE waits for it.
    QTRY_COMPARE(fw->Activated, QStringList({"keyboard-us"}));
    QCOMPARE(QGuiApplication::focusWindow(), owner.windowHandle());
  }

  // Cancel after choosing a row returns false and activates nothing.
  void CancelChangesNothing() {
    auto fw = std::make_shared<TFakeFramework>(ThreeSources(), true);
    TImeChangeDlg d(nullptr, fw);
    WhenShown([](TImeChangeDlg* dlg) {
      dlg->ListBox1()->setCurrentRow(1);
      dlg->Button2()->click();
    });
    QVERIFY(!d.ExecuteDlg());
    QVERIFY(fw->Activated.isEmpty());
  }

  void NoFrameworkGivesAnEmptyListAndAMessage() {
    // A null framework is allowed: the list stays empty, OK stays disabled, and the note explains
    // that no input method framework is running.
    TImeChangeDlg d(nullptr, nullptr);
    d.FillList();
    QCOMPARE(d.ListBox1()->count(), 0);
    QVERIFY(!d.Button1()->isEnabled());
    QVERIFY(!d.Note()->isHidden());
    QCOMPARE(d.Note()->text(),
             QStringLiteral("入力メソッドのフレームワーク (fcitx5、IBus) が動いていません。"));
    WhenShown([](TImeChangeDlg* dlg) { dlg->Button2()->click(); });
    QVERIFY(!d.ExecuteDlg());
  }
};

QTEST_MAIN(TImeChangeDlgTest)
#include "ime_change_dialog_test.moc"
