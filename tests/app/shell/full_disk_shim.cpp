// An LD_PRELOAD shim that makes the disk look full: every write to a regular
// file fails with ENOSPC once KELP_FULL_DISK_AFTER bytes (0 unless set) were
// written to regular files, and from then on every one, however small. Pipes, sockets and terminals are left
// alone, so the program's output and its window still work.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>

namespace {

std::atomic<long long> g_budget{-1};

bool Starved(int fd, size_t n) {
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
  if (g_budget.load() < 0) {
    const char* after = std::getenv("KELP_FULL_DISK_AFTER");
    g_budget = after ? std::atoll(after) : 0;
  }
  if (static_cast<long long>(n) <= g_budget.load()) {
    g_budget -= static_cast<long long>(n);
    return false;
  }
  g_budget = 0;  // full stays full
  errno = ENOSPC;
  return true;
}

template <class F>
F Next(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

ssize_t write(int fd, const void* buf, size_t n) {
  static auto real = Next<ssize_t (*)(int, const void*, size_t)>("write");
  if (n > 0 && Starved(fd, n)) return -1;
  return real(fd, buf, n);
}

ssize_t pwrite(int fd, const void* buf, size_t n, off_t off) {
  static auto real = Next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
  if (n > 0 && Starved(fd, n)) return -1;
  return real(fd, buf, n, off);
}

ssize_t writev(int fd, const struct iovec* iov, int count) {
  static auto real = Next<ssize_t (*)(int, const struct iovec*, int)>("writev");
  size_t n = 0;
  for (int i = 0; i < count; ++i) n += iov[i].iov_len;
  if (n > 0 && Starved(fd, n)) return -1;
  return real(fd, iov, count);
}

int fallocate(int fd, int mode, off_t off, off_t len) {
  static auto real = Next<int (*)(int, int, off_t, off_t)>("fallocate");
  if (len > 0 && Starved(fd, static_cast<size_t>(len))) return -1;
  return real(fd, mode, off, len);
}

}  // extern "C"
