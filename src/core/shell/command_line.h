#pragma once
// The command line of the program: file names and the line option "/j".

#include <cstdint>
#include <string>
#include <string_view>

namespace kelp {

// The line option: "/j" followed by a decimal number (an optional sign and
// digits, nothing else) or by "e" for the last line (n = -1). Case matters:
// "/J10" and "-j10" are no options.
bool ParseLineOption(std::u16string_view arg, int64_t& n);

// Any other argument that begins with "-" is a program option ("--version")
// and never names a file.
bool IsProgramOption(std::u16string_view arg);

// The absolute form of `path` against the folder `cwd`, with "." and ".."
// folded away by name and repeated slashes joined; symbolic links stay as
// they were named.
std::u16string AbsoluteCleanPath(std::u16string_view path, std::u16string_view cwd);

// What CheckOpenPath finds for a path before any question is asked.
enum class TOpenPathState : uint8_t {
  opReject,  // empty, too long, a folder, or its folder does not exist
  opExists,  // an existing file
  opCreate,  // a new file could be created in an existing folder
};

// Makes `path` absolute against `cwd` (in place) and examines it.
TOpenPathState ExamineOpenPath(std::u16string& path, std::u16string_view cwd);

// The current folder of this process, or "/" when it cannot be read.
std::u16string CurrentFolder();

}  // namespace kelp
