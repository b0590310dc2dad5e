#pragma once
// TGrepForm: the grep window, a tab of the main window like a document
// window. The user names a folder, a text and a file name mask; a worker
// (TGrepThread) searches the files and the rows come into the result list.
// A hit opens at its line with the searched text highlighted; the rows can
// become a new document (the result log).

#include <QPointer>
#include <QString>
#include <string>
#include <vector>

#include "app/shell/kelp_child.h"
#include "grep/grep_request.h"

class QAction;
class QCheckBox;
class QComboBox;
class QMenu;
class QPushButton;
class QTableView;

namespace kelp {

class TGrepResultModel;
class TGrepThread;
class TSettingsStore;

// The window's caption.
inline constexpr char16_t kGrepCaption[] = u"ファイル検索";

class TGrepForm : public TKelpChild {
  Q_OBJECT
 public:
  // Creates the window on the strip with the histories and flags of the
  // settings file behind `store` (none: nothing is read or written).
  TGrepForm(TTabStrip* pageControl, QWidget* parent, TSettingsStore* store);
  ~TGrepForm() override;

  // Starts a search with the boxes' values, or stops the one that runs.
  void StartGrep();
  // Stops the running search; the rows found before it stay.
  void StopGrep();
  bool Running() const { return FExeThread != nullptr; }
  // Appends rows to the list, unless the search was stopped meanwhile.
  void AddNewLines(std::vector<TGrepRow>&& rows);
  // Opens the file of a row at its line with the searched text highlighted;
  // nothing without a row or when the file is gone.
  void OpenHit(int row);
  void OpenSelected();
  // The result log as a new document: nothing while the list is empty or a
  // modal dialog is open.
  void ResultLog();
  // The first lines of the result log: what the last search was.
  const QString& LastPathString() const { return FLastPathString; }
  // Writes the histories and flags (section GREP).
  void WriteSettings();

  bool Closed(bool AChecked) override;
  bool TabCanClose() override { return true; }
  QString TabHint() const override;
  void ShowTabMenu(const QPoint& globalPos) override;
  void FocusContent() override;
  QString LongCaption() const override { return QString::fromUtf16(kGrepCaption); }

  // The controls.
  QComboBox* DirBox() const { return FDirBox; }
  QPushButton* BrowseButton() const { return FBrowse; }
  QComboBox* TextBox() const { return FTextBox; }
  QComboBox* MaskBox() const { return FMaskBox; }
  QComboBox* CodeBox() const { return FCodeBox; }
  QCheckBox* SubDirCheck() const { return FSubDir; }
  QCheckBox* CaseCheck() const { return FCase; }
  QCheckBox* RegExCheck() const { return FRegExCheck; }
  QPushButton* StartButton() const { return FStart; }
  QPushButton* LogButton() const { return FLog; }
  QTableView* ResultList() const { return FList; }
  TGrepResultModel* Results() const { return FModel; }
  QMenu* ListMenu() const { return FListMenu; }
  QAction* Open1() const { return FOpen1; }
  QMenu* TabMenu() const { return FTabMenu; }
  QAction* Close1() const { return FClose1; }
  // Shows the list's context menu at a point of the list (nothing shows
  // without a selected row); answers whether it showed.
  bool ShowListMenu(const QPoint& pos);
  // The folder browser's choice, as "参照(&O)" takes it.
  void FolderChosen(const QString& folder);

 signals:
  // A search ended by itself (not by a stop).
  void GrepEnded();

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void BuildControls();
  void ReadSettings();
  void Browse();
  void ThreadDone(TGrepThread* thread);
  void CloseFromMenu();

  TSettingsStore* FStore;
  QComboBox* FDirBox = nullptr;
  QPushButton* FBrowse = nullptr;
  QComboBox* FTextBox = nullptr;
  QComboBox* FMaskBox = nullptr;
  QComboBox* FCodeBox = nullptr;
  QCheckBox* FSubDir = nullptr;
  QCheckBox* FCase = nullptr;
  QCheckBox* FRegExCheck = nullptr;
  QPushButton* FStart = nullptr;
  QPushButton* FLog = nullptr;
  QTableView* FList = nullptr;
  TGrepResultModel* FModel = nullptr;
  QMenu* FListMenu = nullptr;
  QAction* FOpen1 = nullptr;
  QMenu* FTabMenu = nullptr;
  QAction* FClose1 = nullptr;

  TGrepThread* FExeThread = nullptr;  // ExeThread: the running worker
  bool FNatural = false;              // the worker may end by itself
  QString FLastPathString;
  QString FFolder;                    // the folder of the last search
  std::u16string FText;               // the text of the last search
  bool FIgCase = false;
  bool FRegEx = false;
};

}  // namespace kelp
