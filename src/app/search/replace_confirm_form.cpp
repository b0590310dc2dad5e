/*
 * Builds the confirm dialog so that button i closes it with result i, which lets the result of
 * exec map directly onto TReplaceAnswer. Ask sets the message, focuses Yes and runs the dialog
 * modally.
 */
#include "app/search/replace_confirm_form.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/shell/message_box.h"

namespace kelp {

TReplaceConfirmForm::TReplaceConfirmForm(QWidget* parent) : QDialog(parent, Qt::Tool) {
  setObjectName(QStringLiteral("ReplaceConfirmForm"));
  setWindowTitle(AppTitle());
  FMessage = new QLabel(this);
  FMessage->setObjectName(QStringLiteral("Message"));
  FMessage->setTextFormat(Qt::PlainText);
  const QString captions[4] = {QStringLiteral("キャンセル"), QStringLiteral("はい、次へ(&Y)"),
                               QStringLiteral("いいえ、次へ(&N)"), QStringLiteral("はい、以降全て(&A)")};
  const QString names[4] = {QStringLiteral("CancelButton"), QStringLiteral("YesButton"),
                            QStringLiteral("NoButton"), QStringLiteral("AllButton")};
  auto* row = new QHBoxLayout;
  // The buttons are laid out as Yes, No, All, Cancel, while i stays the enum value each one
  // returns.
  for (int i : {1, 2, 3, 0}) {
    FButtons[i] = new QPushButton(captions[i], this);
    FButtons[i]->setObjectName(names[i]);
    // With autoDefault off, moving focus between the buttons does not change which one Enter
    // presses, so Enter stays on Yes.
    FButtons[i]->setAutoDefault(false);
    row->addWidget(FButtons[i]);
    connect(FButtons[i], &QPushButton::clicked, this, [this, i] { done(i); });
  }
  FButtons[static_cast<int>(TReplaceAnswer::Yes)]->setDefault(true);
  auto* top = new QVBoxLayout(this);
  top->addWidget(FMessage, 1);
  top->addLayout(row);
}

TReplaceAnswer TReplaceConfirmForm::Ask(const QString& message) {
  FMessage->setText(message);
  Button(TReplaceAnswer::Yes)->setFocus();
  const int r = exec();
  // Escape or closing the window rejects with 0, the same as Cancel, and any result outside 0..3
  // also counts as Cancel.
  if (r < 0 || r > 3) return TReplaceAnswer::Cancel;
  return static_cast<TReplaceAnswer>(r);
}

// Match and replacement are quoted on lines of their own: "a" and "b" give "' a '", "を", "' b '",
// "に置き換えますか？" on four lines.
QString TReplaceConfirmForm::MessageFor(const QString& match, const QString& replacement) {
  return QStringLiteral("' ") + match + QStringLiteral(" '\nを\n' ") + replacement +
         QStringLiteral(" '\nに置き換えますか？");
}

}  // namespace kelp
