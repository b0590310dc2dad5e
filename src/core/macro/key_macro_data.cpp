/*
 * Appends a record unless the list already holds kMaxKeyMacroRecords records.
 */
#include "macro/key_macro_data.h"

namespace kelp {

TKeyMacroData* TKeyMacroDataList::Add(const TKeyMacroData& Message) {
  if (Full()) return nullptr;
  FItems.push_back(Message);
  return &FItems.back();
}

}  // namespace kelp
