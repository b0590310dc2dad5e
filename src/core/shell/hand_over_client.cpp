/*
 * Passes a second start's file arguments to the running main window over a Unix stream socket.
 * HandOverWithoutWindow builds the series from the command line and gives up when a joined name
 * would need the question about creating a file. HandOverTo connects one THandOverClient, sends
 * each string and then the empty terminator. Send writes one frame and blocks for its
 * acknowledgement, so each frame is taken before the next goes out. The results tell apart a case
 * where nobody took anything from a series broken part way.
 */
#include "shell/hand_over_client.h"

#include <errno.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "shell/command_line.h"
#include "shell/hand_over.h"

namespace kelp {

THandOverClient::~THandOverClient() { Close(); }

void THandOverClient::Close() {
  // Leaves fd_ at -1, so a second call and the destructor do nothing more.
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool THandOverClient::Connect(const std::string& socketPath) {
  Close();
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The path must leave room for the terminating NUL of the zeroed sun_path.
  if (socketPath.empty() || socketPath.size() >= sizeof(address.sun_path)) return false;
  memcpy(address.sun_path, socketPath.data(), socketPath.size());
  fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd_ < 0) return false;
  int result;
  // A connect interrupted by a signal is tried again.
  do {
    result = ::connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
  } while (result != 0 && errno == EINTR);
  if (result != 0) Close();
  return fd_ >= 0;
}

bool THandOverClient::Send(std::u16string_view text) {
  if (fd_ < 0) return false;
  const std::string frame = EncodeHandOverFrame(text);
  if (frame.empty()) return false;
  size_t sent = 0;
  // send may take only part of the frame, so the loop goes on from where it stopped.
  while (sent < frame.size()) {
    // MSG_NOSIGNAL: a main window that went away is an answer, not a signal.
    ssize_t n = ::send(fd_, frame.data() + sent, frame.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    // A failed or zero-byte send closes the socket, so every later Send returns false at once.
    if (n <= 0) {
      Close();
      return false;
    }
    sent += static_cast<size_t>(n);
  }
  char ack = 0;
  ssize_t n;
  do {
    n = ::recv(fd_, &ack, 1, 0);
  } while (n < 0 && errno == EINTR);
  // Anything other than the one acknowledgement byte, including the peer closing, ends the
  // connection.
  if (n != 1 || ack != kHandOverAck) {
    Close();
    return false;
  }
  return true;
}

THandOverResult HandOverTo(const std::string& socketPath, const std::vector<std::u16string>& series) {
  THandOverClient client;
  if (!client.Connect(socketPath)) return THandOverResult::hrNobody;
  bool first = true;
  for (const std::u16string& text : series) {
    // A string no frame can carry names no file; it is left out.
    if (EncodeHandOverFrame(text).empty()) continue;
    // A failure before any frame was acknowledged means no window took anything, so the caller may
    // still open its own. After that, files were already handed over and the result is hrBroken.
    if (!client.Send(text)) return first ? THandOverResult::hrNobody : THandOverResult::hrBroken;
    first = false;
  }
  // With an empty series only the terminator goes out.
  if (!client.Send(u"")) return first ? THandOverResult::hrNobody : THandOverResult::hrBroken;
  return THandOverResult::hrDone;
}

TQuickHandOver HandOverWithoutWindow(const std::vector<std::u16string>& args, std::u16string_view cwd,
                                     const std::string& socketPath) {
  bool question = false;
  const std::vector<std::u16string> series =
      HandOverSeries(ReadCommandLine(args).Files, cwd, [&](std::u16string& path) {
        // Called only for the joined name, when there are several file arguments and no line
        // option. An existing file is accepted, while a creatable one would need a question that
        // only a window can ask.
        switch (ExamineOpenPath(path, cwd)) {
          case TOpenPathState::opReject:
            return false;
          case TOpenPathState::opExists:
            return true;
          case TOpenPathState::opCreate:
            break;
        }
        question = true;
        return false;
      });
  // Nothing has been sent yet when the question arises.
  if (question) return TQuickHandOver::qhNeedWindow;
  switch (HandOverTo(socketPath, series)) {
    case THandOverResult::hrDone:
      return TQuickHandOver::qhDone;
    case THandOverResult::hrBroken:
      return TQuickHandOver::qhBroken;
    case THandOverResult::hrNobody:
      break;
  }
  // When nobody is listening, this process also ends up opening a window of its own.
  return TQuickHandOver::qhNeedWindow;
}

}  // namespace kelp
