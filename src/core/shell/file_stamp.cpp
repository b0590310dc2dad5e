/*
 * Reads file metadata through stat, following links. It builds a change stamp of modification
 * time, size, inode and device, and tests whether a path is an existing file or an existing
 * folder.
 */
#include "shell/file_stamp.h"

#include <sys/stat.h>

namespace kelp {

TFileStamp FileStampOf(const std::string& path) {
  struct stat st {};
  // On failure every field is zero and Known is false, so two unreadable stamps compare equal.
  if (path.empty() || ::stat(path.c_str(), &st) != 0) return {};
  TFileStamp s;
  s.Seconds = static_cast<int64_t>(st.st_mtim.tv_sec);
  s.Nanoseconds = static_cast<int64_t>(st.st_mtim.tv_nsec);
  s.Size = static_cast<int64_t>(st.st_size);
  s.Inode = static_cast<uint64_t>(st.st_ino);
  s.Device = static_cast<uint64_t>(st.st_dev);
  s.Known = true;
  return s;
}

bool FileExists(const std::string& path) {
  struct stat st {};
  // Anything stat can read that is not a folder counts as a file, devices and pipes included.
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool FolderExists(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace kelp
