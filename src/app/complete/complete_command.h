#pragma once
// The main window's word completion command (Ctrl+Space).

namespace kelp {

class TKelp22Form;

// Completes the word at the caret of the active editor, when it has no
// selection. The popup is made on first use and kept for the run.
void CompleteActiveEditor(TKelp22Form& f);

}  // namespace kelp
