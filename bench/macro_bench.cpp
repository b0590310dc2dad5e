// Keyboard macro playback: 10,000 key presses of English prose with Enter
// and Backspace, recorded and played back into the middle of a
// 100,000-line document, against typing the same keys through QTest's key
// clicks (shortcut override, press and release, as a window system delivers
// them). Both start from the same text and caret and repaint once at the end.
#include <QApplication>
#include <QMainWindow>
#include <QtTest>
#include <algorithm>
#include <string>
#include <vector>

#include "app/macro/key_macro.h"
#include "app/view/wnotepad.h"
#include "harness.h"

namespace {

using kelp::bench::Figure;
using kelp::bench::Quantile;
using kelp::bench::Report;
using kelp::bench::Seconds;
using kelp::bench::Target;

std::u16string ProseLines(int lines) {
  const std::u16string row = u"The quick brown fox jumps over the lazy dog and keeps on running far away.\n";
  std::u16string s;
  s.reserve(row.size() * static_cast<size_t>(lines));
  for (int i = 0; i < lines; ++i) s += row;
  return s;
}

// The keys typed: prose, an Enter about every 60 keys, a Backspace about
// every 15 (taking back a wrong letter typed just before).
std::vector<int> Keys(int count) {
  const std::string prose = "it was a bright cold day in april and the clocks were striking thirteen ";
  std::vector<int> keys;
  size_t at = 0;
  while (static_cast<int>(keys.size()) < count) {
    const int n = static_cast<int>(keys.size());
    if (n % 60 == 59) {
      keys.push_back(Qt::Key_Return);
    } else if (n % 15 == 14) {
      keys.push_back(Qt::Key_Backspace);
    } else {
      keys.push_back(prose[at++ % prose.size()]);
    }
  }
  return keys;
}

void Type(QWidget* w, const std::vector<int>& keys) {
  for (int k : keys) {
    if (k == Qt::Key_Return || k == Qt::Key_Backspace)
      QTest::keyClick(w, static_cast<Qt::Key>(k));
    else
      QTest::keyClick(w, static_cast<char>(k));
  }
}

KELP_BENCH(macro_playback) {
  const int lines = opts.quick ? 20000 : 100000;
  const int presses = opts.quick ? 2000 : 10000;
  const int runs = opts.quick ? 3 : 5;
  const std::u16string text = ProseLines(lines);
  const std::vector<int> keys = Keys(presses);

  QMainWindow window;
  auto* view = new kelp::TwNotePad;
  window.setCentralWidget(view);
  window.resize(1280, 800);
  window.show();
  QApplication::setActiveWindow(&window);
  if (!QTest::qWaitForWindowActive(&window))
    std::printf("macro_playback: the window did not become active\n");
  view->setFocus();
  auto reset = [&] {
    view->LoadFromString(text);
    view->Select(static_cast<int64_t>(text.size() / 2), 0);
    view->ScrollToCaret();
    QApplication::processEvents();
  };

  kelp::TKeyMacro macro;
  macro.SetControl(view);
  reset();
  macro.BeginRec();
  Type(view, keys);
  macro.EndRec();
  const std::u16string typed = view->Text();
  const size_t records = macro.List().Count();

  std::vector<double> typing, playing;
  bool same = true;
  for (int r = 0; r < runs; ++r) {
    reset();
    typing.push_back(Seconds([&] {
      Type(view, keys);
      QApplication::processEvents();
    }));
    reset();
    playing.push_back(Seconds([&] {
      macro.Execute();
      QApplication::processEvents();
    }));
    same = same && view->Text() == typed;
  }
  const double typedMs = Quantile(typing, 0.5) * 1000;
  const double playedMs = Quantile(playing, 0.5) * 1000;
  if (!same) std::printf("macro_playback: the playback did not give the typed text\n");
  Report({"macro_playback_records", static_cast<double>(records), "records", "", 0, std::nullopt});
  Report({"macro_playback_ms", same ? playedMs : 1e9, "ms", "QTest key clicks", typedMs,
          Target{Target::kAtMost, 1.5, true}});
}

}  // namespace
