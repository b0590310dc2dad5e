/*
 * Reads a text file on a worker thread while a nested event loop on the user-interface thread
 * keeps painting and shows progress. The worker and a 40 ms poll timer share only atomics. The
 * worker's progress callback stores the amounts done and total and reads the stop flag. The timer
 * copies the cancel button's flag into that stop flag, moves the bar and quits the loop once the
 * worker has finished. For the duration, an application-wide event filter swallows user input
 * aimed anywhere outside the bar, and the results are handed back only after the worker is joined.
 */
#include "app/shell/load_bar.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <atomic>
#include <thread>

#include "encoding/text_file.h"

namespace kelp {

namespace {

// The progress bar counts in thousandths.
constexpr int kSteps = 1000;

// The event types the filter holds back. Close is among them, so no other window can be closed
// while a file loads.
bool IsUserInput(QEvent::Type type) {
  switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::Close:
      return true;
    default:
      return false;
  }
}

}  // namespace

TLoadBar::TLoadBar(QWidget* parent)
    : QFrame(parent),
      FLabel(new QLabel(QStringLiteral("読み込み中..."), this)),
      FProgress(new QProgressBar(this)),
      FCancel(new QPushButton(QStringLiteral("キャンセル"), this)) {
  setFrameShape(QFrame::StyledPanel);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(6, 2, 6, 2);
  layout->addWidget(FLabel);
  layout->addWidget(FProgress, 1);
  layout->addWidget(FCancel);
  FProgress->setRange(0, kSteps);
  connect(FCancel, &QPushButton::clicked, this, [this] {
    FCancelled = true;
    FCancel->setEnabled(false);
  });
  hide();
}

// Installed on the whole application, so it sees every object's events. Walking up the parent
// chain lets input through when it targets the bar or any child of it, such as the cancel button.
bool TLoadBar::eventFilter(QObject* watched, QEvent* event) {
  if (!IsUserInput(event->type())) return false;
  // Input for the bar and its buttons goes through; all else waits.
  for (QObject* o = watched; o != nullptr; o = o->parent()) {
    if (o == this) return false;
  }
  return true;
}

// The out-parameters are written only after the worker is joined. On cancel `code` is left as the
// caller passed it.
std::u16string TLoadBar::Load(const std::string& path, TFileCode& code, bool& failed, bool& hadNul,
                              bool& cancelled) {
  FCancelled = false;
  FCancel->setEnabled(true);
  FProgress->setValue(0);
  show();

  // total starts at 1, and the poll clamps it to at least 1, so the percentage never divides by
  // zero before the first callback. For example, done 250 and total 1000 shows 250 of the bar's
  // 1000 steps.
  std::atomic<uint64_t> done{0};
  std::atomic<uint64_t> total{1};
  std::atomic<bool> stop{false};
  std::atomic<bool> finished{false};
  std::u16string text;
  bool stopped = false;
  TFileCode workCode = code;
  bool workFailed = false, workNul = false;

  QEventLoop loop;
  QTimer poll;
  poll.setInterval(40);
  // The cancel button only sets FCancelled. It reaches the worker through `stop` at the next tick,
  // and the loader's callback then answers false.
  connect(&poll, &QTimer::timeout, this, [&] {
    if (FCancelled) stop = true;
    const uint64_t t = std::max<uint64_t>(total.load(), 1);
    FProgress->setValue(static_cast<int>(done.load() * kSteps / t));
    // The loop is quit only from inside its own timer. A quit issued before loop.exec() starts
    // would be lost, and a worker that finishes early is still caught on the next tick.
    if (finished) loop.quit();
  });
  qApp->installEventFilter(this);
  // The worker captures locals by reference. They stay valid because join() runs before Load
  // returns.
  std::thread worker([&] {
    text = LoadTextFileInPieces(
        path, workCode, true, workFailed, workNul,
        [&](uint64_t d, uint64_t t) {
          done = d;
          total = t;
          return !stop.load();
        },
        stopped);
    finished = true;
  });
  poll.start();
  loop.exec();
  // By now `finished` is true, so join only waits for the thread to exit.
  worker.join();
  poll.stop();
  // The filter is removed before hiding, so input reaches every window again.
  qApp->removeEventFilter(this);
  hide();

  // A press of "キャンセル" while the bar showed is honoured even when the
  // worker had just finished.
  cancelled = FCancelled || stopped;
  // A cancelled load clears failed and hadNul and leaves `code` untouched.
  if (cancelled) {
    failed = false;
    hadNul = false;
    return {};
  }
  code = workCode;
  failed = workFailed;
  hadNul = workNul;
  return text;
}

}  // namespace kelp
