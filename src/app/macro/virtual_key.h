#pragma once
// Qt's keys as the virtual key codes of the shortcut list and the keyboard
// macro (0x41 for A, 0x70 for F1, 0x0D for Enter ...). Punctuation keys get
// the codes of the Japanese 106/109-key keyboard, whichever of their two
// characters Qt reports.

#include <Qt>
#include <cstdint>

namespace kelp {

// The virtual key code of a Qt key; the keypad modifier picks the keypad's
// codes for digits and operators. 0 for a key without one.
uint8_t VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers);

// A Qt key for a virtual key code: the key and the keypad modifier when it is
// a keypad key. Key 0 for a code without one.
struct TQtKey {
  int Key = 0;
  Qt::KeyboardModifiers Modifiers;
};
TQtKey QtKeyOfVirtualKey(uint8_t virtualKey);

}  // namespace kelp
