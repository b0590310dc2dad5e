// The shortcut dialog on the main window.

#include "app/dialogs/key_conf_dialog.h"
#include "app/shell/commands/command_set.h"
#include "app/shell/kelp22_form.h"

namespace kelp {

void TKelp22Form::KeyConfDialog() {
  // The dialog starts from the shortcuts the commands carry now.
  FSettings.Shortcuts = FCommands->CurrentShortcuts();
  TKeyConfDialog d(this);
  d.SetShortCutList(FSettings.Shortcuts);
  if (d.exec() != QDialog::Accepted) return;
  d.GetShortCutList(FSettings.Shortcuts);
  FCommands->ApplyShortcuts(FSettings.Shortcuts);
  FStore->SaveShortcuts(FSettings.Shortcuts);
}

}  // namespace kelp
