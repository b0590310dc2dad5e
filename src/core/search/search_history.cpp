/*
 * Keeps a history list most recent first with each text once, moving a repeated text to the front.
 */
#include "search/search_history.h"

#include <algorithm>

namespace kelp {

bool PutHistory(std::vector<std::u16string>& list, std::u16string_view text) {
  if (!list.empty() && list.front() == text) return false;
  auto it = std::find(list.begin(), list.end(), text);
  if (it != list.end()) list.erase(it);
  list.insert(list.begin(), std::u16string(text));
  return true;
}

}  // namespace kelp
