#include "base/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>

namespace kelp {

int OpenRegularFile(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return -1;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return -1;
  }
  // Regular files ignore the flag, but take it off for clarity.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

bool ReadUpTo(int fd, char* buf, size_t n, size_t& got, int64_t offset) {
  got = 0;
  while (got < n) {
    const ssize_t r =
        offset < 0 ? read(fd, buf + got, n - got)
                   : pread(fd, buf + got, n - got, static_cast<off_t>(offset) + static_cast<off_t>(got));
    if (r < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (r == 0) break;
    got += static_cast<size_t>(r);
  }
  return true;
}

bool ReadToEnd(int fd, std::string& out) {
  char buf[1 << 16];
  for (;;) {
    size_t got = 0;
    if (!ReadUpTo(fd, buf, sizeof buf, got)) return false;
    out.append(buf, got);
    if (got < sizeof buf) return true;
  }
}

bool ReadRegularFile(const std::string& path, size_t limit, std::string& bytes) {
  bytes.clear();
  const int fd = OpenRegularFile(path);
  if (fd < 0) return false;
  struct stat st;
  const size_t expected = fstat(fd, &st) == 0 && st.st_size > 0 ? static_cast<size_t>(st.st_size) : 0;
  // Read what the size promises in one go, then on to the end: the size may be stale.
  bytes.resize(std::min(expected, limit));
  size_t got = 0;
  bool ok = ReadUpTo(fd, bytes.data(), bytes.size(), got);
  while (ok && got == bytes.size() && got < limit) {
    bytes.resize(std::min(limit, std::max<size_t>(bytes.size() * 2, 1 << 16)));
    size_t more = 0;
    ok = ReadUpTo(fd, bytes.data() + got, bytes.size() - got, more);
    got += more;
  }
  close(fd);
  bytes.resize(ok ? got : 0);
  return ok;
}

std::optional<std::string> ReadFileBytes(const std::string& path) {
  std::string bytes;
  if (!ReadRegularFile(path, std::numeric_limits<size_t>::max(), bytes)) return std::nullopt;
  return bytes;
}

}  // namespace kelp
