/*
 * Copies a grep hit's search text, case flag and expression flag into the sub-editor and then into
 * the editor of every document tab, so each one marks the same text.
 */
#include "app/search/grep_highlight.h"

#include "app/shell/child_frame.h"
#include "app/shell/kelp_main.h"
#include "app/shell/tab_strip.h"
#include "app/view/wnotepad.h"

namespace kelp {

namespace {

// A null editor is skipped; the two flags are set before the text.
void Highlight(TwNotePad* e, const std::u16string& text, bool ignoreCase, bool regEx) {
  if (e == nullptr) return;
  e->SetSearchWithRegEx(regEx);
  e->SetSearchIgCase(ignoreCase);
  e->SetSearchText(text);
}

}  // namespace

void ShowGrepHighlight(const std::u16string& text, bool ignoreCase, bool regEx) {
  IKelpMain* main = KelpMain();
  if (main == nullptr) return;
  Highlight(main->MMGetSubEditor(), text, ignoreCase, regEx);
  TTabStrip* strip = main->MMGetPageControl();
  if (strip == nullptr) return;
  for (int i = 0; i < strip->PageCount(); ++i) {
    // Only tabs owned by a TChildFrame get the highlight; the grep window and any other tab are
    // passed over.
    if (auto* d = qobject_cast<TChildFrame*>(strip->Pages(i)->Owner())) Highlight(d->NotePad1(), text, ignoreCase, regEx);
  }
}

}  // namespace kelp
