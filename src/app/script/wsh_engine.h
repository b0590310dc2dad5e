#pragma once
// TWSHEngine: runs one script file with the objects "Kelp", "Editor" and
// "SubEditor", and shows its errors. The engine comes from the file's
// extension; a script with no engine here does not run and nothing is shown.
//
// The script runs on a thread of its own while the command waits for it; its
// calls on the objects run on the user interface thread, one at a time, so
// the editor sees them as it sees the user's commands. Meanwhile the main
// window takes no input. A watchdog asks after 10 s whether to stop a script
// that has not finished; stopping it keeps its edits so far (each an
// ordinary undo step) and leaves the editor usable.

#include <QObject>
#include <QString>
#include <mutex>

#include "app/script/script_site.h"

class QTimer;

namespace kelp {

class IKelpMain;

class TWSHEngine : public QObject {
  Q_OBJECT
 public:
  explicit TWSHEngine(IKelpMain* main, QObject* parent = nullptr);
  ~TWSHEngine() override;

  // The mode of a file by extension, in any case: 0 ".JS" (JScript), 1
  // ".VBS" (VBScript), 2 ".PYS" (python), 3 ".RB" (RubyScript), 4 ".PLS"
  // (PerlScript); -1 for every other extension.
  static int ModeOfPath(const QString& pathName);
  // The engine name of a mode, or empty.
  static QString LanguageOfMode(int mode);

  // Reads the file (encoding detected, NUL characters as spaces) and runs
  // it. False when the file has no engine or could not be read, or when
  // the run failed.
  bool ExecFile(const QString& pathName);
  // Runs the text with the engine of `mode`. False when the engine cannot
  // be made or the run raised an error (shown to the user).
  bool ExecString(const QString& value, int mode);

  // How long a script may run before the user is asked to stop it (10 s).
  void SetWatchdogInterval(int ms) { FWatchdogMs = ms; }
  // True while a script of any engine runs.
  static bool Running();

  // The text of the error box: the 1-based line, the description and the
  // source line between single quotes.
  static QString ErrorText(const TScriptError& e);
  // The question of the watchdog.
  static QString StopQuestion();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void AskToStop(QTimer& watchdog);

  IKelpMain* FMain;
  int FWatchdogMs = 10000;
  std::mutex FSiteMutex;
  TScriptSite* FSite = nullptr;  // the running script's site, on its thread
  bool FStopped = false;
};

}  // namespace kelp
