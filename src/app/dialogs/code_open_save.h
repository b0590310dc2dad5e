#pragma once
// TCodeOpenSave: the open and save file dialog with an encoding list. It
// keeps the last path, filter index and encoding choice between runs.

#include <QObject>
#include <QString>
#include <cstdint>

class QWidget;

namespace kelp {

class TCodeOpenSave : public QObject {
  Q_OBJECT
 public:
  explicit TCodeOpenSave(QObject* owner = nullptr);

  // After a dialog: the index chosen in the encoding list (a TFileCode,
  // 0 = "自動選択"), or -1 when the dialog was cancelled.
  int64_t CodePage() const { return FCodePage; }
  // The chosen file; before a run, the file (or bare name) shown first.
  QString PathName() const { return FPathName; }
  void SetPathName(const QString& Value) { FPathName = Value; }
  // File-type filters, "description (patterns)" separated by ";;".
  QString Filter() const { return FFilter; }
  void SetFilter(const QString& Value) { FFilter = Value; }
  // The selected filter, 1-based.
  int64_t FilterIndex() const { return FFilterIndex; }
  void SetFilterIndex(int64_t Value) { FFilterIndex = Value; }
  // The dialog's title; empty: the default title.
  QString Caption() const { return FCaption; }
  void SetCaption(const QString& Value) { FCaption = Value; }
  // Whether the encoding list is shown.
  bool UseCode() const { return FUseCode; }
  void SetUseCode(bool Value) { FUseCode = Value; }
  // Added to a name typed without an extension (without its dot).
  QString DefExt() const { return FDefExt; }
  void SetDefExt(const QString& Value) { FDefExt = Value; }
  // The folder shown first; empty: the user's documents folder.
  QString InitialDir() const { return FInitialDir; }
  void SetInitialDir(const QString& Value) { FInitialDir = Value; }

  // Show the dialog, owned by `hWindow`; true when the user confirmed a file.
  // The open dialog takes existing files only; the save dialog asks before
  // an existing file is replaced.
  bool OpenExcute(QWidget* hWindow);
  bool SaveExcute(QWidget* hWindow);

  // The object names of the extra row, for finding it.
  static constexpr const char* kCodeLabelName = "CodeLabel";
  static constexpr const char* kCodeListName = "CodeComboBox";

 private:
  bool Execute(QWidget* hWindow, bool save);

  int64_t FCodePage = -1;
  QString FPathName;
  QString FDefExt;
  QString FInitialDir;
  QString FMyDoc;
  QString FFilter;
  int64_t FFilterIndex = 1;
  QString FCaption;
  QWidget* FWindow = nullptr;
  bool FUseCode = true;
};

}  // namespace kelp
