/*
 * Passes one call at a time from a script thread to the serving thread through FPending, FDone and
 * FFinished, guarded by FMutex and FChanged. Call publishes a pointer and waits for FDone; Serve
 * runs it, sets FDone and loops until Finish or its deadline.
 */
#include "app/script/call_channel.h"

#include <thread>

namespace kelp {

namespace {

// About 20 µs of looking before sleeping.
constexpr int kSpins = 2000;

// Polls `ready` kSpins times, yielding every 64 tries, then checks once more; false tells the
// caller to sleep on the condition variable.
template <class F>
bool SpinFor(F&& ready) {
  for (int i = 0; i < kSpins; ++i) {
    if (ready()) return true;
    if (i % 64 == 63) std::this_thread::yield();
  }
  return ready();
}

}  // namespace

void TScriptCallChannel::Call(const std::function<void()>& call) {
  {
    std::lock_guard<std::mutex> lock(FMutex);
    // FDone is cleared before the pointer is published, so the waiter cannot see a true left over
    // from the previous call.
    FDone.store(false, std::memory_order_relaxed);
    FPending.store(&call, std::memory_order_release);
  }
  FChanged.notify_all();
  auto done = [this] { return FDone.load(std::memory_order_acquire); };
  if (!SpinFor(done)) {
    std::unique_lock<std::mutex> lock(FMutex);
    FChanged.wait(lock, done);
  }
}

void TScriptCallChannel::Finish() {
  {
    std::lock_guard<std::mutex> lock(FMutex);
    FFinished.store(true, std::memory_order_release);
  }
  FChanged.notify_all();
}

bool TScriptCallChannel::Serve(std::chrono::milliseconds time) {
  const auto until = std::chrono::steady_clock::now() + time;
  auto ready = [this] { return FFinished.load(std::memory_order_acquire) || CallWaiting(); };
  for (;;) {
    if (!SpinFor(ready)) {
      std::unique_lock<std::mutex> lock(FMutex);
      if (!FChanged.wait_until(lock, until, ready)) return false;
    }
    if (FFinished.load(std::memory_order_acquire)) return true;
    const std::function<void()>* call = FPending.exchange(nullptr, std::memory_order_acq_rel);
    if (call != nullptr) (*call)();
    {
      std::lock_guard<std::mutex> lock(FMutex);
      FDone.store(true, std::memory_order_release);
    }
    FChanged.notify_all();
    if (std::chrono::steady_clock::now() >= until) return false;
  }
}

}  // namespace kelp
