// Word completion: from the command to the list shown in a 1,000,000-line
// CSS document, against one plain pass over the same text that only counts
// its word characters; and narrowing the list while typing with 50,000
// distinct words, against a limit per key.
#include <QApplication>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/complete/complete_list_box.h"
#include "app/complete/form_complete.h"
#include "app/view/wnotepad.h"
#include "complete/word_chars.h"
#include "harness.h"

namespace {

using kelp::bench::Figure;
using kelp::bench::Quantile;
using kelp::bench::Report;
using kelp::bench::Seconds;
using kelp::bench::Target;

void Append(std::u16string& s, const std::string& a) {
  for (char c : a) s += static_cast<char16_t>(c);
}

// CSS rules over `lines` lines, with 5,000 class names among the properties.
std::u16string CssDocument(int lines) {
  static const char* const kBody[] = {
      "  margin-left: 12px;",      "  background-color: #fafafa;",
      "  font-size: 1.2em;",       "  border-bottom: 1px solid #ccc;",
      "  display: inline-block;",  "  padding: 0 4px 0 4px;",
      "  color: rgb(20, 40, 60);", "}",
  };
  std::u16string s;
  s.reserve(static_cast<size_t>(lines) * 24);
  for (int i = 0; i < lines; ++i) {
    if (i % 9 == 0)
      Append(s, ".item" + std::to_string(i % 5000) + " a:hover {");
    else
      Append(s, kBody[i % 9 - 1]);
    s += u'\n';
  }
  return s;
}

// The plain pass: every character looked at once, word characters counted.
int64_t CountWordChars(std::u16string_view text, bool dash) {
  int64_t n = 0;
  for (char16_t c : text) n += kelp::IsCompleteWordChar(c, dash) ? 1 : 0;
  return n;
}

struct TWindow {
  QWidget window;
  kelp::TwNotePad* view;
  kelp::TFormComplete* form;
  TWindow() {
    window.resize(800, 600);
    view = new kelp::TwNotePad(&window);
    view->setGeometry(0, 0, 800, 600);
    form = new kelp::TFormComplete(&window);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) std::printf("# the window was not exposed\n");
  }
};

}  // namespace

KELP_BENCH(complete_start) {
  const int lines = opts.quick ? 200000 : 1000000;
  TWindow w;
  w.view->SetModeFromPath(u"style.css");
  w.view->SetText(CssDocument(lines));
  // The caret in the middle, after a prefix just typed there.
  w.view->SetCaretLine(lines / 2);
  w.view->SetSelectedText(u"  bor");
  const int rounds = opts.quick ? 3 : 7;
  std::vector<double> ours;
  std::vector<double> peer;
  std::vector<double> list;
  int64_t counted = 0;
  size_t shown = 0;
  for (int r = 0; r < rounds; ++r) {
    // The editor types between completions: the gap sits at the caret again.
    w.view->SetSelectedText(u"d");
    w.view->InputKeyChar(QKeyEvent(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier));
    ours.push_back(Seconds([&] {
      w.form->CompleteStart(w.view, u"/home/user/style.css");
      QApplication::processEvents();
    }));
    shown = static_cast<size_t>(w.form->Items().size());
    w.form->hide();
    const std::u16string_view text = w.view->NotePadString().TextView();
    peer.push_back(Seconds([&] { counted += CountWordChars(text, true); }));
    kelp::TCompleteSource src;
    src.Text = text;
    src.SelStart = w.view->SelectionStart();
    src.Ext = u".css";
    src.Folders = kelp::TFormComplete::WordFolders();
    kelp::TWordCompletion c;
    list.push_back(Seconds([&] { c.BuildWordList(src); }));
  }
  const double a = Quantile(ours, 0.5) * 1e3;
  const double b = Quantile(peer, 0.5) * 1e3;
  std::printf(
      "# %d lines, %lld word characters a pass, %zu candidates for \"bor\"; of the time, %.1f ms build "
      "the word list\n",
      lines, static_cast<long long>(counted / rounds), shown, Quantile(list, 0.5) * 1e3);
  Report({opts.quick ? "complete_start_200k_lines_ms" : "complete_start_1m_lines_ms", a, "ms",
          "count_word_chars", b, Target{Target::kAtMost, 1.5, true}});
}

KELP_BENCH(complete_narrow) {
  // 50,000 distinct words of four to nine letters, ten a line.
  std::u16string text;
  uint32_t seed = 12345;
  for (int i = 0; i < 50000; ++i) {
    seed = seed * 1103515245u + 12345u;
    const int len = 4 + static_cast<int>((seed >> 16) % 6);
    std::u16string word;
    uint32_t v = seed;
    for (int k = 0; k < len; ++k) {
      v = v * 69069u + 1u;
      word += static_cast<char16_t>(u'a' + (v >> 24) % 26);
    }
    Append(word, std::to_string(i));  // distinct whatever the letters
    text += word;
    text += (i % 10 == 9) ? u'\n' : u' ';
  }
  text += u"\n";
  TWindow w;
  w.view->SetModeFromPath(u"words.txt");
  w.view->SetText(text);
  w.view->Select(w.view->TextLength(), 0);
  w.form->CompleteStart(w.view, u"/home/user/words.txt");
  const int all = static_cast<int>(w.form->Items().size());
  kelp::TCompleteListBox* list = w.form->ListBox1();
  std::vector<double> keys;
  const int rounds = opts.quick ? 3 : 10;
  for (int r = 0; r < rounds; ++r) {
    for (char c : std::string("cor")) {
      keys.push_back(Seconds([&] {
        QTest::keyClick(list, c);
        QApplication::processEvents();
      }));
    }
    for (int k = 0; k < 3; ++k) {
      keys.push_back(Seconds([&] {
        QTest::keyClick(list, Qt::Key_Backspace);
        QApplication::processEvents();
      }));
    }
  }
  w.form->hide();
  // For comparison: the same keys typed into the editor with no list open.
  std::vector<double> plain;
  w.view->setFocus();
  for (int r = 0; r < rounds; ++r) {
    for (char c : std::string("cor")) {
      plain.push_back(Seconds([&] {
        QTest::keyClick(w.view, c);
        QApplication::processEvents();
      }));
    }
    for (int k = 0; k < 3; ++k) {
      plain.push_back(Seconds([&] {
        QTest::keyClick(w.view, Qt::Key_Backspace);
        QApplication::processEvents();
      }));
    }
  }
  std::printf(
      "# %d words listed with an empty prefix, %zu keys typed; the same keys without the list: p95 %.3f ms, "
      "worst %.3f ms\n",
      all, keys.size(), Quantile(plain, 0.95) * 1e3, Quantile(plain, 1.0) * 1e3);
  Report({"complete_narrow_50k_words_key_p95_ms", Quantile(keys, 0.95) * 1e3, "ms", "", 0,
          Target{Target::kAtMost, 5.0, false}});
  // The worst single key, for the record: on a busy machine one lost time
  // slice decides it, so the target is on the 95th percentile above.
  Report({"complete_narrow_50k_words_key_max_ms", Quantile(keys, 1.0) * 1e3, "ms", "", 0, std::nullopt});
}
