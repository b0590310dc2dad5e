#pragma once
// Where recovery copies live and who owns them.
//
// Copies lie in $XDG_STATE_HOME/kelp/recovery/ (~/.local/state/kelp/recovery/
// without it), mode 0700. Each running instance writes into a folder of its
// own there, which holds a lock file that the instance keeps locked while it
// runs. A folder whose lock is free belongs to an instance that has ended
// (or was killed): its copies are orphans, offered at the next start. An
// instance never touches a folder whose lock another holds.

#include <string>
#include <vector>

#include "recovery/recovery_file.h"

namespace kelp {

// The folder of all copies, from the environment (not created).
std::string RecoveryRoot();

// Makes `path` and its missing parents; the last one gets mode 0700 (an
// existing one is set to 0700). False when it cannot be made.
bool MakePrivateFolder(const std::string& path);

// This instance's folder, locked from Claim until destruction. An empty
// folder is removed at destruction; one with copies stays for the next start.
class TRecoveryFolder {
 public:
  TRecoveryFolder() = default;
  TRecoveryFolder(const TRecoveryFolder&) = delete;
  TRecoveryFolder& operator=(const TRecoveryFolder&) = delete;
  ~TRecoveryFolder();

  // Makes a new folder under `root` and locks it. False with `error` worded.
  bool Claim(const std::string& root, std::string& error);
  bool Claimed() const { return lock_fd_ >= 0; }
  const std::string& Path() const { return path_; }
  // The file of copy number `serial` in this folder.
  std::string CopyPath(uint64_t serial) const;

 private:
  std::string path_;
  int lock_fd_ = -1;
};

// One copy left by an instance that has ended.
struct TOrphanCopy {
  std::string File;
  TRecoveryInfo Info;
  int64_t Length = 0;
};

// The orphan copies under a root, with the locks of their folders held, so
// that no other start offers them at the same time. Unreadable files (cut
// off by a crash while written, or not copies) are not listed; temporary
// files of unfinished writes are removed. Destruction removes the folders
// that no longer hold a copy and frees the rest.
class TOrphanCopies {
 public:
  explicit TOrphanCopies(const std::string& root);
  TOrphanCopies(const TOrphanCopies&) = delete;
  TOrphanCopies& operator=(const TOrphanCopies&) = delete;
  ~TOrphanCopies();

  const std::vector<TOrphanCopy>& Copies() const { return copies_; }
  // Moves copy `index` to `target` (a file in this instance's folder).
  bool Adopt(size_t index, const std::string& target);
  // Removes copy `index`.
  void Discard(size_t index);

 private:
  struct Folder {
    std::string Path;
    int LockFd = -1;
  };
  std::vector<Folder> folders_;
  std::vector<TOrphanCopy> copies_;
};

}  // namespace kelp
