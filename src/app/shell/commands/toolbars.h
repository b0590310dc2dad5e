#pragma once
// The buttons of the three toolbars, from the commands.

class QToolBar;

namespace kelp {

class TCommandSet;

// 1: edit and search; 2: standard; 3: the script slots (text only).
void FillToolBars(TCommandSet& c, QToolBar* edit, QToolBar* standard, QToolBar* scripts);

}  // namespace kelp
