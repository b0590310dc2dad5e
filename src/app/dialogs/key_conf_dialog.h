#pragma once
// TKeyConfDialog, "ショートカットキーの設定": one row per entry of the shortcut
// list, a label and the key's name. Header rows show "----" and cannot be
// edited; any other row offers the fixed key list as a drop-down. Rows that
// share a key are drawn in grey, and OK stays disabled while any do.
//
// Use: SetShortCutList, exec(), and on OK GetShortCutList.

#include <QDialog>

#include "settings/shortcut_list.h"

class QPushButton;
class QTableWidget;

namespace kelp {

class TKeyConfDialog : public QDialog {
  Q_OBJECT
 public:
  explicit TKeyConfDialog(QWidget* parent = nullptr);

  // Every row takes the text of its entry's shortcut (empty for headers).
  void SetShortCutList(const TShortCutList& list);
  // Every non-header entry takes the value of its row's text ("(なし)" gives
  // 0); headers keep what they hold. A row never edited keeps its value, also
  // one that the key list does not offer.
  void GetShortCutList(TShortCutList& list) const;

  // The text kept for a row, and what the row shows.
  const std::u16string& RowText(int row) const { return FKeyList[static_cast<size_t>(row)]; }
  QString ShownText(int row) const;
  // A row whose key another row holds too.
  bool RowInConflict(int row) const { return FConflicts[static_cast<size_t>(row)]; }

  // What a choice from a row's drop-down does: the text (or "(なし)" when
  // the key list lacks it) is kept for the row, and the rows and OK are
  // brought up to date.
  void ChooseKey(int row, const QString& text);

  QTableWidget* PropListBox_ShortCut;
  QPushButton* OKButton;
  QPushButton* CancelButton;

 private:
  void Repaint();

  TShortCutTexts FKeyList;
  std::array<bool, kShortCutCount> FConflicts{};
};

}  // namespace kelp
