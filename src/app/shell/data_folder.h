#pragma once
// The program's data folder: the Readme, the change history and the word
// lists. It is share/kelp beside the installed program, or the source tree's
// data folder while the program runs from its build tree.

#include <QString>

namespace kelp {

QString ProgramDataFolder();

}  // namespace kelp
