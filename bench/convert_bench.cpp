// The special menu's commands at scale, run through the main window as a user
// runs them: half-width to full-width over the whole text of a 100 MB
// document (one undo step) against a plain copy of the same text into a new
// document; sorting a 1,000,000-line document against std::sort of the same
// lines plus the join; and the refresh of the command states that follows
// every caret move in a 1M-line document, against its limit of 50 µs.
#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <ctime>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/dialogs/sort_dialog.h"
#include "app/shell/child_frame.h"
#include "app/shell/commands/command_set.h"
#include "app/shell/kelp22_form.h"
#include "app/view/wnotepad.h"
#include "convert/sort_lines.h"
#include "harness.h"

namespace {

using kelp::bench::Quantile;
using kelp::bench::Report;
using kelp::bench::Seconds;
using kelp::bench::Target;

// A main window whose settings live in a folder of its own.
struct TWindow {
  QTemporaryDir dir;
  std::unique_ptr<kelp::TKelp22Form> form;
  TWindow() {
    kelp::TKelp22Start start;
    start.UseProgramPaths = false;
    start.Paths.IniPath = dir.filePath("kelp.ini").toStdString();
    start.Paths.HisPath = dir.filePath("kelp.his").toStdString();
    form = std::make_unique<kelp::TKelp22Form>(start);
    form->resize(1280, 800);
    form->show();
    QApplication::processEvents();
  }
  ~TWindow() {
    // Nothing is asked at the end: every document counts as saved.
    for (int i = 0; i < form->ChildCount(); ++i)
      if (auto* d = qobject_cast<kelp::TChildFrame*>(form->Child(i))) d->NotePad1()->SetModified(false);
    QApplication::processEvents();
  }
  // Makes the tab of `e` the active one.
  void Activate(kelp::TwNotePad* e) {
    for (int i = 0; i < form->ChildCount(); ++i)
      if (auto* d = qobject_cast<kelp::TChildFrame*>(form->Child(i)); d && d->NotePad1() == e) form->ActivateTab(i);
  }
  kelp::TwNotePad* Load(std::u16string text) {
    kelp::TwNotePad* e = form->NewDocument();
    e->LoadFromString(std::move(text));
    QApplication::processEvents();
    return e;
  }
};

// Answers the modal dialogs the commands open while it lives: a question
// with Yes, the sort dialog with `sort`.
class TAnswers {
 public:
  explicit TAnswers(kelp::TSortOptions sort = {}) : FSort(sort) {
    QObject::connect(&FTimer, &QTimer::timeout, [this] { Poll(); });
    FTimer.start(1);
  }

 private:
  void Poll() {
    QWidget* w = QApplication::activeModalWidget();
    if (auto* box = qobject_cast<QMessageBox*>(w)) {
      box->button(QMessageBox::Yes)->click();
    } else if (auto* d = qobject_cast<kelp::TSortDialog*>(w)) {
      (FSort.Descending ? d->Descending : d->Ascending)->setChecked(true);
      d->RemoveDuplicates->setChecked(FSort.RemoveDuplicates);
      d->IgnoreCase->setChecked(FSort.IgnoreCase);
      d->accept();
    }
  }
  kelp::TSortOptions FSort;
  QTimer FTimer;
};

// Lines of ASCII words in both cases, half-width katakana and Japanese,
// 1 to `maxWords` words each, ended by `eol`; the same for every run.
std::u16string MakeLines(size_t lines, size_t maxWords, std::u16string_view eol, size_t minUnits = 0) {
  static const char16_t* const kWords[] = {
      u"Kelp",   u"kelp",   u"Editor", u"editor", u"TEXT",     u"text",   u"ｶﾞｷﾞｸﾞ", u"ﾃｷｽﾄ",
      u"ｴﾃﾞｨﾀ",  u"ﾊﾟﾋﾟﾌﾟ", u"日本語", u"の",     u"文章",     u"を",     u"書く",   u"ファイル",
      u"100%",   u"(UTF-16)", u"$5",   u"a-b_c",  u"Version", u"version", u"ｱｲｳｴｵ",  u"けるぷ",
      u"alpha",  u"Beta",   u"GAMMA",  u"delta",  u"0123",     u"x=y+1;", u"行",     u"折り返し",
  };
  constexpr size_t kCount = sizeof(kWords) / sizeof(kWords[0]);
  uint64_t x = 88172645463325252ull;
  auto next = [&] {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    return x;
  };
  std::u16string s;
  for (size_t l = 0; l < lines || s.size() < minUnits; ++l) {
    const size_t words = 1 + next() % maxWords;
    for (size_t w = 0; w < words; ++w) {
      if (w) s += u' ';
      s += kWords[next() % kCount];
    }
    s += eol;
  }
  return s;
}

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

std::vector<std::u16string_view> SplitAtLf(std::u16string_view text) {
  std::vector<std::u16string_view> lines;
  size_t start = 0;
  for (size_t at; (at = text.find(u'\n', start)) != std::u16string_view::npos; start = at + 1)
    lines.push_back(text.substr(start, at - start));
  return lines;
}

}  // namespace

KELP_BENCH(ConvertWidth) {
  // 100 MiB of UTF-16 with CR LF line ends; --quick takes an eighth.
  const size_t units = (opts.quick ? 50u << 17 : 50u << 20);
  const std::u16string file = MakeLines(0, 12, u"\r\n", units);
  TWindow w;
  kelp::TwNotePad* e = w.Load(file);
  const std::u16string text = e->Text();  // with LF line ends
  std::printf("# %.1f MB of UTF-16 in %lld display lines\n", static_cast<double>(file.size()) * 2 / 1e6,
              static_cast<long long>(e->NotePadString().Count()));

  // The peer: the same text into a new document.
  kelp::TwNotePad* fresh = w.form->NewDocument();
  QApplication::processEvents();
  double cpu0 = CpuSeconds();
  const double copy = Seconds([&] { fresh->SetText(text); });
  const double copyCpu = CpuSeconds() - cpu0;
  fresh->SetModified(false);

  // "&0) 半角→全角" without a selection, answered "はい" (the whole text).
  w.Activate(e);
  // What waits to be painted is painted before the clock starts: the
  // question's event loop would paint it.
  QApplication::processEvents();
  double convert = 0;
  {
    TAnswers yes;
    cpu0 = CpuSeconds();
    convert = Seconds([&] { w.form->Commands()["mHanZen"]->trigger(); });
  }
  std::printf("# cpu: convert %.1f ms, copy %.1f ms\n", (CpuSeconds() - cpu0) * 1e3, copyCpu * 1e3);
  const bool changed = w.form->ActiveEditor() == e && e->Text() != text;
  e->Undo();
  const bool oneStep = !e->CanUndo() && e->Text() == text;
  std::printf("# converted: %s; one undo restores the text: %s\n", changed ? "yes" : "NO", oneStep ? "yes" : "NO");
  Report({opts.quick ? "Convert/HanZen whole text, one undo step (12.5 MiB)" : "Convert/HanZen whole text, one undo step (100 MiB)",
          convert * 1e3, "ms", "SetText_into_new_document", copy * 1e3, Target{Target::kAtMost, 3, true}});
}

KELP_BENCH(ConvertSort) {
  const size_t count = opts.quick ? 200000 : 1000000;
  const std::u16string file = MakeLines(count, 4, u"\n");
  const std::vector<std::u16string_view> lines = SplitAtLf(file);
  std::printf("# %zu lines, %.1f MB of UTF-16\n", lines.size(), static_cast<double>(file.size()) * 2 / 1e6);

  // The peer: std::sort of the lines as views, plus the join.
  const auto peer = [&] {
    std::vector<std::u16string_view> v = lines;
    return Seconds([&] {
      std::sort(v.begin(), v.end());
      std::u16string out;
      out.reserve(file.size());
      for (const auto line : v) {
        out += line;
        out += u'\n';
      }
      if (out.size() != file.size()) std::printf("# the join lost text\n");
    });
  };
  double best = 1e9;
  double bestCpu = 1e9;
  for (int i = 0; i < 3; ++i) {
    const double cpu0 = CpuSeconds();
    best = std::min(best, peer());
    bestCpu = std::min(bestCpu, CpuSeconds() - cpu0);
  }

  TWindow w;
  kelp::TwNotePad* e = w.Load(file);
  w.Activate(e);
  const struct {
    const char* name;
    kelp::TSortOptions options;
  } kinds[] = {
      {"ascending", {false, false, false}},
      {"ascending, case folded", {false, false, true}},
      {"ascending, duplicates removed", {false, true, false}},
      {"descending, case folded, duplicates removed", {true, true, true}},
  };
  const std::string size = opts.quick ? "200k" : "1M";
  for (const auto& k : kinds) {
    // The sort itself: the lines of the text out, sorted, joined.
    double sort = 1e9;
    double sortCpu = 1e9;
    for (int i = 0; i < 3; ++i) {
      const double cpu0 = CpuSeconds();
      sort = std::min(sort, Seconds([&] { (void)kelp::SortLines(file, k.options, u"\n"); }));
      sortCpu = std::min(sortCpu, CpuSeconds() - cpu0);
    }
    std::printf("# cpu: sort %.1f ms, peer %.1f ms\n", sortCpu * 1e3, bestCpu * 1e3);
    Report({"Convert/SortLines " + size + " lines, " + k.name, sort * 1e3, "ms", "std::sort_views+join",
            best * 1e3, Target{Target::kAtMost, 1.5, true}});
    // The command "行を並べ替え(&S)" on the document: the text out of the
    // document, sorted, and back in as one undo step.
    double command = 0;
    {
      TAnswers answers(k.options);
      command = Seconds([&] { w.form->Commands()["mSort1"]->trigger(); });
    }
    e->Undo();
    Report({"Convert/Sort command " + size + "-line document, " + k.name, command * 1e3, "ms",
            "std::sort_views+join", best * 1e3, {}});
  }
}

KELP_BENCH(CommandRefresh) {
  // A 1M-line document; the caret moves to lines all over it, and the main
  // window refreshes its command states and status panels after each move.
  const size_t count = opts.quick ? 200000 : 1000000;
  TWindow w;
  kelp::TwNotePad* e = w.Load(MakeLines(count, 6, u"\n"));
  w.Activate(e);
  // A character typed in the middle leaves the buffer's gap there, as after
  // any edit.
  e->SetCaretLine(static_cast<int64_t>(count / 2));
  e->SetSelectedText(u"x");
  QApplication::processEvents();
  std::printf("# %lld display lines\n", static_cast<long long>(e->NotePadString().Count()));

  std::vector<double> refresh;
  std::vector<double> moves;
  std::vector<double> refreshCpu;
  uint64_t x = 2463534242ull;
  for (int i = 0; i < (opts.quick ? 2000 : 10000); ++i) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    const auto line = static_cast<int64_t>(x % count);
    // The move runs the refresh itself (through the view's notice); the
    // refresh is then timed on its own.
    moves.push_back(Seconds([&] { e->SetCaretLine(line); }));
    const double cpu0 = CpuSeconds();
    refresh.push_back(Seconds([&] { w.form->MMNotePadViewChanged(e); }));
    refreshCpu.push_back(CpuSeconds() - cpu0);
  }
  std::printf("# cpu of the refresh: median %.1f us, 99th percentile %.1f us\n", Quantile(refreshCpu, 0.5) * 1e6,
              Quantile(refreshCpu, 0.99) * 1e6);
  Report({"Commands/State refresh after a caret move, " + std::string(opts.quick ? "200k" : "1M") +
              " lines (median)",
          Quantile(refresh, 0.5) * 1e6, "us", "", 0, Target{Target::kAtMost, 50, false}});
  Report({"Commands/State refresh after a caret move (99th percentile)", Quantile(refresh, 0.99) * 1e6, "us", "", 0,
          Target{Target::kAtMost, 50, false}});
  Report({"Commands/Caret move to another line, refresh included (median)", Quantile(moves, 0.5) * 1e6, "us", "", 0,
          {}});
}
