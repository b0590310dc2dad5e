/*
 * Builds the sort dialog from two radio buttons and two check boxes, and reads them back into
 * TSortOptions once the caller has run it.
 */
#include "app/dialogs/sort_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kelp {

TSortDialog::TSortDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("行を並べ替え"));
  auto* layout = new QVBoxLayout(this);
  Ascending = new QRadioButton(QStringLiteral("昇順(「A～Z」、「あ～ん」の順番)(&A)"), this);
  Descending = new QRadioButton(QStringLiteral("降順(「Z～A」、「ん～あ」の順番)(&Z)"), this);
  // Both radio buttons share this parent, so Qt's auto-exclusivity makes them one group; Ascending
  // is checked by default.
  Ascending->setChecked(true);
  RemoveDuplicates = new QCheckBox(QStringLiteral("重複行を削除する(&D)"), this);
  IgnoreCase = new QCheckBox(QStringLiteral("大文字/小文字を区別しない(&I)"), this);
  for (QWidget* w : std::initializer_list<QWidget*>{Ascending, Descending, RemoveDuplicates, IgnoreCase})
    layout->addWidget(w);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

TSortOptions TSortDialog::Options() const {
  TSortOptions o;
  // Ascending needs no field of its own: it is simply Descending left unchecked.
  o.Descending = Descending->isChecked();
  o.RemoveDuplicates = RemoveDuplicates->isChecked();
  o.IgnoreCase = IgnoreCase->isChecked();
  return o;
}

}  // namespace kelp
