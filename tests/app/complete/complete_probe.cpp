// A window with one editor view over a CSS file and the completion list
// open at its caret, for complete_shots.sh: shows it for the given number
// of seconds, then quits.

#include <QApplication>
#include <QTimer>
#include <cstdlib>

#include "app/complete/form_complete.h"
#include "app/view/wnotepad.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 6;
  QWidget window;
  window.setWindowTitle(QStringLiteral("complete_probe"));
  window.resize(640, 360);
  auto* view = new kelp::TwNotePad(&window);
  view->setGeometry(0, 0, 640, 360);
  view->SetModeFromPath(u"style.css");
  view->SetText(
      u"/* Page layout */\n"
      u"body {\n"
      u"  margin: 0;\n"
      u"  font-family: \"IPAGothic\", sans-serif;\n"
      u"  background-color: #fafaf5;\n"
      u"}\n"
      u"\n"
      u"h1 {\n"
      u"  font-size: 2em;\n"
      u"  border-bottom: 1px solid #ccc;\n"
      u"  bor");
  view->Select(view->TextLength(), 0);
  auto* form = new kelp::TFormComplete(&window);
  window.show();
  view->setFocus();
  QTimer::singleShot(800, [&] { form->CompleteStart(view, u"/home/user/style.css"); });
  QTimer::singleShot(seconds * 1000, &app, &QApplication::quit);
  return app.exec();
}
