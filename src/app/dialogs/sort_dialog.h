#pragma once
// The dialog "行を並べ替え": the direction and two options of the sort.

#include <QDialog>

#include "convert/sort_lines.h"

class QCheckBox;
class QRadioButton;

namespace kelp {

class TSortDialog : public QDialog {
  Q_OBJECT
 public:
  explicit TSortDialog(QWidget* parent);
  TSortOptions Options() const;

  QRadioButton* Ascending = nullptr;
  QRadioButton* Descending = nullptr;
  QCheckBox* RemoveDuplicates = nullptr;
  QCheckBox* IgnoreCase = nullptr;
};

}  // namespace kelp
