#pragma once
// The completion list: a range of the sorted candidate words, drawn row by
// row without copying them. Narrowing gives it a new range, so the cost of a
// key does not grow with the number of words; only the visible rows are
// ever looked at.

#include <QAbstractScrollArea>
#include <QString>
#include <cstdint>
#include <utility>

namespace kelp {

class TCompleteWordList;

class TCompleteListBox : public QAbstractScrollArea {
  Q_OBJECT
 public:
  explicit TCompleteListBox(QWidget* parent = nullptr);

  // Shows words [first, last) of `words`, which must outlive the rows; no
  // row is highlighted.
  void SetRange(const TCompleteWordList* words, std::pair<int64_t, int64_t> range);
  void Clear() { SetRange(nullptr, {0, 0}); }
  int64_t Count() const { return FLast - FFirst; }
  QString Item(int64_t row) const;
  // The highlighted row, or -1.
  int64_t CurrentRow() const { return FCurrent; }
  void SetCurrentRow(int64_t row);
  QString CurrentText() const { return FCurrent < 0 ? QString() : Item(FCurrent); }
  int RowHeight() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  int VisibleRows() const;
  void UpdateScrollBar();

  const TCompleteWordList* FWords = nullptr;
  int64_t FFirst = 0;
  int64_t FLast = 0;
  int64_t FCurrent = -1;
};

}  // namespace kelp
