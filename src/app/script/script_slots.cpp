/*
 * Binds the script toolbar's slot buttons to the script paths kept in the main window's settings,
 * and runs, registers, edits or clears the script of each slot. The constructor finds each button
 * by object name, connects its click to Exec, connects its menu's three actions to Register, Edit
 * and Clear, and enables those actions through UpdateMenu each time the menu opens. Path reads the
 * settings on every call, so the settings are the only store. SetPath writes a new path, redraws
 * every caption through Refresh and saves the histories.
 */
#include "app/script/script_slots.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include "app/script/wsh_engine.h"
#include "app/shell/kelp_main.h"
#include "app/shell/message_box.h"
#include "settings/settings_model.h"

namespace kelp {

namespace {

// A path counts only when it is nonempty and names an existing regular file, so directories and
// files that are gone both fail.
bool FileExists(const QString& path) { return !path.isEmpty() && QFileInfo(path).isFile(); }

}  // namespace

// A button missing from the toolbar stays null in FButtons, and every user of Button skips null.
// The menu is wired only when it has exactly three actions, taken as register, edit and clear in
// that order. This object is a child of the toolbar, so it goes when the toolbar goes.
TScriptSlots::TScriptSlots(IKelpMain* main, QToolBar* bar) : QObject(bar), FMain(main) {
  setObjectName(QStringLiteral("ScriptSlots"));
  for (int i = 0; i < kScriptSlots; ++i) {
    auto* button = bar->findChild<QToolButton*>(QStringLiteral("ScriptItem%1").arg(i + 1));
    FButtons[static_cast<size_t>(i)] = button;
    if (button == nullptr) continue;
    connect(button, &QToolButton::clicked, this, [this, i] { Exec(i); });
    if (QMenu* menu = button->menu()) {
      connect(menu, &QMenu::aboutToShow, this, [this, i] { UpdateMenu(i); });
      const QList<QAction*> items = menu->actions();
      if (items.size() == 3) {
        connect(items[0], &QAction::triggered, this, [this, i] { Register(i); });
        connect(items[1], &QAction::triggered, this, [this, i] { Edit(i); });
        connect(items[2], &QAction::triggered, this, [this, i] { Clear(i); });
      }
    }
  }
}

// completeBaseName drops only the last suffix, so "a.b.js" shows "a.b". Each "&" is doubled so the
// button shows it as text rather than taking it as a mnemonic marker.
QString TScriptSlots::CaptionOf(const QString& path) {
  if (!FileExists(path)) return QStringLiteral("-");
  QString name = QFileInfo(path).completeBaseName();
  name.replace(QLatin1Char('&'), QStringLiteral("&&"));
  return name;
}

QString TScriptSlots::Path(int slot) const {
  // With no main window, or a slot outside 0 to kScriptSlots-1, the path is empty, and the
  // commands treat that as an empty slot.
  if (FMain == nullptr || slot < 0 || slot >= kScriptSlots) return {};
  return QString::fromStdU16String(FMain->MMSettings().ScriptPaths[static_cast<size_t>(slot)]);
}

void TScriptSlots::Refresh() {
  for (int i = 0; i < kScriptSlots; ++i) {
    QToolButton* b = Button(i);
    if (b == nullptr) continue;
    const QString path = Path(i);
    b->setText(CaptionOf(path));
    b->setToolTip(path);
    b->setStatusTip(path);
  }
}

// Refresh redraws all the buttons, not only this slot; MMAppWriteHistINI then saves the change
// with the histories.
void TScriptSlots::SetPath(int slot, const QString& path) {
  if (FMain == nullptr) return;
  FMain->MMSettings().ScriptPaths[static_cast<size_t>(slot)] = path.toStdU16String();
  Refresh();
  FMain->MMAppWriteHistINI();
}

// Register is always enabled. Edit is enabled only when the file exists. Clear is enabled whenever
// a path is stored, even when its file is gone.
void TScriptSlots::UpdateMenu(int slot) {
  QToolButton* b = Button(slot);
  if (b == nullptr || b->menu() == nullptr) return;
  const QList<QAction*> items = b->menu()->actions();
  if (items.size() != 3) return;
  const QString path = Path(slot);
  items[0]->setEnabled(true);
  items[1]->setEnabled(FileExists(path));
  items[2]->setEnabled(!path.isEmpty());
}

// An empty slot opens the chooser instead. A stored path whose file is gone does nothing and shows
// no message. The engine is local, so ExecFile has run the script to its end before Exec returns.
void TScriptSlots::Exec(int slot) {
  const QString path = Path(slot);
  if (path.isEmpty()) {
    Register(slot);
    return;
  }
  if (!FileExists(path)) return;
  TWSHEngine engine(FMain);
  engine.ExecFile(path);
}

void TScriptSlots::Register(int slot) {
  QWidget* owner = FMain ? FMain->MMGetHandle() : nullptr;
  QFileDialog dialog(owner, QStringLiteral("スクリプト選択"));
  dialog.setObjectName(QStringLiteral("ScriptOpenDialog"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  // The patterns in both cases: Linux file names are case-sensitive.
  dialog.setNameFilters({QStringLiteral("スクリプトファイル(*.js,*.vbs,*.pys,*.rb,*.pls) "
                                        "(*.JS *.VBS *.PYS *.RB *.PLS *.js *.vbs *.pys *.rb *.pls)"),
                         QStringLiteral("すべてのファイル (*)")});
  // The dialog starts in the current script's folder with that file selected, but only when the
  // file still exists.
  const QString current = Path(slot);
  if (FileExists(current)) {
    dialog.setDirectory(QFileInfo(current).absolutePath());
    dialog.selectFile(current);
  }
  // Cancel, or a dialog with no selected file, leaves the slot unchanged.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  const QFileInfo chosen(dialog.selectedFiles().constFirst());
  if (!chosen.isFile()) return;
  // Linux keeps the letter case of the name as chosen: the path is stored
  // as it is, made absolute.
  SetPath(slot, chosen.absoluteFilePath());
}

void TScriptSlots::Edit(int slot) {
  const QString path = Path(slot);
  if (!FileExists(path) || FMain == nullptr) return;
  FMain->MMCreateMDIChild(path.toStdU16String(), fcNONE);
}

// The question is asked only when the file still exists; a path to a missing file is cleared
// without asking, and Cancel keeps the slot.
void TScriptSlots::Clear(int slot) {
  const QString path = Path(slot);
  if (path.isEmpty()) return;
  if (FileExists(path)) {
    const auto answer =
        KelpMessageBox(FMain ? FMain->MMGetHandle() : nullptr, QStringLiteral("登録を解除しますか？"),
                       QFileInfo(path).fileName(), QMessageBox::Question, QMessageBox::Ok | QMessageBox::Cancel);
    if (answer != QMessageBox::Ok) return;
  }
  SetPath(slot, QString());
}

}  // namespace kelp
