#include "base/file_bytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <memory>
#include <system_error>
#include <thread>

namespace kelp {

int OpenRegularFile(const std::string& path, uint64_t* size) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return -1;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return -1;
  }
  // Regular files ignore the flag, but take it off for clarity.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  if (size != nullptr) *size = static_cast<uint64_t>(st.st_size);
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

namespace {

// Reads [from, to) of the file at those offsets; the count read (short at the
// end of the file), or -1 on an error.
ssize_t ReadRange(int fd, char* out, size_t from, size_t to) {
  size_t got = 0;
  if (!ReadUpTo(fd, out, to - from, got, static_cast<int64_t>(from))) return -1;
  return static_cast<ssize_t>(got);
}

// A large file's expected size read in two halves at once, the second by a
// thread of its own. Answers the bytes read from the start without a gap:
// less than `size` when the file turned out shorter; -1 on an error.
ssize_t ReadHalves(int fd, char* out, size_t size) {
  const size_t half = size / 2;
  ssize_t second = 0;
  std::thread worker;
  try {
    worker = std::thread([&] { second = ReadRange(fd, out + half, half, size); });
  } catch (const std::system_error&) {
    return ReadRange(fd, out, 0, size);  // no thread to be had: in one go
  }
  const ssize_t first = ReadRange(fd, out, 0, half);
  worker.join();
  if (first < 0 || second < 0) return -1;
  if (static_cast<size_t>(first) < half) return first;
  return static_cast<ssize_t>(half) + second;
}

constexpr size_t kHalvesAtLeast = size_t{8} << 20;

bool UseHalves(size_t size) { return size >= kHalvesAtLeast && std::thread::hardware_concurrency() >= 2; }

}  // namespace

bool ReadRegularFile(const std::string& path, size_t limit, std::string& bytes) {
  bytes.clear();
  const int fd = OpenRegularFile(path);
  if (fd < 0) return false;
  struct stat st;
  const size_t expected = fstat(fd, &st) == 0 && st.st_size > 0 ? static_cast<size_t>(st.st_size) : 0;
  // Read what the size promises, then on to the end: the size may be stale.
  bytes.resize(std::min(expected, limit));
  size_t got = 0;
  bool ok = true;
  if (UseHalves(bytes.size())) {
    const ssize_t r = ReadHalves(fd, bytes.data(), bytes.size());
    ok = r >= 0 && lseek(fd, r, SEEK_SET) >= 0;
    if (ok) got = static_cast<size_t>(r);
    if (ok && got < bytes.size()) limit = got;  // the file ended sooner than it said
  } else {
    ok = ReadUpTo(fd, bytes.data(), bytes.size(), got);
    if (ok && got < bytes.size()) limit = got;
  }
  while (ok && got < limit) {
    // Most files end where their size said they would: that is seen through a
    // small buffer, before the text's buffer is grown (and copied).
    char probe[4096];
    size_t r = 0;
    ok = ReadUpTo(fd, probe, std::min(sizeof probe, limit - got), r);
    if (!ok || r == 0) break;
    bytes.resize(std::max(got + r, std::min(limit, std::max<size_t>(bytes.size() * 2, 1 << 16))));
    std::copy(probe, probe + r, bytes.data() + got);
    got += r;
    size_t more = 0;
    ok = ReadUpTo(fd, bytes.data() + got, bytes.size() - got, more);
    got += more;
    if (got < bytes.size()) break;
  }
  close(fd);
  bytes.resize(ok ? got : 0);
  return ok;
}

bool ReadRegularFileBuffer(const std::string& path, size_t limit, TFileBuffer& bytes) {
  bytes = TFileBuffer{};
  const int fd = OpenRegularFile(path);
  if (fd < 0) return false;
  struct stat st;
  const size_t expected =
      std::min(limit, fstat(fd, &st) == 0 && st.st_size > 0 ? static_cast<size_t>(st.st_size) : size_t{0});
  auto data = std::make_unique_for_overwrite<char[]>(expected);
  const ssize_t got =
      UseHalves(expected) ? ReadHalves(fd, data.get(), expected) : ReadRange(fd, data.get(), 0, expected);
  if (got < 0) {
    close(fd);
    return false;
  }
  if (static_cast<size_t>(got) == expected && expected < limit) {
    // Nothing more, as a rule; a file that grew since (or one whose size says
    // nothing, as under /proc) is read again in one go.
    char probe[1];
    size_t r = 0;
    if (!ReadUpTo(fd, probe, 1, r, static_cast<int64_t>(expected))) r = 1;
    if (r != 0) {
      close(fd);
      std::string all;
      if (!ReadRegularFile(path, limit, all)) return false;
      bytes.data = std::make_unique_for_overwrite<char[]>(all.size());
      std::copy(all.begin(), all.end(), bytes.data.get());
      bytes.size = all.size();
      return true;
    }
  }
  close(fd);
  bytes.data = std::move(data);
  bytes.size = static_cast<size_t>(got);
  return true;
}

std::optional<std::string> ReadFileBytes(const std::string& path) {
  std::string bytes;
  if (!ReadRegularFile(path, std::numeric_limits<size_t>::max(), bytes)) return std::nullopt;
  return bytes;
}

}  // namespace kelp
