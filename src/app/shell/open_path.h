#pragma once
// Whether a command-line argument or a handed-over string names a file that
// can be opened; offers to create a missing file.

#include <QWidget>
#include <string>

namespace kelp {

// Turns `path` into its absolute clean form (against this process's current
// folder) and answers whether it names a file to open. A missing file in an
// existing folder is offered for creation; the questions are owned by `owner`
// (none in a second process).
bool CheckOpenPath(std::u16string& path, QWidget* owner);

}  // namespace kelp
