/*
 * Shows a line-number prompt, preset with and selecting the current line, and reads back the
 * number typed.
 */
#include "app/dialogs/go_line_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "app/shell/message_box.h"

namespace kelp {

TGoLineDialog::TGoLineDialog(QWidget* parent, int64_t current) : QDialog(parent), FCurrent(current) {
  setWindowTitle(AppTitle());
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(
      new QLabel(QStringLiteral("行を指定してカーソル移動\n(行番号の設定は変更できます)"), this));
  FEdit = new QLineEdit(QString::number(current), this);
  // At most 18 digits always fit a signed 64-bit value, so toLongLong can fail only when the field
  // is empty.
  FEdit->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,18}")), FEdit));
  FEdit->selectAll();
  layout->addWidget(FEdit);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("キャンセル"), this);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

int64_t TGoLineDialog::Line() const {
  bool number = false;
  const qlonglong n = FEdit->text().toLongLong(&number);
  // An empty field falls back to the line the dialog opened with; for example, 42 stays 42 rather
  // than becoming 0.
  return number ? n : FCurrent;
}

}  // namespace kelp
