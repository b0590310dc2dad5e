// The shortcut dialog "ショートカットキーの設定", opened from the main window's
// special menu and answered as a user answers it: a click on a row's key
// opens the drop-down, a click on a name in its list picks it, Enter closes it.

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

#include "app/dialogs/key_conf_dialog.h"
#include "app/shell/commands/command_set.h"
#include "app/shell/kelp22_form.h"
#include "app/shell/main_form_support.h"
#include "settings/settings_store.h"

using kelp::TKelp22Form;
using kelp::TKeyConfDialog;

namespace {

// Rows of the list.
constexpr int kRowReload = 3;
constexpr int kRowParent = 4;
constexpr int kRowFind = 22;
constexpr int kRowReplace = 25;
constexpr int kRowGrep = 33;

// Runs the command "ショートカットキーの設定(&E)..." and hands the dialog it
// opens to `answer`, which presses one of its buttons; false when no dialog
// came up.
bool Answer(TKelp22Form& f, const std::function<void(TKeyConfDialog*)>& answer) {
  bool answered = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* d = qobject_cast<TKeyConfDialog*>(QApplication::activeModalWidget());
    if (!d || !d->isVisible() || answered) return;
    answered = true;
    answer(d);
    // A failed check leaves the dialog open: close it so that the test ends.
    if (d->isVisible()) d->reject();
  });
  poll.start(5);
  f.Commands()["DialogKeyConf1"]->trigger();
  return answered;
}

QComboBox* EditorOf(TKeyConfDialog* d, int row) {
  QTableWidget* list = d->PropListBox_ShortCut;
  return qobject_cast<QComboBox*>(list->indexWidget(list->model()->index(row, 1)));
}

// Chooses `key` for `row` as a user does.
bool Choose(TKeyConfDialog* d, int row, const QString& key) {
  QTableWidget* list = d->PropListBox_ShortCut;
  list->scrollToItem(list->item(row, 1));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row, 1)).center());
  if (!QTest::qWaitFor([&] { return EditorOf(d, row) != nullptr; })) return false;
  QComboBox* box = EditorOf(d, row);
  // The name is clicked in the open list.
  box->showPopup();
  QAbstractItemView* popup = box->view();
  const QModelIndex item = popup->model()->index(box->findText(key), 0);
  if (!item.isValid() || !QTest::qWaitForWindowExposed(popup->window())) return false;
  popup->scrollTo(item);
  QTest::mouseClick(popup->viewport(), Qt::LeftButton, {}, popup->visualRect(item).center());
  if (box->currentText() != key) {
    qWarning() << "chose" << box->currentText() << "for" << key;
    return false;
  }
  QTest::keyClick(box, Qt::Key_Return);
  return QTest::qWaitFor([&] { return EditorOf(d, row) == nullptr; });
}

bool Grey(TKeyConfDialog* d, int row) {
  const QColor grey = d->palette().color(QPalette::Disabled, QPalette::Text);
  QTableWidget* list = d->PropListBox_ShortCut;
  return list->item(row, 0)->foreground().color() == grey && list->item(row, 1)->foreground().color() == grey;
}

void WriteIni(const QString& dir, const QByteArray& text) {
  QFile ini(dir + "/kelp.ini");
  if (ini.open(QIODevice::WriteOnly)) ini.write(text);
}

// The value the settings file keeps under `key` in "SHORTCUT".
int SavedShortcut(const QString& dir, int row) {
  const kelp::TSettingsStore store((dir + "/kelp.ini").toStdString());
  const kelp::TKelpSettings defaults;
  return store.Load(defaults).Shortcuts.Values[static_cast<size_t>(row)];
}

QKeySequence Keys(QKeyCombination k) { return QKeySequence(k); }

}  // namespace

class KeyConfDialogTest : public QObject {
  Q_OBJECT
  QTemporaryDir data;

 private slots:
  void initTestCase() { qputenv("XDG_DATA_HOME", data.path().toLocal8Bit()); }

  // The rows: the seven headers show "----" in the active caption's colours
  // and open no editor; every other row shows its command's key.
  void theRowsAndTheKeyList() {
    QTemporaryDir dir;
    auto f = kelp::testing_support::MakeForm(dir.path());
    QVERIFY(Answer(*f, [&](TKeyConfDialog* d) {
      QCOMPARE(d->windowTitle(), QStringLiteral("ショートカットキーの設定"));
      QTableWidget* list = d->PropListBox_ShortCut;
      QCOMPARE(list->rowCount(), 74);
      QCOMPARE(list->columnWidth(0), 200);
      const struct {
        int row;
        const char16_t* label;
        const char16_t* shown;
      } rows[] = {
          {0, u"---ファイル---", u"----"},   {1, u"新規作成", u"Ctrl+N"},
          {3, u"開き直す", u"F5"},           {4, u"親フォルダを開く", u"(なし)"},
          {8, u"全部閉じる", u"Shift+Ctrl+W"}, {20, u"入力補完", u"Ctrl+Space"},
          {23, u"上を検索", u"Shift+F3"},     {38, u"フォント拡大", u"Ctrl+Num +"},
          {39, u"フォント縮小", u"Ctrl+Num -"}, {60, u"---ヘルプ---", u"----"},
          {61, u"---ツールバー---", u"----"}, {73, u"登録済スクリプト12実行", u"(なし)"},
      };
      for (const auto& r : rows) {
        QCOMPARE(list->item(r.row, 0)->text(), QString::fromUtf16(r.label));
        QCOMPARE(list->item(r.row, 1)->text(), QString::fromUtf16(r.shown));
      }
      const QColor caption = d->palette().color(QPalette::Active, QPalette::Highlight);
      for (int header : {0, 10, 21, 34, 40, 60, 61}) {
        QCOMPARE(list->item(header, 1)->text(), QStringLiteral("----"));
        QCOMPARE(list->item(header, 1)->background().color(), caption);
        QVERIFY(!(list->item(header, 1)->flags() & Qt::ItemIsEditable));
      }
      // The drop-down: 135 names, 20 rows at a time.
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2, 1)).center());
      QTRY_VERIFY(EditorOf(d, 2) != nullptr);
      QComboBox* box = EditorOf(d, 2);
      QCOMPARE(box->currentText(), QStringLiteral("Ctrl+O"));
      QCOMPARE(box->count(), 135);
      QCOMPARE(box->maxVisibleItems(), 20);
      const struct {
        int index;
        const char* name;
      } names[] = {{0, "(なし)"},        {1, "F1"},           {12, "F12"},          {13, "Shift+F1"},
                   {25, "Ctrl+A"},       {51, "Ctrl+0"},      {61, "Ctrl+F1"},      {73, "Ctrl+Ins"},
                   {77, "Ctrl+Space"},   {78, "Ctrl+Num +"},  {79, "Ctrl+Num -"},   {80, "Shift+Ctrl+A"},
                   {133, "Shift+Ctrl+Num +"}, {134, "Shift+Ctrl+Num -"}};
      for (const auto& n : names) QCOMPARE(box->itemText(n.index), QString::fromUtf8(n.name));
      // Cancel changes nothing.
      QTest::keyClicks(box, "F7");
      QTest::keyClick(box, Qt::Key_Return);
      QTRY_COMPARE(d->ShownText(2), QStringLiteral("F7"));
      d->CancelButton->click();
    }));
    QCOMPARE(f->Commands()["FileOpen1"]->shortcut(), QKeySequence("Ctrl+O"));
    QCOMPARE(f->MMSettings().Shortcuts.Values[2], uint16_t{16463});
  }

  // Ctrl+F given to "置換" while "検索" keeps it greys both rows and disables
  // OK until one of them changes; "(なし)" may go to any number of rows.
  void aSharedKeyGreysBothRowsAndDisablesOk() {
    QTemporaryDir dir;
    auto f = kelp::testing_support::MakeForm(dir.path());
    QVERIFY(Answer(*f, [&](TKeyConfDialog* d) {
      QVERIFY(d->OKButton->isEnabled());
      QVERIFY(!Grey(d, kRowFind) && !Grey(d, kRowReplace));
      QVERIFY(Choose(d, kRowReplace, "Ctrl+F"));
      QCOMPARE(d->ShownText(kRowReplace), QStringLiteral("Ctrl+F"));
      QVERIFY(Grey(d, kRowFind));
      QVERIFY(Grey(d, kRowReplace));
      for (int row : {1, 23, 24, 26}) QVERIFY(!Grey(d, row));
      QVERIFY(!d->OKButton->isEnabled());
      // Another key for "検索" ends the conflict.
      QVERIFY(Choose(d, kRowFind, "(なし)"));
      QVERIFY(!Grey(d, kRowFind) && !Grey(d, kRowReplace));
      QVERIFY(d->OKButton->isEnabled());
      // Any number of rows may hold no key.
      QVERIFY(Choose(d, kRowParent, "(なし)"));
      QVERIFY(Choose(d, kRowReload, "(なし)"));
      QVERIFY(d->OKButton->isEnabled());
      // The conflict comes back with a letter that a third row holds.
      QVERIFY(Choose(d, kRowGrep, "Ctrl+N"));
      QVERIFY(Grey(d, kRowGrep) && Grey(d, 1));
      QVERIFY(!d->OKButton->isEnabled());
      d->CancelButton->click();
    }));
    QCOMPARE(f->Commands()["ActionReplace1"]->shortcut(), QKeySequence("Ctrl+R"));
    QCOMPARE(f->Commands()["ActionSearch1"]->shortcut(), QKeySequence("Ctrl+F"));
  }

  // OK gives the commands their keys and writes them; a new main window over
  // the same settings file has them.
  void okAppliesAndSaves() {
    QTemporaryDir dir;
    {
      auto f = kelp::testing_support::MakeForm(dir.path());
      QVERIFY(Answer(*f, [&](TKeyConfDialog* d) {
        QVERIFY(Choose(d, kRowFind, "Shift+Ctrl+F"));
        QVERIFY(Choose(d, kRowParent, "Ctrl+Num -"));
        QVERIFY(Choose(d, 39, "(なし)"));  // フォント縮小 gives Ctrl+Num - away
        QVERIFY(Choose(d, kRowReload, "(なし)"));
        QVERIFY(d->OKButton->isEnabled());
        d->OKButton->click();
      }));
      QCOMPARE(f->Commands()["ActionSearch1"]->shortcut(), QKeySequence("Shift+Ctrl+F"));
      QCOMPARE(f->Commands()["ActionParent1"]->shortcut(),
               Keys(Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_Minus));
      QVERIFY(f->Commands()["ActionFontDown1"]->shortcut().isEmpty());
      QVERIFY(f->Commands()["ActionReload1"]->shortcut().isEmpty());
      QCOMPARE(SavedShortcut(dir.path(), kRowFind), 0x6046);
      QCOMPARE(SavedShortcut(dir.path(), kRowParent), 0x406D);
      QCOMPARE(SavedShortcut(dir.path(), kRowReload), 0);
      QCOMPARE(SavedShortcut(dir.path(), kRowReplace), 16466);
    }
    auto g = kelp::testing_support::MakeForm(dir.path());
    QCOMPARE(g->Commands()["ActionSearch1"]->shortcut(), QKeySequence("Shift+Ctrl+F"));
    QCOMPARE(g->Commands()["ActionParent1"]->shortcut(),
             Keys(Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_Minus));
    QVERIFY(g->Commands()["ActionReload1"]->shortcut().isEmpty());
    QCOMPARE(g->Commands()["ActionReplace1"]->shortcut(), QKeySequence("Ctrl+R"));
    // The dialog starts from them.
    QVERIFY(Answer(*g, [&](TKeyConfDialog* d) {
      QCOMPARE(d->ShownText(kRowFind), QStringLiteral("Shift+Ctrl+F"));
      QCOMPARE(d->ShownText(kRowParent), QStringLiteral("Ctrl+Num -"));
      QCOMPARE(d->ShownText(kRowReload), QStringLiteral("(なし)"));
      d->CancelButton->click();
    }));
  }

  // A settings file in which two commands share a key leaves every command
  // at its default for the run, and the dialog starts from the defaults.
  void equalShortcutsInTheFileLeaveTheDefaults() {
    QTemporaryDir dir;
    // 新規作成 on Ctrl+F, which 検索 has too; 開き直す on F6.
    WriteIni(dir.path(), "[SHORTCUT]\r\nNew=16454\r\nReload=117\r\n");
    auto f = kelp::testing_support::MakeForm(dir.path());
    QCOMPARE(f->Commands()["FileNew1"]->shortcut(), QKeySequence("Ctrl+N"));
    QCOMPARE(f->Commands()["ActionSearch1"]->shortcut(), QKeySequence("Ctrl+F"));
    QCOMPARE(f->Commands()["ActionReload1"]->shortcut(), QKeySequence("F5"));
    QVERIFY(Answer(*f, [&](TKeyConfDialog* d) {
      QCOMPARE(d->ShownText(1), QStringLiteral("Ctrl+N"));
      QCOMPARE(d->ShownText(kRowFind), QStringLiteral("Ctrl+F"));
      QCOMPARE(d->ShownText(kRowReload), QStringLiteral("F5"));
      QVERIFY(!Grey(d, 1) && !Grey(d, kRowFind));
      QVERIFY(d->OKButton->isEnabled());
      d->OKButton->click();
    }));
    // OK wrote the keys in force.
    QCOMPARE(SavedShortcut(dir.path(), 1), 16462);
    QCOMPARE(SavedShortcut(dir.path(), kRowReload), 116);
  }

  // A key the list does not offer (Alt+R; Alt with a key code no Qt key
  // stands for) shows "(なし)" and survives an OK that did not touch its row;
  // choosing "(なし)" for the row takes it away.
  void aKeyTheListLacksSurvivesOk() {
    QTemporaryDir dir;
    WriteIni(dir.path(), "[SHORTCUT]\r\nReload=32850\r\nGrep=32954\r\n");
    {
      auto f = kelp::testing_support::MakeForm(dir.path());
      QCOMPARE(f->Commands()["ActionReload1"]->shortcut(), QKeySequence("Alt+R"));
      QVERIFY(Answer(*f, [&](TKeyConfDialog* d) {
        QCOMPARE(d->ShownText(kRowReload), QStringLiteral("(なし)"));
        QCOMPARE(d->ShownText(kRowGrep), QStringLiteral("(なし)"));
        // Opening the row's drop-down and leaving it is no choice.
        QTableWidget* list = d->PropListBox_ShortCut;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(kRowReload, 1)).center());
        QTRY_VERIFY(EditorOf(d, kRowReload) != nullptr);
        QCOMPARE(EditorOf(d, kRowReload)->currentText(), QStringLiteral("(なし)"));
        QVERIFY(Choose(d, kRowParent, "F6"));
        d->OKButton->click();
      }));
      QCOMPARE(f->Commands()["ActionReload1"]->shortcut(), QKeySequence("Alt+R"));
      QCOMPARE(f->Commands()["ActionParent1"]->shortcut(), QKeySequence("F6"));
      QCOMPARE(SavedShortcut(dir.path(), kRowReload), 32850);
      QCOMPARE(SavedShortcut(dir.path(), kRowGrep), 32954);
      QCOMPARE(SavedShortcut(dir.path(), kRowParent), 117);
    }
    auto g = kelp::testing_support::MakeForm(dir.path());
    QCOMPARE(g->Commands()["ActionReload1"]->shortcut(), QKeySequence("Alt+R"));
    QVERIFY(Answer(*g, [&](TKeyConfDialog* d) {
      QVERIFY(Choose(d, kRowReload, "(なし)"));
      d->OKButton->click();
    }));
    QVERIFY(g->Commands()["ActionReload1"]->shortcut().isEmpty());
    QCOMPARE(SavedShortcut(dir.path(), kRowReload), 0);
    QCOMPARE(SavedShortcut(dir.path(), kRowGrep), 32954);
  }

  // Every name of the key list stands for one Qt key sequence and comes back
  // from it; the number pad's keys carry the keypad modifier.
  void theKeyNamesMapOntoQtKeys() {
    const struct {
      const char16_t* name;
      QKeyCombination keys;
    } cases[] = {
        {u"F1", QKeyCombination(Qt::Key_F1)},
        {u"F12", QKeyCombination(Qt::Key_F12)},
        {u"Shift+F3", Qt::ShiftModifier | Qt::Key_F3},
        {u"Ctrl+A", Qt::ControlModifier | Qt::Key_A},
        {u"Ctrl+0", Qt::ControlModifier | Qt::Key_0},
        {u"Ctrl+Ins", Qt::ControlModifier | Qt::Key_Insert},
        {u"Ctrl+Del", Qt::ControlModifier | Qt::Key_Delete},
        {u"Ctrl+BkSp", Qt::ControlModifier | Qt::Key_Backspace},
        {u"Ctrl+Enter", Qt::ControlModifier | Qt::Key_Return},
        {u"Ctrl+Space", Qt::ControlModifier | Qt::Key_Space},
        {u"Ctrl+Num +", Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_Plus},
        {u"Ctrl+Num -", Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_Minus},
        {u"Shift+Ctrl+Num +", Qt::ShiftModifier | Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_Plus},
        {u"Shift+Ctrl+F12", Qt::ShiftModifier | Qt::ControlModifier | Qt::Key_F12},
    };
    for (const auto& c : cases) {
      const uint16_t value = kelp::TextToShortCut(c.name);
      QCOMPARE(kelp::KeySequenceOf(value), QKeySequence(c.keys));
      QCOMPARE(kelp::ShortcutOf(QKeySequence(c.keys)), value);
    }
    // Ctrl with the main keyboard's plus is another key than the pad's.
    QCOMPARE(kelp::ShortcutOf(QKeySequence(Qt::ControlModifier | Qt::Key_Plus)), uint16_t{0});
    const auto& names = kelp::ShortCutKeyList();
    QCOMPARE(static_cast<int>(names.size()), 135);
    QSet<QKeySequence> seen;
    for (size_t i = 1; i < names.size(); ++i) {
      const uint16_t value = kelp::TextToShortCut(names[i]);
      const QKeySequence keys = kelp::KeySequenceOf(value);
      QVERIFY2(!keys.isEmpty(), qPrintable(QString::fromStdU16String(names[i])));
      QCOMPARE(kelp::ShortcutOf(keys), value);
      seen.insert(keys);
    }
    QCOMPARE(seen.size(), 134);
  }
};

QTEST_MAIN(KeyConfDialogTest)
#include "key_conf_dialog_test.moc"
