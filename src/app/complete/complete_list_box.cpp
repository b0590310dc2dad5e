/*
 * Draws rows [FFirst, FLast) of a word list, where the vertical scroll bar's value is the index of
 * the top row. SetRange resets the highlight and the scroll position. SetCurrentRow clamps the row
 * and scrolls so the highlight stays visible. paintEvent reads words through Item only for the
 * rows that fit in the viewport.
 */
#include "app/complete/complete_list_box.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "complete/word_list.h"

namespace kelp {

TCompleteListBox::TCompleteListBox(QWidget* parent) : QAbstractScrollArea(parent) {
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setBackgroundRole(QPalette::Base);
  viewport()->setAutoFillBackground(true);
}

void TCompleteListBox::SetRange(const TCompleteWordList* words, std::pair<int64_t, int64_t> range) {
  FWords = words;
  FFirst = words ? range.first : 0;
  // FLast is never below FFirst, so Count is never negative: the range {5, 3} gives an empty list.
  FLast = words ? std::max(range.first, range.second) : 0;
  FCurrent = -1;
  UpdateScrollBar();
  verticalScrollBar()->setValue(0);
  viewport()->update();
}

QString TCompleteListBox::Item(int64_t row) const {
  if (!FWords || row < 0 || row >= Count()) return {};
  return QString::fromStdU16String(FWords->Word(FFirst + row));
}

int TCompleteListBox::RowHeight() const { return fontMetrics().height() + 2; }

// At least one row, so paging and scrolling still move in a viewport shorter than a row.
int TCompleteListBox::VisibleRows() const { return std::max(1, viewport()->height() / RowHeight()); }

void TCompleteListBox::UpdateScrollBar() {
  // Rows never number more than a list can show: the scroll bar counts rows.
  const int64_t hidden = std::max<int64_t>(0, Count() - VisibleRows());
  // The maximum is the number of rows that do not fit: 50 words with 4 visible rows give 0..46. It
  // is capped because QScrollBar takes an int.
  verticalScrollBar()->setRange(0, static_cast<int>(std::min<int64_t>(hidden, INT32_MAX)));
  verticalScrollBar()->setPageStep(VisibleRows());
  verticalScrollBar()->setSingleStep(1);
}

void TCompleteListBox::SetCurrentRow(int64_t row) {
  if (Count() == 0) {
    FCurrent = -1;
    return;
  }
  // Keys may ask for -1 or for a row past the end; these land on the first or last row.
  FCurrent = std::clamp<int64_t>(row, 0, Count() - 1);
  QScrollBar* bar = verticalScrollBar();
  if (FCurrent < bar->value()) bar->setValue(static_cast<int>(FCurrent));
  // With top 10, 4 visible rows and current 15, the top becomes 12, so row 15 is the last visible
  // row.
  if (FCurrent >= bar->value() + VisibleRows()) bar->setValue(static_cast<int>(FCurrent - VisibleRows() + 1));
  viewport()->update();
}

void TCompleteListBox::paintEvent(QPaintEvent*) {
  QPainter p(viewport());
  const int h = RowHeight();
  const int64_t top = verticalScrollBar()->value();
  const int width = viewport()->width();
  // Stops at the end of the list or at the bottom of the viewport, whichever comes first.
  for (int64_t row = top, y = 0; row < Count() && y < viewport()->height(); ++row, y += h) {
    const QRect r(0, static_cast<int>(y), width, h);
    const bool current = row == FCurrent;
    if (current) p.fillRect(r, palette().color(QPalette::Highlight));
    p.setPen(palette().color(current ? QPalette::HighlightedText : QPalette::Text));
    p.drawText(r.adjusted(3, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, Item(row));
  }
}

void TCompleteListBox::keyPressEvent(QKeyEvent* event) {
  const int64_t page = VisibleRows();
  switch (event->key()) {
    case Qt::Key_Up:
      SetCurrentRow(FCurrent < 0 ? 0 : FCurrent - 1);
      return;
    case Qt::Key_Down:
      SetCurrentRow(FCurrent + 1);
      return;
    case Qt::Key_PageUp:
      // PageUp from row 10 with 4 visible rows goes to 7; negative results clamp to 0.
      SetCurrentRow(FCurrent - page + 1);
      return;
    case Qt::Key_PageDown:
      // With no highlight, PageDown counts from row 0.
      SetCurrentRow(std::max<int64_t>(FCurrent, 0) + page - 1);
      return;
    case Qt::Key_Home:
      SetCurrentRow(0);
      return;
    case Qt::Key_End:
      SetCurrentRow(Count() - 1);
      return;
    default:
      break;
  }
  // A character typed into the list highlights the next word beginning
  // with it, as list boxes do; the words are sorted ignoring case, so those
  // are one run of rows.
  const QString text = event->text();
  if (FWords && text.size() == 1 && text.at(0).isPrint()) {
    const auto [first, last] = FWords->PrefixRange(text.toStdU16String());
    // Turns the word list's absolute prefix range into rows by intersecting it with [FFirst,
    // FLast). A prefix range 8..12 with FFirst 10 gives rows 0..2.
    const int64_t from = std::max(first, FFirst) - FFirst;
    const int64_t to = std::min(last, FLast) - FFirst;
    // Pressing the same letter again moves down the run; after its last row, or from outside it,
    // the highlight goes to the run's first row.
    if (from < to) SetCurrentRow(FCurrent >= from && FCurrent + 1 < to ? FCurrent + 1 : from);
    return;
  }
  QAbstractScrollArea::keyPressEvent(event);
}

void TCompleteListBox::mousePressEvent(QMouseEvent* event) {
  // The row comes from the click's y and the top row; clicks below the last row change nothing.
  const int64_t row = verticalScrollBar()->value() + event->position().toPoint().y() / RowHeight();
  if (row < Count()) SetCurrentRow(row);
}

void TCompleteListBox::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  // The number of visible rows depends on the height, so the scroll range must be recomputed.
  UpdateScrollBar();
}

}  // namespace kelp
