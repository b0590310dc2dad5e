#pragma once
// Test support for the main window: files in a temporary folder, and a main
// window whose settings file and per-file history lie in a folder of the test.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <utility>

#include "app/shell/kelp22_form.h"

namespace kelp::testing_support {

// Writes `bytes` to the file `name` in `dir`; answers its path.
inline QString MakeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
  const QString path = dir.filePath(name);
  QFile f(path);
  if (f.open(QIODevice::WriteOnly)) f.write(bytes);
  return path;
}

// A main window started with `args`, its settings in `settingsDir`.
inline std::unique_ptr<TKelp22Form> MakeForm(const QString& settingsDir, QStringList args = {}) {
  TKelp22Start start;
  start.Args = std::move(args);
  start.UseProgramPaths = false;
  start.Paths.IniPath = (settingsDir + "/kelp.ini").toStdString();
  start.Paths.HisPath = (settingsDir + "/kelp.his").toStdString();
  return std::make_unique<TKelp22Form>(start);
}

}  // namespace kelp::testing_support
