#pragma once
// Where the running main window of a user keeps its lock file and its
// socket: a folder of the user's own that nobody else may enter.

#include <sys/types.h>

#include <string>

namespace kelp {

struct TInstancePlace {
  std::string Folder;  // mode 0700, owned by the user
  std::string LockPath() const { return Folder + "/instance.lock"; }
  std::string SocketPath() const { return Folder + "/instance.socket"; }
};

// The folder "kelp" in `runtimeDir` when that is an absolute path to a
// folder owned by `uid` (and the socket's name fits), else "kelp-<uid>" in
// `tmpDir`. A missing folder is created with mode 0700; an existing one must
// be a real folder (not a symbolic link) owned by `uid`, and a looser mode is
// tightened to 0700. False, with a message, when no such folder can be had.
bool PrepareInstancePlace(const char* runtimeDir, const std::string& tmpDir, uid_t uid, TInstancePlace& place,
                          std::string& error);

// The same for this process: $XDG_RUNTIME_DIR, else /tmp.
bool PrepareInstancePlace(TInstancePlace& place, std::string& error);

}  // namespace kelp
