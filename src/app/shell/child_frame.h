#pragma once
// TChildFrame: the document window. One editor (TwNotePad) plus what the file
// needs around it: its path, its encoding, the time stamp of its last write,
// and the questions that guard unsaved changes.

#include <QString>
#include <string>

#include "app/shell/kelp_child.h"
#include "encoding/file_code.h"
#include "shell/file_stamp.h"

class QAction;
class QMenu;

namespace kelp {

class TwNotePad;
class TCodeOpenSave;
class TEncodingBar;
class TLoadBar;
class TRecoveryJournal;

// The fixed names of an untitled document.
inline constexpr char16_t kUntitledTabName[] = u"新規テキスト";
inline constexpr char16_t kUntitledLongName[] = u"未保存の新規テキスト";

class TChildFrame : public TKelpChild {
  Q_OBJECT
 public:
  // Creates the window on the main window's tab strip, gives its editor the
  // global options and reads the file `fn` (empty: an untitled document)
  // with `code` (fcNONE: detect). The new tab becomes the active one and the
  // main window's tab change runs.
  TChildFrame(TTabStrip* pageControl, QWidget* parent, const std::u16string& fn, TFileCode code);
  ~TChildFrame() override;

  TwNotePad* NotePad1() const { return FNotePad1; }
  // The bar over the editor that offers other encodings when the reader guessed.
  TEncodingBar* EncodingBar() const { return FEncodingBar; }
  // The bar at the foot that shows the reading of a large file.
  TLoadBar* LoadBar() const { return FLoadBar; }
  // Files larger than this many bytes are read on a worker, with the load bar.
  static uint64_t WorkerLoadBytes() { return SWorkerLoadBytes; }
  static void SetWorkerLoadBytes(uint64_t bytes) { SWorkerLoadBytes = bytes; }
  // The recovery copy of the document while it is modified.
  TRecoveryJournal* Journal() const { return FJournal; }
  const std::u16string& DocPath() const { return FDocPath; }
  // Stores the path and shows it in the frame caption and the hint.
  void SetDocPath(const std::u16string& Value);
  TFileCode OpenCode() const { return FOpenCode; }
  // Stores the encoding and gives the editor its mark set.
  void SetOpenCode(TFileCode Value);
  // The display name of the encoding (empty while fcNONE).
  QString GetOpenCodeText() const;
  bool Waiting() const { return FWaiting; }

  // Re-reads the file from disk; fcNONE keeps the current encoding.
  void DocReload(TFileCode code);
  // Save and save as: true when the file was written.
  bool TabSaved();
  bool TabSavedAs();
  // true when a change by another program was found (and asked about).
  bool CheckFileTime();
  void UpdateCaptions();

  bool Closed(bool AChecked) override;
  bool TabCanClose() override;
  QString TabHint() const override;
  void ShowTabMenu(const QPoint& globalPos) override;
  void FocusContent() override;
  QString LongCaption() const override;

  // The frame caption: "*" when modified, the encoding and " | ", the long
  // name (or the untitled name).
  QString FrameCaption() const { return FFrameCaption; }
  // The stamp of the file as last read or written (not Known: none).
  const TFileStamp& FileTime() const { return FFileTime; }
  // The window's own save dialog.
  TCodeOpenSave* SaveDlg1() const { return FSaveDlg1; }
  // The tab's context menu and its items.
  QMenu* PopupMenu1() const { return FPopupMenu1; }
  QAction* Close1() const { return FClose1; }
  QAction* Reload1() const { return FReload1; }
  QAction* Save1() const { return FSave1; }
  QAction* Parent1() const { return FParent1; }
  QAction* CopyDocPath() const { return FCopyDocPath; }
  // Enables the menu items for the present path (done before it is shown).
  void UpdateTabMenu();

 private:
  void LoadDocument(TFileCode code);
  // Reads the file as LoadTextFile does: a file past the reader's limit is
  // refused with a message box, a large one is read on a worker. `cancelled`:
  // the user stopped the reading; the window then closes.
  std::u16string ReadDocumentText(TFileCode& code, bool& failed, bool& hadNul, bool& cancelled);
  bool ReadIntoEditor(TFileCode& code, bool& failed, bool& hadNul);
  void CloseCancelled();
  bool WriteDocument(const std::u16string& path, TFileCode& code);
  void StoreFileState(const std::u16string& path, bool withMarks);
  void RestoreFileState();
  void ApplyWrapFromSettings();
  void ActivateThisTab();
  void CreateTabMenu();
  void OpenParentFolder();
  void CloseFromMenu();
  std::string LocalPath() const;

  TwNotePad* FNotePad1;
  TEncodingBar* FEncodingBar;
  TLoadBar* FLoadBar;
  TRecoveryJournal* FJournal = nullptr;
  QMenu* FPopupMenu1 = nullptr;
  QAction* FClose1 = nullptr;
  QAction* FReload1 = nullptr;
  QAction* FSave1 = nullptr;
  QAction* FParent1 = nullptr;
  QAction* FCopyDocPath = nullptr;
  TFileCode FOpenCode = fcNONE;
  TCodeOpenSave* FSaveDlg1 = nullptr;
  TFileStamp FFileTime;
  std::u16string FDocPath;
  bool FWaiting = false;
  QString FFrameCaption;
  static inline uint64_t SWorkerLoadBytes = uint64_t{200} << 20;
};

}  // namespace kelp
