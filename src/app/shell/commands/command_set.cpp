/*
 * Builds one QAction per command row and finds it again by the row's name. A command stays
 * disabled until Wire gives it an effect, and Enable only switches on wired commands. Shortcuts
 * are 16-bit values: Add takes the row's default, ApplyShortcuts writes a configured list onto the
 * actions and CurrentShortcuts reads it back. MenuItem places an action in a menu, or a mirror
 * item when the menu caption differs.
 */
#include "app/shell/commands/command_set.h"

#include <QActionGroup>
#include <QMenu>

namespace kelp {

namespace {

// The action keeps the 16-bit value beside its key sequence, so that a value
// no Qt key stands for still goes back to the settings file as it came.
void SetShortcutValue(QAction* a, uint16_t value) {
  a->setShortcut(KeySequenceOf(value));
  a->setProperty("kelpShortcut", QVariant::fromValue(value));
}

uint16_t ShortcutValue(const QAction* a) {
  const QVariant v = a->property("kelpShortcut");
  // The stored value is used only while its key sequence still equals the action's shortcut; once
  // the shortcut has been set some other way, the value is worked out again from the sequence.
  if (v.isValid() && KeySequenceOf(v.value<uint16_t>()) == a->shortcut()) return v.value<uint16_t>();
  return ShortcutOf(a->shortcut());
}

}  // namespace

TCommandSet::TCommandSet(QObject* parent) : QObject(parent) {}

QAction* TCommandSet::Add(const TCommandSpec& spec) {
  auto* a = new QAction(QString::fromStdU16String(spec.Caption), this);
  a->setObjectName(QString::fromLatin1(spec.Name));
  // A row without a hint gets an empty one; the tooltip takes the part before "|" and the status
  // tip the part after it.
  const QString hint = QString::fromStdU16String(spec.Hint ? spec.Hint : u"");
  a->setProperty("kelpHint", hint);
  a->setToolTip(ShortHint(hint));
  a->setStatusTip(LongHint(hint));
  if (spec.Image != TCommandImage::None) a->setIcon(CommandIcon(spec.Image));
  a->setEnabled(false);
  a->setShortcutContext(Qt::WindowShortcut);
  uint16_t shortcut = spec.FixedShortcut;
  // Table rows naming this command replace the row's fixed shortcut; when several rows match, the
  // last one wins. Header rows without a command are passed over.
  for (const TShortCutEntry& e : kShortCutEntries) {
    if (e.Command && QString::fromStdU16String(e.Command) == a->objectName()) shortcut = e.Default;
  }
  SetShortcutValue(a, shortcut);
  if (spec.Group != 0) {
    // The reference creates an empty slot in FGroups on first use, so every command with the same
    // Group number joins one exclusive group and becomes checkable.
    QActionGroup*& group = FGroups[spec.Group];
    if (!group) {
      group = new QActionGroup(this);
      group->setExclusive(true);
    }
    a->setCheckable(true);
    group->addAction(a);
  }
  FActions.push_back(a);
  // insert replaces an earlier action of the same name, so Action finds the later one while
  // FActions keeps both.
  FByName.insert(QByteArray(spec.Name), a);
  if (spec.MenuCaption)
    FMenuCaptions.insert(QByteArray(spec.Name), QString::fromStdU16String(spec.MenuCaption));
  return a;
}

// The state refresh after every caret move asks for many commands by name:
// the name is looked up where it lies, without a copy.
QAction* TCommandSet::Action(const char* name) const {
  return FByName.value(QByteArray::fromRawData(name, static_cast<qsizetype>(qstrlen(name))), nullptr);
}

QString TCommandSet::MenuCaption(const char* name) const {
  const auto it = FMenuCaptions.constFind(QByteArray(name));
  if (it != FMenuCaptions.constEnd()) return *it;
  QAction* a = Action(name);
  return a ? a->text() : QString();
}

void TCommandSet::Wire(const char* name, std::function<void()> effect) {
  QAction* a = Action(name);
  // An unknown name is ignored.
  if (!a) return;
  a->setProperty("kelpWired", true);
  FWired.insert(a);
  a->setEnabled(true);
  connect(a, &QAction::triggered, this, [effect = std::move(effect)] { effect(); });
}

void TCommandSet::Enable(const char* name, bool enabled) {
  // An unknown name does nothing; Wired keeps a command without an effect disabled even when
  // `enabled` is true.
  if (QAction* a = Action(name)) a->setEnabled(enabled && Wired(a));
}

QAction* TCommandSet::MenuItem(QMenu* menu, const char* name) {
  QAction* a = Action(name);
  if (!a) return nullptr;
  const QString caption = MenuCaption(name);
  // When the menu caption equals the action's text, the action itself goes into the menu and no
  // mirror is needed.
  if (caption == a->text()) {
    menu->addAction(a);
    return a;
  }
  // The menu shows another caption: an item of its own that follows the
  // command's state and runs it.
  auto* item = new QAction(caption, menu);
  item->setIcon(a->icon());
  item->setStatusTip(a->statusTip());
  item->setShortcut(a->shortcut());
  // The item's key only shows beside the caption; the window-level shortcut stays on the command's
  // own action.
  item->setShortcutContext(Qt::WidgetShortcut);
  item->setCheckable(a->isCheckable());
  item->setChecked(a->isChecked());
  item->setEnabled(a->isEnabled());
  // The mirror copies the command's enabled state, check mark and key on every change; being a
  // child of the menu, it goes away with it.
  connect(a, &QAction::changed, item, [a, item] {
    item->setEnabled(a->isEnabled());
    item->setChecked(a->isChecked());
    item->setShortcut(a->shortcut());
  });
  connect(item, &QAction::triggered, a, [a, item] {
    a->trigger();
    item->setChecked(a->isChecked());  // a radio command chosen again stays checked
  });
  menu->addAction(item);
  return item;
}

void TCommandSet::ApplyShortcuts(const TShortCutList& list) {
  for (int i = 0; i < kShortCutCount; ++i) {
    const TShortCutEntry& e = kShortCutEntries[static_cast<size_t>(i)];
    if (e.IsHeader()) continue;
    // The table's UTF-16 command name is turned into Latin-1 for the lookup by name.
    if (QAction* a = Action(QString::fromStdU16String(e.Command).toLatin1().constData())) {
      SetShortcutValue(a, list.Values[static_cast<size_t>(i)]);
    }
  }
}

TShortCutList TCommandSet::CurrentShortcuts() const {
  // Starting from the defaults keeps the values of header rows and of rows whose command has no
  // action.
  TShortCutList list = TShortCutList::Defaults();
  for (int i = 0; i < kShortCutCount; ++i) {
    const TShortCutEntry& e = kShortCutEntries[static_cast<size_t>(i)];
    if (e.IsHeader()) continue;
    if (QAction* a = Action(QString::fromStdU16String(e.Command).toLatin1().constData())) {
      list.Values[static_cast<size_t>(i)] = ShortcutValue(a);
    }
  }
  return list;
}

// "Open|Opens a file" gives "Open"; a hint without "|" is entirely its own short hint.
QString TCommandSet::ShortHint(const QString& hint) { return hint.section(QLatin1Char('|'), 0, 0); }

// section from field 1 onward keeps later bars, so "a|b|c" gives "b|c".
QString TCommandSet::LongHint(const QString& hint) {
  return hint.contains(QLatin1Char('|')) ? hint.section(QLatin1Char('|'), 1) : hint;
}

}  // namespace kelp
