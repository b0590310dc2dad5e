#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "app/shell/kelp22_form.h"
#include "app/shell/qt_translation.h"
#include "app/shell/startup.h"

int main(int argc, char** argv) {
  return kelp::RunKelp(argc, argv, [](const QStringList& args) -> kelp::IKelpMain* {
    kelp::InstallQtTranslation();
    kelp::TKelp22Start start;
    start.Args = args;
    start.Recovery = true;
    // KELP_SETTINGS_DIR puts the settings file and the per-file history in
    // another folder (for measurements and pictures); otherwise they lie
    // beside the program.
    const QString folder = qEnvironmentVariable("KELP_SETTINGS_DIR");
    if (!folder.isEmpty() && QDir().mkpath(folder)) {
      const QString stem =
          QDir(folder).filePath(QFileInfo(QCoreApplication::applicationFilePath()).baseName());
      start.UseProgramPaths = false;
      start.Paths.IniPath = (stem + QStringLiteral(".ini")).toStdString();
      start.Paths.HisPath = (stem + QStringLiteral(".his")).toStdString();
    }
    return new kelp::TKelp22Form(start);
  });
}
