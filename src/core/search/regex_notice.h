#pragma once
// The regular-expression library's notice for the about box: its name and
// version, its copyright and its licence.

#include <string>

namespace kelp {

// "正規表現ライブラリ Oniguruma 6.9.8\n", the copyright line and the licence
// text, with "\n" line ends.
std::u16string RegexLibraryNotice();

}  // namespace kelp
