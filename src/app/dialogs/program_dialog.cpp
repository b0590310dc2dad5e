/*
 * Two path-choosing dialogs built on Qt's own non-native file dialog. Both start in the given
 * folder when it exists, else the home folder, and return an empty string on cancel.
 */
#include "app/dialogs/program_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace kelp {

namespace {

// An empty string, a file path or a missing folder all give the home folder.
QString StartIn(const QString& folder) { return QFileInfo(folder).isDir() ? folder : QDir::homePath(); }

}  // namespace

QString ChooseProgramFile(QWidget* parent, const QString& startFolder) {
  QFileDialog dlg(parent, QStringLiteral("別のソフトで開く"));
  dlg.setOption(QFileDialog::DontUseNativeDialog);
  dlg.setAcceptMode(QFileDialog::AcceptOpen);
  dlg.setFileMode(QFileDialog::ExistingFile);
  // Programs are the files the user may run; every folder is shown to walk
  // through.
  dlg.setNameFilter(QStringLiteral("アプリケーション (*)"));
  // AllDirs lists folders whatever the other filters say, so the user can still walk into them
  // while only executable files are offered.
  dlg.setFilter(QDir::AllDirs | QDir::Files | QDir::Executable | QDir::NoDotAndDotDot);
  dlg.setDirectory(StartIn(startFolder));
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
  const QFileInfo chosen(dlg.selectedFiles().constFirst());
  // The filter alone does not settle the result: a typed name may still point to a folder or to a
  // file that cannot be run.
  if (!chosen.isFile() || !chosen.isExecutable()) return {};
  return chosen.absoluteFilePath();
}

QString ChooseFolder(QWidget* parent, const QString& startFolder) {
  QFileDialog dlg(parent, QStringLiteral("フォルダの選択"));
  dlg.setOption(QFileDialog::DontUseNativeDialog);
  dlg.setOption(QFileDialog::ShowDirsOnly);
  dlg.setAcceptMode(QFileDialog::AcceptOpen);
  dlg.setFileMode(QFileDialog::Directory);
  dlg.setDirectory(StartIn(startFolder));
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return {};
  // cleanPath drops a trailing slash and "." or ".." parts, so "/a/b/../c/" comes back as "/a/c".
  return QDir::cleanPath(QFileInfo(dlg.selectedFiles().constFirst()).absoluteFilePath());
}

}  // namespace kelp
