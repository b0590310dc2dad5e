/*
 * Builds the rows of the mark lists from the editor's buffer and shows them in a list dialog,
 * either to choose one row for a jump or to check several for deletion. MarkRows clamps each mark
 * into the text and gets its line number by counting the LFs before it. The dialog keeps the rows
 * in the order given and reports row indexes, so a caller maps an index straight back to the mark
 * with the same index.
 */
#include "app/dialogs/mark_dialog.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/view/wnotepad.h"

namespace kelp {

QStringList MarkRows(TwNotePad& editor) {
  TNotePadString& s = editor.NotePadString();
  const std::u16string_view text = s.TextView();
  QStringList rows;
  for (int64_t i = 0; i < editor.MarkCount(); ++i) {
    // A mark past the buffer end is clamped to the text length; a mark at 120 in a 100-character
    // text starts at 100 and shows empty text.
    const auto pos = static_cast<size_t>(std::clamp<int64_t>(editor.GetMarks(i), 0, int64_t(text.size())));
    // The buffer keeps its line ends as LF.
    const auto line = std::count(text.begin(), text.begin() + pos, u'\n') + 1;
    // find gives npos when no LF follows; min turns that into the text end, so the last line's
    // text runs to the end of the buffer.
    const size_t end = std::min(text.find(u'\n', pos), text.size());
    rows << QString::number(line) + QStringLiteral("行目:") +
                QString::fromStdU16String(std::u16string(text.substr(pos, end - pos)));
  }
  return rows;
}

TMarkDialog::TMarkDialog(QWidget* parent, const QString& caption, const QStringList& rows, bool checkable)
    : QDialog(parent) {
  setWindowTitle(caption);
  auto* layout = new QVBoxLayout(this);
  FList = new QListWidget(this);
  for (const QString& row : rows) {
    auto* item = new QListWidgetItem(row, FList);
    if (checkable) {
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      item->setCheckState(Qt::Unchecked);
    }
  }
  // Only the jump list preselects its first row, so Chosen gives 0 when OK is pressed without a
  // click; the checkable list starts with no current row.
  if (!checkable && FList->count() > 0) FList->setCurrentRow(0);
  layout->addWidget(FList);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Only in the jump list does a double-click accept, taking the clicked row.
  if (!checkable) connect(FList, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
  resize(480, 300);
}

// currentRow is -1 when the list is empty.
int TMarkDialog::Chosen() const { return FList->currentRow(); }

// Indexes come out in ascending row order.
std::vector<int> TMarkDialog::Checked() const {
  std::vector<int> rows;
  for (int i = 0; i < FList->count(); ++i)
    if (FList->item(i)->checkState() == Qt::Checked) rows.push_back(i);
  return rows;
}

}  // namespace kelp
