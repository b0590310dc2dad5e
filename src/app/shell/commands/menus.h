#pragma once
// The menus of the main window, one builder per menu. Each adds the rows of
// its commands to the command set, gives the commands that work their
// effect, and adds its menu to the menu bar.

#include "convert/web_search.h"

class QMenuBar;

namespace kelp {

class TKelp22Form;
class TCommandSet;
class TwNotePad;

void BuildFileMenu(TKelp22Form& form, TCommandSet& c, QMenuBar* bar);
void BuildEditMenu(TKelp22Form& form, TCommandSet& c, QMenuBar* bar);
void BuildSearchMenu(TKelp22Form& form, TCommandSet& c, QMenuBar* bar);
void BuildViewMenu(TKelp22Form& form, TCommandSet& c, QMenuBar* bar);
void BuildSpecialMenu(TKelp22Form& form, TCommandSet& c, QMenuBar* bar);
void BuildHelpMenu(TKelp22Form& form, TCommandSet& c, QMenuBar* bar);
// Commands without a menu item: the tab moves, completion, Esc,
// reconversion and the script slots.
void AddHiddenCommands(TKelp22Form& form, TCommandSet& c);
// The submenu "ウィンドウ(&W)" of the view menu.
void AddWindowMenu(TKelp22Form& form, TCommandSet& c, class QMenu* parent);

// The twelve slots of the script toolbar, and ActionScriptExec1 … 12 that
// run them; RefreshScriptSlots shows the slots of the settings.
void WireScriptSlots(TKelp22Form& form, TCommandSet& c, class QToolBar* scripts);
void RefreshScriptSlots(TKelp22Form& form);

// The web search of the selection's first line (up to its first control
// character), opened in the browser.
void SearchTheWeb(TwNotePad& e, TWebSearch search);
// The conversions of the special menu: the conversion submenu, wrap points
// to line breaks, sorting and the line-end convention.
void WireConversions(TKelp22Form& form, TCommandSet& c);

// Word registration and reconversion of the selection through the input
// method.
void WireInputMethodCommands(TKelp22Form& form, TCommandSet& c);

// The thirteen encodings of the reload submenu, in menu order.
inline constexpr int kReloadCodeCount = 13;

}  // namespace kelp
