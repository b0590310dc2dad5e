#pragma once
// TScriptSite: the host of one scripting engine. It registers the global
// objects by name, runs a whole script or evaluates one expression, and
// reports each script error with its line. The engine is made for
// ScriptLanguage on each run; only "JScript" has an engine here (QJSEngine),
// every other language gives none, and then nothing runs.
//
// Global names and member names are matched without regard to case, as the
// scripts of the editor expect ("editor.seltext" is "Editor.SelText").

#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class QJSEngine;
class QJSValue;

namespace kelp {

class TScriptObject;

struct TScriptError {
  int Line = 0;         // 0-based line of the script
  int Pos = 0;          // 0-based position in the line (0 when unknown)
  QString Src;          // the text of that line
  QString Description;  // what went wrong
};

class TScriptSite {
 public:
  TScriptSite();
  ~TScriptSite();
  TScriptSite(const TScriptSite&) = delete;
  TScriptSite& operator=(const TScriptSite&) = delete;

  // The engine by name; a new site has "VBScript".
  QString ScriptLanguage = QStringLiteral("VBScript");
  // Whether a language has an engine on this system.
  static bool EngineExists(const QString& language);

  // Registers a global object (not owned; it must live through the runs).
  void AddNamedItem(const QString& name, TScriptObject* object);

  // Runs a whole script to its end. False when no engine could be made or
  // the run raised an error (which went to OnError first).
  bool Execute(const QString& code);
  // The value of one expression as text; empty when it fails.
  QString RunExpression(const QString& code);

  std::function<void(const TScriptError&)> OnError;

  // Stops the running script at its next step; safe from any thread. The
  // run then ends with an error that is not reported, and Interrupted()
  // tells it.
  void Interrupt();
  bool Interrupted() const { return FInterrupted; }
  // The engine of the last run, kept until the next run or the site's end.
  QJSEngine* Engine() const { return FEngine.get(); }

 private:
  bool CreateEngine();
  void CloseEngine();
  void Report(const QJSValue& error, const QStringList& stack, const QString& code);

  std::unique_ptr<QJSEngine> FEngine;
  std::mutex FEngineMutex;  // guards FEngine against Interrupt from another thread
  std::vector<std::pair<QString, TScriptObject*>> FItems;
  std::atomic<bool> FInterrupted{false};
};

// The line (1-based) of `fileName` named first in an exception stack of
// QJSEngine::evaluate ("function:line:column:file:name"), or 0.
int ScriptLineFromStack(const QStringList& stack, const QString& fileName);

}  // namespace kelp
