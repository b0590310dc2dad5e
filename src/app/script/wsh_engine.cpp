/*
 * Runs one script text on a worker thread while the user interface thread serves the script's
 * object calls and keeps processing events. ExecString makes the three script objects and a
 * TScriptSite inside the worker, and all of them share one TScriptCallChannel. The calling thread
 * loops on Serve until the worker calls Finish, and runs processEvents between waits. A
 * single-shot watchdog asks the user whether to stop. FSite, guarded by FSiteMutex, is how that
 * answer reaches the running site. The counter gRunning refuses a second script while one runs,
 * and an application-wide event filter blocks input to the main window in the meantime.
 */
#include "app/script/wsh_engine.h"

#include <QApplication>
#include <QFileInfo>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <optional>

#include "app/script/call_channel.h"
#include "app/script/editor_object.h"
#include "app/script/kelp_object.h"
#include "app/shell/kelp_main.h"
#include "app/shell/message_box.h"
#include "encoding/text_file.h"

namespace kelp {

namespace {

// Raised and lowered by ExecString around the life of its worker; Running reads it.
int gRunning = 0;

// The two tables run side by side: an extension's index is its mode, and the same index gives its
// language. ModeOfPath and LanguageOfMode both bound the index by 5, the size of each table.
const char* const kExtensions[] = {"JS", "VBS", "PYS", "RB", "PLS"};
const char* const kLanguages[] = {"JScript", "VBScript", "python", "RubyScript", "PerlScript"};

// The keyboard, mouse, drop and close events that eventFilter keeps from the main window while a
// script runs; other event types, such as paints and timers, still pass.
bool IsInput(QEvent::Type t) {
  switch (t) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::Drop:
    case QEvent::Close:
      return true;
    default:
      return false;
  }
}

}  // namespace

TWSHEngine::TWSHEngine(IKelpMain* main, QObject* parent) : QObject(parent), FMain(main) {}

TWSHEngine::~TWSHEngine() = default;

bool TWSHEngine::Running() { return gRunning > 0; }

// suffix is the text after the last dot, so "a.min.js" gives mode 0 and a name with no dot gives
// -1.
int TWSHEngine::ModeOfPath(const QString& pathName) {
  const QString ext = QFileInfo(pathName).suffix();
  for (int i = 0; i < 5; ++i) {
    if (ext.compare(QLatin1String(kExtensions[i]), Qt::CaseInsensitive) == 0) return i;
  }
  return -1;
}

QString TWSHEngine::LanguageOfMode(int mode) {
  return mode >= 0 && mode < 5 ? QString::fromLatin1(kLanguages[mode]) : QString();
}

// e.Line is 0-based, so an error on the script's first line shows "1"; the quoted source line is
// added only when Report found it.
QString TWSHEngine::ErrorText(const TScriptError& e) {
  QString text = QString::number(e.Line + 1) + QStringLiteral("\r\n") + e.Description;
  if (!e.Src.isEmpty()) text += QStringLiteral("\r\n'") + e.Src + QLatin1Char('\'');
  return text;
}

QString TWSHEngine::StopQuestion() {
  return QStringLiteral("スクリプトが終わらずに動き続けています。\r\nスクリプトを中止しますか？");
}

// The detected code and the NUL flag are not used after loading. Only a failed read stops the call
// here, before the language is checked.
bool TWSHEngine::ExecFile(const QString& pathName) {
  const int mode = ModeOfPath(pathName);
  if (mode < 0) return false;
  TFileCode code = fcNONE;
  bool failed = false;
  bool hadNul = false;
  const std::u16string text = LoadTextFile(QFile::encodeName(pathName).toStdString(), code, true, failed, hadNul);
  if (failed) return false;
  return ExecString(QString::fromStdU16String(text), mode);
}

bool TWSHEngine::ExecString(const QString& value, int mode) {
  const QString language = LanguageOfMode(mode);
  // The call stops here unless TScriptSite has an engine for the language and no script is already
  // running.
  if (!TScriptSite::EngineExists(language) || Running()) return false;
  // "Editor" is the active document's editor from the start; with no
  // document open, an empty one is opened first.
  if (FMain) FMain->MMGetActiveEditor();

  // The site's OnError writes this on the worker, and the code below reads it only after
  // worker->wait has returned.
  std::optional<TScriptError> error;
  bool ok = false;
  FStopped = false;
  TScriptCallChannel channel;
  // The lambda captures this frame by reference (error, ok, channel, value). Those stay valid
  // because the thread is waited for before ExecString returns.
  QThread* worker = QThread::create([&] {
    // The objects are made on the worker, so they live on the script's thread. The editor objects
    // take a function that looks up the active editor or the sub editor, not a fixed editor
    // pointer.
    TKelpObject kelp(FMain);
    TEditorObject editor(QStringLiteral("Editor"), [this] { return FMain ? FMain->MMGetActiveEditor() : nullptr; });
    TEditorObject sub(QStringLiteral("SubEditor"), [this] { return FMain ? FMain->MMGetSubEditor() : nullptr; });
    for (TScriptObject* o : {static_cast<TScriptObject*>(&kelp), static_cast<TScriptObject*>(&editor),
                             static_cast<TScriptObject*>(&sub)})
      o->SetCallChannel(&channel);
    {
      TScriptSite site;
      site.ScriptLanguage = language;
      site.AddNamedItem(QStringLiteral("Kelp"), &kelp);
      site.AddNamedItem(QStringLiteral("Editor"), &editor);
      site.AddNamedItem(QStringLiteral("SubEditor"), &sub);
      site.OnError = [&error](const TScriptError& e) { error = e; };
      {
        // FSite is set under the mutex, and cleared under the same lock before the site is
        // destroyed. AskToStop, holding that lock, therefore sees either the live site or null.
        std::lock_guard<std::mutex> lock(FSiteMutex);
        FSite = &site;
      }
      ok = site.Execute(value);
      std::lock_guard<std::mutex> lock(FSiteMutex);
      FSite = nullptr;
    }
    // Finish runs after the site has been destroyed; the Serve loop on the user interface thread
    // keeps going until it does.
    channel.Finish();
  });
  worker->setObjectName(QStringLiteral("Script"));

  // The count goes up before the worker starts, so Running is true for the whole run, including
  // while events are processed in the loop.
  ++gRunning;
  qApp->installEventFilter(this);
  QTimer watchdog;
  watchdog.setSingleShot(true);
  // The watchdog lives on this stack frame; AskToStop takes it by reference so that it can restart
  // it.
  connect(&watchdog, &QTimer::timeout, this, [this, &watchdog] { AskToStop(watchdog); });
  worker->start();
  watchdog.start(FWatchdogMs);
  // The calls are served as they come; between them the events go through
  // a few dozen times a second (the watchdog, the dialogs, repaints).
  while (!channel.Serve(std::chrono::milliseconds(30))) QApplication::processEvents();
  // The watchdog is stopped first, so no stop question can appear after the worker has finished.
  // wait then joins a thread that has already called Finish.
  watchdog.stop();
  worker->wait();
  delete worker;
  qApp->removeEventFilter(this);
  --gRunning;

  if (FMain) FMain->MMNotePadViewChanged(nullptr);
  // A run the user chose to stop shows no error box.
  if (error && !FStopped) {
    KelpMessageBox(FMain ? FMain->MMGetHandle() : nullptr, ErrorText(*error), AppTitle(), QMessageBox::Critical,
                   QMessageBox::Ok);
  }
  // ok is false both after a script error and after a stopped run.
  return ok;
}

void TWSHEngine::AskToStop(QTimer& watchdog) {
  // A dialog of the script is the script waiting for the user: ask later.
  if (QApplication::activeModalWidget() != nullptr) {
    watchdog.start(FWatchdogMs);
    return;
  }
  // The lock is taken only after the box has been answered, so the worker, which takes FSiteMutex
  // when its run ends, is not held up while the question is open.
  const auto answer = KelpMessageBox(FMain ? FMain->MMGetHandle() : nullptr, StopQuestion(), AppTitle(),
                                     QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
  std::lock_guard<std::mutex> lock(FSiteMutex);
  if (FSite == nullptr) return;  // it ended while the user was asked
  if (answer == QMessageBox::Yes) {
    FStopped = true;
    FSite->Interrupt();
  } else {
    // No starts the full interval again, so the question returns after another FWatchdogMs.
    watchdog.start(FWatchdogMs);
  }
}

bool TWSHEngine::eventFilter(QObject* watched, QEvent* event) {
  // While the script runs, the main window takes no input; dialogs of
  // their own window (the script's, the watchdog's) do.
  if (FMain && watched->isWidgetType() && IsInput(event->type())) {
    auto* w = static_cast<QWidget*>(watched);
    // Only widgets whose top-level window is the main window are blocked; ignoring the event and
    // returning true drops it.
    if (w->window() == FMain->MMGetHandle()) {
      event->ignore();
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace kelp
