// The per-file history as anything on disk may hold it: every section it
// keeps restores a caret and marks, storing them again gives them back, and
// pruning leaves only sections that still restore the same.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "settings/file_history.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

bool WriteFile(const std::string& path, std::string_view bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = "/tmp/kelp_fuzz_history_" + std::to_string(getpid()) + ".his";
  if (!WriteFile(path, std::string_view(reinterpret_cast<const char*>(data), size))) return 0;
  {
    kelp::TFileHistory history(path);
    std::vector<std::pair<std::u16string, kelp::TFileState>> kept;
    // Sections are named by the file's path in UTF-7.
    for (const std::u16string& section : history.Ini().ReadSections()) {
      const auto path = kelp::Utf7FromStored(section);
      if (!path) continue;
      kept.emplace_back(*path, history.RestoreFileState(*path));
    }
    // Stored again with its marks, a state reads back as it was.
    for (const auto& [file, state] : kept) {
      history.StoreFileState(file, state.Caret, state.Marks, true);
      Check(history.RestoreFileState(file) == state);
    }
    // Every path "exists" but those with an odd length.
    history.PruneHistory([](const std::u16string& p) { return p.size() % 2 == 0; });
    // The file's marker section is written with it.
    for (const std::u16string& section : history.Ini().ReadSections()) {
      if (section == kelp::kUnicodeMarkerSection) continue;
      const auto file = kelp::Utf7FromStored(section);
      Check(file && !file->empty() && file->size() % 2 == 0);
    }
  }
  // The pruned file reads again.
  kelp::TFileHistory reread(path);
  for (const std::u16string& section : reread.Ini().ReadSections()) {
    if (auto file = kelp::Utf7FromStored(section)) (void)reread.RestoreFileState(*file);
  }
  unlink(path.c_str());
  return 0;
}
