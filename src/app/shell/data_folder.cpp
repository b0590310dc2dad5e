/*
 * Answers share/kelp beside the canonical program folder when it exists, the source data folder
 * when the program runs inside the build folder, and otherwise the installed path even though it
 * is missing.
 */
#include "app/shell/data_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace kelp {

QString ProgramDataFolder() {
  const QString program = QFileInfo(QCoreApplication::applicationDirPath()).canonicalFilePath();
  const QString installed = QDir::cleanPath(program + QStringLiteral("/../share/kelp"));
  if (QFileInfo(installed).isDir()) return installed;
#if defined(KELP_BUILD_DIR) && defined(KELP_SOURCE_DATA_DIR)
  const QString build = QFileInfo(QStringLiteral(KELP_BUILD_DIR)).canonicalFilePath();
  // Appending '/' keeps a sibling folder such as build2 from matching build.
  if (!build.isEmpty() && (program == build || program.startsWith(build + QLatin1Char('/'))))
    return QStringLiteral(KELP_SOURCE_DATA_DIR);
#endif
  return installed;
}

}  // namespace kelp
