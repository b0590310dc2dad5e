// Printing: building and printing a Japanese document to a PDF file against
// Qt's own QTextDocument::print of the same text, font and paper; and the
// memory the pages of a long document take while they are built.
#include <QFont>
#include <QPageLayout>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextDocument>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "app/print/notepad_printer.h"
#include "app/view/wnotepad.h"
#include "harness.h"
#include "settings/settings_model.h"

namespace {

using kelp::bench::Figure;
using kelp::bench::Report;
using kelp::bench::Seconds;
using kelp::bench::Target;

std::u16string JapaneseLines(int lines) {
  const std::u16string sentence =
      u"吾輩は猫である。名前はまだ無い。どこで生れたかとんと見当がつかぬ。何でも薄暗いじめじめした所で"
      u"ニャーニャー泣いていた事だけは記憶している。Kelp 1.0 で印刷する。";
  std::u16string s;
  for (int i = 0; i < lines; ++i) {
    const size_t from = static_cast<size_t>(i * 7) % 40;
    s += sentence.substr(from, 30 + static_cast<size_t>(i % 20));
    s += u'\n';
  }
  return s;
}

// The main window's token colours on a view.
void UseMainWindowColours(kelp::TwNotePad& view) {
  const kelp::TViewSettings v = kelp::DefaultSettings().View;
  kelp::TNotePadOptions o = view.Options();
  for (int e = 0; e < kelp::kNotePadElementCount; ++e) {
    o.ElementColor(e) = static_cast<kelp::TColor>(v.TokenColors[static_cast<size_t>(e)]);
    o.ElementStyle(e) = v.TokenStyles[static_cast<size_t>(e)];
  }
  view.SetOptions(o);
}

std::unique_ptr<QPrinter> PdfPrinter(const QString& file) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setPageSize(QPageSize(QPageSize::A4));
  printer->setOutputFileName(file);
  return printer;
}

// Resident memory now and the peak since the last reset, in bytes (from
// /proc/self/status); the reset answers whether the kernel took it.
long long StatusBytes(const char* key) {
  std::ifstream f("/proc/self/status");
  std::string k;
  while (f >> k) {
    if (k == key) {
      long long kb = 0;
      f >> kb;
      return kb * 1024;
    }
    std::getline(f, k);
  }
  return -1;
}
bool ResetPeak() {
  std::ofstream f("/proc/self/clear_refs");
  f << "5";
  return static_cast<bool>(f.flush());
}

}  // namespace

// 10,000 lines, two columns, line numbers, colour mode, IPAGothic 10 pt on A4.
KELP_BENCH(PrintJapaneseToPdf) {
  const int lines = opts.quick ? 2000 : 10000;
  const std::u16string text = JapaneseLines(lines);
  QTemporaryDir dir;
  kelp::TwNotePad view;
  UseMainWindowColours(view);
  view.LoadFromString(text);

  auto printer = PdfPrinter(dir.filePath(QStringLiteral("kelp.pdf")));
  kelp::TNotePadPrinter p(nullptr, printer.get());
  p.SetNotePad(&view);
  kelp::TFontSpec font = p.Font();
  font.Name = u"IPAGothic";
  font.Size = 10;
  p.SetFont(font);
  p.SetColumnCount(2);
  p.SetLineNumber(true);
  p.SetPrintMode(kelp::pmColorToken);
  for (auto set : {&kelp::TNotePadPrinter::SetMarginLeft, &kelp::TNotePadPrinter::SetMarginTop,
                   &kelp::TNotePadPrinter::SetMarginRight, &kelp::TNotePadPrinter::SetMarginBottom})
    (p.*set)(5);
  int64_t pages = 0;
  bool printed = false;
  const double ours = Seconds([&] {
    std::unique_ptr<kelp::TMetaFileList> built = p.BuildPages(QString());
    pages = built ? built->Count() : 0;
    printed = built && p.PrintPages(*built);
  });

  auto peerPrinter = PdfPrinter(dir.filePath(QStringLiteral("qt.pdf")));
  QTextDocument doc;
  QFont peerFont(QStringLiteral("IPAGothic"));
  peerFont.setPointSize(10);
  doc.setDefaultFont(peerFont);
  doc.setPlainText(QString::fromStdU16String(text));
  const double peer = Seconds([&] { doc.print(peerPrinter.get()); });
  std::printf("# %d lines: %lld pages in 2 columns%s\n", lines, static_cast<long long>(pages),
              printed ? "" : " (NOT PRINTED)");
  Report({opts.quick ? "print_2k_japanese_lines_to_pdf" : "print_10k_japanese_lines_to_pdf", ours * 1000,
          "ms", "QTextDocument::print", peer * 1000, Target{Target::kAtMost, 1.0, true}});
}

// The pages of 100,000 lines: the peak of resident memory while they are
// built, and what the page images hold against the text itself.
KELP_BENCH(PrintPagesMemory) {
  const int lines = opts.quick ? 20000 : 100000;
  const std::u16string text = JapaneseLines(lines);
  auto printer = PdfPrinter(QString());
  kelp::TwNotePad view;
  view.LoadFromString(text);
  kelp::TNotePadPrinter p(nullptr, printer.get());
  p.SetNotePad(&view);
  p.SetLineNumber(true);
  const bool reset = ResetPeak();
  const long long base = StatusBytes("VmRSS:");
  std::unique_ptr<kelp::TMetaFileList> pages = p.BuildPages(QString());
  const long long peak = StatusBytes("VmHWM:");
  const double textMiB = static_cast<double>(text.size() * sizeof(char16_t)) / (1 << 20);
  const double pagesMiB = pages ? static_cast<double>(pages->MemoryBytes()) / (1 << 20) : 0;
  std::printf("# %d lines (%.1f MiB of UTF-16): %lld pages, page images %.1f MiB, peak resident %.1f MiB%s\n",
              lines, textMiB, pages ? static_cast<long long>(pages->Count()) : 0LL, pagesMiB,
              static_cast<double>(peak) / (1 << 20),
              reset ? "" : " (peak not reset: the figure is the process's)");
  const std::string n = opts.quick ? "20k" : "100k";
  Report({"print_build_" + n + "_lines_peak_rss_growth", static_cast<double>(peak - base) / (1 << 20), "MiB",
          "", 0, std::nullopt});
  // Each character once, with its position: a few bytes for each byte of text.
  Report({"print_build_" + n + "_lines_page_images_per_text", pagesMiB / textMiB, "x", "", 0,
          Target{Target::kAtMost, 5.0, false}});
}
