#pragma once
// The twelve script slots of the script toolbar. Each slot holds the full
// path of a script (its hint, saved with the histories); its caption is the
// file name without extension with every "&" doubled, or "-" when the slot
// is empty or its file is gone. A click runs the script, or on an empty
// slot chooses one; the slot's menu registers, edits or clears it.

#include <QObject>
#include <QString>
#include <array>

class QToolBar;
class QToolButton;

namespace kelp {

class IKelpMain;

inline constexpr int kScriptSlots = 12;

class TScriptSlots : public QObject {
  Q_OBJECT
 public:
  // Takes the buttons "ScriptItem1" … "ScriptItem12" of the toolbar, with
  // their menus "登録(&R)...", "編集(&E)" and "解除(&C)".
  TScriptSlots(IKelpMain* main, QToolBar* bar);

  // The caption of a slot holding `path`.
  static QString CaptionOf(const QString& path);

  QString Path(int slot) const;
  QToolButton* Button(int slot) const { return FButtons[static_cast<size_t>(slot)]; }
  // The captions and hints from the settings.
  void Refresh();

  // The commands of slot 0 … 11.
  void Exec(int slot);
  void Register(int slot);
  void Edit(int slot);
  void Clear(int slot);

 private:
  void SetPath(int slot, const QString& path);
  void UpdateMenu(int slot);

  IKelpMain* FMain;
  std::array<QToolButton*, kScriptSlots> FButtons{};
};

}  // namespace kelp
