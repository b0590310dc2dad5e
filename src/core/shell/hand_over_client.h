#pragma once
// The sending end of the hand-over: a plain local socket, so that a second
// start of the program needs no window system to pass its strings on.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kelp {

class THandOverClient {
 public:
  THandOverClient() = default;
  THandOverClient(const THandOverClient&) = delete;
  THandOverClient& operator=(const THandOverClient&) = delete;
  ~THandOverClient();

  // Connects to the main window's socket; false when nobody listens there
  // (no socket, or one left behind by a program that ended).
  bool Connect(const std::string& socketPath);
  // Sends one string and waits for its acknowledgement, however long the
  // main window takes (it may be asking the user a question). False when the
  // string cannot be framed or the connection broke before the answer.
  bool Send(std::u16string_view text);
  void Close();

 private:
  int fd_ = -1;
};

enum class THandOverResult : uint8_t {
  hrDone,    // every string and the closing empty one were taken
  hrNobody,  // nobody took the first string: no main window answers there
  hrBroken,  // the main window went away in the middle of the series
};

// Hands `series` and then the empty string that closes it to the main
// window listening at `socketPath`, one string at a time.
THandOverResult HandOverTo(const std::string& socketPath, const std::vector<std::u16string>& series);

enum class TQuickHandOver : uint8_t {
  qhDone,        // the running main window took the file arguments
  qhBroken,      // it went away in the middle of the series
  qhNeedWindow,  // nobody answers, or a question must be asked first
};

// The start's hand-over that needs no window system: the command line's file
// arguments (program options left out, see ReadCommandLine) go to the main
// window at `socketPath`, paths made absolute against `cwd`. When the
// joined-name rule would ask whether to create a file, nothing is sent.
TQuickHandOver HandOverWithoutWindow(const std::vector<std::u16string>& args, std::u16string_view cwd,
                                     const std::string& socketPath);

}  // namespace kelp
