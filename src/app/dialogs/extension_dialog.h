#pragma once
// TExtentionDialog, "拡張子の設定": the extension lists of the fourteen syntax
// modes (HTML/PHP ... UWSC) in a grid whose second column is always editable,
// and whether a new file gets an extension when it is saved.
//
// Use: SetExts and SetAddExt, exec(), and on OK read GetExts and AddExt.

#include <QDialog>
#include <array>
#include <string>

#include "settings/settings_model.h"

class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QTableWidget;

namespace kelp {

class TExtentionDialog : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kModeCount = kModeExtCount;
  using TExtLists = std::array<std::u16string, kModeCount>;

  explicit TExtentionDialog(QWidget* parent = nullptr);

  // The lists of the modes 1 ... 14, to and from the grid.
  void SetExts(const TExtLists& lists);
  void GetExts(TExtLists& lists) const;
  bool AddExt() const;
  // OK: a cell still being edited keeps what was typed.
  void accept() override;
  void SetAddExt(bool value);

  QTableWidget* StringGrid1;
  QCheckBox* AddExt_CheckBox;
  QLabel* Label_Note;
  QDialogButtonBox* Buttons;
};

}  // namespace kelp
