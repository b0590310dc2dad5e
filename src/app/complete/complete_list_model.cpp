/*
 * Shows a range of a word list as a flat Qt list model. Each new range resets the model, and words
 * are read from the list only when a row is asked for.
 */
#include "app/complete/complete_list_model.h"

#include "complete/word_list.h"

namespace kelp {

void TCompleteListModel::SetRange(const TCompleteWordList* words, std::pair<int64_t, int64_t> range) {
  beginResetModel();
  FWords = words;
  FFirst = words ? range.first : 0;
  FLast = words ? range.second : 0;
  endResetModel();
}

int TCompleteListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(FLast - FFirst);
}

QVariant TCompleteListModel::data(const QModelIndex& index, int role) const {
  // Rows past the range give an empty QVariant; only the display and edit roles return the word.
  if (!FWords || !index.isValid() || index.row() >= FLast - FFirst) return {};
  if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
  return QString::fromStdU16String(FWords->Word(FFirst + index.row()));
}

}  // namespace kelp
