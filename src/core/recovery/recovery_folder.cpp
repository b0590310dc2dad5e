/*
 * Manages recovery folders, with ownership held through flock. Claim makes a private root, then a
 * fresh folder named from the process id and the current microseconds, and holds an exclusive lock
 * on its owner.lock. TOrphanCopies walks the root, locks each folder no one else holds, removes
 * leftover temporaries and lists copies whose header parses. Both classes call DropFolder on
 * destruction, which removes a folder only when its lock file is all that remains.
 */
#include "recovery/recovery_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>

namespace kelp {

namespace {

constexpr char kLockName[] = "owner.lock";
constexpr char kCopySuffix[] = ".kelprec";

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr ? std::string(v) : std::string();
}

// Opens and locks a folder's lock file; -1 when another holds it or it cannot be opened.
int LockFolder(const std::string& folder, bool create) {
  const std::string path = folder + "/" + kLockName;
  // Orphan scanning passes false, so a folder without a lock file is skipped rather than given
  // one.
  const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | (create ? O_CREAT : 0), 0600);
  if (fd < 0) return -1;
  // Non-blocking, so a held lock fails at once; the lock lasts while fd stays open.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

std::vector<std::string> Entries(const std::string& folder) {
  std::vector<std::string> names;
  DIR* d = ::opendir(folder.c_str());
  if (d == nullptr) return names;
  while (dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(d);
  std::sort(names.begin(), names.end());
  return names;
}

bool IsFolder(const std::string& path) {
  struct stat st;
  // lstat, so a symbolic link to a folder does not count as a folder.
  return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Removes a folder that holds nothing but its lock file, then frees the lock.
void DropFolder(const std::string& folder, int lockFd) {
  const std::vector<std::string> names = Entries(folder);
  // Any other entry, such as a copy, keeps both the folder and its lock file.
  if (names.size() == 1 && names[0] == kLockName) {
    ::unlink((folder + "/" + kLockName).c_str());
    ::rmdir(folder.c_str());
  }
  if (lockFd >= 0) ::close(lockFd);
}

}  // namespace

std::string RecoveryRoot() {
  std::string state = Env("XDG_STATE_HOME");
  // Only an absolute path counts, as the base directory rules say.
  if (state.empty() || state[0] != '/') {
    const std::string home = Env("HOME");
    // An empty root makes MakePrivateFolder fail and gives TOrphanCopies nothing to scan.
    if (home.empty()) return {};
    state = home + "/.local/state";
  }
  return state + "/kelp/recovery";
}

bool MakePrivateFolder(const std::string& path) {
  if (path.empty()) return false;
  // Starting at index 1 skips the leading '/'; for "/h/u/x" the loop makes "/h" and "/h/u",
  // leaving existing ones as they are.
  for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
    const std::string part = path.substr(0, slash);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
  // EEXIST also covers a file of that name, so the type is checked; chmod then forces 0700 on a
  // folder that already existed.
  if (!IsFolder(path)) return false;
  return ::chmod(path.c_str(), 0700) == 0;
}

TRecoveryFolder::~TRecoveryFolder() {
  if (lock_fd_ >= 0) DropFolder(path_, lock_fd_);
}

bool TRecoveryFolder::Claim(const std::string& root, std::string& error) {
  if (Claimed()) return true;
  if (!MakePrivateFolder(root)) {
    error = "cannot make the recovery folder " + root;
    return false;
  }
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const std::string base = root + "/" + std::to_string(::getpid()) + "-" +
                           std::to_string(std::chrono::duration_cast<std::chrono::microseconds>(now).count());
  // Tries base, then base-1 up to base-99 while names collide; any other mkdir failure, or a lock
  // that cannot be taken, stops the attempts.
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string folder = attempt == 0 ? base : base + "-" + std::to_string(attempt);
    if (::mkdir(folder.c_str(), 0700) != 0) {
      if (errno == EEXIST) continue;
      break;
    }
    lock_fd_ = LockFolder(folder, true);
    if (lock_fd_ < 0) {
      ::rmdir(folder.c_str());
      break;
    }
    path_ = folder;
    return true;
  }
  error = "cannot make a folder in " + root;
  return false;
}

std::string TRecoveryFolder::CopyPath(uint64_t serial) const {
  // Example: serial 7 gives "<folder>/doc-7.kelprec".
  return path_ + "/doc-" + std::to_string(serial) + kCopySuffix;
}

TOrphanCopies::TOrphanCopies(const std::string& root) {
  if (root.empty()) return;
  for (const std::string& name : Entries(root)) {
    const std::string folder = root + "/" + name;
    if (!IsFolder(folder)) continue;
    const int fd = LockFolder(folder, false);
    if (fd < 0) continue;  // a running instance's, or not ours
    folders_.push_back({folder, fd});
    for (const std::string& file : Entries(folder)) {
      const std::string path = folder + "/" + file;
      if (file.ends_with(std::string(kCopySuffix) + ".tmp")) {
        ::unlink(path.c_str());  // a write that never finished
        continue;
      }
      if (!file.ends_with(kCopySuffix)) continue;
      TOrphanCopy copy;
      copy.File = path;
      // Only the header is checked here; the text's size is checked when the copy is read in full.
      if (ReadRecoveryInfo(path, copy.Info, copy.Length)) copies_.push_back(std::move(copy));
    }
  }
}

TOrphanCopies::~TOrphanCopies() {
  // Adopted and discarded copies are gone by now, so any folder left holding only its lock file is
  // removed.
  for (const Folder& f : folders_) DropFolder(f.Path, f.LockFd);
}

bool TOrphanCopies::Adopt(size_t index, const std::string& target) {
  if (index >= copies_.size()) return false;
  // rename fails when target is on another file system; copies_ keeps the entry, so indices stay
  // stable after Adopt or Discard.
  return ::rename(copies_[index].File.c_str(), target.c_str()) == 0;
}

void TOrphanCopies::Discard(size_t index) {
  // An index out of range does nothing.
  if (index < copies_.size()) ::unlink(copies_[index].File.c_str());
}

}  // namespace kelp
