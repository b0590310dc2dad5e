// encoding_bar_probe: the main window with one file whose encoding the reader
// guesses at, for a picture of the encoding bar on a virtual display. After a
// moment the first candidate's preview tooltip is shown as if the mouse rested
// on the button. The settings live in a temporary folder; the window stays
// until killed.
//   encoding_bar_probe FILE
#include <QAbstractButton>
#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolTip>

#include "app/shell/encoding_bar.h"
#include "app/shell/kelp22_form.h"
#include "app/shell/qt_translation.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  kelp::InstallQtTranslation();
  QStringList args = QApplication::arguments();
  args.removeFirst();
  QTemporaryDir settings;
  kelp::TKelp22Start start;
  start.Args = args;
  start.UseProgramPaths = false;
  start.Paths.IniPath = settings.filePath("kelp.ini").toStdString();
  start.Paths.HisPath = settings.filePath("kelp.his").toStdString();
  kelp::TKelp22Form form(start);
  form.setGeometry(0, 0, 1000, 640);
  form.show();
  QTimer::singleShot(1000, &form, [&] {
    auto* bar = form.findChild<kelp::TEncodingBar*>();
    QAbstractButton* button = bar != nullptr ? bar->CandidateButton(0) : nullptr;
    if (button == nullptr || !button->isVisible()) {
      qWarning("encoding_bar_probe: no encoding bar is shown");
      return;
    }
    const QPoint at = button->mapToGlobal(QPoint(button->width() / 2, button->height()));
    QToolTip::showText(at, button->toolTip(), button, QRect(), 60000);
  });
  return QApplication::exec();
}
