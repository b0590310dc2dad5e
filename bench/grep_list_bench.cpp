// The grep window's list with a million rows. Each batch of rows the worker
// hands over is appended and the list repainted; the batches that take the
// list to a million rows are timed against the first batches of the same
// run, when it held a few thousand, so that the figure is what the rows
// already there cost. A jump to the end and back with a repaint is timed the
// same way, at a million rows against a few thousand.
#include <QApplication>
#include <QScrollBar>
#include <QTableView>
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
constexpr size_t kTotal = 1000000;
constexpr size_t kFew = 40 * kBatch;  // the rows of the peer figures

// Rows as a search finds them: a few per file, files in nested folders.
std::vector<kelp::TGrepRow> Batch(size_t& made, size_t upTo) {
  std::vector<kelp::TGrepRow> batch;
  batch.reserve(kBatch);
  for (size_t i = 0; i < kBatch && made < upTo; ++i, ++made) {
    const size_t file = made / 4;
    batch.push_back(kelp::TGrepRow{
        "/home/user/projects/d" + std::to_string(file % 97) + "/src/file" + std::to_string(file) + ".txt",
        static_cast<int64_t>(made % 4 * 10), u"この行に検索条件があります。"});
  }
  return batch;
}

// The median of twenty jumps between the ends of the list, each repainted.
double Jumps(QTableView* list) {
  std::vector<double> jumps;
  for (int i = 0; i < 20; ++i) {
    jumps.push_back(Seconds([&] {
      QScrollBar* bar = list->verticalScrollBar();
      bar->setValue(i % 2 == 0 ? bar->maximum() : bar->minimum());
      list->viewport()->repaint();
    }));
  }
  return Quantile(jumps, 0.5);
}

}  // namespace

KELP_BENCH(GrepList) {
  kelp::TGrepForm form(nullptr, nullptr, nullptr);
  form.resize(1000, 700);
  form.show();
  QApplication::processEvents();
  QTableView* list = form.ResultList();
  kelp::TGrepResultModel* model = form.Results();

  std::vector<double> few, many;
  size_t made = 0;
  while (made < kTotal) {
    std::vector<kelp::TGrepRow> batch = Batch(made, kTotal);
    const double s = Seconds([&] {
      model->Append(std::move(batch));
      list->viewport()->repaint();
    });
    if (made <= kFew) few.push_back(s);
    if (made > kTotal - kFew) many.push_back(s);
  }
  const double jumpMany = Jumps(list);
  kelp::TGrepForm small(nullptr, nullptr, nullptr);
  small.resize(1000, 700);
  small.show();
  QApplication::processEvents();
  made = 0;
  while (made < kFew) small.Results()->Append(Batch(made, kFew));
  const double jumpFew = Jumps(small.ResultList());

  Report({"grep_list_rows", static_cast<double>(model->rowCount()), "rows", "", 0,
          Target{Target::kAtLeast, static_cast<double>(kTotal), false}});
  Report({"grep_list_append_batch_at_1m_rows (median, repaint included)", Quantile(many, 0.5) * 1e3, "ms",
          "same at 10k rows", Quantile(few, 0.5) * 1e3, Target{Target::kAtMost, 1.5, true}});
  Report({"grep_list_append_batch (slowest of the million rows)",
          std::max(Quantile(few, 1.0), Quantile(many, 1.0)) * 1e3, "ms", "", 0, {}});
  Report({"grep_list_jump_at_1m_rows (median, repaint included)", jumpMany * 1e3, "ms", "same at 10k rows",
          jumpFew * 1e3, Target{Target::kAtMost, 1.5, true}});
  Report({"grep_list_peak_memory", static_cast<double>(kelp::bench::PeakRssBytes()) / (1 << 20), "MB", "", 0,
          {}});
}
