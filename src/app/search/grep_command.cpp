/*
 * Creates a grep window in the main form's page control and client area, using the form's settings
 * store. It fills the search box from the sub editor's search text and the folder box from the
 * active document's folder, then adds the window as a child.
 */
#include "app/search/grep_command.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>

#include "app/search/grep_form.h"
#include "app/shell/child_frame.h"
#include "app/shell/client_area.h"
#include "app/shell/kelp22_form.h"
#include "app/view/wnotepad.h"

namespace kelp {

TGrepForm* NewGrepForm(TKelp22Form& f) {
  auto* g = new TGrepForm(f.MMGetPageControl(), f.ClientArea(), &f.SettingsStore());
  if (TwNotePad* sub = f.MMGetSubEditor(); sub != nullptr && !sub->SearchText().empty())
    g->TextBox()->setEditText(QString::fromStdU16String(sub->SearchText()));
  if (TChildFrame* d = f.ActiveDocument(); d != nullptr && !d->DocPath().empty())
    g->DirBox()->setEditText(QFileInfo(QString::fromStdU16String(d->DocPath())).absolutePath());
  f.AddChildWindow(g);
  return g;
}

}  // namespace kelp
