/*
 * Runs a non-native Qt file dialog for opening or saving. It takes in the filter, caption, default
 * suffix, folder and path, and writes back the chosen path, the 1-based filter index and the
 * encoding index. Both public entry points go through Execute, and an encoding row can be added to
 * the dialog's grid layout.
 */
#include "app/dialogs/code_open_save.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QStandardPaths>

#include "encoding/file_code.h"

namespace kelp {

TCodeOpenSave::TCodeOpenSave(QObject* owner) : QObject(owner) {}

bool TCodeOpenSave::OpenExcute(QWidget* hWindow) { return Execute(hWindow, false); }

bool TCodeOpenSave::SaveExcute(QWidget* hWindow) { return Execute(hWindow, true); }

bool TCodeOpenSave::Execute(QWidget* hWindow, bool save) {
  FWindow = hWindow;
  // Reset first so a cancelled dialog reports -1.
  FCodePage = -1;

  QFileDialog dlg(hWindow, FCaption);
  // The non-native dialog is used so its grid layout exists to take the encoding row.
  dlg.setOption(QFileDialog::DontUseNativeDialog);
  dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dlg.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);

  QStringList filters = FFilter.split(QStringLiteral(";;"), Qt::SkipEmptyParts);
  if (filters.isEmpty()) filters << QStringLiteral("すべてのファイル (*)");
  dlg.setNameFilters(filters);
  // FFilterIndex is 1-based: 2 picks filters[1]. An index out of range leaves the dialog's own
  // choice.
  const int filterIndex = static_cast<int>(FFilterIndex) - 1;
  if (filterIndex >= 0 && filterIndex < filters.size()) dlg.selectNameFilter(filters[filterIndex]);
  dlg.setDefaultSuffix(FDefExt);

  QString dir = FInitialDir;
  if (dir.isEmpty()) {
    // When the documents location is not a folder, the home folder is used.
    FMyDoc = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!QFileInfo(FMyDoc).isDir()) FMyDoc = QDir::homePath();
    dir = FMyDoc;
  }
  dlg.setDirectory(dir);
  if (!FPathName.isEmpty()) dlg.selectFile(FPathName);

  int chosen = 0;
  if (FUseCode) {
    auto* grid = qobject_cast<QGridLayout*>(dlg.layout());
    auto* label = new QLabel(QStringLiteral("文字コード(&E):"), &dlg);
    label->setObjectName(QLatin1String(kCodeLabelName));
    auto* list = new QComboBox(&dlg);
    list->setObjectName(QLatin1String(kCodeListName));
    for (std::u16string_view name : CodeDialogNames) {
      list->addItem(QString::fromUtf16(name.data(), static_cast<qsizetype>(name.size())));
    }
    list->setCurrentIndex(0);
    label->setBuddy(list);
    // `chosen` is captured by reference; the dialog lives only in this function, so the lambda
    // cannot outlive it. It stays 0 (the first name) unless the selection changes.
    QObject::connect(list, &QComboBox::currentIndexChanged, &dlg, [&chosen](int index) { chosen = index; });
    if (grid != nullptr) {
      const int row = grid->rowCount();
      grid->addWidget(label, row, 0);
      grid->addWidget(list, row, 1);
    }
  }

  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return false;
  FPathName = dlg.selectedFiles().constFirst();
  const int selectedFilter = static_cast<int>(filters.indexOf(dlg.selectedNameFilter()));
  // Written back 1-based; a filter not found in the list leaves the old index.
  if (selectedFilter >= 0) FFilterIndex = selectedFilter + 1;
  // Set even when the encoding list was hidden, in which case it is 0.
  FCodePage = chosen;
  return true;
}

}  // namespace kelp
