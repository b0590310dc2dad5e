#pragma once
// The program's start: become the user's main window, or hand the file
// arguments to the main window that already runs and end. This is the window
// program kelp-window; users start it through the launcher kelp
// (launcher.cpp), which hands over by itself, before Qt is loaded, whenever
// it can, and otherwise becomes this program with the same arguments.

#include <QStringList>
#include <functional>

class QWidget;

namespace kelp {

class IKelpMain;

// Runs the program and answers its exit code.
// - "--version" prints the version and ends.
// - When another start of this user runs, the file arguments go to it (see
//   single_instance.h) and this process ends without building a window; it
//   makes an application object only to ask the question of CheckOpenPath.
//   A process under a debugger always becomes a main window of its own.
// - Otherwise the application object is made, `createMain` makes the main
//   window from the file arguments (paths as given and line options, in
//   order, without the program options; see AcceptedFileArguments), the
//   window is shown, serves later starts, and the event loop runs until it
//   closes. The window is the QWidget MMGetHandle answers; RunKelp owns it
//   and deletes it after the loop (unless it deleted itself on closing).
// For start-up measurements: when KELP_READY_NOTICE names an existing file
// or FIFO, the line "ready" is appended to it once the main window first
// painted.
int RunKelp(int argc, char** argv, const std::function<IKelpMain*(const QStringList& args)>& createMain);

// The main window's own file arguments to open once it is shown: several
// arguments that together name one file (asked through CheckOpenPath with
// `owner`) become that one full name; otherwise they stay as given.
QStringList AcceptedFileArguments(const QStringList& args, QWidget* owner);

}  // namespace kelp
