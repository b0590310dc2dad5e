// The grep window's list with a million rows: each batch of rows the worker
// hands over is appended and the list repainted, against the 16 ms of one
// frame; then, at a million rows, a jump to the end and back with a repaint,
// against the same frame.
#include <QApplication>
#include <QScrollBar>
#include <QTreeView>
#include <string>
#include <vector>

#include "app/search/grep_form.h"
#include "app/search/grep_result_model.h"
#include "harness.h"

namespace {

using kelp::bench::Quantile;
using kelp::bench::Report;
using kelp::bench::Seconds;
using kelp::bench::Target;

constexpr size_t kBatch = 256;

}  // namespace

KELP_BENCH(GrepList) {
  const size_t total = 1000000;
  kelp::TGrepForm form(nullptr, nullptr, nullptr);
  form.resize(1000, 700);
  form.show();
  QApplication::processEvents();
  QTreeView* list = form.ResultList();
  kelp::TGrepResultModel* model = form.Results();

  // Rows as a search finds them: a few per file, files in nested folders.
  std::vector<double> steps;
  size_t made = 0;
  while (made < total) {
    std::vector<kelp::TGrepRow> batch;
    batch.reserve(kBatch);
    for (size_t i = 0; i < kBatch && made < total; ++i, ++made) {
      const size_t file = made / 4;
      batch.push_back(kelp::TGrepRow{"/home/user/projects/d" + std::to_string(file % 97) + "/src/file" +
                                         std::to_string(file) + ".txt",
                                     static_cast<int64_t>(made % 4 * 10), u"この行に検索条件があります。"});
    }
    steps.push_back(Seconds([&] {
      model->Append(std::move(batch));
      list->viewport()->repaint();
    }));
  }
  std::vector<double> jumps;
  for (int i = 0; i < 20; ++i) {
    jumps.push_back(Seconds([&] {
      QScrollBar* bar = list->verticalScrollBar();
      bar->setValue(i % 2 == 0 ? bar->maximum() : bar->minimum());
      list->viewport()->repaint();
    }));
  }
  const double rows = static_cast<double>(model->rowCount());
  Report({"grep_list_rows", rows, "rows", "", 0, Target{Target::kAtLeast, static_cast<double>(total), false}});
  Report({"grep_list_append_batch (median, repaint included)", Quantile(steps, 0.5) * 1e3, "ms", "", 0,
          Target{Target::kAtMost, 16, false}});
  Report({"grep_list_append_batch (slowest of the million rows)", Quantile(steps, 1.0) * 1e3, "ms", "", 0,
          Target{Target::kAtMost, 16, false}});
  Report({"grep_list_jump_at_1m_rows (slowest, repaint included)", Quantile(jumps, 1.0) * 1e3, "ms", "", 0,
          Target{Target::kAtMost, 16, false}});
  Report({"grep_list_peak_memory", static_cast<double>(kelp::bench::PeakRssBytes()) / (1 << 20), "MB", "", 0,
          {}});
}
