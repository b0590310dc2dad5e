// The window submenu "ウィンドウ(&W)" and the commands without a menu item.

#include <QMenu>
#include <QString>
#include <vector>

#include "app/complete/complete_command.h"
#include "app/shell/client_area.h"
#include "app/shell/commands/command_set.h"
#include "app/shell/commands/menus.h"
#include "app/shell/kelp22_form.h"

namespace kelp {

namespace {

// Shortcut values combine modifier flags with a key code: Shift+Ctrl+Tab differs from Ctrl+Tab
// only by kShortCutShift, and Esc carries no modifier.
constexpr uint16_t kCtrlTab = kShortCutCtrl | 0x09;
constexpr uint16_t kShiftCtrlTab = kShortCutShift | kShortCutCtrl | 0x09;
constexpr uint16_t kEsc = 0x1B;

// Each entry gives the command name, the menu caption with its & accelerator, and the hint.
// AddWindowMenu and RebuildWindowList find the commands by these names.
const std::vector<TCommandSpec> kWindowCommands = {
    {"WindowCascade1", u"重ねて表示(&C)", u"重ねて表示|ウィンドウを重ねて表示します"},
    {"WindowTileHorizontal1", u"上下に並べて表示(&H)",
     u"上下に並べて表示|ウィンドウを上下に並べて表示します"},
    {"WindowTileVertical1", u"左右に並べて表示(&T)", u"左右に並べて表示|ウィンドウを左右に並べて表示します"},
};

// These commands have no menu item. Only ActionNext1, ActionPrevious1 and ActionEscKey1 carry a
// shortcut, given as the last field.
const std::vector<TCommandSpec> kHiddenCommands = {
    {"ActionNext1", u"右のタブ(&N)", u"右のタブ|右のタブへ移ります", TCommandImage::None, 0, kCtrlTab},
    {"ActionPrevious1", u"左のタブ(&P)", u"左のタブ|左のタブへ移ります", TCommandImage::None, 0,
     kShiftCtrlTab},
    {"ActionComplete1", u"入力補完(&M)", u"入力補完|単語を補完します"},
    {"ActionEscKey1", u"Esc", u"Esc|検索と置換のダイアログを閉じます", TCommandImage::None, 0, kEsc},
    {"ActionReconvert1", u"再変換(&E)", u"再変換|選択文字列を再変換します"},
    {"ActionScriptExec1", u"登録済スクリプト1実行", u"スクリプト1|登録したスクリプト1を実行します"},
    {"ActionScriptExec2", u"登録済スクリプト2実行", u"スクリプト2|登録したスクリプト2を実行します"},
    {"ActionScriptExec3", u"登録済スクリプト3実行", u"スクリプト3|登録したスクリプト3を実行します"},
    {"ActionScriptExec4", u"登録済スクリプト4実行", u"スクリプト4|登録したスクリプト4を実行します"},
    {"ActionScriptExec5", u"登録済スクリプト5実行", u"スクリプト5|登録したスクリプト5を実行します"},
    {"ActionScriptExec6", u"登録済スクリプト6実行", u"スクリプト6|登録したスクリプト6を実行します"},
    {"ActionScriptExec7", u"登録済スクリプト7実行", u"スクリプト7|登録したスクリプト7を実行します"},
    {"ActionScriptExec8", u"登録済スクリプト8実行", u"スクリプト8|登録したスクリプト8を実行します"},
    {"ActionScriptExec9", u"登録済スクリプト9実行", u"スクリプト9|登録したスクリプト9を実行します"},
    {"ActionScriptExec10", u"登録済スクリプト10実行", u"スクリプト10|登録したスクリプト10を実行します"},
    {"ActionScriptExec11", u"登録済スクリプト11実行", u"スクリプト11|登録したスクリプト11を実行します"},
    {"ActionScriptExec12", u"登録済スクリプト12実行", u"スクリプト12|登録したスクリプト12を実行します"},
};

}  // namespace

// The specs are added before any Wire call, because Wire names its command by these strings. The
// lambdas hold the form by reference, so the form must outlive the command set.
void AddWindowMenu(TKelp22Form& f, TCommandSet& c, QMenu* parent) {
  c.AddAll(kWindowCommands);
  c.Wire("WindowCascade1", [&f] { f.ClientArea()->Cascade(); });
  c.Wire("WindowTileHorizontal1", [&f] { f.ClientArea()->TileHorizontal(); });
  c.Wire("WindowTileVertical1", [&f] { f.ClientArea()->TileVertical(); });
  QMenu* m = parent->addMenu(QStringLiteral("ウィンドウ(&W)"));
  m->setObjectName(QStringLiteral("Window1"));
  // The list is rebuilt at each opening so it matches the open frames. The first call, made right
  // away, gives the menu its three arrangement items before it is ever opened.
  QObject::connect(m, &QMenu::aboutToShow, &f, [&f, m] { f.RebuildWindowList(m); });
  f.RebuildWindowList(m);
}

void AddHiddenCommands(TKelp22Form& f, TCommandSet& c) {
  c.AddAll(kHiddenCommands);
  // NextTab wraps around, so these move from the last tab to the first and from the first tab to
  // the last.
  c.Wire("ActionNext1", [&f] { f.NextTab(1); });
  c.Wire("ActionPrevious1", [&f] { f.NextTab(-1); });
  WireInputMethodCommands(f, c);
  c.Wire("ActionComplete1", [&f] { CompleteActiveEditor(f); });
  // Esc closes the search and replace dialogs, which come with the search;
  // until then it has nothing to close and the key goes to the editor.
}

}  // namespace kelp
