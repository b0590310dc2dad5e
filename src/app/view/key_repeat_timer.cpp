/*
 * Keeps one process-wide TKeyRepeat driven by a single-shot precise Qt timer; each timeout counts
 * itself and calls TimerFired on that shared repeat, which views reach through ProcessKeyRepeat.
 */
#include "app/view/key_repeat_timer.h"

namespace kelp {

namespace {

// Timer is declared before Repeat so it exists when Repeat is constructed with a reference to it.
struct TProcessRepeat {
  TQtOneShotTimer Timer;
  TKeyRepeat Repeat{Timer};
};

TProcessRepeat& Process() {
  static TProcessRepeat* p = new TProcessRepeat;  // lives as long as the event loop may fire it
  return *p;
}

}  // namespace

TQtOneShotTimer::TQtOneShotTimer() {
  FTimer.setSingleShot(true);
  FTimer.setTimerType(Qt::PreciseTimer);
  QObject::connect(&FTimer, &QTimer::timeout, [this] {
    ++FFired;
    ProcessKeyRepeat().TimerFired();
  });
}

void TQtOneShotTimer::Start(int milliseconds) { FTimer.start(milliseconds); }
void TQtOneShotTimer::Cancel() { FTimer.stop(); }

TKeyRepeat& ProcessKeyRepeat() { return Process().Repeat; }
const TQtOneShotTimer& ProcessKeyRepeatTimer() { return Process().Timer; }

}  // namespace kelp
