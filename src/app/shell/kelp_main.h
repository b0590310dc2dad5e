#pragma once
// IKelpMain: the main window's services. Document windows, grep windows,
// the script objects and the macro player reach the main window only
// through this interface; the main window publishes itself once, when it
// is created, with SetKelpMain.

#include <QStringList>
#include <cstdint>
#include <string>

#include "encoding/file_code.h"

class QObject;
class QWidget;

namespace kelp {

class TwNotePad;
class TKeyMacro;
class TKelpChild;
class TTabStrip;
class TFileHistory;
struct TKelpSettings;

class IKelpMain {
 public:
  virtual ~IKelpMain() = default;

  // The main window's tab strip.
  virtual TTabStrip* MMGetPageControl() = 0;
  // Re-opens the tab that shows PathName with code, or creates a new
  // document window for it; answers the editor of that window.
  virtual TwNotePad* MMCreateMDIChild(const std::u16string& PathName, TFileCode code) = 0;
  // The one road by which a named file is opened (or a line option taken);
  // answers the editor that shows the file, or nullptr when nothing opened.
  virtual TwNotePad* MMAcceptFile(const std::u16string& PathName, TFileCode code) = 0;
  virtual QWidget* MMGetHandle() = 0;
  virtual TKeyMacro* MMGetKeyMacro() = 0;
  // The hidden editor that carries the global view options.
  virtual TwNotePad* MMGetSubEditor() = 0;
  // Refreshes the command states and the status bar.
  virtual void MMNotePadViewChanged(QObject* Sender) = 0;
  // Moves the path to the front of the open history.
  virtual void MMLogAddString1(const std::u16string& PathName) = 0;
  // Writes the history sections of the settings file.
  virtual void MMAppWriteHistINI() = 0;
  virtual void MMNotePadFilesDroped(QObject* Sender, const QStringList& Names) = 0;
  // The document window whose path equals PathName; an empty path finds none.
  virtual TKelpChild* MMTabExists(const std::u16string& PathName) = 0;
  // The ruler drag of any editor, the column in width units.
  virtual void MMNotePadRulerDown(QObject* Sender, int64_t Col) = 0;
  virtual void MMNotePadRulerMove(QObject* Sender, int64_t Col) = 0;
  virtual void MMNotePadRulerUp(QObject* Sender, int64_t Col) = 0;
  // The editor of the active document tab; creates an untitled document
  // when the active tab is not a document.
  virtual TwNotePad* MMGetActiveEditor() = 0;
  // Applies the global view options to every document's editor and to
  // the sub-editor.
  virtual void MMRestoreOption() = 0;

  // The settings of the run and the per-file history. The main window owns
  // both; document windows read the global options, the wrap mode and the
  // save settings from the first and keep each file's caret and marks in the
  // second.
  virtual TKelpSettings& MMSettings() = 0;
  virtual TFileHistory& MMFileHistory() = 0;
};

// The process-wide main window, or nullptr before it exists.
IKelpMain* KelpMain();
void SetKelpMain(IKelpMain* main);

}  // namespace kelp
