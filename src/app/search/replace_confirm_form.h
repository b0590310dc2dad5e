#pragma once
// TReplaceConfirmForm: the question of a replace run before each match,
// a small tool window with the application title as caption. Made for each
// run; Ask shows it modally and answers the button pressed.

#include <QDialog>

class QLabel;
class QPushButton;

namespace kelp {

enum class TReplaceAnswer : int { Cancel = 0, Yes = 1, No = 2, All = 3 };

class TReplaceConfirmForm : public QDialog {
  Q_OBJECT
 public:
  explicit TReplaceConfirmForm(QWidget* parent);

  // Shows `message` and waits; Escape and closing the window answer Cancel.
  TReplaceAnswer Ask(const QString& message);

  QLabel* Message() const { return FMessage; }
  QPushButton* Button(TReplaceAnswer a) const { return FButtons[static_cast<int>(a)]; }

  // The question of one match: the match, "を", the replacement and "に置き換えますか？".
  static QString MessageFor(const QString& match, const QString& replacement);

 private:
  QLabel* FMessage;
  QPushButton* FButtons[4];
};

}  // namespace kelp
