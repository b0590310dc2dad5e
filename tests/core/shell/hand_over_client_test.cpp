/*
 * Drives THandOverClient, HandOverTo and HandOverWithoutWindow against a real Unix stream socket
 * bound in the test's temporary folder. Listen creates the socket file, Serve runs a scripted
 * server for one accepted connection, and TearDown joins that thread before closing the listener.
 * Each test then checks the exact bytes received: a four-byte big-endian length and the UTF-8
 * text, with the byte 0x06 sent back as the acknowledgement.
 */
#include "shell/hand_over_client.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <functional>
#include <thread>

#include "base/utf.h"
#include "core/encoding/temp_dir.h"

namespace kelp {
namespace {

using namespace std::string_literals;

// A listening socket in the test's folder; `serve` runs on a thread with the
// one connection it accepts.
class HandOverClientTest : public testing_support::TempDirTest {
 protected:
  void Listen() {
    path_ = Path("s");
    listener_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listener_, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path needs room for a terminating NUL; memcpy copies none, and the zero-initialised
    // address supplies it.
    ASSERT_LT(path_.size(), sizeof(address.sun_path));
    memcpy(address.sun_path, path_.data(), path_.size());
    ASSERT_EQ(::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ASSERT_EQ(::listen(listener_, 4), 0);
  }
  // The lambdas passed in capture test locals by reference, so a test reads them only after
  // joining server_.
  void Serve(std::function<void(int fd)> serve) {
    server_ = std::thread([this, serve] {
      int fd = ::accept(listener_, nullptr, nullptr);
      if (fd < 0) return;
      serve(fd);
      ::close(fd);
    });
  }
  // Joining first lets the server thread finish with listener_ before it is closed.
  void TearDown() override {
    if (server_.joinable()) server_.join();
    if (listener_ >= 0) ::close(listener_);
    TempDirTest::TearDown();
  }
  // recv may return fewer bytes than asked, so it loops; at end of stream or on error it returns
  // what arrived, which is then shorter than n.
  static std::string ReadExactly(int fd, size_t n) {
    std::string bytes(n, '\0');
    size_t got = 0;
    while (got < n) {
      ssize_t r = ::recv(fd, bytes.data() + got, n - got, 0);
      if (r <= 0) break;
      got += static_cast<size_t>(r);
    }
    bytes.resize(got);
    return bytes;
  }
  std::string path_;
  int listener_ = -1;
  std::thread server_;
};

TEST_F(HandOverClientTest, NobodyListeningIsNoConnection) {
  THandOverClient client;
  EXPECT_FALSE(client.Connect(Path("missing")));
  // A socket file left behind by a program that ended.
  Listen();
  ::close(listener_);
  listener_ = -1;
  EXPECT_FALSE(client.Connect(path_));
  EXPECT_FALSE(client.Send(u"/a.txt"));
  EXPECT_FALSE(client.Connect(std::string(200, 'x')));  // too long for a socket name
}

TEST_F(HandOverClientTest, EachStringWaitsForItsAcknowledgement) {
  Listen();
  std::string received;
  Serve([&](int fd) {
    // 4 length bytes plus 5 text bytes: "/b" is 2 and さ is 3 in UTF-8.
    received += ReadExactly(fd, 4 + 5);
    ::send(fd, "\x06", 1, 0);
    received += ReadExactly(fd, 4);
    ::send(fd, "\x06", 1, 0);
  });
  THandOverClient client;
  ASSERT_TRUE(client.Connect(path_));
  EXPECT_TRUE(client.Send(u"/bさ"));
  EXPECT_TRUE(client.Send(u""));
  server_.join();
  EXPECT_EQ(received, "\x00\x00\x00\x05/b\xE3\x81\x95"s + "\x00\x00\x00\x00"s);
}

TEST_F(HandOverClientTest, ALostOrWrongAnswerIsAFailure) {
  Listen();
  Serve([&](int fd) {
    ReadExactly(fd, 4 + 1);
    ::send(fd, "?", 1, 0);  // not the acknowledgement
  });
  THandOverClient client;
  ASSERT_TRUE(client.Connect(path_));
  EXPECT_FALSE(client.Send(u"a"));
  server_.join();

  // A second connection on the same listener; Connect opens it anew after the earlier failure.
  Serve([&](int fd) { ReadExactly(fd, 4 + 1); });  // closes without answering
  ASSERT_TRUE(client.Connect(path_));
  EXPECT_FALSE(client.Send(u"a"));
  EXPECT_FALSE(client.Send(u"b"));  // the connection is gone
}

TEST_F(HandOverClientTest, AStringNoFrameCanCarryIsNotSent) {
  Listen();
  std::string received = "untouched";
  Serve([&](int fd) {
    char byte;
    received = ::recv(fd, &byte, 1, 0) == 0 ? "nothing" : "something";
  });
  THandOverClient client;
  ASSERT_TRUE(client.Connect(path_));
  // The NUL makes the string unframeable; the server's recv returns 0 only at Close, so "nothing"
  // shows no byte came before it.
  EXPECT_FALSE(client.Send(u"a\0b"s));
  client.Close();
  server_.join();
  EXPECT_EQ(received, "nothing");
}

TEST_F(HandOverClientTest, ASeriesEndsWithTheEmptyStringAndTellsWhereItBroke) {
  EXPECT_EQ(HandOverTo(Path("missing"), {u"/a"}), THandOverResult::hrNobody);

  Listen();
  std::string received;
  // Reads up to `frames` frames, taking the length from head[3] alone since every frame here is
  // under 256 bytes, and acknowledges each one.
  auto acknowledgeFrames = [&](int frames) {
    return [&, frames](int fd) {
      for (int i = 0; i < frames; ++i) {
        std::string head = ReadExactly(fd, 4);
        if (head.size() < 4) return;
        received += head + ReadExactly(fd, static_cast<unsigned char>(head[3]));
        ::send(fd, "\x06", 1, 0);
      }
    };
  };
  Serve(acknowledgeFrames(3));
  // A string too long for any frame is left out; the rest go in order.
  EXPECT_EQ(HandOverTo(path_, {u"/j3", std::u16string(70000, u'x'), u"/b"}), THandOverResult::hrDone);
  server_.join();
  EXPECT_EQ(received, "\x00\x00\x00\x03/j3"s + "\x00\x00\x00\x02/b"s + "\x00\x00\x00\x00"s);

  Serve(acknowledgeFrames(0));  // takes the connection but never answers
  // An unanswered first string counts as nobody taking the hand-over.
  EXPECT_EQ(HandOverTo(path_, {u"/a"}), THandOverResult::hrNobody);
  server_.join();
  Serve(acknowledgeFrames(1));  // answers the first string, then goes away
  // One acknowledgement followed by silence gives hrBroken rather than hrNobody.
  EXPECT_EQ(HandOverTo(path_, {u"/a", u"/b"}), THandOverResult::hrBroken);
  server_.join();
  Serve(acknowledgeFrames(0));
  EXPECT_EQ(HandOverTo(path_, {}), THandOverResult::hrNobody);  // only the empty string, unanswered
}

TEST_F(HandOverClientTest, WithoutAWindowOnlyWhatNeedsNoQuestionIsHandedOver) {
  Write("a.txt", "x");
  Write("b.txt", "x");
  const std::u16string cwd = Utf8ToUtf16(dir_.string());
  EXPECT_EQ(HandOverWithoutWindow({u"a.txt"}, cwd, Path("missing")), TQuickHandOver::qhNeedWindow);

  Listen();
  std::string received;
  Serve([&](int fd) {
    for (int i = 0; i < 3; ++i) {
      std::string head = ReadExactly(fd, 4);
      if (head.size() < 4) return;
      received += ReadExactly(fd, static_cast<unsigned char>(head[3])) + "|";
      ::send(fd, "\x06", 1, 0);
    }
  });
  // Three frames arrive: "/j4" as given, "a.txt" joined to cwd, and the closing empty string;
  // "--unknown" is not sent.
  EXPECT_EQ(HandOverWithoutWindow({u"--unknown", u"/j4", u"a.txt"}, cwd, path_), TQuickHandOver::qhDone);
  server_.join();
  EXPECT_EQ(received, "/j4|" + dir_.string() + "/a.txt||");

  // Two names that do not name one file together: that question needs a
  // window, and nothing is sent before it was asked.
  EXPECT_EQ(HandOverWithoutWindow({u"a.txt", u"b.txt"}, cwd, path_), TQuickHandOver::qhNeedWindow);
  ::fcntl(listener_, F_SETFL, O_NONBLOCK);
  EXPECT_LT(::accept(listener_, nullptr, nullptr), 0);  // nobody connected
}

}  // namespace
}  // namespace kelp
