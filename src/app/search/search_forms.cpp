/*
 * Builds the modeless find and replace dialogs on a shared base. The base reloads history lists
 * into editable combo boxes, appends shortcut text to captions and emits Hidden whenever a dialog
 * hides. TFormSearch reports a search and its direction through FindRequested. TFormReplace
 * reports StartRequested and maps its range radio buttons onto TReplaceRange by index. Neither
 * dialog searches by itself: both only collect input and send signals.
 */
#include "app/search/search_forms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kelp {

namespace {

// The box is editable with NoInsert, so pressing Enter does not add the typed text to the list;
// its entries come only from FillList.
QComboBox* NewTextBox(QWidget* parent, const QString& name) {
  auto* box = new QComboBox(parent);
  box->setObjectName(name);
  box->setEditable(true);
  box->setInsertPolicy(QComboBox::NoInsert);
  box->setMinimumWidth(260);
  return box;
}

QCheckBox* NewCheck(QWidget* parent, const QString& name, const QString& caption) {
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(name);
  return box;
}

QPushButton* NewButton(QWidget* parent, const QString& name, const QString& caption) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  return b;
}

}  // namespace

// The dialog is modeless, so the user can go on editing the document while it stays open.
TSearchDialogBase::TSearchDialogBase(QWidget* parent) : QDialog(parent) { setModal(false); }

void TSearchDialogBase::FillList(QComboBox* box, const QStringList& entries) {
  // The typed text is saved and put back because clear would empty the edit field too; empty
  // entries are skipped, so a history of "", "a" gives one item.
  const QString typed = box->currentText();
  box->clear();
  for (const QString& s : entries)
    if (!s.isEmpty()) box->addItem(s);
  box->setEditText(typed);
}

QString TSearchDialogBase::WithShortcut(const QString& caption, const QString& shortcut) {
  // "上を検索(&U)" with "F3" becomes "上を検索(&U)  F3", with two spaces between; an empty shortcut leaves
  // the caption as it is.
  if (shortcut.isEmpty()) return caption;
  return caption + QStringLiteral("  ") + shortcut;
}

// Hidden follows the base handling on every hide, including Cancel through reject and closing the
// window.
void TSearchDialogBase::hideEvent(QHideEvent* e) {
  QDialog::hideEvent(e);
  emit Hidden();
}

TFormSearch::TFormSearch(QWidget* parent) : TSearchDialogBase(parent) {
  setObjectName(QStringLiteral("FormSearch"));
  setWindowTitle(QStringLiteral("検索"));
  auto* label = new QLabel(QStringLiteral("検索する文字列(&T):"), this);
  FFindText = NewTextBox(this, QStringLiteral("FindText"));
  label->setBuddy(FFindText);
  auto* options = new QGroupBox(QStringLiteral("オプション"), this);
  // The check boxes are children of the group box and are placed by its own layout below.
  FMatchCase = NewCheck(options, QStringLiteral("MatchCase"), QStringLiteral("大/小文字の区別(&C)"));
  FLoop = NewCheck(options, QStringLiteral("Loop"), QStringLiteral("最後まで行ったら自動で最初に戻る(&L)"));
  FRegEx = NewCheck(options, QStringLiteral("RegEx"), QStringLiteral("Perl風検索(&P)"));
  auto* ol = new QVBoxLayout(options);
  ol->addWidget(FMatchCase);
  ol->addWidget(FLoop);
  ol->addWidget(FRegEx);
  FUp = NewButton(this, QStringLiteral("UpButton"), QStringLiteral("上を検索(&U)"));
  FDown = NewButton(this, QStringLiteral("DownButton"), QStringLiteral("下を検索(&D)"));
  FCancel = NewButton(this, QStringLiteral("CancelButton"), QStringLiteral("キャンセル"));
  // Up and Cancel have autoDefault off, so Enter in the text box presses Down, the default, and
  // searches downward.
  FUp->setAutoDefault(false);
  FCancel->setAutoDefault(false);
  FDown->setDefault(true);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(FUp);
  buttons->addWidget(FDown);
  buttons->addWidget(FCancel);
  buttons->addStretch(1);
  auto* left = new QVBoxLayout;
  left->addWidget(label);
  left->addWidget(FFindText);
  left->addWidget(options);
  auto* top = new QHBoxLayout(this);
  top->addLayout(left, 1);
  top->addLayout(buttons);
  // The flag is true for downward and false for upward.
  connect(FUp, &QPushButton::clicked, this, [this] { emit FindRequested(false); });
  connect(FDown, &QPushButton::clicked, this, [this] { emit FindRequested(true); });
  // Cancel rejects, which hides the dialog and so also emits Hidden.
  connect(FCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Both captions are rebuilt from their fixed base text, so a second call replaces the earlier
// shortcut text instead of appending to it.
void TFormSearch::SetShortcutTexts(const QString& up, const QString& down) {
  FUp->setText(WithShortcut(QStringLiteral("上を検索(&U)"), up));
  FDown->setText(WithShortcut(QStringLiteral("下を検索(&D)"), down));
}

TFormReplace::TFormReplace(QWidget* parent) : TSearchDialogBase(parent) {
  setObjectName(QStringLiteral("FormReplace"));
  setWindowTitle(QStringLiteral("置換"));
  auto* findLabel = new QLabel(QStringLiteral("検索する文字列(&T):"), this);
  FFindText = NewTextBox(this, QStringLiteral("FindText"));
  findLabel->setBuddy(FFindText);
  auto* replaceLabel = new QLabel(QStringLiteral("置換える文字列(&R):"), this);
  FReplaceText = NewTextBox(this, QStringLiteral("ReplaceText"));
  replaceLabel->setBuddy(FReplaceText);
  auto* options = new QGroupBox(QStringLiteral("オプション"), this);
  FMatchCase = NewCheck(options, QStringLiteral("MatchCase"), QStringLiteral("大/小文字の区別(&C)"));
  FRegEx = NewCheck(options, QStringLiteral("RegEx"), QStringLiteral("Perl風置換(&P)"));
  FConfirm = NewCheck(options, QStringLiteral("Confirm"), QStringLiteral("一箇所ずつ確認しながら置換(&I)"));
  auto* ol = new QVBoxLayout(options);
  ol->addWidget(FMatchCase);
  ol->addWidget(FRegEx);
  ol->addWidget(FConfirm);
  auto* range = new QGroupBox(QStringLiteral(" 置換範囲"), this);
  const QString rangeCaptions[3] = {QStringLiteral("テキストの先頭から最後まで(&S)"),
                                    QStringLiteral("現在位置から最後まで(&N)"), QStringLiteral("選択範囲内(&L)")};
  auto* rl = new QVBoxLayout(range);
  // Index i of each radio button is its TReplaceRange value, so Range and SetRange can cast
  // between the two directly; the names run Range0..Range2.
  for (int i = 0; i < 3; ++i) {
    FRange[i] = new QRadioButton(rangeCaptions[i], range);
    FRange[i]->setObjectName(QStringLiteral("Range%1").arg(i));
    rl->addWidget(FRange[i]);
  }
  FStart = NewButton(this, QStringLiteral("StartButton"), QStringLiteral("置換開始"));
  FCancel = NewButton(this, QStringLiteral("CancelButton"), QStringLiteral("キャンセル"));
  FCancel->setAutoDefault(false);
  // Start is the default button, so Enter in either text box starts the replace.
  FStart->setDefault(true);
  auto* grid = new QGridLayout;
  grid->addWidget(findLabel, 0, 0);
  grid->addWidget(FFindText, 0, 1);
  grid->addWidget(replaceLabel, 1, 0);
  grid->addWidget(FReplaceText, 1, 1);
  auto* groups = new QHBoxLayout;
  groups->addWidget(options);
  groups->addWidget(range);
  auto* left = new QVBoxLayout;
  left->addLayout(grid);
  left->addLayout(groups);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(FStart);
  buttons->addWidget(FCancel);
  buttons->addStretch(1);
  auto* top = new QHBoxLayout(this);
  top->addLayout(left, 1);
  top->addLayout(buttons);
  // Start only signals; nothing here closes the dialog or reads its fields.
  connect(FStart, &QPushButton::clicked, this, &TFormReplace::StartRequested);
  connect(FCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Returns the index of the first checked button; when none is checked, as before any SetRange
// call, the answer is WholeText.
TReplaceRange TFormReplace::Range() const {
  for (int i = 0; i < 3; ++i)
    if (FRange[i]->isChecked()) return static_cast<TReplaceRange>(i);
  return TReplaceRange::WholeText;
}

// The buttons share the range box as parent and are auto-exclusive, so checking one unchecks the
// others; r must be one of the three values.
void TFormReplace::SetRange(TReplaceRange r) { FRange[static_cast<int>(r)]->setChecked(true); }

}  // namespace kelp
