// The script toolbar's scriptSlots and the commands that run them.

#include <QToolBar>

#include "app/script/script_slots.h"
#include "app/shell/commands/command_set.h"
#include "app/shell/commands/menus.h"
#include "app/shell/kelp22_form.h"

namespace kelp {

// Slot i, counted from 0, runs through the command ActionScriptExec{i+1}, so slot 0 answers
// ActionScriptExec1; every lambda holds the same slots pointer.
void WireScriptSlots(TKelp22Form& f, TCommandSet& c, QToolBar* scripts) {
  auto* scriptSlots = new TScriptSlots(&f, scripts);
  for (int i = 0; i < kScriptSlots; ++i) {
    const QByteArray name = "ActionScriptExec" + QByteArray::number(i + 1);
    c.Wire(name.constData(), [scriptSlots, i] { scriptSlots->Exec(i); });
  }
}

void RefreshScriptSlots(TKelp22Form& f) {
  // The slots are found among the window's children by the object name "ScriptSlots"; when no
  // child has that name, nothing is refreshed.
  if (auto* scriptSlots = f.findChild<TScriptSlots*>(QStringLiteral("ScriptSlots"))) scriptSlots->Refresh();
}

}  // namespace kelp
