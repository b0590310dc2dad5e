// The main window with 100 open documents: switching tabs (the new tab's
// editor and the strip repainted) against the 16 ms of one frame, and closing
// them all, which must write the per-file history once, counted by the file
// system's own notices (inotify) on the settings folder.
#include <sys/inotify.h>
#include <unistd.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "app/shell/kelp22_form.h"
#include "app/shell/tab_strip.h"
#include "app/view/wnotepad.h"
#include "harness.h"

namespace {

using kelp::bench::Quantile;
using kelp::bench::Report;
using kelp::bench::Seconds;
using kelp::bench::Target;

constexpr int kDocuments = 100;

// Writes finished on files named `name` in the watched folder.
int CountWrites(int fd, const std::string& name) {
  int count = 0;
  alignas(inotify_event) char buffer[64 * 1024];
  while (true) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    for (ssize_t at = 0; at < n;) {
      const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
      if (e->len > 0 && name == e->name && (e->mask & (IN_CLOSE_WRITE | IN_MOVED_TO))) ++count;
      at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
    }
  }
  return count;
}

KELP_BENCH(MainWindow) {
  QTemporaryDir dir;
  const QString files = dir.filePath("files");
  const QString settings = dir.filePath("settings");
  QDir().mkpath(files);
  QDir().mkpath(settings);
  const int lines = opts.quick ? 200 : 2000;
  std::vector<std::u16string> paths;
  for (int i = 0; i < kDocuments; ++i) {
    const std::string path = files.toStdString() + "/doc" + std::to_string(i) + ".cpp";
    std::ofstream out(path);
    for (int l = 0; l < lines; ++l) out << "int value" << l << " = " << i * l << ";  // 日本語のコメント\n";
    paths.push_back(QString::fromStdString(path).toStdU16String());
  }
  kelp::TKelp22Start start;
  start.UseProgramPaths = false;
  start.Paths.IniPath = settings.toStdString() + "/kelp.ini";
  start.Paths.HisPath = settings.toStdString() + "/kelp.his";
  auto* form = new kelp::TKelp22Form(start);
  form->resize(1280, 800);
  form->show();
  for (const auto& p : paths) form->MMAcceptFile(p, kelp::fcNONE);
  QApplication::processEvents();

  // Switching: every step goes 37 tabs on, so each lands on a document not
  // shown for a while; the editor and the strip repaint before the clock stops.
  std::vector<double> switches;
  const int count = form->ChildCount();
  int index = form->MMGetPageControl()->ActivePageIndex();
  for (int i = 0; i < (opts.quick ? 100 : 400); ++i) {
    index = (index + 37) % count;
    switches.push_back(Seconds([&] {
      form->ActivateTab(index);
      form->ActiveEditor()->viewport()->repaint();
      form->MMGetPageControl()->repaint();
    }));
  }
  Report({"MainWindow/TabSwitch among 100 documents (median, repaint included)",
          Quantile(switches, 0.5) * 1e3, "ms", "", 0, Target{Target::kAtMost, 16, false}});
  Report({"MainWindow/TabSwitch among 100 documents (slowest)", Quantile(switches, 1.0) * 1e3, "ms", "", 0,
          Target{Target::kAtMost, 16, false}});

  // Closing: the per-file history is written once for all documents.
  const int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  inotify_add_watch(fd, settings.toLocal8Bit().constData(), IN_CLOSE_WRITE | IN_MOVED_TO);
  const double closeSeconds = Seconds([&] { form->close(); });
  const int writes = CountWrites(fd, "kelp.his");
  close(fd);
  Report({"MainWindow/Close 100 unmodified documents", closeSeconds * 1e3, "ms", "", 0, {}});
  Report({"MainWindow/Close 100: writes of the per-file history", static_cast<double>(writes), "writes", "",
          0, Target{Target::kAtMost, 1, false}});
  delete form;
}

}  // namespace
