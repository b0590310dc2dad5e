/*
 * Holds grep rows as a table model. Append stores each row with an index into a list of file
 * paths, and consecutive rows of one file share one entry. data builds the shown strings only when
 * a view asks for a cell. Clear empties both lists inside one model reset.
 */
#include "app/search/grep_result_model.h"

#include <QFile>

namespace kelp {

namespace {

// A long line is shown up to this many characters: the view would measure
// the whole of it.
constexpr size_t kShownChars = 1024;

// Takes the part after the last '/' and decodes it from the local file-name encoding, so
// "/a/b/c.txt" gives "c.txt"; a path with no slash is returned whole.
QString FileNameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return QFile::decodeName(QByteArray::fromStdString(slash == std::string::npos ? path : path.substr(slash + 1)));
}

}  // namespace

TGrepResultModel::TGrepResultModel(QObject* parent) : QAbstractTableModel(parent) {}

int TGrepResultModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(FRows.size());
}

int TGrepResultModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QString TGrepResultModel::FullPath(int row) const {
  return QFile::decodeName(QByteArray::fromStdString(FFiles[FRows[static_cast<size_t>(row)].File]));
}

QVariant TGrepResultModel::data(const QModelIndex& index, int role) const {
  // An index past the rows gives nothing. Display and tooltip get the same text, so a cell's
  // tooltip repeats its content.
  if (!index.isValid() || index.row() >= static_cast<int>(FRows.size())) return {};
  if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
  const TRow& r = FRows[static_cast<size_t>(index.row())];
  switch (index.column()) {
    case ColFile:
      return FileNameOf(FFiles[r.File]);
    case ColLine:
      return QString::number(r.Line + 1);
    case ColText: {
      // Only the first kShownChars UTF-16 units are shown: a 3000-unit line shows its first 1024.
      const size_t n = std::min(r.Text.size(), kShownChars);
      return QString::fromUtf16(r.Text.data(), static_cast<qsizetype>(n));
    }
    case ColPath:
      return FullPath(index.row());
    default:
      return {};
  }
}

QVariant TGrepResultModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  switch (section) {
    case ColFile:
      return QStringLiteral("ファイル");
    case ColLine:
      return QStringLiteral("行");
    case ColText:
      return QStringLiteral("内容");
    case ColPath:
      return QStringLiteral("フルパス");
    default:
      return {};
  }
}

void TGrepResultModel::Append(std::vector<TGrepRow>&& rows) {
  if (rows.empty()) return;
  const int first = static_cast<int>(FRows.size());
  // With 10 rows present and 3 appended, rows 10..12 are announced; empty input has already
  // returned, because its last index would fall below the first.
  beginInsertRows(QModelIndex(), first, first + static_cast<int>(rows.size()) - 1);
  for (TGrepRow& r : rows) {
    // A path is compared only with the last entry. A file's rows that arrive together share one
    // entry, but a file met again after another one gets a new entry.
    if (FFiles.empty() || FFiles.back() != r.Path) FFiles.push_back(std::move(r.Path));
    FRows.push_back(TRow{static_cast<uint32_t>(FFiles.size() - 1), r.Line, std::move(r.Text)});
  }
  endInsertRows();
}

void TGrepResultModel::Clear() {
  beginResetModel();
  FRows = {};
  FFiles.clear();
  // The deque is reassigned and the vector shrunk, so a cleared list also gives back its capacity.
  FFiles.shrink_to_fit();
  endResetModel();
}

}  // namespace kelp
