// The view menu "表示(&V)".

#include <QInputDialog>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <algorithm>
#include <vector>

#include "app/shell/commands/command_set.h"
#include "app/shell/commands/menus.h"
#include "app/shell/kelp22_form.h"
#include "app/shell/message_box.h"
#include "app/shell/tab_strip.h"
#include "app/view/wnotepad.h"

namespace kelp {

namespace {

// The group numbers of the wrap rows and the highlight-mode rows, apart from the line-end group 2
// of the special menu.
constexpr int kWrapGroup = 1;
constexpr int kModeGroup = 3;

// Rows of the view menu, added by AddAll; each gets its effect in BuildViewMenu.
const std::vector<TCommandSpec> kViewCommands = {
    {"ViewBar1", u"編集・検索ツールバー(&E)",
     u"編集・検索ツールバー|編集・検索ツールバーを表示または隠します"},
    {"ViewBar2", u"標準ツールバー(&N)", u"標準ツールバー|標準ツールバーを表示または隠します"},
    {"ViewBar3", u"登録スクリプトツールバー(&R)",
     u"登録スクリプトツールバー|登録スクリプトツールバーを表示または隠します"},
    {"ViewBarTab1", u"タブバー(&T)", u"タブバー|タブバーを表示または隠します"},
    {"ViewBarSatus1", u"ステータスバー(&S)", u"ステータスバー|ステータスバーを表示または隠します"},
    {"DrawNot1", u"ネガポジ反転表示(&N)", u"ネガポジ反転表示|すべての色を反転して表示します"},
    {"ModeTypeDefault", u"&0) 標準", u"標準|色分けを標準にします", TCommandImage::None, kModeGroup},
    {"ModeTypeHtml", u"&1) HTML/PHP", u"HTML/PHP|HTML/PHPの色分けにします", TCommandImage::None, kModeGroup},
    {"ModeTypeCSharp", u"&2) C♯", u"C♯|C♯の色分けにします", TCommandImage::None, kModeGroup},
    {"ModeTypeDelphi", u"&3) Delphi/Pascal", u"Delphi/Pascal|Delphi/Pascalの色分けにします",
     TCommandImage::None, kModeGroup},
    {"ModeTypeJScript", u"&4) JScript", u"JScript|JScriptの色分けにします", TCommandImage::None, kModeGroup},
    {"ModeTypeVBScript", u"&5) VBScript", u"VBScript|VBScriptの色分けにします", TCommandImage::None,
     kModeGroup},
    {"ModeTypePython", u"&6) Python", u"Python|Pythonの色分けにします", TCommandImage::None, kModeGroup},
    {"ModeTypeCpp", u"&7) C++", u"C++|C++の色分けにします", TCommandImage::None, kModeGroup},
    {"ModeTypeJava", u"&8) Java", u"Java|Javaの色分けにします", TCommandImage::None, kModeGroup},
    {"ModeTypePerl", u"&9) Perl", u"Perl|Perlの色分けにします", TCommandImage::None, kModeGroup},
    {"ModeTypeRuby", u"&A) Ruby", u"Ruby|Rubyの色分けにします", TCommandImage::None, kModeGroup},
    {"ModeTypeVB", u"&B) Visual Basic", u"Visual Basic|Visual Basicの色分けにします", TCommandImage::None,
     kModeGroup},
    {"ModeTypeCss", u"&C) CSS", u"CSS|CSSの色分けにします", TCommandImage::None, kModeGroup},
    {"ModeTypeBat", u"&D) バッチファイル", u"バッチファイル|バッチファイルの色分けにします",
     TCommandImage::None, kModeGroup},
    {"ModeTypeUwsc", u"&E) UWSC", u"UWSC|UWSCの色分けにします", TCommandImage::None, kModeGroup},
    {"DialogExt1", u"拡張子の設定(&X)...", u"拡張子の設定|色分けを選ぶ拡張子を設定します"},
    {"ActionWrapCount1", u"指定幅で折返し(&C)", u"指定幅で折り返し|指定した幅で折り返して表示します",
     TCommandImage::WrapCount, kWrapGroup, 0, u"指定幅で折り返し(&C)"},
    {"ActionWrapRight1", u"右端で折返し(&R)", u"右端で折り返し|ウィンドウの右端で折り返して表示します",
     TCommandImage::WrapRight, kWrapGroup, 0, u"右端で折り返し(&R)"},
    {"ActionWrapNone1", u"折り返さない(&N)", u"折り返さない|折り返さずに表示します", TCommandImage::WrapNone,
     kWrapGroup},
    {"DialogCount1", u"折り返し幅を指定(&D)...", u"折り返し幅を指定|折り返す幅を指定します"},
    {"DialogFont1", u"フォント変更(&F)...", u"フォント変更|表示フォントを変更します"},
    {"ActionFontUP1", u"フォント拡大(&+)", u"フォント拡大|フォントを大きくします", TCommandImage::FontUp},
    {"ActionFontDown1", u"フォント縮小(&-)", u"フォント縮小|フォントを小さくします", TCommandImage::FontDown},
    {"DialogAll1", u"Kelp[けるぷ]の設定(&O)...", u"Kelp[けるぷ]の設定|表示の設定を変更します"},
};

// Index i names the command of highlight mode i: the wiring below casts i to THighlightMode, so
// this order must follow that enum.
const char* const kModeNames[] = {"ModeTypeDefault", "ModeTypeHtml",     "ModeTypeCSharp", "ModeTypeDelphi",
                                  "ModeTypeJScript", "ModeTypeVBScript", "ModeTypePython", "ModeTypeCpp",
                                  "ModeTypeJava",    "ModeTypePerl",     "ModeTypeRuby",   "ModeTypeVB",
                                  "ModeTypeCss",     "ModeTypeBat",      "ModeTypeUwsc"};

// A bar's visibility switch: shows or hides it and saves the settings.
void WireBar(TKelp22Form& f, TCommandSet& c, const char* name, QWidget* bar) {
  // The action must be checkable before it is wired; its check decides whether the bar is shown.
  QAction* a = c[name];
  a->setCheckable(true);
  c.Wire(name, [&f, a, bar] {
    bar->setVisible(a->isChecked());
    // Each switch saves the settings at once, so the bar's state is kept.
    f.SaveSettingsNow();
  });
}

// The font height moves by step within 8 to 40: at 40, a step of +1 clamps back to 40, which
// equals the current height, so nothing is applied or saved.
void ChangeFontHeight(TKelp22Form& f, int step) {
  TViewSettings& v = f.MMSettings().View;
  const int32_t height = std::clamp(v.FontHeight + step, 8, 40);
  if (height == v.FontHeight) return;
  v.FontHeight = height;
  f.ApplyViewOptions();
  f.SaveSettingsNow();
}

}  // namespace

void BuildViewMenu(TKelp22Form& f, TCommandSet& c, QMenuBar* bar) {
  c.AddAll(kViewCommands);
  WireBar(f, c, "ViewBar1", f.ToolBar(1));
  WireBar(f, c, "ViewBar2", f.ToolBar(2));
  WireBar(f, c, "ViewBar3", f.ToolBar(3));
  // The tab strip and the status bar are switched the same way as the toolbars.
  WireBar(f, c, "ViewBarTab1", f.MMGetPageControl());
  WireBar(f, c, "ViewBarSatus1", f.statusBar());
  c["DrawNot1"]->setCheckable(true);
  c.Wire("DrawNot1", [&f, a = c["DrawNot1"]] {
    // The check becomes the setting before the view options are applied and saved.
    f.MMSettings().View.DrawNot = a->isChecked();
    f.ApplyViewOptions();
    f.SaveSettingsNow();
  });
  // Fifteen modes, one per name of kModeNames; without an active editor the command does nothing.
  for (int i = 0; i < 15; ++i) {
    c.Wire(kModeNames[i], [&f, i] {
      if (TwNotePad* e = f.ActiveEditor()) e->SetEditMode(static_cast<THighlightMode>(i));
    });
  }
  // Wrap modes: 0 does not wrap, 1 wraps at the set width, 2 wraps at the window's edge.
  c.Wire("ActionWrapNone1", [&f] { f.SetWrapMode(0); });
  c.Wire("ActionWrapCount1", [&f] { f.SetWrapMode(1); });
  c.Wire("ActionWrapRight1", [&f] { f.SetWrapMode(2); });
  c.Wire("DialogCount1", [&f] {
    const int32_t current = f.MMSettings().View.WrapCount;
    bool ok = false;
    const QString answer = QInputDialog::getText(
        &f, AppTitle(), QStringLiteral("折り返し幅を指定(20から4000まで):\n等幅フォントでは半角文字数"),
        QLineEdit::Normal, QString::number(current), &ok);
    // Cancel leaves the width and the wrap mode as they were.
    if (!ok) return;
    bool number = false;
    const int value = answer.trimmed().toInt(&number);
    // A number is clamped to 20 to 4000, so "10" gives 20 and "5000" gives 4000; text that is not
    // a number keeps the current width.
    f.MMSettings().View.WrapCount = number ? std::clamp(value, 20, 4000) : current;
    // Any accepted answer, even the unchanged width, turns wrapping at the width on.
    f.SetWrapMode(1);
  });
  c.Wire("DialogAll1", [&f] { f.OptionDialog(); });
  c.Wire("DialogExt1", [&f] { f.ExtensionDialog(); });
  c.Wire("DialogFont1", [&f] { f.FontDialog(); });
  c.Wire("ActionFontUP1", [&f] { ChangeFontHeight(f, 1); });
  c.Wire("ActionFontDown1", [&f] { ChangeFontHeight(f, -1); });

  QMenu* m = bar->addMenu(QStringLiteral("表示(&V)"));
  m->setObjectName(QStringLiteral("View1"));
  QMenu* bars = m->addMenu(QStringLiteral("コントロールバー(&C)"));
  bars->setObjectName(QStringLiteral("ViewBarParent1"));
  for (const char* name : {"ViewBar1", "ViewBar2", "ViewBar3", "ViewBarTab1", "ViewBarSatus1"})
    c.MenuItem(bars, name);
  // The checks are read from the widgets on each opening, so they follow the bars' visibility
  // whatever changed it.
  QObject::connect(bars, &QMenu::aboutToShow, &f, [&f, &c] {
    c["ViewBar1"]->setChecked(f.ToolBar(1)->isVisible());
    c["ViewBar2"]->setChecked(f.ToolBar(2)->isVisible());
    c["ViewBar3"]->setChecked(f.ToolBar(3)->isVisible());
    c["ViewBarTab1"]->setChecked(f.MMGetPageControl()->isVisible());
    c["ViewBarSatus1"]->setChecked(f.statusBar()->isVisible());
  });
  // The window submenu follows the control-bar submenu.
  AddWindowMenu(f, c, m);
  m->addSeparator();
  c.MenuItem(m, "DrawNot1");
  QMenu* modes = m->addMenu(QStringLiteral("色分けの切替(&S)"));
  modes->setObjectName(QStringLiteral("ModeParent1"));
  for (const char* name : kModeNames) c.MenuItem(modes, name);
  QObject::connect(modes, &QMenu::aboutToShow, &f, [&f, &c] {
    if (TwNotePad* e = f.ActiveEditor())
      c[kModeNames[static_cast<int>(e->EditMode()) % 15]]->setChecked(true);
  });
  c.MenuItem(m, "DialogExt1");
  QMenu* wrap = m->addMenu(QStringLiteral("折り返し(&W)"));
  wrap->setObjectName(QStringLiteral("W5"));
  c.MenuItem(wrap, "ActionWrapCount1");
  c.MenuItem(wrap, "ActionWrapRight1");
  c.MenuItem(wrap, "ActionWrapNone1");
  wrap->addSeparator();
  c.MenuItem(wrap, "DialogCount1");
  QMenu* fonts = m->addMenu(QStringLiteral("フォント(&F)"));
  fonts->setObjectName(QStringLiteral("FontHist1"));
  c.MenuItem(fonts, "DialogFont1");
  fonts->addSeparator();
  // The font history "fo1" ... "fo16" comes here when the submenu opens.
  fonts->addSeparator();
  QObject::connect(fonts, &QMenu::aboutToShow, &f, [&f, fonts] { f.RebuildFontHistory(fonts); });
  // The submenu follows the font dialog's rule: it needs an active editor.
  fonts->menuAction()->setEnabled(c["DialogFont1"]->isEnabled());
  QObject::connect(c["DialogFont1"], &QAction::changed, fonts,
                   [fonts, a = c["DialogFont1"]] { fonts->menuAction()->setEnabled(a->isEnabled()); });
  // The size commands come after the second separator, below the font history.
  c.MenuItem(fonts, "ActionFontUP1");
  c.MenuItem(fonts, "ActionFontDown1");
  m->addSeparator();
  c.MenuItem(m, "DialogAll1");
}

}  // namespace kelp
