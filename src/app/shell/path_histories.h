#pragma once
// The program history "別のソフトで開く(&W)" and the folder history
// "フォルダ参照(&F)" of the special menu: choosing a program or folder,
// starting or opening it, and the submenus rebuilt on every opening.

#include <QString>
#include <QStringList>

class QMenu;

namespace kelp {

class TKelp22Form;

// The arguments a program gets for a document: its path as one argument
// when the file exists, else none. The program is started directly, never
// through a shell, so blanks, quotes and ";" in the name stay in the name.
QStringList ProgramArguments(const QString& documentPath);

// A program history item: the program goes to the front of the history and
// the history is written; when the active document may close (saved first
// when the user wants), the program starts with its path.
void RunWithProgram(TKelp22Form& form, const QString& program);
// "別のソフトで開く(&W)...": the program dialog, then as a history item.
void RunWithChosenProgram(TKelp22Form& form);

// A folder history item: the folder leaves the history; when it still exists
// the desktop opens it and it goes to the front. The history is written.
void OpenFolder(TKelp22Form& form, const QString& folder);
// "フォルダ選択(&O)...": the folder dialog, then as a history item.
void OpenChosenFolder(TKelp22Form& form);

// The submenus: their first item (the dialog command) stays; entries whose
// program or folder is gone leave the history; then one item per entry, at
// most sixteen, "&0) " ... "&F) " with the long name and the path as hint.
void RebuildProgramHistory(TKelp22Form& form, QMenu* menu);
void RebuildFolderHistory(TKelp22Form& form, QMenu* menu);

}  // namespace kelp
