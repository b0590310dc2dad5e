#pragma once
// TScriptCallChannel: hands the calls of a script running on its own thread
// to the user interface thread, one at a time, and waits for each to be
// done. The user interface thread serves the calls as they come, without
// going back to its event loop in between (which would repaint the editor
// after every call), and lets its events through a few dozen times a second.
// Both sides look for the other's answer for a few microseconds before they
// sleep, so that a script calling in a loop does not wait for the scheduler
// on every call.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace kelp {

class TScriptCallChannel {
 public:
  // From the script's thread: runs `call` on the serving thread and returns
  // when it is done.
  void Call(const std::function<void()>& call);
  // From the script's thread, at its end: Serve returns from then on.
  void Finish();

  // On the user interface thread: runs the calls that come for up to `time`
  // or until Finish; answers whether the script has finished.
  bool Serve(std::chrono::milliseconds time);

 private:
  bool CallWaiting() const { return FPending.load(std::memory_order_acquire) != nullptr; }

  std::mutex FMutex;
  std::condition_variable FChanged;
  std::atomic<const std::function<void()>*> FPending{nullptr};  // the call to run
  std::atomic<bool> FDone{false};                                // it has run
  std::atomic<bool> FFinished{false};                            // the script has ended
};

}  // namespace kelp
