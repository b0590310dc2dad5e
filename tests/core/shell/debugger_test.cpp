#include "shell/debugger.h"

#include <gtest/gtest.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kelp {
namespace {

TEST(Debugger, ReadsTheTracerFromTheStatusText) {
  struct Case {
    const char* status;
    int64_t pid;
  } cases[] = {
      {"Name:\tkelp\nState:\tS (sleeping)\nTracerPid:\t0\nUid:\t1000\n", 0},
      {"Name:\tkelp\nTracerPid:\t4711\nUid:\t1000\n", 4711},
      {"TracerPid:\t12", 12},         // the last line, no newline
      {"TracerPid:   35\n", 35},      // blanks instead of a tab
      {"Name:\tTracerPid:\t9\n", 0},  // the key only counts at a line's start
      {"NotTracerPid:\t9\n", 0},
      {"TracerPid:\t\n", 0},                      // no number
      {"TracerPid:\t12x\n", 0},                   // not a number
      {"TracerPid:\t99999999999999999999\n", 0},  // no process id is that long
      {"", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(TracerPidOf(c.status), c.pid) << c.status;
}

TEST(Debugger, ATracedProcessKnowsIt) {
  int go[2];
  ASSERT_EQ(::pipe(go), 0);
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    char byte;
    if (::read(go[0], &byte, 1) != 1) ::_exit(2);
    ::_exit(byte == 't' ? (RunsUnderDebugger() ? 1 : 0) : 3);
  }
  // Attached without stopping it; the child asks only once attached.
  const bool attached = ::ptrace(PTRACE_SEIZE, child, nullptr, nullptr) == 0;
  ASSERT_EQ(::write(go[1], "t", 1), 1);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ::close(go[0]);
  ::close(go[1]);
  if (!attached) GTEST_SKIP() << "this machine allows no tracing";
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
}

}  // namespace
}  // namespace kelp
