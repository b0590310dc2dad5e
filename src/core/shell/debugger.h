#pragma once
// Whether a debugger traces this process: a program being debugged always
// opens its own main window instead of handing its files over.

#include <cstdint>
#include <string_view>

namespace kelp {

// The tracer's process id from the text of /proc/<pid>/status; 0 when no
// process traces it or the line is missing or unreadable.
int64_t TracerPidOf(std::string_view status);

// Whether this process was traced when first asked; later calls repeat the
// first answer.
bool RunsUnderDebugger();

}  // namespace kelp
