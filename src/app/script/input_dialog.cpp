/*
 * Builds the scripts' prompt dialog and runs it. Ask creates it on the stack, runs exec and
 * returns the edit's text only when accepted, so cancelling and confirming an empty entry both
 * give an empty string.
 */
#include "app/script/input_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/shell/message_box.h"

namespace kelp {

TScriptInputDialog::TScriptInputDialog(const QString& prompt, QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("ScriptInputDialog"));
  setWindowTitle(AppTitle());
  setWindowModality(Qt::ApplicationModal);
  FPrompt = new QLabel(prompt, this);
  FPrompt->setObjectName(QStringLiteral("Prompt"));
  // Plain text so that the script's prompt is shown as written and never read as rich text markup.
  FPrompt->setTextFormat(Qt::PlainText);
  FEdit = new QLineEdit(this);
  FEdit->setObjectName(QStringLiteral("Edit"));
  FEdit->setMinimumWidth(300);
  FOk = new QPushButton(QStringLiteral("OK(&O)"), this);
  FOk->setObjectName(QStringLiteral("OkButton"));
  FOk->setDefault(true);
  FCancel = new QPushButton(QStringLiteral("キャンセル(&C)"), this);
  FCancel->setObjectName(QStringLiteral("CancelButton"));
  connect(FOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(FCancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(FOk);
  buttons->addWidget(FCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(FPrompt);
  layout->addWidget(FEdit);
  layout->addLayout(buttons);
  // Focus goes to the edit so the user can type at once; Enter then presses OK as the default
  // button.
  FEdit->setFocus();
}

QString TScriptInputDialog::Value() const { return FEdit->text(); }

QString TScriptInputDialog::Ask(const QString& prompt, QWidget* owner) {
  TScriptInputDialog dialog(prompt, owner);
  return dialog.exec() == QDialog::Accepted ? dialog.Value() : QString();
}

}  // namespace kelp
