// script_probe: the main window with scripts, for pictures on a virtual
// display.
//   script_probe toolbar   the script toolbar with three slots registered and
//                          the second slot's menu open
//   script_probe error     the error box of a script that fails on its third line
// The scripts and settings live in a temporary folder; the window stays until killed.
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "app/script/script_slots.h"
#include "app/script/wsh_engine.h"
#include "app/shell/commands/command_set.h"
#include "app/shell/kelp22_form.h"
#include "app/shell/qt_translation.h"
#include "app/view/wnotepad.h"

namespace {

QString Write(const QTemporaryDir& dir, const QString& name, const QByteArray& text) {
  QFile f(dir.filePath(name));
  if (f.open(QIODevice::WriteOnly)) f.write(text);
  return f.fileName();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  kelp::InstallQtTranslation();
  const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("toolbar");
  QTemporaryDir dir;
  kelp::TKelp22Start start;
  start.UseProgramPaths = false;
  start.Paths.IniPath = dir.filePath("kelp.ini").toStdString();
  start.Paths.HisPath = dir.filePath("kelp.his").toStdString();
  kelp::TKelp22Form form(start);
  form.setGeometry(0, 0, 1000, 700);
  auto& paths = form.MMSettings().ScriptPaths;
  paths[0] = Write(dir, QStringLiteral("括弧で囲む.js"), "Editor.SelText = '「' + Editor.SelText + '」';\n")
                 .toStdU16String();
  paths[1] = Write(dir, QStringLiteral("Tom&Jerry.js"), "Kelp.AlertDialog('Tom & Jerry');\n").toStdU16String();
  paths[4] = Write(dir, QStringLiteral("urlencode.js"), "Editor.SelText = Kelp.HttpEncode(Editor.SelText);\n")
                 .toStdU16String();
  if (auto* scriptSlots = form.findChild<kelp::TScriptSlots*>(QStringLiteral("ScriptSlots"))) scriptSlots->Refresh();
  form.Commands()["ViewBar3"]->trigger();
  form.show();

  QTimer::singleShot(500, &form, [&] {
    // The untitled document of the first show.
    kelp::TwNotePad* e = form.MMGetActiveEditor();
    e->SetText(u"スクリプトの試し\n選択した文字列を括弧で囲みます。\n");
    e->Select(0, 8);
    if (mode == QLatin1String("error")) {
      kelp::TWSHEngine engine(&form);
      engine.ExecString(QStringLiteral("var text = Editor.Text;\n"
                                       "Editor.SelStart = 0;\n"
                                       "Editor.SetSelText();\n"),
                        0);
    } else if (auto* b = form.findChild<QToolButton*>(QStringLiteral("ScriptItem2"))) {
      b->showMenu();
    }
  });
  return QApplication::exec();
}
