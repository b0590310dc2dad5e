#pragma once
// The walk of grep: each folder's own files first (those whose name matches
// the mask, in name order), then, with subfolders on, each subfolder the same
// way, depth first. A path named in the request that is a file is searched
// itself, whatever the mask. Folders and files that cannot be read are passed
// over without a word; symbolic links are followed, but no folder is walked
// twice, so a link back to a folder above never loops; pipes, sockets and
// devices are never opened.
//
// The stop request is checked before each directory entry and before each
// match; once it is set no further row reaches the sink, and the rows handed
// over before it stay.
//
// Files may be searched by helper threads beside the calling thread, each
// with its own searcher and holding one file at a time, a window of files
// ahead of the hand-over; the rows still reach the sink on the calling
// thread, in the order of the walk.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "grep/file_search.h"
#include "grep/grep_request.h"

namespace kelp {

class TGrepWalk {
 public:
  explicit TGrepWalk(const TGrepRequest& request);
  ~TGrepWalk();

  // Why the request's expression does not compile; empty when it does.
  const std::u16string& ErrorText() const { return FSearch.ErrorText(); }

  // Off: every file is decoded whole (for comparing the two ways).
  void SetByteSearch(bool on) {
    FByteSearch = on;
    FSearch.SetByteSearch(on);
  }

  // How many helper threads search files beside the calling thread, which
  // searches too; 0 searches on the calling thread alone. By default one
  // fewer than the processors, at most three.
  void SetWorkers(unsigned count) { FWorkers = count; }

  void Run(TGrepSink& sink, const std::atomic<bool>& stop);

  // The number of files searched in the last run.
  size_t FilesSearched() const { return FFiles; }

 private:
  struct Job;
  struct Shared;
  void WalkFolder(const std::string& dir, TGrepSink& sink, const std::atomic<bool>& stop);
  // Searches the files, in this order, before anything found later.
  void Files(const std::vector<std::string>& paths, TGrepSink& sink, const std::atomic<bool>& stop);
  // Hands the rows of finished files at the front to the sink until no more
  // than `keep` files wait; `wait` waits for files still being searched.
  void HandOver(size_t keep, bool wait, TGrepSink& sink, const std::atomic<bool>& stop);
  void Work(TGrepFileSearch& search, const std::atomic<bool>& stop);
  // Searches, on the walk's thread, a file no helper has taken; false when
  // there is none.
  bool SearchOne(const std::atomic<bool>& stop);
  void EndHelpers();

  TGrepRequest FRequest;
  TGrepFileSearch FSearch;
  bool FByteSearch = true;
  unsigned FWorkers;
  std::set<std::pair<uint64_t, uint64_t>> FVisited;  // device and inode of the folders walked
  size_t FFiles = 0;
  std::unique_ptr<Shared> FShared;  // while helpers run
};

// Runs one grep from start to end on the calling thread; the error text of a
// bad expression, or empty.
std::u16string RunGrep(const TGrepRequest& request, TGrepSink& sink, const std::atomic<bool>& stop);

}  // namespace kelp
