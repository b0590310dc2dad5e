#pragma once
// The dialogs of the special menu that choose a path: "別のソフトで開く"
// shows the executable files of a folder, "フォルダの選択" the folders.

#include <QString>

class QWidget;

namespace kelp {

// The program the user chooses, starting in `startFolder`; empty when the
// dialog was cancelled or the chosen file cannot be run.
QString ChooseProgramFile(QWidget* parent, const QString& startFolder);

// The folder the user chooses, starting at `startFolder`; empty when the
// dialog was cancelled.
QString ChooseFolder(QWidget* parent, const QString& startFolder);

}  // namespace kelp
