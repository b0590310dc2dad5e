/*
 * Keeps two path histories in the settings, one of programs and one of folders, and turns them
 * into submenu items. Choosing an item or a dialog result goes through RunWithProgram or
 * OpenFolder. These update the history and write it with MMAppWriteHistINI before starting the
 * program or asking the desktop to open the folder. The rebuild functions prune entries that no
 * longer exist and drop the items they added last time, which they find by the kelpPathHistory
 * property. They then append fresh items, so they can run each time a submenu opens.
 */
#include "app/shell/path_histories.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QProcess>
#include <QUrl>
#include <functional>
#include <string>
#include <vector>

#include "app/dialogs/program_dialog.h"
#include "app/shell/child_frame.h"
#include "app/shell/kelp22_form.h"
#include "app/shell/message_box.h"
#include "app/shell/url_opener.h"
#include "settings/settings_model.h"
#include "shell/history_caption.h"

namespace kelp {

namespace {

// Linux file names are case-sensitive: history entries compare exactly.
constexpr bool kIgnoreCase = false;

QString Q(const std::u16string& s) { return QString::fromStdU16String(s); }

// A folder as the history keeps it: clean, with a trailing "/".
QString FolderEntry(const QString& folder) {
  // For example, "/home/a/../b" becomes "/home/b/", so spellings that differ only in "..", "." or
  // a trailing slash compare equal.
  QString clean = QDir::cleanPath(folder);
  if (!clean.endsWith(QLatin1Char('/'))) clean += QLatin1Char('/');
  return clean;
}

// The first entry of a list that passes `exists`, or empty.
QString FirstExisting(const std::vector<std::u16string>& list,
                      const std::function<bool(const QString&)>& exists) {
  // Entries are tried in history order, so the most recent one that still exists wins.
  for (const std::u16string& entry : list)
    if (exists(Q(entry))) return Q(entry);
  return {};
}

// Removes the history items of a submenu, keeping the commands before them.
void ClearHistoryItems(QMenu* menu) {
  const QList<QAction*> items = menu->actions();
  for (QAction* a : items) {
    // Only items made by AddHistoryItems carry this property. The dialog command placed before
    // them stays.
    if (a->property("kelpPathHistory").isValid()) {
      menu->removeAction(a);
      // deleteLater, not delete, because this may run while the menu is showing or handling one of
      // these actions.
      a->deleteLater();
    }
  }
}

// One item per entry, after the items that stay.
template <typename Caption, typename Choose>
void AddHistoryItems(QMenu* menu, const std::vector<std::u16string>& list, const QString& prefix,
                     int firstNumber, Caption caption, Choose choose, bool enabled) {
  // Entries past kPathHistoryItems stay in the history but get no menu item.
  const int shown = std::min<int>(static_cast<int>(list.size()), kPathHistoryItems);
  for (int j = 0; j < shown; ++j) {
    const std::u16string& entry = list[static_cast<size_t>(j)];
    auto* item = new QAction(Q(caption(j, entry)), menu);
    // Object names run WH1, WH2, ... for programs and FH0, FH1, ... for folders.
    item->setObjectName(prefix + QString::number(j + firstNumber));
    item->setProperty("kelpPathHistory", j);
    item->setStatusTip(Q(entry));
    item->setToolTip(Q(entry));
    item->setEnabled(enabled);
    // The path is captured as its own QString, so the item keeps its target even after the history
    // vector is pruned or reordered.
    QObject::connect(item, &QAction::triggered, menu, [choose, path = Q(entry)] { choose(path); });
    menu->addAction(item);
  }
}

}  // namespace

QStringList ProgramArguments(const QString& documentPath) {
  // An untitled or missing document gives the program no argument rather than a path that does not
  // exist.
  if (documentPath.isEmpty() || !QFileInfo(documentPath).isFile()) return {};
  return {documentPath};
}

void RunWithProgram(TKelp22Form& f, const QString& program) {
  if (program.isEmpty()) return;
  // The program moves to the front of the history and the history is written even if no document
  // can be handed to it below.
  AddHistoryEntry(f.MMSettings().History.ToolLog, program.toStdU16String(), kIgnoreCase);
  f.MMAppWriteHistINI();
  TChildFrame* d = f.ActiveDocument();
  // With no active document, or when TabCanClose answers false, nothing starts.
  if (!d || !d->TabCanClose()) return;
  const QString path = Q(d->DocPath());
  // The program runs in the document's folder. With an empty working folder QProcess keeps this
  // process's current folder.
  const QString folder = QFileInfo(path).isFile() ? QFileInfo(path).absolutePath() : QString();
  if (!QProcess::startDetached(program, ProgramArguments(path), folder)) {
    KelpMessageBox(&f, QStringLiteral("プログラムを起動できません。\r\n") + program, AppTitle(),
                   QMessageBox::Information, QMessageBox::Ok);
  }
}

void RunWithChosenProgram(TKelp22Form& f) {
  const QString last =
      FirstExisting(f.MMSettings().History.ToolLog, [](const QString& p) { return QFileInfo(p).isFile(); });
  // The dialog starts in the folder of the latest program that still exists, else in /usr/bin.
  const QString start = last.isEmpty() ? QStringLiteral("/usr/bin") : QFileInfo(last).absolutePath();
  RunWithProgram(f, ChooseProgramFile(&f, start));
}

void OpenFolder(TKelp22Form& f, const QString& folder) {
  if (folder.isEmpty()) return;
  auto& dirs = f.MMSettings().History.DirList;
  const QString entry = FolderEntry(folder);
  // Every entry that cleans to the same folder is removed. "/x" and "/x/" both go, and at most one
  // copy comes back below.
  std::erase_if(dirs, [&entry](const std::u16string& d) { return FolderEntry(Q(d)) == entry; });
  // A folder that no longer exists simply leaves the history, and the history is still written.
  if (QFileInfo(entry).isDir()) {
    OpenUrlWithDesktop(QUrl::fromLocalFile(entry));
    AddHistoryEntry(dirs, entry.toStdU16String(), kIgnoreCase);
  }
  f.MMAppWriteHistINI();
}

void OpenChosenFolder(TKelp22Form& f) {
  const QString start =
      FirstExisting(f.MMSettings().History.DirList, [](const QString& p) { return QFileInfo(p).isDir(); });
  OpenFolder(f, ChooseFolder(&f, start));
}

void RebuildProgramHistory(TKelp22Form& f, QMenu* menu) {
  auto& tools = f.MMSettings().History.ToolLog;
  // Programs whose file is gone are dropped from the settings themselves, not only from the menu.
  std::erase_if(tools, [](const std::u16string& p) { return !QFileInfo(Q(p)).isFile(); });
  ClearHistoryItems(menu);
  AddHistoryItems(
      menu, tools, QStringLiteral("WH"), 1,
      [](int j, const std::u16string& path) { return HistoryItemCaption(j, path, false); },
      [&f](const QString& program) { RunWithProgram(f, program); }, f.ActiveDocument() != nullptr);
}

void RebuildFolderHistory(TKelp22Form& f, QMenu* menu) {
  auto& dirs = f.MMSettings().History.DirList;
  std::erase_if(dirs, [](const std::u16string& p) { return !QFileInfo(Q(p)).isDir(); });
  ClearHistoryItems(menu);
  AddHistoryItems(
      menu, dirs, QStringLiteral("FH"), 0,
      [](int j, const std::u16string& path) { return FolderHistoryCaption(j, path); },
      [&f](const QString& folder) { OpenFolder(f, folder); }, true);
}

}  // namespace kelp
