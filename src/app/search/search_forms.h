#pragma once
// The search dialog "検索" (TFormSearch) and the replace dialog "置換"
// (TFormReplace): modeless, made once and hidden when closed. They only
// hold their controls; the search state fills them, reads them and acts.
// Escape or "キャンセル" closes them; Hidden tells the state where they were.

#include <QDialog>
#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;

namespace kelp {

// What both dialogs share: the text box of the search text, being hidden
// and the caption of a button with a command's shortcut.
class TSearchDialogBase : public QDialog {
  Q_OBJECT
 public:
  explicit TSearchDialogBase(QWidget* parent);

  // The drop-down list of a text box: the non-empty entries in order; the
  // text typed stays.
  static void FillList(QComboBox* box, const QStringList& entries);
  // A button's caption followed by the shortcut's text, when there is one.
  static QString WithShortcut(const QString& caption, const QString& shortcut);

 signals:
  void Hidden();

 protected:
  void hideEvent(QHideEvent* e) override;
};

class TFormSearch : public TSearchDialogBase {
  Q_OBJECT
 public:
  explicit TFormSearch(QWidget* parent);

  QComboBox* FindText() const { return FFindText; }
  QCheckBox* MatchCase() const { return FMatchCase; }
  QCheckBox* Loop() const { return FLoop; }
  QCheckBox* RegEx() const { return FRegEx; }
  QPushButton* UpButton() const { return FUp; }
  QPushButton* DownButton() const { return FDown; }
  QPushButton* CancelButton() const { return FCancel; }
  // The up and down buttons carry the shortcuts of find previous and find next.
  void SetShortcutTexts(const QString& up, const QString& down);

 signals:
  void FindRequested(bool down);

 private:
  QComboBox* FFindText;
  QCheckBox* FMatchCase;
  QCheckBox* FLoop;
  QCheckBox* FRegEx;
  QPushButton* FUp;
  QPushButton* FDown;
  QPushButton* FCancel;
};

// The replacement ranges of the replace dialog.
enum class TReplaceRange : int { WholeText = 0, FromCaret = 1, Selection = 2 };

class TFormReplace : public TSearchDialogBase {
  Q_OBJECT
 public:
  explicit TFormReplace(QWidget* parent);

  QComboBox* FindText() const { return FFindText; }
  QComboBox* ReplaceText() const { return FReplaceText; }
  QCheckBox* MatchCase() const { return FMatchCase; }
  QCheckBox* RegEx() const { return FRegEx; }
  QCheckBox* Confirm() const { return FConfirm; }
  QRadioButton* RangeButton(TReplaceRange r) const { return FRange[static_cast<int>(r)]; }
  TReplaceRange Range() const;
  void SetRange(TReplaceRange r);
  QPushButton* StartButton() const { return FStart; }
  QPushButton* CancelButton() const { return FCancel; }

 signals:
  void StartRequested();

 private:
  QComboBox* FFindText;
  QComboBox* FReplaceText;
  QCheckBox* FMatchCase;
  QCheckBox* FRegEx;
  QCheckBox* FConfirm;
  QRadioButton* FRange[3];
  QPushButton* FStart;
  QPushButton* FCancel;
};

}  // namespace kelp
