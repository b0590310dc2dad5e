// The settings file as anything on disk may hold it: the INI reader and the
// settings store's read. The INI text it keeps reads back to itself, and the
// settings read from the file, written out and read again, stay the same.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "settings/ini_codec.h"
#include "settings/mem_ini_file.h"
#include "settings/settings_model.h"
#include "settings/settings_store.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

const std::string& ScratchPath() {
  static const std::string path = "/tmp/kelp_fuzz_settings_" + std::to_string(getpid()) + ".ini";
  return path;
}

bool WriteFile(const std::string& path, std::string_view bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  // The INI reader: what it keeps is a fixed point of writing and reading.
  kelp::TMemIniFileW ini;
  ini.SetText(kelp::DecodeIniFileBytes(bytes));
  const std::u16string once = ini.GetText();
  kelp::TMemIniFileW again;
  again.SetText(once);
  Check(again.GetText() == once);
  for (const std::u16string& section : ini.ReadSections()) {
    Check(ini.SectionExists(section));
    for (const std::u16string& key : ini.ReadSection(section)) {
      Check(ini.ValueExists(section, key));
      (void)ini.ReadStringW(section, key, u"");
      (void)ini.ReadInt64(section, key, 0);
    }
  }
  // Bytes written for the text decode back to it.
  const std::string encoded = kelp::EncodeIniFileText(once);
  Check(kelp::DecodeIniFileBytes(encoded) == once || once.find(u'\0') != std::u16string::npos);

  // The store's read of the same bytes as a file.
  const std::string& path = ScratchPath();
  if (!WriteFile(path, bytes)) return 0;
  const kelp::TSettingsStore store(path);
  static const kelp::TKelpSettings defaults = kelp::DefaultSettings();
  const kelp::TKelpSettings read = store.Load(defaults);
  (void)store.LoadGrep();
  kelp::TMemIniFileW out;
  kelp::WriteSettingsSections(out, read);
  kelp::WriteHistorySections(out, read);
  kelp::TKelpSettings back = defaults;
  kelp::ReadSettings(out, back);
  Check(back == read);
  unlink(path.c_str());
  return 0;
}
