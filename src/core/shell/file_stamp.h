#pragma once
// The last-write stamp of a file, for noticing that another program changed
// it: the modification time with nanoseconds, the size and the inode, so that
// two writes within one second, or a replacement by rename, are still seen.

#include <cstdint>
#include <string>

namespace kelp {

struct TFileStamp {
  int64_t Seconds = 0;
  int64_t Nanoseconds = 0;
  int64_t Size = 0;
  uint64_t Inode = 0;
  uint64_t Device = 0;
  bool Known = false;  // false: no stamp (the file could not be examined)
  friend bool operator==(const TFileStamp&, const TFileStamp&) = default;
};

// The stamp of `path` (following links); not Known when it cannot be read.
TFileStamp FileStampOf(const std::string& path);

// Whether `path` names an existing file that is not a folder.
bool FileExists(const std::string& path);
// Whether `path` names an existing folder.
bool FolderExists(const std::string& path);

}  // namespace kelp
