// Word registration "IME単語登録(&I)..." and reconversion "再変換(&E)": the
// selection, on one line, goes to the input method.

#include "app/shell/commands/command_set.h"
#include "app/shell/commands/menus.h"
#include "app/shell/kelp22_form.h"
#include "app/view/wnotepad.h"

namespace kelp {

void WireInputMethodCommands(TKelp22Form& f, TCommandSet& c) {
  c.Wire("ActionImeDicReg1", [&f] {
    if (TwNotePad* e = f.ActiveEditor(); e && e->SelectedWithoutCRLF()) e->ImeRegWord();
  });
  c.Wire("ActionReconvert1", [&f] {
    if (TwNotePad* e = f.ActiveEditor(); e && e->SelectedWithoutCRLF()) e->Reconvert();
  });
}

}  // namespace kelp
