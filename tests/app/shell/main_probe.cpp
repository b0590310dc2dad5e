// main_probe: the main window with the given files as tabs, the second one
// changed, for pictures on a virtual display.
//   main_probe tabs FILE...   the tabs
//   main_probe menu FILE...   the file menu open
//   main_probe tile FILE...   the frames side by side after "左右に並べて表示(&T)"
// The settings live in a temporary folder; the window stays until killed.
#include <QApplication>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTimer>

#include "app/shell/commands/command_set.h"
#include "app/shell/kelp22_form.h"
#include "app/shell/qt_translation.h"
#include "app/view/wnotepad.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  kelp::InstallQtTranslation();
  QStringList args = QApplication::arguments();
  args.removeFirst();
  const QString mode = args.isEmpty() ? QStringLiteral("tabs") : args.takeFirst();
  QTemporaryDir settings;
  kelp::TKelp22Start start;
  start.Args = args;
  start.UseProgramPaths = false;
  start.Paths.IniPath = settings.filePath("kelp.ini").toStdString();
  start.Paths.HisPath = settings.filePath("kelp.his").toStdString();
  kelp::TKelp22Form form(start);
  form.setGeometry(0, 0, 1000, 700);
  form.show();
  if (form.ChildCount() > 1) {
    form.ActivateTab(1);
    kelp::TwNotePad* e = form.ActiveEditor();
    e->SetSelectionStart(0);
    e->SetSelectedText(u"// 変更した行\n");
  }
  QTimer::singleShot(500, &form, [&] {
    if (mode == QLatin1String("menu")) {
      QMenuBar* bar = form.menuBar();
      QAction* file = bar->actions().value(0);
      bar->setActiveAction(file);
    } else if (mode == QLatin1String("tile")) {
      form.Commands()["WindowTileVertical1"]->trigger();
    }
  });
  return QApplication::exec();
}
