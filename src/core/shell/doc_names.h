#pragma once
// The names a document shows: the short name of tabs and frame captions and
// the long name with its folder. Lengths are measured as Shift_JIS bytes: one
// byte for ASCII and half-width katakana, two for every other character.

#include <string>
#include <string_view>

namespace kelp {

inline constexpr int kTabNameBytes = 8;     // tab captions
inline constexpr int kFrameNameBytes = 20;  // frame captions and the Window menu
inline constexpr int kFolderBytes = 42;     // longer folders are abbreviated

// The Shift_JIS width of the character starting at text[i] (a surrogate pair
// is one character of two bytes); `len` receives its length in code units.
int SjisCharBytes(std::u16string_view text, size_t i, size_t& len);
// The Shift_JIS width of a whole text.
int SjisBytes(std::u16string_view text);

// Doubles every "&" so that menus and tabs show it as itself.
std::u16string DoubleAmpersands(std::u16string_view text);

// The file name part of a path (after the last "/").
std::u16string_view FileNamePart(std::u16string_view path);
// The folder of a path without a trailing "/" ("/" for a file in the root).
std::u16string_view FolderPart(std::u16string_view path);

// The file name cut to `limit` bytes: the name without extension is kept
// whole when it fits, when only its last character passes the limit, or
// when one one-byte character follows the one that passes it; otherwise it is
// cut after that character and gets "~". Then the extension, then "&" doubled.
std::u16string ShortDocName(std::u16string_view path, int limit);

// A folder longer than 42 bytes as its head, two to four dots and its tail
// (42 bytes in all); "&" doubled.
std::u16string AbbreviatedFolder(std::u16string_view folder);

// The short name with 20 bytes, " ", a tab and the abbreviated folder in
// parentheses.
std::u16string LongDocName(std::u16string_view path);

}  // namespace kelp
