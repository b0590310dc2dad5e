#pragma once
// The captions of the history submenus of files, programs and folders:
// "&", the item's access character, ") " and the long name of the path.

#include <string>
#include <string_view>

namespace kelp {

inline constexpr int kOpenHistoryItems = 30;  // "&0) " ... "&9) ", "&A) " ... "&T) "
inline constexpr int kPathHistoryItems = 16;  // "&0) " ... "&F) "

// The access character of item `index` (0-based): the open history counts
// 0 ... 9 then A ... T, the 16-item histories one hexadecimal digit.
char16_t HistoryAccessChar(int index, bool openHistory);

// Item `index` for the file or program `path`: "&", the access character,
// ") " and the long name (the short name, a blank, a tab and the folder in
// parentheses).
std::u16string HistoryItemCaption(int index, std::u16string_view path, bool openHistory);

// Item `index` of the folder history. A folder is named like a file: its last
// part, then the folder above it; a trailing "/" is not a part of its own.
std::u16string FolderHistoryCaption(int index, std::u16string_view folder);

}  // namespace kelp
