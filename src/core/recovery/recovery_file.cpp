/*
 * Writes and reads recovery copies with raw POSIX calls. WriteRecoveryFile writes RecoveryHeader's
 * text and the document units to a temporary sibling, syncs it and renames it into place.
 * ReadRecoveryFile and ReadRecoveryInfo both go through ParseHeader. A whole file is exactly the
 * header bytes plus two bytes per code unit. Text bytes are little-endian in the file and are
 * swapped both ways on a big-endian machine.
 */
#include "recovery/recovery_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <vector>

#include "base/utf.h"

namespace kelp {

namespace {

constexpr std::string_view kMagic = "KelpRecovery 1\n";
// The check runs between 4096-byte reads, so the buffer may pass this size by one read before
// ParseHeader gives up.
constexpr size_t kHeaderLimit = 64 * 1024;  // a path is long, a header is not

bool WriteAll(int fd, const void* data, size_t n) {
  const char* p = static_cast<const char*>(data);
  while (n > 0) {
    // Each call is bounded to 1 GiB; after a short write, p and n advance and the loop writes the
    // rest.
    const size_t chunk = n > (1u << 30) ? (1u << 30) : n;
    const ssize_t w = ::write(fd, p, chunk);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

bool ReadAll(int fd, void* data, size_t n) {
  char* p = static_cast<char*>(data);
  while (n > 0) {
    const ssize_t r = ::read(fd, p, n);
    if (r < 0 && errno == EINTR) continue;
    // End of file before n bytes counts as failure, so a short file is never taken as whole.
    if (r <= 0) return false;
    p += r;
    n -= static_cast<size_t>(r);
  }
  return true;
}

// The text's units as little-endian bytes (this machine's order when it is).
bool WriteUnits(int fd, std::u16string_view s) {
  if constexpr (std::endian::native == std::endian::little) {
    return WriteAll(fd, s.data(), s.size() * sizeof(char16_t));
  } else {
    std::vector<char> buf;
    constexpr size_t kChunk = 1 << 16;
    // Converts in chunks of 64 Ki units, so the buffer never grows past 128 KiB.
    for (size_t i = 0; i < s.size(); i += kChunk) {
      const size_t n = std::min(kChunk, s.size() - i);
      buf.resize(n * 2);
      for (size_t k = 0; k < n; ++k) {
        buf[2 * k] = static_cast<char>(s[i + k] & 0xFF);
        buf[2 * k + 1] = static_cast<char>(s[i + k] >> 8);
      }
      if (!WriteAll(fd, buf.data(), buf.size())) return false;
    }
    return true;
  }
}

std::string FolderOf(const std::string& path) {
  // Example: "/a/b/c" gives "/a/b", "/c" gives "/", and "c" gives ".".
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool ParseInt(std::string_view s, int64_t& v) {
  const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  // Trailing characters, an empty string and out-of-range numbers all fail.
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// Reads the header from fd; `length` gets the text's length, `offset` where the text begins.
bool ParseHeader(int fd, TRecoveryInfo& info, int64_t& length, size_t& offset) {
  std::string head;
  char buf[4096];
  size_t end = std::string::npos;
  // Reads can run past the header into the text, so a caller that reads the text must seek to
  // `offset` first.
  while (end == std::string::npos && head.size() < kHeaderLimit) {
    const ssize_t r = ::read(fd, buf, sizeof buf);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    head.append(buf, static_cast<size_t>(r));
    end = head.find("\n\n");
  }
  if (end == std::string::npos || !head.starts_with(kMagic)) return false;
  offset = end + 2;
  TRecoveryInfo out;
  bool hasLength = false;
  size_t pos = kMagic.size();
  // Every line scanned ends at or before `end`, the first break of the blank line, so find always
  // succeeds and the loop stops after the last key line.
  while (pos <= end) {
    const size_t nl = head.find('\n', pos);
    const std::string_view line(head.data() + pos, nl - pos);
    pos = nl + 1;
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) return false;
    const std::string_view key = line.substr(0, eq);
    const std::string_view value = line.substr(eq + 1);
    int64_t n = 0;
    if (key == "path") {
      out.Path = Utf8ToUtf16(value);
    } else if (key == "code") {
      if (!ParseInt(value, n) || !IsFileCode(static_cast<int>(n))) return false;
      out.Code = static_cast<TFileCode>(n);
    } else if (key == "lineends") {
      if (!ParseInt(value, n) || n < lsCR || n > lsCRLF) return false;
      out.LineEnds = static_cast<TLineEnds>(n);
    } else if (key == "caret") {
      if (!ParseInt(value, n) || n < 0) return false;
      out.Caret = n;
    } else if (key == "length") {
      if (!ParseInt(value, n) || n < 0) return false;
      length = n;
      // Only length is required. Missing keys keep TRecoveryInfo's defaults, and a repeated key
      // keeps its last value.
      hasLength = true;
    }
    // Keys of later versions are passed over.
  }
  if (!hasLength) return false;
  // info is assigned only on success, but `length` may already have been written when parsing
  // fails.
  info = std::move(out);
  return true;
}

}  // namespace

std::string RecoveryHeader(const TRecoveryInfo& info, int64_t length) {
  std::string h(kMagic);
  // A path never holds a line break that the header could not keep.
  std::string path = Utf16ToUtf8(info.Path);
  // Each '\n' byte becomes '?', so such a path reads back changed.
  for (char& c : path)
    if (c == '\n') c = '?';
  h += "path=" + path + "\n";
  h += "code=" + std::to_string(static_cast<int>(info.Code)) + "\n";
  h += "lineends=" + std::to_string(static_cast<int>(info.LineEnds)) + "\n";
  h += "caret=" + std::to_string(info.Caret) + "\n";
  h += "length=" + std::to_string(length) + "\n\n";
  return h;
}

bool WriteRecoveryFile(const std::string& path, const TRecoveryInfo& info, std::u16string_view head,
                       std::u16string_view tail) {
  const std::string temp = path + ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const std::string header = RecoveryHeader(info, static_cast<int64_t>(head.size() + tail.size()));
  bool ok = WriteAll(fd, header.data(), header.size()) && WriteUnits(fd, head) && WriteUnits(fd, tail);
  // fsync and close run even after a failed write, so the descriptor is always closed; their
  // results only add to the failure.
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  // On failure the temporary file is removed and the old copy at `path` is never replaced.
  if (!ok || ::rename(temp.c_str(), path.c_str()) != 0) {
    ::unlink(temp.c_str());
    return false;
  }
  // Syncing the folder makes the rename durable; if the folder cannot be opened, that is ignored
  // because the copy is already in place.
  const int dir = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

bool ReadRecoveryInfo(const std::string& path, TRecoveryInfo& info, int64_t& length) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  size_t offset = 0;
  const bool ok = ParseHeader(fd, info, length, offset);
  ::close(fd);
  return ok;
}

bool ReadRecoveryFile(const std::string& path, TRecoveryInfo& info, std::u16string& text) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  TRecoveryInfo got;
  int64_t length = 0;
  size_t offset = 0;
  struct stat st;
  // Example: a 100-byte header with length 5 requires a file size of exactly 110. The seek undoes
  // ParseHeader's read-ahead.
  bool ok = ParseHeader(fd, got, length, offset) && ::fstat(fd, &st) == 0 &&
            st.st_size == static_cast<off_t>(offset) + static_cast<off_t>(length) * 2 &&
            ::lseek(fd, static_cast<off_t>(offset), SEEK_SET) == static_cast<off_t>(offset);
  std::u16string out;
  if (ok) {
    out.resize(static_cast<size_t>(length));
    ok = ReadAll(fd, out.data(), out.size() * 2);
    if constexpr (std::endian::native != std::endian::little) {
      for (char16_t& c : out) c = static_cast<char16_t>((c >> 8) | (c << 8));
    }
  }
  ::close(fd);
  // info and text change only on success.
  if (!ok) return false;
  info = std::move(got);
  text = std::move(out);
  return true;
}

}  // namespace kelp
