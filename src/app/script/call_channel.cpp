#include "app/script/call_channel.h"

namespace kelp {

void TScriptCallChannel::Call(const std::function<void()>& call) {
  std::unique_lock<std::mutex> lock(FMutex);
  FPending = &call;
  FDone = false;
  FChanged.notify_all();
  FChanged.wait(lock, [this] { return FDone; });
  FPending = nullptr;
}

void TScriptCallChannel::Finish() {
  std::lock_guard<std::mutex> lock(FMutex);
  FFinished = true;
  FChanged.notify_all();
}

bool TScriptCallChannel::Serve(std::chrono::milliseconds time) {
  const auto until = std::chrono::steady_clock::now() + time;
  std::unique_lock<std::mutex> lock(FMutex);
  for (;;) {
    const bool woke = FChanged.wait_until(lock, until, [this] { return FFinished || (FPending && !FDone); });
    if (FFinished) return true;
    if (!woke) return false;
    const std::function<void()>* call = FPending;
    lock.unlock();
    (*call)();
    lock.lock();
    FDone = true;
    FChanged.notify_all();
  }
}

}  // namespace kelp
