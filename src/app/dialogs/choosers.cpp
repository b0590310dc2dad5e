/*
 * The default choosers: Qt's colour dialog, converting through QColorOf and TColorOf, and Qt's
 * file dialog for pictures.
 */
#include "app/dialogs/choosers.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>

#include "app/dialogs/color_button.h"

namespace kelp {

bool ChooseColorWithDialog(QWidget* parent, TColor& color) {
  const QColor chosen = QColorDialog::getColor(QColorOf(color), parent);
  // An invalid colour means the user cancelled; `color` is left untouched.
  if (!chosen.isValid()) return false;
  color = TColorOf(chosen);
  return true;
}

QString ChoosePictureWithDialog(QWidget* parent, const QString& start) {
  // File names on this system are case-sensitive: the filter names both cases.
  const QString filter =
      QStringLiteral("画像ファイル(*.bmp *.jpg *.jpeg *.gif *.png *.BMP *.JPG *.JPEG *.GIF *.PNG)");
  // `start` is passed on only when it names an existing file; otherwise the dialog opens where it
  // chooses.
  const QString begin = QFileInfo(start).isFile() ? start : QString();
  return QFileDialog::getOpenFileName(parent, QStringLiteral("壁紙を指定"), begin, filter);
}

}  // namespace kelp
