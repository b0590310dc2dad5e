// User scripts: a script reading and writing Editor.SelText in a loop on a
// main window, each call going from the script's thread to the editor on
// the user interface thread and back. The time of one call is set against
// one repaint of the same editor, measured in the same run: a call must
// stay well under a repaint, so that a script never makes typing feel slow.
// Reads show the cost of the call itself; a write also pays for the edit
// and for the main window's refresh of its commands after it. Each write
// puts a short line before the caret, so that no line grows long.
#include <QApplication>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "app/script/editor_object.h"
#include "app/script/script_site.h"
#include "app/script/wsh_engine.h"
#include "app/shell/kelp22_form.h"
#include "app/view/wnotepad.h"
#include "harness.h"

namespace {

using kelp::bench::Quantile;
using kelp::bench::Report;
using kelp::bench::Seconds;
using kelp::bench::Target;

QString Loop(const char* body, int count) {
  return QStringLiteral("var n = 0;\nfor (var i = 0; i < %1; i++) {\n  %2\n}\n").arg(count).arg(QString::fromLatin1(body));
}

KELP_BENCH(script_calls) {
  const int calls = opts.quick ? 10000 : 100000;
  QTemporaryDir dir;
  kelp::TKelp22Start start;
  start.UseProgramPaths = false;
  start.Paths.IniPath = dir.filePath("kelp.ini").toStdString();
  start.Paths.HisPath = dir.filePath("kelp.his").toStdString();
  kelp::TKelp22Form form(start);
  form.resize(1280, 800);
  form.show();
  std::u16string text;
  for (int i = 0; i < 2000; ++i) text += u"スクリプトから呼ばれるエディタの一行 line\n";
  kelp::TwNotePad* e = form.NewDocument(text);
  e->Select(0, 10);
  QApplication::processEvents();

  // One repaint of the editor's visible page.
  std::vector<double> repaints;
  for (int i = 0; i < 50; ++i) repaints.push_back(Seconds([&] { e->viewport()->repaint(); }));
  const double repaintUs = Quantile(repaints, 0.5) * 1e6;
  const Target target{Target::kAtMost, 0.1, true};
  const std::string n = std::to_string(calls);

  kelp::TWSHEngine engine(&form);
  bool ok = false;
  const double reads = Seconds([&] { ok = engine.ExecString(Loop("n += Editor.SelText.length;", calls), 0); });
  Report({"script_calls/Editor.SelText read (" + n + " calls)", ok ? reads * 1e6 / calls : 1e9, "us/call",
          "editor repaint", repaintUs, target});

  // The same reads with the engine on the user interface thread: the share
  // of handing the calls between the threads.
  kelp::TEditorObject direct(QStringLiteral("Editor"), [&form] { return form.MMGetActiveEditor(); });
  kelp::TScriptSite site;
  site.ScriptLanguage = QStringLiteral("JScript");
  site.AddNamedItem(QStringLiteral("Editor"), &direct);
  bool directOk = false;
  const double directReads = Seconds([&] { directOk = site.Execute(Loop("n += Editor.SelText.length;", calls)); });
  Report({"script_calls/Editor.SelText read, engine on the UI thread", directOk ? directReads * 1e6 / calls : 1e9,
          "us/call", "editor repaint", repaintUs, target});

  e->Select(0, 0);
  const int64_t before = e->TextLength();
  const double writes = Seconds([&] { ok = engine.ExecString(Loop("Editor.SelText = 'a\\n';", calls), 0); });
  if (!ok || e->TextLength() - before != 2 * static_cast<int64_t>(calls))
    std::printf("script_calls: the script did not write every time\n");
  Report({"script_calls/Editor.SelText write (" + n + " calls)", ok ? writes * 1e6 / calls : 1e9, "us/call",
          "editor repaint", repaintUs, target});
}

}  // namespace
