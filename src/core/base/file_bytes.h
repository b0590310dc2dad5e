#pragma once
// Reading files: every read of a file's contents goes through here. Only
// regular files are opened, so that a named pipe, socket or device given as a
// file name is refused at once instead of blocking the program or reading a
// device; reads go on after an interrupting signal.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace kelp {

// Opens `path` read-only when it is a regular file (after following links);
// -1 otherwise, without blocking. `size`, when given, receives the file's
// size at opening.
int OpenRegularFile(const std::string& path, uint64_t* size = nullptr);

// Reads up to n bytes from fd into buf (from `offset` when it is not negative,
// else from the file position) until n bytes or the end of the file; `got`
// is how many came. False on a read error.
bool ReadUpTo(int fd, char* buf, size_t n, size_t& got, int64_t offset = -1);

// Appends everything from fd's position to its end to `out`; false on a read error.
bool ReadToEnd(int fd, std::string& out);

// Reads at most `limit` bytes from the start of a regular file into `bytes`;
// false when it cannot be opened (see OpenRegularFile) or read.
bool ReadRegularFile(const std::string& path, size_t limit, std::string& bytes);

// The same into a buffer of its own, not cleared before it is read into. A
// large file is read in two halves at once.
struct TFileBuffer {
  std::unique_ptr<char[]> data;
  size_t size = 0;
};
bool ReadRegularFileBuffer(const std::string& path, size_t limit, TFileBuffer& bytes);

// The whole of a regular file; nullopt when it cannot be opened or read.
std::optional<std::string> ReadFileBytes(const std::string& path);

}  // namespace kelp
