#pragma once
// The rows of a grep window as a table model: "ファイル" (the file name),
// "行" (the 1-based line number), "内容" (the line) and "フルパス" (the full
// path). The rows are kept as found; the texts are made only for the rows a
// view asks about, so a million rows cost no widget and no string each.

#include <QAbstractTableModel>
#include <QString>
#include <deque>
#include <cstdint>
#include <string>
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

  // A row's 0-based line number, its line, and its file's full path as the
  // user sees it.
  int64_t Line(int row) const { return FRows[static_cast<size_t>(row)].Line; }
  const std::u16string& Text(int row) const { return FRows[static_cast<size_t>(row)].Text; }
  QString FullPath(int row) const;

 private:
  // A row names its file by number: the rows of one file share its path.
  struct TRow {
    uint32_t File;
    int64_t Line;
    std::u16string Text;
  };
  // A deque: appending never moves the rows already there.
  std::vector<std::string> FFiles;
  std::deque<TRow> FRows;
};

}  // namespace kelp
