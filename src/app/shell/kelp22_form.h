#pragma once
// TKelp22Form: the main window. It owns the tab strip with the document
// windows, the client area that carries them, the hidden sub-editor with the
// global view options, the commands with their menus, toolbars and status
// bar, the settings of the run and the per-file history. It is published as
// the process-wide IKelpMain when it is made.

#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <memory>
#include <string>

#include "app/shell/kelp_main.h"
#include "settings/file_history.h"
#include "settings/settings_location.h"
#include "settings/settings_model.h"
#include "settings/settings_store.h"

class QToolBar;
class QMenu;

namespace kelp {

class TChildFrame;
class TClientArea;
class TCommandSet;

// What the main window is made from.
struct TKelp22Start {
  // The file arguments of this process (paths and line options, in order).
  QStringList Args;
  // Where the settings file and the per-file history lie; the program's own
  // place (LocateSettingsFiles) unless a caller gives others.
  TSettingsPaths Paths;
  bool UseProgramPaths = true;
  // Recovery copies of modified documents and, at the first show, the
  // question about copies that an ended run left (unless the settings turn
  // recovery off). The program asks for them; a window made by a test
  // keeps none unless it asks.
  bool Recovery = false;
};

class TKelp22Form : public QMainWindow, public IKelpMain {
  Q_OBJECT
 public:
  explicit TKelp22Form(const TKelp22Start& start = {});
  ~TKelp22Form() override;

  // ---- IKelpMain
  TTabStrip* MMGetPageControl() override { return PageControl1; }
  TwNotePad* MMCreateMDIChild(const std::u16string& PathName, TFileCode code) override;
  TwNotePad* MMAcceptFile(const std::u16string& PathName, TFileCode code) override;
  QWidget* MMGetHandle() override { return this; }
  TKeyMacro* MMGetKeyMacro() override { return KeyMacro1; }
  TwNotePad* MMGetSubEditor() override { return FSubEditor; }
  void MMNotePadViewChanged(QObject* Sender) override;
  void MMLogAddString1(const std::u16string& PathName) override;
  void MMAppWriteHistINI() override;
  void MMNotePadFilesDroped(QObject* Sender, const QStringList& Names) override;
  TKelpChild* MMTabExists(const std::u16string& PathName) override;
  void MMNotePadRulerDown(QObject* Sender, int64_t Col) override;
  void MMNotePadRulerMove(QObject* Sender, int64_t Col) override;
  void MMNotePadRulerUp(QObject* Sender, int64_t Col) override;
  TwNotePad* MMGetActiveEditor() override;
  void MMRestoreOption() override;
  TKelpSettings& MMSettings() override { return FSettings; }
  TFileHistory& MMFileHistory() override { return *FFileHistory; }

  // ---- the window's parts
  TCommandSet& Commands() { return *FCommands; }
  TClientArea* ClientArea() const { return ClientArea1; }
  QToolBar* ToolBar(int n) const { return n == 1 ? ToolBar1 : n == 2 ? ToolBar2 : ToolBar3; }
  QLabel* StatusPanel(int n) const { return FPanels[n]; }
  TSettingsStore& SettingsStore() { return *FStore; }

  // ---- tabs and documents
  int ChildCount() const;
  TKelpChild* Child(int tabIndex) const;
  TKelpChild* ActiveChild() const;
  TChildFrame* ActiveDocument() const;
  // The active document's editor, or nullptr.
  TwNotePad* ActiveEditor() const;
  // Puts a new child window into the client area and makes its tab active.
  void AddChildWindow(TKelpChild* child);
  // A new untitled document, made active; answers its editor.
  TwNotePad* NewDocument(const std::u16string& text = {});
  // The tab change: the active tab's window comes to the front, its editor
  // gets the focus and the command states are refreshed.
  void TabChange();
  void ActivateTab(int index);
  void NextTab(int step);
  // Closes one child with its question; a last tab closed leaves an
  // untitled document. Answers whether it closed.
  bool CloseChild(TKelpChild* child);
  // Grep windows, unmodified documents from the last tab, then the first
  // tab's question while tabs remain; false when the user cancelled.
  bool CloseAllQuery();
  // Set by the tab strip and the commands; handled when the queue is empty.
  void SetActivateOnFree(TKelpChild* child);
  void SetCloseOnFree(TKelpChild* child);

  // ---- what the commands do
  void FileOpenDialog();
  void ReloadActive(TFileCode code);
  void OpenActiveLocation();
  void PrintActive();
  void CloseActiveTab();
  void CloseAllTabs();
  void RebuildOpenHistory(QMenu* menu);
  void RebuildWindowList(QMenu* menu);
  void SetWrapMode(int mode);
  // The global view options (with the background picture) to every
  // document's editor and the sub-editor; `reloadPicture` reads the picture
  // file again even when its path is unchanged.
  void ApplyViewOptions(bool reloadPicture = false);
  // The view dialogs: "Kelp[けるぷ]の設定", "拡張子の設定" and "フォント変更".
  // On OK each applies its settings to every editor and saves them.
  void OptionDialog();
  void ExtensionDialog();
  void FontDialog();
  // The font history submenu, rebuilt on opening: the current face first.
  void RebuildFontHistory(QMenu* menu);
  // The editor font's face to the front of the font history; the settings
  // and the history are saved and every editor gets the font.
  void SetEditorFont(const std::u16string& name, int32_t pixelHeight);
  // SaveSettings: the window, bars, view, modes and print settings.
  void SaveSettingsNow();
  // "ショートカットキーの設定": the dialog starts from the shortcuts in force;
  // on OK the commands get the new ones and the settings file keeps them.
  void KeyConfDialog();

  // The keyboard macro commands follow the component's state and the
  // active editor.
  void KeyMacro1Change();

  // The line request for the next file opened (0 none, -1 last line).
  int64_t NextOpenLine() const { return FNextOpenLine; }
  // Files that wait for the first show.
  const QStringList& AcceptedList() const { return FAcceptedList; }
  // Times the per-file history was written at exit.
  int FileHistoryWrites() const { return FHistoryWrites; }

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dragMoveEvent(QDragMoveEvent* e) override;
  void dropEvent(QDropEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void BuildCommands();
  void BuildToolBars();
  void BuildStatusBar();
  void ConnectTabStrip();
  void ConnectEditor(TwNotePad* editor);
  void ApplyWrap(TwNotePad* editor) const;
  void LoadSettings();
  void ApplySettings();
  void StoreBarSettings();
  void FirstShow();
  void OnIdle();
  void ScheduleIdle();
  void OnApplicationActive();
  void ShowEmptyStripMenu(const QPoint& globalPos);
  void SaveAtExit();

  TKelpSettings FSettings;
  std::unique_ptr<TSettingsStore> FStore;
  std::unique_ptr<TFileHistory> FFileHistory;
  TwNotePad* FSubEditor = nullptr;
  TTabStrip* PageControl1 = nullptr;
  TClientArea* ClientArea1 = nullptr;
  QWidget* FClientPanel = nullptr;
  TCommandSet* FCommands = nullptr;
  TKeyMacro* KeyMacro1 = nullptr;
  QToolBar* ToolBar1 = nullptr;
  QToolBar* ToolBar2 = nullptr;
  QToolBar* ToolBar3 = nullptr;
  QLabel* FPanels[3] = {nullptr, nullptr, nullptr};
  QStringList FAcceptedList;
  int64_t FNextOpenLine = 0;
  bool FFirstBoot = true;
  bool FNeedMaximize = false;
  bool FIdleQueued = false;
  bool FCheckingFiles = false;
  bool FClosing = false;
  bool FExitSaved = false;
  bool FInTabChange = false;
  bool FRecovery = false;
  QString FPicturePath;  // the background picture that loads, or empty
  int FHistoryWrites = 0;
  QPointer<TKelpChild> ActivateOnFree;
  QPointer<TKelpChild> CloseOnFree;
};

}  // namespace kelp
