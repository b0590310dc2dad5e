#pragma once
// The rows of a grep window as a table model: "ファイル" (the file name),
// "行" (the 1-based line number), "内容" (the line) and "フルパス" (the full
// path). The rows are kept as found; the texts are made only for the rows a
// view asks about, so a million rows cost no widget and no string each.

#include <QAbstractTableModel>
#include <QString>
#include <vector>

#include "grep/grep_request.h"

namespace kelp {

class TGrepResultModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Column { ColFile, ColLine, ColText, ColPath, ColumnCount };

  explicit TGrepResultModel(QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // Appends the rows at the end, in their order.
  void Append(std::vector<TGrepRow>&& rows);
  void Clear();

  const TGrepRow& Row(int row) const { return FRows[static_cast<size_t>(row)]; }
  // The full path of a row as the user sees it.
  QString FullPath(int row) const;

 private:
  std::vector<TGrepRow> FRows;
};

}  // namespace kelp
