/*
 * Chooses and prepares the user's private folder for the instance lock and socket. The runtime
 * folder's "kelp" is preferred when the runtime folder is absolute, is an existing folder owned by
 * the user, and leaves room for the socket name. Otherwise "kelp-<uid>" under the temporary folder
 * is used. Either choice goes through PrivateFolder, which creates the folder with mode 0700 or
 * checks and tightens an existing one through a descriptor opened without following links.
 */
#include "shell/instance_place.h"

#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>

namespace kelp {

namespace {

bool SocketNameFits(const std::string& folder) {
  // The comparison is strictly less, so the socket path's terminating NUL still fits in sun_path.
  return TInstancePlace{folder}.SocketPath().size() < sizeof(sockaddr_un::sun_path);
}

// Makes `path` a private folder of `uid`, or explains why it cannot be one.
bool PrivateFolder(const std::string& path, uid_t uid, std::string& error) {
  // EEXIST is not an error here, because an existing folder is checked below instead.
  if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
    error = path + ": " + strerror(errno);
    return false;
  }
  // Opened without following a link, then checked and tightened through the
  // same descriptor, so nothing can be swapped in between.
  int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    error = path + ": not a folder of ours (" + strerror(errno) + ")";
    return false;
  }
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == uid;
  if (!ok) {
    error = path + ": belongs to another user";
  } else if ((st.st_mode & 077) != 0 && ::fchmod(fd, 0700) != 0) {
    error = path + ": cannot be made private (" + strerror(errno) + ")";
    ok = false;
  }
  ::close(fd);
  return ok;
}

}  // namespace

bool PrepareInstancePlace(const char* runtimeDir, const std::string& tmpDir, uid_t uid, TInstancePlace& place,
                          std::string& error) {
  if (runtimeDir != nullptr && runtimeDir[0] == '/') {
    struct stat st {};
    std::string folder = std::string(runtimeDir) + "/kelp";
    if (::stat(runtimeDir, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == uid && SocketNameFits(folder)) {
      if (PrivateFolder(folder, uid, error)) {
        place.Folder = folder;
        return true;
      }
      // A runtime folder that passed the first checks but cannot be made private is reported, and
      // the code does not fall back to the temporary folder.
      return false;
    }
  }
  std::string folder = tmpDir + "/kelp-" + std::to_string(uid);
  if (!SocketNameFits(folder)) {
    error = folder + ": the name is too long for a socket";
    return false;
  }
  if (!PrivateFolder(folder, uid, error)) return false;
  place.Folder = folder;
  return true;
}

bool PrepareInstancePlace(TInstancePlace& place, std::string& error) {
  return PrepareInstancePlace(std::getenv("XDG_RUNTIME_DIR"), "/tmp", ::getuid(), place, error);
}

}  // namespace kelp
