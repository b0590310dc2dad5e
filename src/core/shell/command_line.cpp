/*
 * Splits the program's arguments into paths, line options and program options. Paths are made
 * absolute by text alone and then examined with stat before a file is opened. ReadCommandLine
 * sorts the arguments. JoinedFileArguments rejoins a name that a shell split at blanks, but only
 * when a check supplied by the caller accepts the joined name. HandOverSeries then makes each path
 * absolute for another process. AbsoluteCleanPath is where names are folded, and ExamineOpenPath
 * runs it before any stat.
 */
#include "shell/command_line.h"

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <limits>
#include <vector>

#include "base/utf.h"

namespace kelp {

bool ParseLineOption(std::u16string_view arg, int64_t& n) {
  // At least one character must follow "/j", so "/j" alone is no line option.
  if (arg.size() <= 2 || arg[0] != u'/' || arg[1] != u'j') return false;
  std::u16string_view value = arg.substr(2);
  if (value == u"e") {
    n = -1;
    return true;
  }
  bool negative = false;
  size_t i = 0;
  if (value[0] == u'+' || value[0] == u'-') {
    negative = value[0] == u'-';
    i = 1;
  }
  // A sign with no digits, as in "/j+", is refused.
  if (i == value.size()) return false;
  // Accumulate negatively so that the smallest value fits too.
  int64_t result = 0;
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  for (; i < value.size(); ++i) {
    char16_t c = value[i];
    if (c < u'0' || c > u'9') return false;
    int digit = c - u'0';
    // Stops before result * 10 - digit would fall below the int64 minimum. The division truncates
    // toward zero, which for these negative values is the exact bound. So "/j-9223372036854775808"
    // is read, while the same digits without "-" fail below, because that value has no positive
    // counterpart.
    if (result < (kMin + digit) / 10) return false;
    result = result * 10 - digit;
  }
  if (!negative) {
    if (result == kMin) return false;
    result = -result;
  }
  n = result;
  return true;
}

bool IsProgramOption(std::u16string_view arg) {
  int64_t n = 0;
  // Line options begin with "/", so any argument that starts with "-" is taken as a program
  // option.
  return !arg.empty() && arg[0] == u'-' && !ParseLineOption(arg, n);
}

std::u16string AbsoluteCleanPath(std::u16string_view path, std::u16string_view cwd) {
  std::u16string joined;
  joined.reserve(cwd.size() + path.size() + 1);
  // An empty or relative path is put after cwd and a slash; an absolute one ignores cwd.
  if (path.empty() || path[0] != u'/') joined.append(cwd).push_back(u'/');
  joined.append(path);
  // The parts are views into `joined`, which must stay unchanged until `out` is built.
  std::vector<std::u16string_view> parts;
  std::u16string_view rest(joined);
  while (!rest.empty()) {
    size_t slash = rest.find(u'/');
    std::u16string_view part = rest.substr(0, slash);
    rest = slash == std::u16string_view::npos ? std::u16string_view() : rest.substr(slash + 1);
    if (part.empty() || part == u".") continue;
    // A ".." at the root has nothing to remove and is dropped: cwd "/home/a" with
    // "../../../b//./c" gives "/b/c".
    if (part == u"..") {
      if (!parts.empty()) parts.pop_back();
      continue;
    }
    parts.push_back(part);
  }
  // When nothing is left, as for "/..", the result is the root.
  if (parts.empty()) return std::u16string(1, u'/');
  std::u16string out;
  out.reserve(joined.size());
  for (std::u16string_view part : parts) out.append(1, u'/').append(part);
  return out;
}

TOpenPathState ExamineOpenPath(std::u16string& path, std::u16string_view cwd) {
  if (path.empty()) return TOpenPathState::opReject;
  path = AbsoluteCleanPath(path, cwd);
  std::string bytes = Utf16ToUtf8(path);
  // The limit applies to the UTF-8 bytes that the system calls see, not to UTF-16 units.
  if (bytes.size() >= PATH_MAX) return TOpenPathState::opReject;
  struct stat st {};
  // stat follows links, so a link to a folder is refused like the folder itself.
  if (stat(bytes.c_str(), &st) == 0) {
    return S_ISDIR(st.st_mode) ? TOpenPathState::opReject : TOpenPathState::opExists;
  }
  // Any stat failure, not only a missing file, leads here. The cleaned path always begins with
  // "/", so a slash is found; for "/new.txt" it is at 0 and the folder is the root.
  size_t slash = bytes.rfind('/');
  std::string folder = slash == 0 ? std::string(1, '/') : bytes.substr(0, slash);
  if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return TOpenPathState::opReject;
  return TOpenPathState::opCreate;
}

std::u16string CurrentFolder() {
  std::vector<char> buffer(PATH_MAX);
  if (getcwd(buffer.data(), buffer.size()) == nullptr) return u"/";
  return Utf8ToUtf16(buffer.data());
}

TCommandLine ReadCommandLine(const std::vector<std::u16string>& args) {
  TCommandLine line;
  bool onlyPaths = false;
  for (const std::u16string& arg : args) {
    // Empty arguments are dropped even after "--". Only the first "--" switches modes; a later one
    // is taken as a path.
    if (arg.empty()) continue;
    if (!onlyPaths && arg == u"--") {
      onlyPaths = true;
    } else if (!onlyPaths && IsProgramOption(arg)) {
      line.Options.push_back(arg);
    } else {
      line.Files.push_back(arg);
    }
  }
  return line;
}

std::vector<std::u16string> JoinedFileArguments(
    const std::vector<std::u16string>& files,
    const std::function<bool(std::u16string& path)>& checkOpenPath) {
  // With fewer than two arguments there is nothing to join.
  if (files.size() < 2) return files;
  int64_t n = 0;
  std::u16string joined;
  for (const std::u16string& file : files) {
    // A line option means the arguments were meant separately, as in "a.txt /j10".
    if (ParseLineOption(file, n)) return files;
    if (!joined.empty()) joined.push_back(u' ');
    joined += file;
  }
  // checkOpenPath may rewrite `joined` in place, so the name returned is its full form. For
  // example, "my" and "notes.txt" become the single name "my notes.txt".
  if (checkOpenPath(joined)) return {joined};
  return files;
}

std::vector<std::u16string> HandOverSeries(const std::vector<std::u16string>& files, std::u16string_view cwd,
                                           const std::function<bool(std::u16string& path)>& checkOpenPath) {
  std::vector<std::u16string> series = JoinedFileArguments(files, checkOpenPath);
  int64_t n = 0;
  for (std::u16string& item : series) {
    // Line options keep their text. Every other item, including a joined name already made full,
    // is made absolute against cwd.
    if (!ParseLineOption(item, n)) item = AbsoluteCleanPath(item, cwd);
  }
  return series;
}

}  // namespace kelp
