// The input-language dialog against the desktop's real framework, for
// ime_change_real.sh: a window with an editor view takes the focus, the
// dialog lists the input sources, the one named on the command line is
// chosen with OK, and what the framework then reports as current is printed.
// Usage: ime_change_probe ID

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

#include "app/dialogs/ime_change_dialog.h"
#include "app/view/wnotepad.h"

namespace {

QString CurrentFcitx5Im() {
  QDBusMessage m = QDBusMessage::createMethodCall(
      QStringLiteral("org.fcitx.Fcitx5"), QStringLiteral("/controller"),
      QStringLiteral("org.fcitx.Fcitx.Controller1"), QStringLiteral("CurrentInputMethod"));
  m.setAutoStartService(false);
  const QDBusMessage r = QDBusConnection::sessionBus().call(m);
  return r.arguments().value(0).toString();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QString wanted = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("anthy");
  kelp::TwNotePad view;
  view.setWindowTitle(QStringLiteral("ime_change_probe"));
  view.resize(500, 200);
  view.show();
  view.activateWindow();
  view.setFocus();
  QTimer::singleShot(2500, [&] {
    std::printf("before: %s\n", qPrintable(CurrentFcitx5Im()));
    auto framework = kelp::RunningInputFramework();
    std::printf("framework: %s\n", framework ? qPrintable(framework->Title()) : "none");
    kelp::TImeChangeDlg d(&view, std::move(framework));
    QTimer::singleShot(1500, &d, [&d, wanted] {
      for (int i = 0; i < d.ListBox1()->count(); ++i) {
        std::printf("entry %d: %s\n", i, qPrintable(d.ListBox1()->item(i)->text()));
        if (d.Sources()[i].Id == wanted) d.ListBox1()->setCurrentRow(i);
      }
      std::printf("OK enabled: %s\n", d.Button1()->isEnabled() ? "yes" : "no");
      std::fflush(stdout);
      if (d.Button1()->isEnabled())
        d.Button1()->click();
      else
        d.reject();
    });
    std::printf("chosen: %s\n", d.ExecuteDlg() ? "yes" : "no");
    QTimer::singleShot(3000, [] {
      std::printf("after: %s\n", qPrintable(CurrentFcitx5Im()));
      std::fflush(stdout);
      QApplication::quit();
    });
  });
  return app.exec();
}
