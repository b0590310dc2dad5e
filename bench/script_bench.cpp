// User scripts: a script reading and writing Editor.SelText in a loop on a
// main window, each call going from the script's thread to the editor on
// the user interface thread and back. The time of one call is set against
// one repaint of the same editor, measured in the same run: a call must
// stay well under a repaint, so that a script never makes typing feel slow.
#include <QApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <string>
#include <vector>

#include "app/script/wsh_engine.h"
#include "app/shell/kelp22_form.h"
#include "app/view/wnotepad.h"
#include "harness.h"

namespace {

using kelp::bench::Figure;
using kelp::bench::Quantile;
using kelp::bench::Report;
using kelp::bench::Seconds;
using kelp::bench::Target;

KELP_BENCH(script_calls) {
  const int iterations = opts.quick ? 10000 : 50000;  // each a read and a write
  QTemporaryDir dir;
  kelp::TKelp22Start start;
  start.UseProgramPaths = false;
  start.Paths.IniPath = dir.filePath("kelp.ini").toStdString();
  start.Paths.HisPath = dir.filePath("kelp.his").toStdString();
  kelp::TKelp22Form form(start);
  form.resize(1280, 800);
  form.show();
  std::u16string text;
  for (int i = 0; i < 2000; ++i) text += u"スクリプトから呼ばれるエディタの一行 line " + std::u16string(1, u'0' + static_cast<char16_t>(i % 10)) + u"\n";
  kelp::TwNotePad* e = form.NewDocument(text);
  e->Select(0, 0);
  QApplication::processEvents();

  // One repaint of the editor's visible page.
  std::vector<double> repaints;
  for (int i = 0; i < 50; ++i) repaints.push_back(Seconds([&] { e->viewport()->repaint(); }));
  const double repaintUs = Quantile(repaints, 0.5) * 1e6;

  kelp::TWSHEngine engine(&form);
  const QString script = QStringLiteral(
                             "var n = 0;\n"
                             "for (var i = 0; i < %1; i++) {\n"
                             "  n += Editor.SelText.length;\n"
                             "  Editor.SelText = 'a';\n"
                             "}\n")
                             .arg(iterations);
  bool ok = false;
  const double seconds = Seconds([&] { ok = engine.ExecString(script, 0); });
  const int64_t written = e->TextLength() - static_cast<int64_t>(text.size());
  if (!ok || written != iterations) std::printf("script_calls: the script did not write every time (%lld)\n",
                                                static_cast<long long>(written));
  const double perCallUs = seconds * 1e6 / (2.0 * iterations);
  Report({"script_calls/Editor.SelText read or write (" + std::to_string(2 * iterations) + " calls)",
          ok ? perCallUs : 1e9, "us/call", "editor repaint", repaintUs, Target{Target::kAtMost, 0.1, true}});
}

}  // namespace
