#pragma once
// The command line of the program: file names and the line option "/j".

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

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

// The command line split into what opens files and what steers the program.
struct TCommandLine {
  // Paths and line options, in order. Empty arguments name nothing and are
  // left out.
  std::vector<std::u16string> Files;
  // Program options ("--version", or ones the program does not know). After
  // "--" every argument is a path, even one that begins with "-".
  std::vector<std::u16string> Options;
};
TCommandLine ReadCommandLine(const std::vector<std::u16string>& args);

// The file arguments to open. A shell splits an unquoted name with blanks
// into several arguments: when there is more than one and none of them is
// the line option, they are joined with one blank between neighbours and
// `checkOpenPath` is asked about the joined name (it makes the name full in
// place and may offer to create the file). Yes gives that one name;
// otherwise the arguments stay as they are.
std::vector<std::u16string> JoinedFileArguments(
    const std::vector<std::u16string>& files, const std::function<bool(std::u16string& path)>& checkOpenPath);

// What a second start hands to the running main window, before the empty
// string that closes the series: the joined file arguments with every path
// made absolute against `cwd`, this process's own folder, since the main
// window's folder is another; line options go as they stand.
std::vector<std::u16string> HandOverSeries(const std::vector<std::u16string>& files, std::u16string_view cwd,
                                           const std::function<bool(std::u16string& path)>& checkOpenPath);

}  // namespace kelp
