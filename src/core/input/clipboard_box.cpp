/*
 * Drops trailing zero units from pasted text and packs box-marker text into bytes ending with a
 * zero.
 */
#include "input/clipboard_box.h"

#include <cstring>

namespace kelp {

std::u16string PastedText(std::u16string text) {
  while (!text.empty() && text.back() == u'\0') text.pop_back();
  return text;
}

std::string BoxMarkerBytes(std::u16string_view text) {
  // The extra zero-filled char16_t is the terminator.
  std::string bytes((text.size() + 1) * sizeof(char16_t), '\0');
  if (!text.empty()) std::memcpy(bytes.data(), text.data(), text.size() * sizeof(char16_t));
  return bytes;
}

}  // namespace kelp
