#include "app/shell/startup.h"

#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QLockFile>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

#include "app/shell/kelp_main.h"
#include "app/shell/open_path.h"
#include "app/shell/qt_translation.h"
#include "app/shell/single_instance.h"
#include "base/utf.h"
#include "base/version.h"
#include "shell/command_line.h"
#include "shell/debugger.h"
#include "shell/hand_over_client.h"
#include "shell/instance_place.h"

namespace kelp {

namespace {

// How long a later start waits for a main window that holds the lock but does
// not answer yet (it is still building its window).
constexpr auto kAnswerWait = std::chrono::seconds(5);
constexpr auto kRetryPause = std::chrono::milliseconds(10);

std::vector<std::u16string> ToU16(const QStringList& list) {
  std::vector<std::u16string> out;
  out.reserve(static_cast<size_t>(list.size()));
  for (const QString& s : list) out.push_back(s.toStdU16String());
  return out;
}

QStringList ToQt(const std::vector<std::u16string>& list) {
  QStringList out;
  for (const std::u16string& s : list) out.push_back(QString::fromStdU16String(s));
  return out;
}

// The file arguments; the program options left are ones nobody knows.
std::vector<std::u16string> FileArguments(const std::vector<std::u16string>& args) {
  TCommandLine line = ReadCommandLine(args);
  for (const std::u16string& option : line.Options) {
    std::fprintf(stderr, "kelp: unknown option %s is ignored\n", Utf16ToUtf8(option).c_str());
  }
  return line.Files;
}

// What this later start hands over. Only the question about a missing file
// needs the window system; the application object lives just for it.
std::vector<std::u16string> SeriesToHandOver(int argc, char** argv) {
  QStringList args;
  for (int i = 1; i < argc; ++i) args.push_back(QString::fromLocal8Bit(argv[i]));
  const std::u16string cwd = CurrentFolder();
  return HandOverSeries(FileArguments(ToU16(args)), cwd, [&](std::u16string& path) {
    switch (ExamineOpenPath(path, cwd)) {
      case TOpenPathState::opReject:
        return false;
      case TOpenPathState::opExists:
        return true;
      case TOpenPathState::opCreate:
        break;
    }
    int appArgc = 1;
    char* appArgv[] = {argv[0], nullptr};
    QApplication app(appArgc, appArgv);
    InstallQtTranslation();
    return CheckOpenPath(path, nullptr);
  });
}

// Appends "ready" to the file named by KELP_READY_NOTICE after the window's
// first paint has reached the screen.
class TReadyNotice : public QObject {
 public:
  explicit TReadyNotice(QWidget* window) {
    const char* path = std::getenv("KELP_READY_NOTICE");
    if (path == nullptr || *path == '\0' || window == nullptr) return;
    path_ = path;
    qunsetenv("KELP_READY_NOTICE");  // not for the programs this one starts
    window->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !path_.empty()) {
      watched->removeEventFilter(this);
      // Queued behind the paint, which the backing store then flushes.
      QTimer::singleShot(0, this, [this] {
        const int fd = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
          [[maybe_unused]] ssize_t written = ::write(fd, "ready\n", 6);
          ::close(fd);
        }
        path_.clear();
      });
    }
    return false;
  }

 private:
  std::string path_;
};

int RunMainWindow(int& argc, char** argv, const std::function<IKelpMain*(const QStringList&)>& createMain,
                  const std::string& socketPath) {
  QApplication app(argc, argv);
  // Docks group the window with the installed desktop file.
  QGuiApplication::setDesktopFileName(QStringLiteral("org.kelp.Kelp"));
  QStringList args = QApplication::arguments();
  if (!args.isEmpty()) args.removeFirst();
  std::unique_ptr<IKelpMain> main(createMain(ToQt(FileArguments(ToU16(args)))));
  if (!main) return 1;
  QPointer<QWidget> window = main->MMGetHandle();
  TReadyNotice notice(window);
  if (window && !window->isVisible()) window->show();
  std::unique_ptr<TInstanceServer> server;
  if (!socketPath.empty()) {
    server = std::make_unique<TInstanceServer>(*main);
    if (!server->Listen(QString::fromStdString(socketPath))) {
      std::fprintf(stderr, "kelp: later starts cannot reach this window: %s\n",
                   server->ErrorString().toLocal8Bit().constData());
      server.reset();
    }
  }
  const int code = QApplication::exec();
  server.reset();
  // A window that deleted itself on closing is not deleted again.
  if (window.isNull()) (void)main.release();
  main.reset();
  return code;
}

}  // namespace

QStringList AcceptedFileArguments(const QStringList& args, QWidget* owner) {
  return ToQt(
      JoinedFileArguments(ToU16(args), [owner](std::u16string& path) { return CheckOpenPath(path, owner); }));
}

int RunKelp(int argc, char** argv, const std::function<IKelpMain*(const QStringList& args)>& createMain) {
  for (int i = 1; i < argc; ++i) {
    if (QByteArray(argv[i]) == "--version") {
      std::printf("Kelp %s\n", KelpVersion().c_str());
      return 0;
    }
  }
  TInstancePlace place;
  std::string error;
  if (!PrepareInstancePlace(place, error)) {
    std::fprintf(stderr, "kelp: %s; this window opens on its own\n", error.c_str());
    return RunMainWindow(argc, argv, createMain, {});
  }
  QLockFile lock(QString::fromStdString(place.LockPath()));
  // Only a lock whose holder has ended is stale, however old it is.
  lock.setStaleLockTime(0);
  const bool debugged = RunsUnderDebugger();
  std::vector<std::u16string> series;
  bool seriesReady = false;
  std::chrono::steady_clock::time_point deadline;
  while (true) {
    if (lock.tryLock(0)) return RunMainWindow(argc, argv, createMain, place.SocketPath());
    if (lock.error() != QLockFile::LockFailedError) {
      std::fprintf(stderr, "kelp: cannot take the lock %s; this window opens on its own\n",
                   place.LockPath().c_str());
      break;
    }
    if (debugged) break;
    if (!seriesReady) {
      series = SeriesToHandOver(argc, argv);
      seriesReady = true;
      deadline = std::chrono::steady_clock::now() + kAnswerWait;
    }
    switch (HandOverTo(place.SocketPath(), series)) {
      case THandOverResult::hrDone:
        return 0;
      case THandOverResult::hrBroken:
        std::fprintf(stderr, "kelp: the running window went away while taking the files\n");
        return 1;
      case THandOverResult::hrNobody:
        break;
    }
    if (std::chrono::steady_clock::now() > deadline) {
      std::fprintf(stderr, "kelp: the running window does not answer; this window opens on its own\n");
      break;
    }
    std::this_thread::sleep_for(kRetryPause);
  }
  return RunMainWindow(argc, argv, createMain, {});
}

}  // namespace kelp
