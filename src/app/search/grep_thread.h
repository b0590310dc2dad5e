#pragma once
// TGrepThread: one grep on a thread of its own, one priority step below
// normal. The walk and the per-file search are the core's (TGrepWalk, with
// its own searcher and expression adapter); this object only runs them and
// hands the rows to the grep window.
//
// Rows reach the window in small batches, in the order they were found: the
// worker appends each row to a pending list and, when the list was empty,
// asks the window (by a queued call) to take what waits. A stop takes the
// rows still waiting and closes the list in one step, so the window keeps
// exactly the rows found before the stop and never sees one after it; the
// window never waits for the worker to end.

#include <QThread>
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "encoding/file_code.h"
#include "grep/grep_request.h"

namespace kelp {

class TGrepThread : public QThread {
  Q_OBJECT
 public:
  // Made without running: Start runs it. `AParent` owns it (and waits for
  // its end when it goes).
  TGrepThread(QObject* AParent, const std::u16string& RegEx, const std::u16string& PathName,
              const std::u16string& Filter, bool IgnoreCase, bool useRegEx, bool SubDir, TFileCode FileCode);
  ~TGrepThread() override;

  // Starts the worker one step below normal priority.
  void Start();

  // The rows found since the last call, in the order found.
  std::vector<TGrepRow> TakeRows();

  // Tells the worker to stop; answers the rows found before the stop that
  // were not taken yet. No row is added after it.
  std::vector<TGrepRow> Stop();
  bool Stopped() const { return FStop.load(); }

 signals:
  // Rows wait to be taken (emitted on the worker's thread, once per batch).
  void RowsWaiting();

 protected:
  void run() override;

 private:
  class Sink;
  void AddRow(TGrepRow&& row);

  std::u16string FRegEx;
  std::u16string FDir;
  bool FIgnoreCase;
  bool FUseRegEx;
  bool FSubDir;
  std::u16string FFilter;
  TFileCode FFileCode;

  std::atomic<bool> FStop{false};
  std::mutex FLock;                 // guards FPending and FClosed, held for a push or a swap only
  std::vector<TGrepRow> FPending;   // found, not yet taken
  bool FClosed = false;             // set by Stop: rows found later are dropped
};

}  // namespace kelp
