#pragma once
// The completion list's rows: a range of the sorted candidate words, shown
// without copying them, so that narrowing the list costs two searches.

#include <QAbstractListModel>
#include <cstdint>
#include <utility>

namespace kelp {

class TCompleteWordList;

class TCompleteListModel : public QAbstractListModel {
  Q_OBJECT
 public:
  explicit TCompleteListModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

  // Shows words [first, last) of `words`, which must outlive the rows.
  void SetRange(const TCompleteWordList* words, std::pair<int64_t, int64_t> range);
  void Clear() { SetRange(nullptr, {0, 0}); }
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

 private:
  const TCompleteWordList* FWords = nullptr;
  int64_t FFirst = 0;
  int64_t FLast = 0;
};

}  // namespace kelp
