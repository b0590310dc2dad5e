/*
 * Builds the captions of the history submenus. Each item's access character comes from a fixed
 * table and is limited by that history's size, and the long document name follows "&", that
 * character and ") ".
 */
#include "shell/history_caption.h"

#include "shell/doc_names.h"

namespace kelp {

char16_t HistoryAccessChar(int index, bool openHistory) {
  static constexpr char16_t kDigits[] = u"0123456789ABCDEFGHIJKLMNOPQRST";
  const int count = openHistory ? kOpenHistoryItems : kPathHistoryItems;
  // An index outside the history, such as 16 in a path history, gives "?" rather than reading past
  // the table.
  if (index < 0 || index >= count) return u'?';
  return kDigits[index];
}

std::u16string HistoryItemCaption(int index, std::u16string_view path, bool openHistory) {
  std::u16string caption = u"&";
  caption += HistoryAccessChar(index, openHistory);
  caption += u") ";
  caption += LongDocName(path);
  return caption;
}

std::u16string FolderHistoryCaption(int index, std::u16string_view folder) {
  while (folder.size() > 1 && folder.back() == u'/') folder.remove_suffix(1);
  return HistoryItemCaption(index, folder, false);
}

}  // namespace kelp
