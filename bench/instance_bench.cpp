// Start-up: a cold start of the program until its main window first painted,
// against the same start of a minimal peer (the start-up probe: a QMainWindow
// with a QPlainTextEdit); and handing a file to the running main window, from
// the start of the later process until it ends (which it does only after the
// main window has taken every string), against the cold start. All start the
// command users start, the launcher `kelp`, with the real window program
// kelp-window beside it; KELP_BENCH_PROGRAM names another launcher, e.g.
// build/src/app/kelp with its own kelp-window.
// The window program must append a line to the file named by
// KELP_READY_NOTICE after its first paint, as RunKelp does. For comparison,
// a hand-over made by the window program itself, which loads Qt first.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "harness.h"

#if defined(KELP_BENCH_PROBE)

extern char** environ;

namespace {

using kelp::bench::Figure;
using kelp::bench::Quantile;
using kelp::bench::Report;
using kelp::bench::Target;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const char* NamedProgram() {
  const char* program = std::getenv("KELP_BENCH_PROGRAM");
  return program != nullptr && *program != '\0' ? program : nullptr;
}

// The command to start, and the window program behind it.
// The programs start in other folders: their names are made absolute.
std::string Program() { return NamedProgram() ? fs::absolute(NamedProgram()).string() : KELP_BENCH_LAUNCHER; }
std::string WindowProgram() {
  if (NamedProgram()) return (fs::absolute(NamedProgram()).parent_path() / "kelp-window").string();
  return KELP_BENCH_WINDOW;
}

// Starts `program` with `args` in `cwd`, the environment changed by
// `settings` ("NAME=value"), its output thrown away. Answers the process id
// or -1.
pid_t Spawn(const std::string& program, const std::vector<std::string>& args, const std::string& cwd,
            const std::vector<std::string>& settings) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    bool replaced = false;
    for (const std::string& s : settings) {
      if (entry.compare(0, s.find('=') + 1, s, 0, s.find('=') + 1) == 0) replaced = true;
    }
    if (!replaced) env.push_back(entry);
  }
  env.insert(env.end(), settings.begin(), settings.end());
  std::vector<char*> envp, argv;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string name = program;
  argv.push_back(name.data());
  std::vector<std::string> copies = args;
  for (std::string& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Ends a main window: asked first, then forced.
void End(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  for (int i = 0; i < 200; ++i) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return;
    usleep(10000);
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

// A started main window, its own runtime and settings folders, and the FIFO
// its first paint is announced on.
struct TMainWindow {
  pid_t Pid = -1;
  double ReadySeconds = -1;  // from the start to the first paint; -1: never
};

TMainWindow StartMainWindow(const std::string& program, const std::string& home, const std::string& log,
                            const std::string& windowProgram = WindowProgram()) {
  fs::create_directories(home + "/run");
  fs::permissions(home + "/run", fs::perms::owner_all, fs::perm_options::replace);
  const std::string fifo = home + "/ready";
  fs::remove(fifo);
  TMainWindow window;
  if (mkfifo(fifo.c_str(), 0600) != 0) return window;
  // Opened for reading and writing, so it never reads as ended.
  const int fd = open(fifo.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  const auto t0 = Clock::now();
  window.Pid = Spawn(program, {}, home,
                     {"XDG_RUNTIME_DIR=" + home + "/run", "XDG_CONFIG_HOME=" + home + "/config",
                      "XDG_DATA_HOME=" + home + "/data", "KELP_READY_NOTICE=" + fifo, "KELP_PROBE_LOG=" + log,
                      "KELP_SETTINGS_DIR=" + home + "/settings", "KELP_WINDOW_PROGRAM=" + windowProgram});
  pollfd p{fd, POLLIN, 0};
  if (window.Pid > 0 && poll(&p, 1, 30000) == 1) {
    window.ReadySeconds = std::chrono::duration<double>(Clock::now() - t0).count();
  }
  close(fd);
  return window;
}

KELP_BENCH(StartUp) {
  const std::string program = Program();
  const int runs = opts.quick ? 7 : 21;
  char pattern[] = "/tmp/kelp-bench-XXXXXX";
  if (mkdtemp(pattern) == nullptr) return;
  const std::string root = pattern;

  // The main window that takes the hand-overs.
  const std::string home = root + "/hand";
  const std::string log = home + "/log";
  TMainWindow window = StartMainWindow(program, home, log);
  std::ofstream(home + "/a.txt") << "x\n";
  bool ok = window.ReadySeconds >= 0;
  if (!ok) {
    std::printf("StartUp: %s never told of its first paint (KELP_READY_NOTICE, as RunKelp does)\n",
                WindowProgram().c_str());
    End(window.Pid);
    fs::remove_all(root);
    return;
  }

  // Cold starts and hand-overs take turns, so all see the same machine.
  std::vector<double> cold, peer, handOver, windowHandOver;
  auto handOverBy = [&](const std::string& command, std::vector<double>& samples) {
    const auto t0 = Clock::now();
    const pid_t pid = Spawn(command, {"a.txt"}, home,
                            {"XDG_RUNTIME_DIR=" + home + "/run", "KELP_WINDOW_PROGRAM=" + WindowProgram()});
    int status = 0;
    ok = ok && pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    samples.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
  };
  for (int i = 0; i < runs && ok; ++i) {
    const std::string coldHome = root + "/cold" + std::to_string(i);
    TMainWindow started = StartMainWindow(program, coldHome, coldHome + "/log");
    End(started.Pid);
    cold.push_back(started.ReadySeconds);
    ok = started.ReadySeconds >= 0;
    const std::string peerHome = root + "/peer" + std::to_string(i);
    TMainWindow minimal = StartMainWindow(program, peerHome, peerHome + "/log", KELP_BENCH_PROBE);
    End(minimal.Pid);
    peer.push_back(minimal.ReadySeconds);
    ok = ok && minimal.ReadySeconds >= 0;
    handOverBy(program, handOver);
    handOverBy(WindowProgram(), windowHandOver);
  }
  End(window.Pid);
  // The probe writes down what it took: every hand-over must have arrived.
  std::ifstream in(log);
  const std::string taken((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  size_t arrived = 0;
  for (size_t at = 0; (at = taken.find("accept " + home + "/a.txt\n", at)) != std::string::npos; ++at) {
    ++arrived;
  }
  fs::remove_all(root);
  const bool probeTakes = WindowProgram() == KELP_BENCH_PROBE;
  if (!ok || (probeTakes && arrived != 2 * static_cast<size_t>(runs))) {
    std::printf("StartUp: %s failed to start or to take a hand-over (%zu of %d arrived)\n", program.c_str(),
                arrived, 2 * runs);
    return;
  }

  const double coldMs = Quantile(cold, 0.5) * 1e3;
  Report({"StartUp/ColdStart (to the first paint, median)", coldMs, "ms", "QMainWindow+QPlainTextEdit",
          Quantile(peer, 0.5) * 1e3, Target{Target::kAtMost, 1.5, true}});
  Report({"StartUp/HandOver (later start to its end, median)", Quantile(handOver, 0.5) * 1e3, "ms",
          "cold start", coldMs, Target{Target::kAtMost, 0.5, true}});
  Report({"StartUp/HandOver by the window program (loads Qt first)",
          Quantile(windowHandOver, 0.5) * 1e3,
          "ms",
          "cold start",
          coldMs,
          {}});
}

}  // namespace

#endif  // KELP_BENCH_PROBE
