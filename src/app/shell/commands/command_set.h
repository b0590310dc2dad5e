#pragma once
// The main window's commands: one table row per command (name, caption,
// hint, image, group) and one QAction made from each. Menus, toolbars and
// the status bar's hints are built from the actions; the configurable
// shortcuts come from the shortcut list by the command's name.

#include <QAction>
#include <QHash>
#include <QSet>
#include <QObject>
#include <cstdint>
#include <functional>
#include <vector>

#include "settings/shortcut_list.h"

class QMenu;

namespace kelp {

// The pictures of the toolbar buttons and menu items.
enum class TCommandImage : uint8_t {
  None,
  New,
  Open,
  Save,
  Location,
  Print,
  Run,
  FontUp,
  FontDown,
  WrapCount,
  WrapRight,
  WrapNone,
  Close,
  CloseAll,
  Undo,
  Redo,
  Cut,
  Copy,
  Paste,
  Search,
  FindPrev,
  FindNext,
  Replace,
  Google,
  Yahoo,
  Grep,
  Opened,  // an open-history entry shown in a tab
};

struct TCommandSpec {
  const char* Name;         // "FileNew1"
  const char16_t* Caption;  // with "&" before the access key
  const char16_t* Hint;     // "short|long"
  TCommandImage Image = TCommandImage::None;
  int Group = 0;                          // radio group; 0 none
  uint16_t FixedShortcut = 0;             // a default outside the configurable list
  const char16_t* MenuCaption = nullptr;  // the menu item's caption when it differs
};

class TCommandSet : public QObject {
  Q_OBJECT
 public:
  explicit TCommandSet(QObject* parent = nullptr);

  // Makes the action of one row; its shortcut is the row's default.
  QAction* Add(const TCommandSpec& spec);
  void AddAll(const std::vector<TCommandSpec>& specs) {
    for (const TCommandSpec& s : specs) Add(s);
  }
  // The action of a command name; nullptr for an unknown name.
  QAction* Action(const char* name) const;
  QAction* operator[](const char* name) const { return Action(name); }
  // The caption the menu shows for the command.
  QString MenuCaption(const char* name) const;
  // Gives the command its effect. Commands without one stay disabled.
  void Wire(const char* name, std::function<void()> effect);
  bool Wired(const QAction* action) const { return action && FWired.contains(action); }
  // Enables a wired command when `enabled`; an unwired one stays disabled.
  void Enable(const char* name, bool enabled);
  // A menu item for the command, with the menu caption.
  QAction* MenuItem(QMenu* menu, const char* name);

  // Every action, in the order of the rows.
  const std::vector<QAction*>& Actions() const { return FActions; }
  // The shortcuts of the list go to the commands they configure; the fixed
  // shortcuts stay.
  void ApplyShortcuts(const TShortCutList& list);
  // The current shortcuts of the configurable commands, as a list.
  TShortCutList CurrentShortcuts() const;

  // The two parts of a hint "short|long".
  static QString ShortHint(const QString& hint);
  static QString LongHint(const QString& hint);

 private:
  std::vector<QAction*> FActions;
  QHash<QByteArray, QAction*> FByName;
  QSet<const QAction*> FWired;
  QHash<QByteArray, QString> FMenuCaptions;
  QHash<int, QActionGroup*> FGroups;
};

// The key sequence of a 16-bit shortcut value (key code with the modifier
// bits Shift 0x2000, Ctrl 0x4000, Alt 0x8000), and back; 0 is none.
QKeySequence KeySequenceOf(uint16_t shortcut);
uint16_t ShortcutOf(const QKeySequence& seq);

// The picture of a command image, drawn at `size` pixels.
QIcon CommandIcon(TCommandImage image, int size = 16);

}  // namespace kelp
