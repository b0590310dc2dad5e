/*
 * Runs completion on the active editor: it does nothing without an editor or with a selection,
 * otherwise it leaves box mode, scrolls to the caret and hands the popup the document path.
 */
#include "app/complete/complete_command.h"

#include "app/complete/form_complete.h"
#include "app/shell/child_frame.h"
#include "app/shell/kelp22_form.h"
#include "app/view/wnotepad.h"

namespace kelp {

void CompleteActiveEditor(TKelp22Form& f) {
  TwNotePad* e = f.ActiveEditor();
  if (!e || e->SelectionLength() != 0) return;
  e->SetBoxSelectMode(false);
  e->ScrollToCaret();
  // The popup is looked up by object name among direct children, so the first call creates it and
  // later calls reuse it.
  auto* form = f.findChild<TFormComplete*>(QStringLiteral("FormComplete"), Qt::FindDirectChildrenOnly);
  if (!form) form = new TFormComplete(&f);
  const TChildFrame* doc = f.ActiveDocument();
  form->CompleteStart(e, doc ? doc->DocPath() : std::u16string());
}

}  // namespace kelp
