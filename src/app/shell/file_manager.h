#pragma once
// Showing a file in the desktop's file manager.

#include <QString>

namespace kelp {

// Asks the file manager to open the file's folder with the file selected
// (org.freedesktop.FileManager1.ShowItems on the session bus); when no file
// manager answers, the folder is opened with its default program. Answers
// whether either was done.
bool ShowInFileManager(const QString& path);

}  // namespace kelp
