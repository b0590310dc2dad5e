/*
 * Builds a modal dialog with a two-column grid, one row per syntax mode, plus a check box and a
 * note. The first column holds the fixed mode name and the second the editable extension list.
 * SetExts and GetExts copy the lists in and out by row index, so the caller's array must follow
 * the row order. The grid is sized to show every row without scroll bars, and accept commits an
 * open cell editor before closing.
 */
#include "app/dialogs/extension_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kelp {

namespace {

// The mode names in row order: entry i labels row i and pairs with element i of TExtLists, so this
// order decides which list belongs to which mode.
constexpr const char16_t* kModeNames[TExtentionDialog::kModeCount] = {
    u"HTML/PHP", u"C♯",   u"Delphi", u"JScript",      u"VBScript", u"Python",         u"C++",
    u"Java",     u"Perl", u"Ruby",   u"Visual Basic", u"CSS",      u"バッチファイル", u"UWSC"};

}  // namespace

TExtentionDialog::TExtentionDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("ExtentionDialog"));
  setWindowTitle(QStringLiteral("拡張子の設定"));
  StringGrid1 = new QTableWidget(kModeCount, 2, this);
  StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
  StringGrid1->horizontalHeader()->hide();
  StringGrid1->verticalHeader()->hide();
  StringGrid1->setColumnWidth(0, 110);
  StringGrid1->setColumnWidth(1, 260);
  StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  StringGrid1->setEditTriggers(QAbstractItemView::AllEditTriggers);
  for (int row = 0; row < kModeCount; ++row) {
    auto* name = new QTableWidgetItem(QString::fromUtf16(kModeNames[row]));
    // With only the enabled flag, a name cell cannot be selected or edited, and the button brush
    // sets it apart as a label.
    name->setFlags(Qt::ItemIsEnabled);
    name->setBackground(palette().button());
    StringGrid1->setItem(row, 0, name);
    StringGrid1->setItem(row, 1, new QTableWidgetItem);
  }
  // Starts on the first editable cell, so with every edit trigger on, the first key pressed edits
  // the first mode's list.
  StringGrid1->setCurrentCell(0, 1);
  // The height is the sum of all row heights plus both frame edges, and the width is the two
  // columns plus the frames, so every row fits and the scroll bars can be switched off.
  int height = 2 * StringGrid1->frameWidth();
  for (int row = 0; row < kModeCount; ++row) height += StringGrid1->rowHeight(row);
  StringGrid1->setFixedSize(110 + 260 + 2 * StringGrid1->frameWidth(), height);
  StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

  AddExt_CheckBox = new QCheckBox(QStringLiteral("新規ファイルに拡張子を自動で付ける(&A)"), this);
  AddExt_CheckBox->setObjectName(QStringLiteral("AddExt_CheckBox"));
  Label_Note = new QLabel(
      QStringLiteral("(標準の色分けではtxt、それぞれの色分けでは一番左の拡張子を使います。)"), this);
  Label_Note->setObjectName(QStringLiteral("Label_Note"));
  Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* v = new QVBoxLayout(this);
  v->addWidget(StringGrid1);
  v->addWidget(AddExt_CheckBox);
  v->addWidget(Label_Note);
  v->addWidget(Buttons);
  v->setSizeConstraint(QLayout::SetFixedSize);
}

void TExtentionDialog::SetExts(const TExtLists& lists) {
  for (int row = 0; row < kModeCount; ++row)
    StringGrid1->item(row, 1)->setText(QString::fromStdU16String(lists[static_cast<size_t>(row)]));
}

void TExtentionDialog::GetExts(TExtLists& lists) const {
  for (int row = 0; row < kModeCount; ++row)
    lists[static_cast<size_t>(row)] = StringGrid1->item(row, 1)->text().toStdU16String();
}

void TExtentionDialog::accept() {
  // Moving the current cell away commits an open editor.
  StringGrid1->setCurrentIndex(QModelIndex());
  QDialog::accept();
}

bool TExtentionDialog::AddExt() const { return AddExt_CheckBox->isChecked(); }

void TExtentionDialog::SetAddExt(bool value) { AddExt_CheckBox->setChecked(value); }

}  // namespace kelp
