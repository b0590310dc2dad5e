/*
 * Keeps crash-recovery copies of modified documents. Each document window's TRecoveryJournal
 * debounces edits with two single-shot timers and hands a text snapshot to the process-wide
 * TRecoveryStore, keyed by a serial taken at construction. The store queues write and remove jobs
 * under one mutex, and a single low-priority worker thread performs them, claiming the copy folder
 * on first use. Flush lets the user-interface thread wait until the queue has drained. TakeOver
 * relies on this before adopting an orphaned copy at the document's copy path.
 */
#include "app/shell/recovery_journal.h"

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>

#include "app/shell/child_frame.h"
#include "app/view/wnotepad.h"

namespace kelp {

namespace {
// Defaults in milliseconds: a copy is due 2 s after the last edit, and at most 30 s after the
// first unsaved one. SetIntervals overrides both.
int g_idle_ms = 2000;
int g_longest_ms = 30000;
}  // namespace

// ---------------------------------------------------------------- the store

TRecoveryStore& TRecoveryStore::Instance() {
  static TRecoveryStore store;
  return store;
}

// The worker thread starts with the store, that is, on the first Instance() call.
TRecoveryStore::TRecoveryStore() : worker_([this] { Run(); }) {}

// Run leaves only once the queue is empty, so jobs still pending at shutdown are carried out
// before join returns.
TRecoveryStore::~TRecoveryStore() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  worker_.join();
}

void TRecoveryStore::SetRoot(const std::string& root) {
  std::lock_guard lock(mutex_);
  root_ = root;
}

std::string TRecoveryStore::Root() const {
  std::lock_guard lock(mutex_);
  // An empty root means the default RecoveryRoot().
  return root_.empty() ? RecoveryRoot() : root_;
}

uint64_t TRecoveryStore::NewSerial() {
  std::lock_guard lock(mutex_);
  // Each journal takes one serial, so no two documents in the process share a copy path.
  return next_serial_++;
}

std::string TRecoveryStore::CopyPathLocked(uint64_t serial) {
  // The folder is claimed lazily, once. After a failure folder_failed_ stops further attempts, so
  // the message prints once and every later path is empty.
  if (!folder_.Claimed() && !folder_failed_) {
    std::string error;
    if (!folder_.Claim(root_.empty() ? RecoveryRoot() : root_, error)) {
      folder_failed_ = true;
      std::fprintf(stderr, "kelp: %s; no recovery copies are kept\n", error.c_str());
    }
  }
  return folder_.Claimed() ? folder_.CopyPath(serial) : std::string();
}

std::string TRecoveryStore::CopyPath(uint64_t serial) {
  std::lock_guard lock(mutex_);
  return CopyPathLocked(serial);
}

void TRecoveryStore::Write(uint64_t serial, const TRecoveryInfo& info, TTextSnapshot text) {
  {
    std::lock_guard lock(mutex_);
    // A write still waiting for the same copy is out of date.
    for (auto it = jobs_.begin(); it != jobs_.end();) {
      // Only pending writes for this serial are dropped, and the new one supersedes them. A
      // pending Remove stays, so a remove-then-write order is kept.
      it = (it->Serial == serial && !it->Remove) ? jobs_.erase(it) : it + 1;
    }
    jobs_.push_back(Job{serial, false, info, std::move(text)});
  }
  wake_.notify_one();
}

void TRecoveryStore::Remove(uint64_t serial) {
  {
    std::lock_guard lock(mutex_);
    for (auto it = jobs_.begin(); it != jobs_.end();) {
      // A removal supersedes everything queued for the serial, writes and removes alike.
      it = it->Serial == serial ? jobs_.erase(it) : it + 1;
    }
    jobs_.push_back(Job{serial, true, {}, {}});
  }
  wake_.notify_one();
}

void TRecoveryStore::Flush() {
  std::unique_lock lock(mutex_);
  // Both conditions are needed: an empty queue alone could still mean the worker is in the middle
  // of the last job.
  idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

uint64_t TRecoveryStore::Written() const {
  std::lock_guard lock(mutex_);
  return written_;
}

void TRecoveryStore::Run() {
  // A background writer: waking it must not take the processor from the
  // user-interface thread that handed it the work.
  sched_param param{};
  // SCHED_BATCH and nice 10 apply to this thread only, through gettid, so the user-interface
  // thread keeps its priority.
  pthread_setschedparam(pthread_self(), SCHED_BATCH, &param);
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
    // Stop is honoured only when no jobs remain, so queued work is drained first.
    if (jobs_.empty()) {
      if (stop_) return;
      continue;
    }
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    // busy_ is set before the lock drops, so Flush cannot see the empty queue and return while
    // this job is still on disk.
    busy_ = true;
    const std::string path = CopyPathLocked(job.Serial);
    // The disk work runs unlocked, so Write and Remove on the user-interface thread never wait for
    // it.
    lock.unlock();
    bool wrote = false;
    // An empty path means the folder could not be claimed, and the job is dropped.
    if (!path.empty()) {
      if (job.Remove) {
        ::unlink(path.c_str());
      } else {
        // The text is copied first and the snapshot let go: while it lives,
        // an edit that moves the document's gap has to copy the whole text
        // on the user-interface thread. The slow part, the disk, comes after.
        std::u16string text;
        text.reserve(static_cast<size_t>(job.Text.Length()));
        text.append(job.Text.Head());
        text.append(job.Text.Tail());
        job.Text = TTextSnapshot();
        wrote = WriteRecoveryFile(path, job.Info, text, {});
      }
    }
    // Also releases the snapshot of remove jobs and dropped jobs before the lock is retaken.
    job.Text = TTextSnapshot();
    lock.lock();
    // written_ counts only copies that WriteRecoveryFile reported as written.
    if (wrote) ++written_;
    busy_ = false;
    if (jobs_.empty()) idle_.notify_all();
  }
}

// ---------------------------------------------------------------- a document's journal

void TRecoveryJournal::SetIntervals(int idleMs, int longestMs) {
  g_idle_ms = idleMs;
  g_longest_ms = longestMs;
}
int TRecoveryJournal::IdleInterval() { return g_idle_ms; }
int TRecoveryJournal::LongestInterval() { return g_longest_ms; }

TRecoveryJournal::TRecoveryJournal(TChildFrame* frame)
    : QObject(frame), FFrame(frame), FSerial(TRecoveryStore::Instance().NewSerial()) {
  FIdle.setSingleShot(true);
  FLongest.setSingleShot(true);
  connect(&FIdle, &QTimer::timeout, this, &TRecoveryJournal::WriteNow);
  connect(&FLongest, &QTimer::timeout, this, &TRecoveryJournal::WriteNow);
}

// Called on each edit. An idle pause or the longest interval then triggers WriteNow.
void TRecoveryJournal::Changed() {
  TRecoveryStore& store = TRecoveryStore::Instance();
  // A disabled store or an unmodified document, for example after a save, removes any existing
  // copy and cancels pending writes.
  if (!store.Enabled() || !FFrame->NotePad1()->Modified()) {
    Discard();
    return;
  }
  TNotePadString& doc = FFrame->NotePad1()->NotePadString();
  const int64_t caret = FFrame->NotePad1()->SelectionStart() + FFrame->NotePad1()->SelectionLength();
  // Nothing is scheduled when the last copy already holds this text version and caret.
  if (FHasCopy && doc.TextVersion() == FWrittenVersion && caret == FWrittenCaret) return;
  // The idle timer restarts on every change, but the longest timer only when idle. With an edit
  // every second, the idle timer never fires, and the longest fires 30 s after the first edit.
  FIdle.start(g_idle_ms);
  if (!FLongest.isActive()) FLongest.start(g_longest_ms);
}

void TRecoveryJournal::Discard() {
  FIdle.stop();
  FLongest.stop();
  if (!FHasCopy) return;
  TRecoveryStore::Instance().Remove(FSerial);
  FHasCopy = false;
}

void TRecoveryJournal::WriteNow() {
  FIdle.stop();
  FLongest.stop();
  TRecoveryStore& store = TRecoveryStore::Instance();
  TwNotePad* editor = FFrame->NotePad1();
  if (!store.Enabled() || !editor->Modified()) {
    Discard();
    return;
  }
  TNotePadString& doc = editor->NotePadString();
  TRecoveryInfo info;
  info.Path = FFrame->DocPath();
  info.Code = FFrame->OpenCode();
  info.LineEnds = doc.LineEnds();
  info.Caret = editor->SelectionStart() + editor->SelectionLength();
  // The version and caret are recorded when the job is queued, not when it reaches the disk.
  // Changed compares against this queued state.
  FWrittenVersion = doc.TextVersion();
  FWrittenCaret = info.Caret;
  store.Write(FSerial, info, doc.TextSnapshot());
  FHasCopy = true;
}

bool TRecoveryJournal::TakeOver(TOrphanCopies& orphans, size_t index) {
  TRecoveryStore& store = TRecoveryStore::Instance();
  // Pending jobs for this serial must land first, or a queued write or remove could overwrite or
  // delete the adopted copy.
  store.Flush();
  const std::string path = store.CopyPath(FSerial);
  // When adoption is impossible the orphan is discarded, and Changed schedules a fresh copy of
  // this document.
  if (path.empty() || !orphans.Adopt(index, path)) {
    // The document is modified: its own copy follows after the pause.
    orphans.Discard(index);
    Changed();
    return false;
  }
  TwNotePad* editor = FFrame->NotePad1();
  // The adopted copy now counts as this document's current copy, so Changed skips rewriting it
  // until the text or caret moves.
  FWrittenVersion = editor->NotePadString().TextVersion();
  FWrittenCaret = editor->SelectionStart() + editor->SelectionLength();
  FHasCopy = true;
  FIdle.stop();
  FLongest.stop();
  return true;
}

}  // namespace kelp
