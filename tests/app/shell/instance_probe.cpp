// kelp_instance_probe: the program's start-up around a stand-in main window,
// so that tests and the benchmark can watch the hand-over between two real
// processes exactly.
//   KELP_PROBE_LOG        a file to which the probe appends one line per event:
//                           "application"        an application object was made
//                           "args <text>"        one file argument given to the window
//                           "ready"              the window is shown and serving
//                           "accept <text>"      MMAcceptFile received <text> ("accept" alone: the empty
//                           string) "front"              the minimized window was brought back "question
//                           <caption>|<text>|<icon>|<buttons>"  a message box seen
//   KELP_PROBE_ANSWER     "ok" or "cancel": presses that button on every message box
//   KELP_PROBE_MINIMIZED  "1": the window starts minimized
// SIGTERM closes the window as a user would, so the program ends normally.
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QMainWindow>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QSocketNotifier>
#include <QTimer>

#include "app/shell/kelp_main.h"
#include "app/shell/startup.h"
#include "settings/file_history.h"
#include "settings/settings_model.h"

namespace {

void Log(const QString& line) {
  const QByteArray path = qgetenv("KELP_PROBE_LOG");
  if (path.isEmpty()) return;
  QFile file(QString::fromLocal8Bit(path));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return;
  QString escaped = line;
  escaped.replace(QStringLiteral("\n"), QStringLiteral("\\n"));
  file.write((escaped + QStringLiteral("\n")).toUtf8());
}

class TProbeWindow : public QMainWindow, public kelp::IKelpMain {
 public:
  TProbeWindow() {
    setWindowTitle(QStringLiteral("Kelp probe"));
    setCentralWidget(new QPlainTextEdit(this));
    resize(640, 480);
  }
  kelp::TwNotePad* MMAcceptFile(const std::u16string& PathName, kelp::TFileCode) override {
    Log(PathName.empty() ? QStringLiteral("accept")
                         : QStringLiteral("accept ") + QString::fromStdU16String(PathName));
    return nullptr;
  }
  QWidget* MMGetHandle() override { return this; }
  kelp::TTabStrip* MMGetPageControl() override { return nullptr; }
  kelp::TwNotePad* MMCreateMDIChild(const std::u16string&, kelp::TFileCode) override { return nullptr; }
  kelp::TKeyMacro* MMGetKeyMacro() override { return nullptr; }
  kelp::TwNotePad* MMGetSubEditor() override { return nullptr; }
  void MMNotePadViewChanged(QObject*) override {}
  void MMLogAddString1(const std::u16string&) override {}
  void MMAppWriteHistINI() override {}
  void MMNotePadFilesDroped(QObject*, const QStringList&) override {}
  kelp::TKelpChild* MMTabExists(const std::u16string&) override { return nullptr; }
  void MMNotePadRulerDown(QObject*, int64_t) override {}
  void MMNotePadRulerMove(QObject*, int64_t) override {}
  void MMNotePadRulerUp(QObject*, int64_t) override {}
  kelp::TwNotePad* MMGetActiveEditor() override { return nullptr; }
  void MMRestoreOption() override {}
  kelp::TKelpSettings& MMSettings() override { return settings_; }
  kelp::TFileHistory& MMFileHistory() override { return history_; }

 protected:
  void changeEvent(QEvent* event) override {
    if (event->type() == QEvent::WindowStateChange) {
      auto* change = static_cast<QWindowStateChangeEvent*>(event);
      if ((change->oldState() & Qt::WindowMinimized) && !(windowState() & Qt::WindowMinimized)) {
        Log(QStringLiteral("front"));
      }
    }
    QMainWindow::changeEvent(event);
  }

 private:
  kelp::TKelpSettings settings_;
  kelp::TFileHistory history_{std::string()};
};

// Answers message boxes as a user would, after writing down what they show.
void StartAnswering() {
  Log(QStringLiteral("application"));
  const QByteArray answer = qgetenv("KELP_PROBE_ANSWER");
  if (answer.isEmpty()) return;
  auto* timer = new QTimer(qApp);
  QObject::connect(timer, &QTimer::timeout, [answer] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) return;
    Log(QStringLiteral("question %1|%2|%3|%4")
            .arg(box->windowTitle(), box->text())
            .arg(static_cast<int>(box->icon()))
            .arg(static_cast<int>(box->standardButtons())));
    QAbstractButton* button = box->button(answer == "ok" ? QMessageBox::Ok : QMessageBox::Cancel);
    if (button == nullptr) button = box->escapeButton();
    if (button != nullptr) button->click();
  });
  timer->start(5);
}
Q_COREAPP_STARTUP_FUNCTION(StartAnswering)

int termPipe[2] = {-1, -1};

void OnTerm(int) {
  const char byte = 't';
  [[maybe_unused]] ssize_t n = ::write(termPipe[1], &byte, 1);
}

}  // namespace

int main(int argc, char** argv) {
  ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, termPipe);
  struct sigaction action {};
  action.sa_handler = OnTerm;
  sigaction(SIGTERM, &action, nullptr);
  return kelp::RunKelp(argc, argv, [](const QStringList& args) {
    for (const QString& arg : args) Log(QStringLiteral("args ") + arg);
    auto* window = new TProbeWindow;
    if (qgetenv("KELP_PROBE_MINIMIZED") == "1") window->showMinimized();
    auto* notifier = new QSocketNotifier(termPipe[0], QSocketNotifier::Read, window);
    QObject::connect(notifier, &QSocketNotifier::activated, window, [window] { window->close(); });
    QTimer::singleShot(0, window, [] { Log(QStringLiteral("ready")); });
    return window;
  });
}
