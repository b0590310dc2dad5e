/*
 * Builds the shortcut dialog: a two-column table with one row per entry of kShortCutEntries, the
 * label on the left and the chosen key on the right, where header rows act as separators. FKeyList
 * holds the key text of each row. The drop-down delegate passes each choice to ChooseKey, which
 * stores it and calls Repaint. Repaint rewrites the value column from FKeyList, greys rows flagged
 * as conflicting, and disables OK while any conflict remains. SetShortCutList and GetShortCutList
 * convert between FKeyList and the caller's list.
 */
#include "app/dialogs/key_conf_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace kelp {

namespace {

// These are the pixel widths of the two columns; the table is tall enough for 22 rows, and the
// drop-down shows 20 at a time.
constexpr int kLabelWidth = 200;
constexpr int kValueWidth = 170;
constexpr int kVisibleRows = 22;
constexpr int kDropDownRows = 20;

// The drop-down of a row. Enter takes the choice and closes the drop-down
// (the delegate does that), and goes no further: it must not press the
// dialog's default button.
class TKeyListBox : public QComboBox {
 public:
  using QComboBox::QComboBox;

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
      e->accept();
      return;
    }
    QComboBox::keyPressEvent(e);
  }
};

// The value column's editor: the key list as a drop-down. Every choice (by
// mouse, arrow keys or typing a name) goes to the dialog at once, so that the
// rows and OK follow it; opening and closing the drop-down without a choice
// changes nothing.
class TKeyListDelegate : public QStyledItemDelegate {
 public:
  explicit TKeyListDelegate(TKeyConfDialog* dialog) : QStyledItemDelegate(dialog), FDialog(dialog) {}

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
    auto* box = new TKeyListBox(parent);
    box->setObjectName(QStringLiteral("KeyList"));
    for (const std::u16string& key : ShortCutKeyList()) box->addItem(QString::fromStdU16String(key));
    box->setMaxVisibleItems(kDropDownRows);
    auto* self = const_cast<TKeyListDelegate*>(this);
    // Any index change, including from arrow keys or typing, marks the box as chosen.
    // setEditorData sets the starting index with signals blocked, so that value does not count as
    // a choice.
    connect(box, &QComboBox::currentIndexChanged, box, [box] { box->setProperty("kelpChosen", true); });
    connect(box, &QComboBox::activated, box, [self, box] {
      box->setProperty("kelpChosen", true);
      // commitData makes the view call setModelData at once, so a choice reaches the dialog
      // without leaving the cell.
      emit self->commitData(box);
    });
    return box;
  }

  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    auto* box = static_cast<QComboBox*>(editor);
    const QSignalBlocker quiet(box);
    // Text that is not in the key list gives index -1, which falls back to the first entry.
    box->setCurrentIndex(std::max(0, box->findText(index.data().toString())));
  }

  void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
    auto* box = static_cast<QComboBox*>(editor);
    // The model itself is never written: ChooseKey stores the text in FKeyList, and Repaint
    // rewrites the cell from there.
    if (box->property("kelpChosen").toBool()) FDialog->ChooseKey(index.row(), box->currentText());
  }

  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                            const QModelIndex&) const override {
    editor->setGeometry(option.rect);
  }

 private:
  TKeyConfDialog* FDialog;
};

}  // namespace

TKeyConfDialog::TKeyConfDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("KeyConfDialog"));
  setWindowTitle(QStringLiteral("ショートカットキーの設定"));

  PropListBox_ShortCut = new QTableWidget(kShortCutCount, 2, this);
  QTableWidget* list = PropListBox_ShortCut;
  list->setObjectName(QStringLiteral("PropListBox_ShortCut"));
  list->horizontalHeader()->hide();
  list->verticalHeader()->hide();
  list->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  list->setColumnWidth(0, kLabelWidth);
  list->setColumnWidth(1, kValueWidth);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setEditTriggers(QAbstractItemView::AllEditTriggers);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  list->setItemDelegateForColumn(1, new TKeyListDelegate(this));
  for (int row = 0; row < kShortCutCount; ++row) {
    const TShortCutEntry& e = kShortCutEntries[static_cast<size_t>(row)];
    auto* label = new QTableWidgetItem(QString::fromUtf16(e.Label));
    label->setFlags(Qt::ItemIsEnabled);
    auto* value = new QTableWidgetItem;
    if (e.IsHeader()) {
      // Group headers: drawn in the active caption's colours, never edited.
      value->setText(QStringLiteral("----"));
      value->setFlags(Qt::ItemIsEnabled);
      for (QTableWidgetItem* item : {label, value}) {
        item->setBackground(palette().brush(QPalette::Active, QPalette::Highlight));
        item->setForeground(palette().brush(QPalette::Active, QPalette::HighlightedText));
      }
    } else {
      value->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
    }
    list->setItem(row, 0, label);
    list->setItem(row, 1, value);
  }
  // The table is tall enough for the first 22 rows plus the frames, and wide enough for both
  // columns plus the always-on scroll bar, so the remaining rows scroll.
  int height = 2 * list->frameWidth();
  for (int row = 0; row < kVisibleRows; ++row) height += list->rowHeight(row);
  const int scrollBar = list->verticalScrollBar()->sizeHint().width();
  list->setFixedSize(kLabelWidth + kValueWidth + scrollBar + 2 * list->frameWidth(), height);

  auto* buttons = new QDialogButtonBox(this);
  OKButton = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  OKButton->setDefault(true);
  CancelButton = buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
  CancelButton->setObjectName(QStringLiteral("CancelButton"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* v = new QVBoxLayout(this);
  v->addWidget(list);
  v->addWidget(buttons);
  v->setSizeConstraint(QLayout::SetFixedSize);

  list->setCurrentCell(1, 1);
  // Runs before SetShortCutList so the value column already has text.
  Repaint();
}

void TKeyConfDialog::SetShortCutList(const TShortCutList& list) {
  FKeyList = ShortCutTextsOf(list);
  Repaint();
}

void TKeyConfDialog::GetShortCutList(TShortCutList& list) const { ApplyShortCutTexts(FKeyList, list); }

QString TKeyConfDialog::ShownText(int row) const {
  // Header rows always read "----", whatever FKeyList holds for them.
  if (kShortCutEntries[static_cast<size_t>(row)].IsHeader()) return QStringLiteral("----");
  return QString::fromStdU16String(ShownShortCutText(FKeyList[static_cast<size_t>(row)]));
}

void TKeyConfDialog::ChooseKey(int row, const QString& text) {
  // Out-of-range rows and header rows are ignored, so no key is ever stored for a separator.
  if (row < 0 || row >= kShortCutCount || kShortCutEntries[static_cast<size_t>(row)].IsHeader()) return;
  // The chosen text goes through ShownShortCutText before it is stored, as ShownText does when
  // displaying it.
  FKeyList[static_cast<size_t>(row)] = ShownShortCutText(text.toStdU16String());
  Repaint();
}

void TKeyConfDialog::Repaint() {
  // The conflict flags are recomputed from the whole list on every call, so a row stops being grey
  // as soon as it is no longer flagged.
  FConflicts = DuplicateShortCutRows(FKeyList);
  const QBrush grey = palette().brush(QPalette::Disabled, QPalette::Text);
  const QBrush normal = palette().brush(QPalette::Active, QPalette::Text);
  bool anyConflict = false;
  for (int row = 0; row < kShortCutCount; ++row) {
    // Header rows are skipped, so they keep their highlight colours and never count as a conflict.
    if (kShortCutEntries[static_cast<size_t>(row)].IsHeader()) continue;
    const bool conflict = FConflicts[static_cast<size_t>(row)];
    anyConflict = anyConflict || conflict;
    PropListBox_ShortCut->item(row, 1)->setText(ShownText(row));
    for (int column = 0; column < 2; ++column)
      PropListBox_ShortCut->item(row, column)->setForeground(conflict ? grey : normal);
  }
  // OK is disabled while any row is flagged by DuplicateShortCutRows; Cancel stays available.
  OKButton->setEnabled(!anyConflict);
}

}  // namespace kelp
