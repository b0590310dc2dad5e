#pragma once
// The program's questions and messages: modal message boxes with a caption,
// a text whose "\r\n" are line breaks, an icon and standard buttons (their
// texts come from Qt's Japanese translation).

#include <QMessageBox>
#include <QString>

namespace kelp {

// The application title, the caption of most message boxes.
QString AppTitle();

// Shows the box, application-modal, and answers the button pressed
// (the Escape button's answer when the box is closed otherwise).
QMessageBox::StandardButton KelpMessageBox(QWidget* owner, const QString& text, const QString& caption,
                                           QMessageBox::Icon icon, QMessageBox::StandardButtons buttons,
                                           QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

}  // namespace kelp
