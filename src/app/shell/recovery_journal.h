#pragma once
// Recovery copies of modified documents.
//
// TRecoveryStore is the process's writer: its folder of copies and one
// worker thread that writes and removes them in the order asked. The user
// interface thread only hands it a snapshot of the text, which costs no copy;
// the worker copies the text out of the snapshot at once, then writes.
// TRecoveryJournal belongs to one document window: it writes the window's
// copy when typing pauses and at least every so often while it goes on, and
// removes it when the document is saved or closed.

#include <QObject>
#include <QTimer>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "document/gap_buffer.h"
#include "recovery/recovery_file.h"
#include "recovery/recovery_folder.h"

namespace kelp {

class TChildFrame;

class TRecoveryStore {
 public:
  // The one store of the process.
  static TRecoveryStore& Instance();
  ~TRecoveryStore();

  // Off: journals write nothing (their copies are removed).
  void SetEnabled(bool on) { enabled_ = on; }
  bool Enabled() const { return enabled_; }
  // The folder of all copies; RecoveryRoot() unless set (before the first copy).
  void SetRoot(const std::string& root);
  std::string Root() const;

  uint64_t NewSerial();
  // The file of copy `serial`: this instance's folder is made on first use.
  // Empty when it cannot be made.
  std::string CopyPath(uint64_t serial);

  // Queues the writing of copy `serial`. The snapshot is read on the worker.
  void Write(uint64_t serial, const TRecoveryInfo& info, TTextSnapshot text);
  // Queues the removal of copy `serial`.
  void Remove(uint64_t serial);
  // Waits until every queued write and removal is done.
  void Flush();
  // Copies written since the start (for tests and measurements).
  uint64_t Written() const;

 private:
  TRecoveryStore();
  struct Job {
    uint64_t Serial = 0;
    bool Remove = false;
    TRecoveryInfo Info;
    TTextSnapshot Text;
  };
  void Run();
  std::string CopyPathLocked(uint64_t serial);

  bool enabled_ = false;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<Job> jobs_;
  bool busy_ = false;
  bool stop_ = false;
  uint64_t next_serial_ = 1;
  uint64_t written_ = 0;
  std::string root_;
  bool folder_failed_ = false;
  TRecoveryFolder folder_;
  std::thread worker_;
};

class TRecoveryJournal : public QObject {
  Q_OBJECT
 public:
  // Pause before a write, and the longest time changes wait while typing goes on.
  static void SetIntervals(int idleMs, int longestMs);
  static int IdleInterval();
  static int LongestInterval();

  explicit TRecoveryJournal(TChildFrame* frame);

  // The document changed (or its caret moved, or it was saved): a modified
  // document's copy is written after the pause; an unmodified one's goes.
  void Changed();
  // The document is closed or saved: its copy goes now.
  void Discard();
  // Takes the snapshot and hands it to the worker now (when modified).
  void WriteNow();
  // Takes over a copy left by an earlier run as this document's copy (its
  // text is the document's now).
  bool TakeOver(TOrphanCopies& orphans, size_t index);

  uint64_t Serial() const { return FSerial; }
  // Whether a copy of this document is written or queued.
  bool HasCopy() const { return FHasCopy; }

 private:
  TChildFrame* FFrame;
  uint64_t FSerial;
  QTimer FIdle;
  QTimer FLongest;
  bool FHasCopy = false;
  uint64_t FWrittenVersion = 0;
  int64_t FWrittenCaret = -1;
};

}  // namespace kelp
