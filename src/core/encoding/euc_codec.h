#pragma once
// The editor's own EUC-JP codec. Never fails: undecodable bytes are dropped or
// kept as code units of the same value, unencodable characters become "?".
// The JIS standard's code points of the seven cells in jis_standard_forms.h
// are written as those cells and read as code page 932's forms.

#include <string>
#include <string_view>

namespace kelp {

std::u16string EucToUnicode(std::string_view bytes);
std::string UnicodeToEuc(std::u16string_view text);

}  // namespace kelp
