/*
 * Decides whether a path can be opened. For a missing file that ExamineOpenPath allows to be
 * created, it asks the user and writes an empty file.
 */
#include "app/shell/open_path.h"

#include "app/shell/message_box.h"
#include "base/utf.h"
#include "encoding/text_file.h"
#include "shell/command_line.h"

namespace kelp {

bool CheckOpenPath(std::u16string& path, QWidget* owner) {
  // ExamineOpenPath also rewrites `path` in place, so the caller gets the cleaned path back
  // whatever is answered.
  switch (ExamineOpenPath(path, CurrentFolder())) {
    case TOpenPathState::opReject:
      return false;
    case TOpenPathState::opExists:
      return true;
    case TOpenPathState::opCreate:
      break;
  }
  // The question puts the path on the first line and the prompt on the second.
  QString text = QString::fromStdU16String(path) + QStringLiteral("\r\n新しく作成しますか？");
  if (KelpMessageBox(owner, text, QStringLiteral("ファイルが見つかりません"), QMessageBox::Question,
                     QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok) {
    return false;
  }
  // An empty text saved with fcNONE creates the file. Success opens it like an existing one.
  if (SaveTextFile(Utf16ToUtf8(path), u"", fcNONE)) return true;
  KelpMessageBox(
      owner,
      QStringLiteral(
          "ディスクがいっぱいだったり壊れてたり、\r\nまたは書き込みできない場所だったりのようです。"),
      QStringLiteral("ファイルが作成できません！"), QMessageBox::Information, QMessageBox::Ok);
  // After a failed creation the user is told, and false means nothing opens.
  return false;
}

}  // namespace kelp
