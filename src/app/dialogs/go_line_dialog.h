#pragma once
// The small dialog of "行へ移動": a line number, digits only, preset with the
// caret's line.

#include <QDialog>
#include <cstdint>

class QLineEdit;

namespace kelp {

class TGoLineDialog : public QDialog {
  Q_OBJECT
 public:
  // `current` is the 1-based line shown at first.
  TGoLineDialog(QWidget* parent, int64_t current);
  QLineEdit* Edit() const { return FEdit; }
  // The number entered, or `current` when the field holds no number.
  int64_t Line() const;

 private:
  QLineEdit* FEdit = nullptr;
  int64_t FCurrent = 1;
};

}  // namespace kelp
