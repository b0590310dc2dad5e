#pragma once
// TChildFrame: the document window. One editor (TwNotePad) plus what the file
// needs around it: its path, its encoding, the time stamp of its last write,
// and the questions that guard unsaved changes.

#include <QString>
#include <string>

#include "app/shell/kelp_child.h"
#include "encoding/file_code.h"

class QMenu;

namespace kelp {

class TwNotePad;

// The fixed names of an untitled document.
inline constexpr char16_t kUntitledTabName[] = u"新規テキスト";
inline constexpr char16_t kUntitledLongName[] = u"未保存の新規テキスト";

class TChildFrame : public TKelpChild {
  Q_OBJECT
 public:
  // Creates the window on the main window's tab strip, gives its editor the
  // global options and reads the file `fn` (empty: an untitled document)
  // with `code` (fcNONE: detect).
  TChildFrame(TTabStrip* pageControl, QWidget* parent, const std::u16string& fn, TFileCode code);
  ~TChildFrame() override;

  TwNotePad* NotePad1() const { return FNotePad1; }
  const std::u16string& DocPath() const { return FDocPath; }
  void SetDocPath(const std::u16string& Value);
  TFileCode OpenCode() const { return FOpenCode; }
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

 private:
  TwNotePad* FNotePad1;
  TFileCode FOpenCode = fcNONE;
  std::u16string FDocPath;
  bool FWaiting = false;
};

}  // namespace kelp
