#pragma once
// The scripts' input dialog: the prompt, an empty one-line edit box, and
// "OK(&O)" (the default) and "キャンセル(&C)". Escape or closing the dialog
// cancels.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kelp {

class TScriptInputDialog : public QDialog {
  Q_OBJECT
 public:
  TScriptInputDialog(const QString& prompt, QWidget* owner);

  QString Value() const;

  // Shows the dialog modally; the text entered, or empty when cancelled.
  static QString Ask(const QString& prompt, QWidget* owner);

 private:
  QLabel* FPrompt;
  QLineEdit* FEdit;
  QPushButton* FOk;
  QPushButton* FCancel;
};

}  // namespace kelp
