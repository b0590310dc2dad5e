/*
 * Shows the program's modal message boxes and maps whatever closed them to one standard button.
 */
#include "app/shell/message_box.h"

#include "base/version.h"

namespace kelp {

QString AppTitle() { return QString::fromUtf16(kAppTitle); }

QMessageBox::StandardButton KelpMessageBox(QWidget* owner, const QString& text, const QString& caption,
                                           QMessageBox::Icon icon, QMessageBox::StandardButtons buttons,
                                           QMessageBox::StandardButton defaultButton) {
  QString shown = text;
  // A caption text written with "\r\n" would otherwise show doubled breaks.
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  QMessageBox box(icon, caption, shown, buttons, owner);
  // Plain text, so a path holding "<" or "&" is shown literally and not read as markup.
  box.setTextFormat(Qt::PlainText);
  box.setWindowModality(Qt::ApplicationModal);
  if (defaultButton != QMessageBox::NoButton) box.setDefaultButton(defaultButton);
  box.exec();
  auto pressed = box.standardButton(box.clickedButton());
  // Closing the box by its window frame leaves no clicked button, and NoButton comes back. It is
  // then answered as the Escape button when the box has one.
  if (pressed == QMessageBox::NoButton && box.escapeButton() != nullptr) {
    pressed = box.standardButton(box.escapeButton());
  }
  return pressed;
}

}  // namespace kelp
