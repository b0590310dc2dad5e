/*
 * Searches every regular file that the request's paths name or contain, walking each folder in
 * sorted name order, this folder's files before its subfolders, and entering subfolders only when
 * SubDir is set. A folder's (device, inode) pair is recorded so that a folder reached twice,
 * through a link or a repeated path, is walked once. With helper threads, files become jobs in a
 * shared queue in walk order. Helpers and the walk itself claim jobs from the front of the
 * unclaimed ones, and each job keeps its own rows. Only the walk thread passes rows to the sink,
 * and only from finished jobs at the queue's front, so rows arrive in walk order.
 */
#include "grep/grep_walk.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <system_error>
#include <vector>

#include "grep/file_mask.h"

namespace kelp {

namespace {

enum class Kind { kFile, kFolder, kOther };

// stat follows symbolic links, so a link counts as its target; a broken link or any stat failure
// is kOther and is skipped.
Kind KindOf(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return Kind::kOther;
  if (S_ISREG(st.st_mode)) return Kind::kFile;
  if (S_ISDIR(st.st_mode)) return Kind::kFolder;
  return Kind::kOther;
}

struct Entry {
  std::string name;
  unsigned char type;  // d_type
};

// Rows kept for the sink.
class TKeepRows : public TGrepSink {
 public:
  explicit TKeepRows(std::vector<TGrepRow>& rows) : rows_(rows) {}
  void AddRow(TGrepRow&& row) override { rows_.push_back(std::move(row)); }

 private:
  std::vector<TGrepRow>& rows_;
};

// The walk searches too: one helper fewer than processors, at most three.
unsigned DefaultWorkers() {
  const unsigned n = std::thread::hardware_concurrency();
  // For example, 8 processors give 3 helpers and 2 give 1. With 1 processor there are none, and
  // the walk searches alone.
  return n < 2 ? 0 : std::min(n - 1, 3u);
}

// Files searched ahead of the hand-over, per helper.
constexpr size_t kAheadPerWorker = 64;

}  // namespace

// Rows are written by whichever thread searched the file. The walk reads them only after seeing
// done, which is set under the mutex.
struct TGrepWalk::Job {
  std::string path;
  std::vector<TGrepRow> rows;
  bool done = false;
};

struct TGrepWalk::Shared {
  std::mutex m;
  std::condition_variable work;      // a file waits, or the walk ended
  std::condition_variable finished;  // a file was searched
  std::deque<Job> jobs;              // files not yet handed over, in walk order
  // Claimed jobs always form a prefix of jobs, and a popped job is always claimed, so HandOver
  // lowers this count for each pop.
  size_t claimed = 0;                // of those, how many are taken (from the front)
  size_t idle = 0;                   // helpers waiting for a file
  size_t walkWaits = 0;              // the walk waits until this many files at the front are searched
  bool closing = false;
  std::vector<std::thread> helpers;

  // count must not exceed jobs.size(); each call scans that many jobs.
  bool FrontSearched(size_t count) const {
    for (size_t i = 0; i < count; ++i)
      if (!jobs[i].done) return false;
    return true;
  }
};

TGrepWalk::TGrepWalk(const TGrepRequest& request)
    : FRequest(request),
      FSearch(request.Text, request.IgnoreCase, request.UseRegEx, request.FileCode),
      FWorkers(DefaultWorkers()) {}

TGrepWalk::~TGrepWalk() = default;

void TGrepWalk::Run(TGrepSink& sink, const std::atomic<bool>& stop) {
  FVisited.clear();
  FFiles = 0;
  // Cleared here so that the same walk can be run again.
  if (!ErrorText().empty() || FRequest.Text.empty()) return;
  std::vector<std::unique_ptr<TGrepFileSearch>> searches;
  if (FWorkers > 0) {
    FShared = std::make_unique<Shared>();
    for (unsigned i = 0; i < FWorkers; ++i) {
      searches.push_back(std::make_unique<TGrepFileSearch>(FRequest.Text, FRequest.IgnoreCase,
                                                           FRequest.UseRegEx, FRequest.FileCode));
      searches.back()->SetByteSearch(FByteSearch);
      try {
        FShared->helpers.emplace_back([this, s = searches.back().get(), &stop] { Work(*s, stop); });
      } catch (const std::system_error&) {
        break;  // with the helpers there are, or none
      }
    }
    // No helper could be started: Files then searches each file directly on this thread.
    if (FShared->helpers.empty()) FShared.reset();
  }
  // The helpers end before their searchers go, however the walk ends.
  struct EndHelpers {
    TGrepWalk& walk;
    ~EndHelpers() { walk.EndHelpers(); }
  } endHelpers{*this};
  for (const std::string& path : FRequest.Paths) {
    if (stop.load(std::memory_order_relaxed)) break;
    switch (KindOf(path)) {
      case Kind::kFile:
        Files({path}, sink, stop);
        break;
      case Kind::kFolder:
        WalkFolder(path, sink, stop);
        break;
      case Kind::kOther:
        break;
    }
  }
  if (FShared == nullptr) return;
  while (SearchOne(stop)) HandOver(0, false, sink, stop);
  HandOver(0, true, sink, stop);
}

bool TGrepWalk::SearchOne(const std::atomic<bool>& stop) {
  Job* job;
  {
    const std::lock_guard<std::mutex> lock(FShared->m);
    if (FShared->claimed == FShared->jobs.size()) return false;
    // The pointer stays valid: deque push_back and pop_front keep other elements in place, and
    // this job is not popped before it is done.
    job = &FShared->jobs[FShared->claimed++];
  }
  if (!stop.load(std::memory_order_relaxed)) {
    TKeepRows keep(job->rows);
    FSearch.SearchFile(job->path, keep, stop);
  }
  const std::lock_guard<std::mutex> lock(FShared->m);
  job->done = true;
  return true;
}

void TGrepWalk::EndHelpers() {
  if (FShared == nullptr) return;
  {
    const std::lock_guard<std::mutex> lock(FShared->m);
    FShared->closing = true;
  }
  FShared->work.notify_all();
  for (std::thread& t : FShared->helpers) t.join();
  FShared.reset();
}

void TGrepWalk::Files(const std::vector<std::string>& paths, TGrepSink& sink, const std::atomic<bool>& stop) {
  // Counts files given to the search, whether or not they match.
  FFiles += paths.size();
  if (FShared == nullptr) {
    for (const std::string& path : paths) {
      if (stop.load(std::memory_order_relaxed)) return;
      FSearch.SearchFile(path, sink, stop);
    }
    return;
  }
  // A folder's files go to the helpers together, as many as the window
  // takes. With the window full, the walk searches a file no helper has
  // taken; when there is none, it waits until the window's first half is
  // searched (one wake-up per half window, not one per file).
  const size_t window = kAheadPerWorker * (FShared->helpers.size() + 1);
  for (size_t i = 0; i < paths.size();) {
    if (stop.load(std::memory_order_relaxed)) return;
    // With 3 helpers the window is 256 jobs. When it is full and every job is claimed, HandOver
    // keeps 128, so it waits until the first 128 are searched and passes on their rows.
    while (FShared->jobs.size() >= window) {
      if (SearchOne(stop)) {
        HandOver(0, false, sink, stop);
      } else {
        HandOver(window / 2, true, sink, stop);
      }
    }
    bool idle;
    {
      const std::lock_guard<std::mutex> lock(FShared->m);
      while (i < paths.size() && FShared->jobs.size() < window)
        FShared->jobs.push_back(Job{paths[i++], {}, false});
      idle = FShared->idle > 0;
    }
    // A busy helper finds the new jobs on its next loop, so only waiting helpers need a wake-up.
    if (idle) FShared->work.notify_all();
    HandOver(0, false, sink, stop);
  }
}

void TGrepWalk::HandOver(size_t keep, bool wait, TGrepSink& sink, const std::atomic<bool>& stop) {
  // Pops finished jobs from the front until at most `keep` remain; without `wait` it stops at the
  // first unfinished one. Rows go to the sink outside the lock, so helpers are not held up. Once
  // stop is set, jobs are still popped but their rows are dropped.
  std::unique_lock<std::mutex> lock(FShared->m);
  while (FShared->jobs.size() > keep) {
    if (!FShared->jobs.front().done) {
      if (!wait) return;
      FShared->walkWaits = FShared->jobs.size() - keep;
      FShared->finished.wait(lock, [&] { return FShared->FrontSearched(FShared->walkWaits); });
      FShared->walkWaits = 0;
    }
    Job job = std::move(FShared->jobs.front());
    FShared->jobs.pop_front();
    --FShared->claimed;
    lock.unlock();
    for (TGrepRow& row : job.rows) {
      if (stop.load(std::memory_order_relaxed)) break;
      sink.AddRow(std::move(row));
    }
    lock.lock();
  }
}

void TGrepWalk::Work(TGrepFileSearch& search, const std::atomic<bool>& stop) {
  // FShared is set before any helper starts and reset only after all are joined.
  Shared& shared = *FShared;
  std::unique_lock<std::mutex> lock(shared.m);
  Job* searched = nullptr;
  for (;;) {
    if (searched != nullptr) {
      // The job is marked done only here, after the mutex is taken again, so its rows are complete
      // before the walk may read them.
      searched->done = true;
      searched = nullptr;
      // Wake the walk only when what it waits for is all there.
      if (shared.walkWaits > 0 && shared.FrontSearched(shared.walkWaits)) shared.finished.notify_one();
    }
    if (shared.claimed == shared.jobs.size()) {
      // A closing helper still claims every queued job first, searching it only while stop is
      // unset.
      if (shared.closing) return;
      ++shared.idle;
      shared.work.wait(lock, [&] { return shared.closing || shared.claimed < shared.jobs.size(); });
      --shared.idle;
      continue;
    }
    Job& job = shared.jobs[shared.claimed++];
    lock.unlock();
    if (!stop.load(std::memory_order_relaxed)) {
      TKeepRows keep(job.rows);
      search.SearchFile(job.path, keep, stop);
    }
    lock.lock();
    searched = &job;
  }
}

void TGrepWalk::WalkFolder(const std::string& dir, TGrepSink& sink, const std::atomic<bool>& stop) {
  DIR* d = opendir(dir.c_str());
  if (d == nullptr) return;
  struct stat st;
  // The record is made from the opened folder itself, so a folder reached by another path is still
  // recognised.
  if (fstat(dirfd(d), &st) != 0 ||
      !FVisited.emplace(static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)).second) {
    closedir(d);
    return;
  }
  std::vector<Entry> entries;
  while (const dirent* e = readdir(d)) {
    const std::string_view name = e->d_name;
    if (name == "." || name == "..") continue;
    entries.push_back(Entry{std::string(name), e->d_type});
  }
  closedir(d);
  // Byte order of names makes the row order independent of readdir's order.
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });

  const std::string prefix = !dir.empty() && dir.back() == '/' ? dir : dir + "/";
  std::vector<std::string> files, folders;
  for (const Entry& e : entries) {
    if (stop.load(std::memory_order_relaxed)) return;
    const std::string path = prefix + e.name;
    Kind kind = e.type == DT_REG ? Kind::kFile : e.type == DT_DIR ? Kind::kFolder : Kind::kOther;
    // readdir may not give the type, and a link must be judged by its target; both cases ask stat.
    if (e.type == DT_LNK || e.type == DT_UNKNOWN) kind = KindOf(path);
    if (kind == Kind::kFolder) {
      if (FRequest.SubDir) folders.push_back(path);
      continue;
    }
    // The mask sees only the name, never the folder part of the path.
    if (kind != Kind::kFile || !MaskMatches(FRequest.Filter, e.name)) continue;
    files.push_back(path);
  }
  // All of this folder's files are queued before any subfolder is read.
  Files(files, sink, stop);
  for (const std::string& folder : folders) {
    if (stop.load(std::memory_order_relaxed)) return;
    WalkFolder(folder, sink, stop);
  }
}

std::u16string RunGrep(const TGrepRequest& request, TGrepSink& sink, const std::atomic<bool>& stop) {
  TGrepWalk walk(request);
  walk.Run(sink, stop);
  // Rows reach the caller only through the sink. The returned text is empty unless the expression
  // failed to compile.
  return walk.ErrorText();
}

}  // namespace kelp
