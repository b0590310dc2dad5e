// Recovery copies of a 100 MB document: the time the user-interface thread
// spends on one journal write (the snapshot handed to the worker), against
// the 10 ms target and against copying the text, which is what a journal
// without snapshots would do; and a key typed at once after the journal
// write, while the worker still copies the text out of the snapshot (an edit
// that moves the gap then copies the text on the user-interface thread).
#include <time.h>

#include <QApplication>
#include <QTemporaryDir>
#include <fstream>
#include <string>
#include <vector>

#include "app/shell/child_frame.h"
#include "app/shell/kelp22_form.h"
#include "app/shell/recovery_journal.h"
#include "app/view/wnotepad.h"
#include "harness.h"

namespace {

using kelp::bench::Quantile;
using kelp::bench::Report;
using kelp::bench::Seconds;
using kelp::bench::Target;

// Processor time of the calling thread for one call, in seconds: on a busy
// machine the wall clock also counts the time other programs ran.
template <class F>
double ThreadSeconds(F&& f) {
  timespec a{}, b{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &a);
  f();
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &b);
  return static_cast<double>(b.tv_sec - a.tv_sec) + static_cast<double>(b.tv_nsec - a.tv_nsec) * 1e-9;
}

KELP_BENCH(Recovery) {
  QTemporaryDir dir;
  const std::string file = dir.filePath("big.txt").toStdString();
  const int64_t bytes = 100LL * 1024 * 1024;
  {
    std::ofstream out(file, std::ios::binary);
    std::string line;
    for (int64_t written = 0, i = 0; written < bytes; written += static_cast<int64_t>(line.size()), ++i) {
      line = std::to_string(i) + " The quick brown fox jumps over the lazy dog, again and again.\n";
      out << line;
    }
  }
  kelp::TRecoveryStore& store = kelp::TRecoveryStore::Instance();
  store.SetRoot(dir.filePath("state").toStdString());
  kelp::TKelp22Start start;
  start.UseProgramPaths = false;
  start.Paths.IniPath = dir.filePath("kelp.ini").toStdString();
  start.Paths.HisPath = dir.filePath("kelp.his").toStdString();
  start.Recovery = true;
  auto* form = new kelp::TKelp22Form(start);
  form->show();
  form->MMAcceptFile(QString::fromStdString(file).toStdU16String(), kelp::fcNONE);
  QApplication::processEvents();
  kelp::TChildFrame* doc = form->ActiveDocument();
  kelp::TwNotePad* editor = doc->NotePad1();
  editor->SetSelectionStart(editor->NotePadString().TextLength() / 2);

  const int rounds = opts.quick ? 8 : 30;
  std::vector<double> snapshots, cpu, copies, typedDuringWrite, typedAfter, bare;
  for (int i = 0; i < rounds; ++i) {
    editor->SetSelectedText(u"変更");
    bare.push_back(Seconds([&] { (void)editor->NotePadString().TextSnapshot(); }));
    snapshots.push_back(Seconds([&] { doc->Journal()->WriteNow(); }));
    store.Flush();
    editor->SetSelectedText(u"変更");
    cpu.push_back(ThreadSeconds([&] { doc->Journal()->WriteNow(); }));
    // A key at the caret while the worker copies the text.
    typedDuringWrite.push_back(Seconds([&] { editor->SetSelectedText(u"a"); }));
    store.Flush();
    typedAfter.push_back(Seconds([&] { editor->SetSelectedText(u"b"); }));
    copies.push_back(Seconds([&] { (void)editor->NotePadString().GetText(); }));
  }
  const double copy = Quantile(copies, 0.5) * 1e3;
  Report({"Recovery/Journal write of a 100 MB document: UI-thread time (median of " + std::to_string(rounds) +
              ")",
          Quantile(snapshots, 0.5) * 1e3, "ms", "copy of the text (median)", copy,
          Target{Target::kAtMost, 10, false}});
  Report({"Recovery/Journal write of a 100 MB document: UI-thread processor time (median)",
          Quantile(cpu, 0.5) * 1e3, "ms", "", 0, Target{Target::kAtMost, 10, false}});
  Report({"Recovery/Journal write of a 100 MB document: UI-thread processor time (slowest)",
          Quantile(cpu, 1.0) * 1e3, "ms", "", 0, Target{Target::kAtMost, 10, false}});
  Report({"Recovery/Journal write of a 100 MB document: UI-thread time (slowest)",
          Quantile(snapshots, 1.0) * 1e3, "ms", "", 0, Target{Target::kAtMost, 10, false}});
  Report({"Recovery/Snapshot alone (median)", Quantile(bare, 0.5) * 1e3, "ms", "", 0, {}});
  Report({"Recovery/Key typed at once after a journal write, the worker still copying (median)",
          Quantile(typedDuringWrite, 0.5) * 1e3, "ms", "key typed with no copy pending (median)",
          Quantile(typedAfter, 0.5) * 1e3, Target{Target::kAtMost, 10, false}});
  Report({"Recovery/Copies written", static_cast<double>(store.Written()), "copies", "", 0,
          Target{Target::kAtLeast, 2.0 * rounds, false}});
  editor->SetModified(false);
  doc->Journal()->Discard();
  store.Flush();
  form->close();
  delete form;
}

}  // namespace
