// kelp: the command users start. When the user's main window already runs
// and the file arguments need no question, this process hands them over and
// ends before any library of the window system is loaded, which is most of
// a Qt program's start. Otherwise it becomes the window program beside it,
// kelp-window, with the same arguments; that one decides again and either
// becomes the main window or hands over after asking. No Qt here.
#include <errno.h>
#include <limits.h>
#include <string.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/utf.h"
#include "base/version.h"
#include "shell/command_line.h"
#include "shell/debugger.h"
#include "shell/hand_over_client.h"
#include "shell/instance_place.h"

namespace {

// KELP_WINDOW_PROGRAM, when set, names another window program (tests run the
// start-up probe this way); else kelp-window in this program's folder.
std::string WindowProgram() {
  const char* named = std::getenv("KELP_WINDOW_PROGRAM");
  if (named != nullptr && *named != '\0') return named;
  std::vector<char> self(PATH_MAX + 1);
  const ssize_t n = ::readlink("/proc/self/exe", self.data(), PATH_MAX);
  std::string folder = n > 0 ? std::string(self.data(), static_cast<size_t>(n)) : std::string();
  folder = folder.substr(0, folder.rfind('/') + 1);
  return folder + "kelp-window";
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::u16string> args;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--version") {
      std::printf("Kelp %s\n", kelp::KelpVersion().c_str());
      return 0;
    }
    args.push_back(kelp::Utf8ToUtf16(argv[i]));
  }
  kelp::TInstancePlace place;
  std::string error;
  // A debugged start always opens its own window, which the window program
  // sees for itself.
  if (!kelp::RunsUnderDebugger() && kelp::PrepareInstancePlace(place, error)) {
    switch (kelp::HandOverWithoutWindow(args, kelp::CurrentFolder(), place.SocketPath())) {
      case kelp::TQuickHandOver::qhDone:
        for (const std::u16string& option : kelp::ReadCommandLine(args).Options) {
          std::fprintf(stderr, "kelp: unknown option %s is ignored\n", kelp::Utf16ToUtf8(option).c_str());
        }
        return 0;
      case kelp::TQuickHandOver::qhBroken:
        std::fprintf(stderr, "kelp: the running window went away while taking the files\n");
        return 1;
      case kelp::TQuickHandOver::qhNeedWindow:
        break;
    }
  }
  const std::string window = WindowProgram();
  ::unsetenv("KELP_WINDOW_PROGRAM");
  argv[0] = const_cast<char*>(window.c_str());
  ::execv(window.c_str(), argv);
  std::fprintf(stderr, "kelp: cannot start %s: %s\n", window.c_str(), strerror(errno));
  return 127;
}
