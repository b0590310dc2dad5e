/*
 * Runs one grep walk on a worker thread and hands its rows to the GUI thread through a
 * mutex-guarded pending list. run builds a TGrepRequest from the values given to the constructor.
 * The walk reports each row through a Sink that forwards it to AddRow. The window drains the list
 * with TakeRows, and Stop closes the list and raises the atomic flag passed to the walk.
 */
#include "app/search/grep_thread.h"

#include <sys/resource.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <QString>
#include <utility>

#include "grep/grep_walk.h"

namespace kelp {

namespace {

// Converts to the local file-name encoding, because the walk's paths and mask are byte strings.
std::string LocalName(const std::u16string& s) {
  return QFile::encodeName(QString::fromStdU16String(s)).toStdString();
}

// On Linux a thread's scheduling priority is its own nice value; the helper
// threads of the walk inherit it from this one.
void LowerThisThread() {
  // gettid gives this thread's own id, so only this thread's nice value changes and not the whole
  // process's.
  const pid_t tid = gettid();
  // errno is cleared first because -1 is a valid nice value, so only errno can show that
  // getpriority failed; a thread already at 19 is left as it is.
  errno = 0;
  const int nice = getpriority(PRIO_PROCESS, static_cast<id_t>(tid));
  if (errno == 0 && nice < 19) setpriority(PRIO_PROCESS, static_cast<id_t>(tid), nice + 1);
}

}  // namespace

class TGrepThread::Sink : public TGrepSink {
 public:
  explicit Sink(TGrepThread& owner) : FOwner(owner) {}
  void AddRow(TGrepRow&& row) override { FOwner.AddRow(std::move(row)); }

 private:
  TGrepThread& FOwner;
};

TGrepThread::TGrepThread(QObject* AParent, const std::u16string& RegEx, const std::u16string& PathName,
                         const std::u16string& Filter, bool IgnoreCase, bool useRegEx, bool SubDir,
                         TFileCode FileCode)
    : QThread(AParent),
      FRegEx(RegEx),
      FDir(PathName),
      FIgnoreCase(IgnoreCase),
      FUseRegEx(useRegEx),
      FSubDir(SubDir),
      FFilter(Filter),
      FFileCode(FileCode) {}

// Raises the stop flag and waits for run to return before the members go, so the walk never
// reaches a destroyed lock or pending list.
TGrepThread::~TGrepThread() {
  FStop.store(true);
  wait();
}

void TGrepThread::Start() { start(QThread::LowPriority); }

void TGrepThread::AddRow(TGrepRow&& row) {
  bool first = false;
  {
    const std::lock_guard<std::mutex> lock(FLock);
    // Once Stop has closed the list, rows are dropped. first is true only for the row that makes
    // an empty list non-empty, so RowsWaiting fires once for each batch that TakeRows later
    // drains.
    if (FClosed) return;
    first = FPending.empty();
    FPending.push_back(std::move(row));
  }
  // Emitted after the lock is released, so whatever the signal reaches never runs while FLock is
  // held.
  if (first) emit RowsWaiting();
}

std::vector<TGrepRow> TGrepThread::TakeRows() {
  std::vector<TGrepRow> rows;
  const std::lock_guard<std::mutex> lock(FLock);
  rows.swap(FPending);
  return rows;
}

std::vector<TGrepRow> TGrepThread::Stop() {
  std::vector<TGrepRow> rows;
  {
    const std::lock_guard<std::mutex> lock(FLock);
    // Closing and swapping under one lock means each row either goes back in this batch or is
    // dropped, never both.
    FClosed = true;
    rows.swap(FPending);
  }
  FStop.store(true);
  return rows;
}

void TGrepThread::run() {
  LowerThisThread();
  TGrepRequest request;
  request.Text = FRegEx;
  // The walk names files as folder + "/" + name: the folder goes in without
  // a trailing separator, except the root itself.
  std::string dir = LocalName(FDir);
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  // For example "/home/x//" becomes "/home/x", while "/" stays "/".
  request.Paths = {dir};
  request.Filter = LocalName(FFilter);
  request.IgnoreCase = FIgnoreCase;
  request.UseRegEx = FUseRegEx;
  request.SubDir = FSubDir;
  request.FileCode = FFileCode;
  Sink sink(*this);
  TGrepWalk walk(request);
  // Blocks until the walk ends or FStop is raised; the thread finishes when this returns.
  walk.Run(sink, FStop);
}

}  // namespace kelp
