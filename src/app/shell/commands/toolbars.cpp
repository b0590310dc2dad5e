// The three toolbars and the script slots.

#include "app/shell/commands/toolbars.h"

#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include "app/shell/commands/command_set.h"

namespace kelp {

namespace {

// A null name adds a separator; a name with no command in the set is skipped without a button.
void AddButtons(QToolBar* bar, TCommandSet& c, std::initializer_list<const char*> names) {
  for (const char* name : names) {
    if (name == nullptr) {
      bar->addSeparator();
    } else if (QAction* a = c[name]) {
      bar->addAction(a);
    }
  }
}

}  // namespace

// The edit and standard bars take their buttons from command names; the script bar gets twelve
// buttons made here.
void FillToolBars(TCommandSet& c, QToolBar* edit, QToolBar* standard, QToolBar* scripts) {
  AddButtons(edit, c,
             {"ActionUndo1", "ActionRedo1", nullptr, "ActionCut1", "ActionCopy1", "ActionPaste1", nullptr,
              "ActionSearch1", nullptr, "ActionFindPrev1", "ActionFindNext1", nullptr, "ActionReplace1",
              nullptr, "ActionGoogle1", "ActionYahoo1", nullptr, "ActionGrep1"});
  AddButtons(standard, c,
             {"FileNew1", "FileOpen1", "ActionSaved1", "ActionParent1", nullptr, "ActionPrint1", nullptr,
              "ActionRun1", nullptr, "ActionFontUP1", "ActionFontDown1", nullptr, "ActionWrapCount1",
              "ActionWrapRight1", "ActionWrapNone1", nullptr, "ActionClose1", "ActionAllClose1"});
  // Twelve script slots in groups of four; an empty slot shows "-".
  scripts->setToolButtonStyle(Qt::ToolButtonTextOnly);
  for (int i = 0; i < 12; ++i) {
    // A separator goes before slots 5 and 9 (i = 4 and i = 8), which makes the groups of four.
    if (i > 0 && i % 4 == 0) scripts->addSeparator();
    auto* button = new QToolButton(scripts);
    button->setObjectName(QStringLiteral("ScriptItem%1").arg(i + 1));
    button->setText(QStringLiteral("-"));
    // The button's arrow opens its menu of register, edit and clear.
    button->setPopupMode(QToolButton::MenuButtonPopup);
    auto* menu = new QMenu(button);
    menu->setObjectName(QStringLiteral("ScriptMenu%1").arg(i + 1));
    // The three actions only get numbered object names, from ScriptSet1 to ScriptClear12; no
    // connection is made here.
    menu->addAction(QStringLiteral("登録(&R)..."))->setObjectName(QStringLiteral("ScriptSet%1").arg(i + 1));
    menu->addAction(QStringLiteral("編集(&E)"))->setObjectName(QStringLiteral("ScriptEdit%1").arg(i + 1));
    menu->addAction(QStringLiteral("解除(&C)"))->setObjectName(QStringLiteral("ScriptClear%1").arg(i + 1));
    button->setMenu(menu);
    scripts->addWidget(button);
  }
}

}  // namespace kelp
