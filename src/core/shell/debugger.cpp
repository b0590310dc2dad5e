/*
 * Finds out whether this process is traced by reading the TracerPid line of /proc/self/status and
 * parsing its number strictly.
 */
#include "shell/debugger.h"

#include <fstream>
#include <iterator>
#include <string>

namespace kelp {

int64_t TracerPidOf(std::string_view status) {
  constexpr std::string_view kKey = "TracerPid:";
  size_t at = 0;
  while (at < status.size()) {
    size_t end = status.find('\n', at);
    if (end == std::string_view::npos) end = status.size();
    std::string_view line = status.substr(at, end - at);
    at = end + 1;
    // Only the first line that begins with the key is used.
    if (line.substr(0, kKey.size()) != kKey) continue;
    size_t i = kKey.size();
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    int64_t pid = 0;
    size_t digits = 0;
    // At most 18 digits are read, so pid cannot overflow. A longer number leaves i short of the
    // line's end and yields 0, as do missing digits or trailing text.
    for (; i < line.size() && line[i] >= '0' && line[i] <= '9' && digits < 18; ++i, ++digits) {
      pid = pid * 10 + (line[i] - '0');
    }
    if (digits == 0 || i != line.size()) return 0;
    return pid;
  }
  return 0;
}

bool RunsUnderDebugger() {
  // The static lambda runs once, on the first call, even when several threads call at once. An
  // unreadable file gives empty text and so false.
  static const bool traced = [] {
    std::ifstream in("/proc/self/status");
    std::string status((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return TracerPidOf(status) != 0;
  }();
  return traced;
}

}  // namespace kelp
