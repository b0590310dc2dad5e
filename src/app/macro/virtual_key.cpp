/*
 * Converts between Qt key codes and one-byte virtual key codes, in both directions. Letters,
 * digits and function keys are computed from their ranges. Other keys are looked up in two tables,
 * and the keypad table is used first only when the keypad modifier is set. The reverse lookup
 * takes the first table entry for a code, so the order of the entries decides which Qt key
 * playback sends.
 */
#include "app/macro/virtual_key.h"

namespace kelp {

namespace {

// One code paired with one Qt key; several pairs may share a code (both characters of a key), but
// a lookup by code stops at the first.
struct TKeyPair {
  uint8_t vk;
  int key;
};

// Keys other than letters, digits and function keys; the first entry of a
// code is the key that playback uses for it.
constexpr TKeyPair kKeys[] = {
    {0x08, Qt::Key_Backspace},
    {0x09, Qt::Key_Tab},
    {0x09, Qt::Key_Backtab},
    {0x0C, Qt::Key_Clear},
    {0x0D, Qt::Key_Return},
    {0x0D, Qt::Key_Enter},
    {0x10, Qt::Key_Shift},
    {0x11, Qt::Key_Control},
    {0x12, Qt::Key_Alt},
    {0x13, Qt::Key_Pause},
    {0x14, Qt::Key_CapsLock},
    {0x15, Qt::Key_Hiragana_Katakana},
    {0x19, Qt::Key_Zenkaku_Hankaku},
    {0x1B, Qt::Key_Escape},
    {0x1C, Qt::Key_Henkan},
    {0x1D, Qt::Key_Muhenkan},
    {0x20, Qt::Key_Space},
    {0x21, Qt::Key_PageUp},
    {0x22, Qt::Key_PageDown},
    {0x23, Qt::Key_End},
    {0x24, Qt::Key_Home},
    {0x25, Qt::Key_Left},
    {0x26, Qt::Key_Up},
    {0x27, Qt::Key_Right},
    {0x28, Qt::Key_Down},
    {0x2C, Qt::Key_Print},
    {0x2D, Qt::Key_Insert},
    {0x2E, Qt::Key_Delete},
    {0x2F, Qt::Key_Help},
    {0x5B, Qt::Key_Meta},
    {0x5D, Qt::Key_Menu},
    {0x90, Qt::Key_NumLock},
    {0x91, Qt::Key_ScrollLock},
    // Shifted digits.
    {0x31, Qt::Key_Exclam},
    {0x32, Qt::Key_QuoteDbl},
    {0x33, Qt::Key_NumberSign},
    {0x34, Qt::Key_Dollar},
    {0x35, Qt::Key_Percent},
    {0x36, Qt::Key_Ampersand},
    {0x37, Qt::Key_Apostrophe},
    {0x38, Qt::Key_ParenLeft},
    {0x39, Qt::Key_ParenRight},
    // Punctuation of the Japanese keyboard, unshifted first.
    {0xBA, Qt::Key_Colon},
    {0xBA, Qt::Key_Asterisk},
    {0xBB, Qt::Key_Semicolon},
    {0xBB, Qt::Key_Plus},
    {0xBC, Qt::Key_Comma},
    {0xBC, Qt::Key_Less},
    {0xBD, Qt::Key_Minus},
    {0xBD, Qt::Key_Equal},
    {0xBE, Qt::Key_Period},
    {0xBE, Qt::Key_Greater},
    {0xBF, Qt::Key_Slash},
    {0xBF, Qt::Key_Question},
    {0xC0, Qt::Key_At},
    {0xC0, Qt::Key_QuoteLeft},
    {0xDB, Qt::Key_BracketLeft},
    {0xDB, Qt::Key_BraceLeft},
    {0xDC, Qt::Key_Backslash},
    {0xDC, Qt::Key_Bar},
    {0xDC, Qt::Key_yen},
    {0xDD, Qt::Key_BracketRight},
    {0xDD, Qt::Key_BraceRight},
    {0xDE, Qt::Key_AsciiCircum},
    {0xDE, Qt::Key_AsciiTilde},
    {0xE2, Qt::Key_Underscore},
};

// The keypad's operators.
constexpr TKeyPair kKeypad[] = {
    {0x6A, Qt::Key_Asterisk}, {0x6B, Qt::Key_Plus},   {0x6C, Qt::Key_Comma},
    {0x6D, Qt::Key_Minus},    {0x6E, Qt::Key_Period}, {0x6F, Qt::Key_Slash},
};

}  // namespace

uint8_t VirtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers) {
  // Qt's letter keys have the same values as their codes, so Qt::Key_A (0x41) answers 0x41.
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return static_cast<uint8_t>(qtKey);
  // F1..F24 take consecutive codes from 0x70: F3 gives 0x70 + 2 = 0x72.
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return static_cast<uint8_t>(0x70 + (qtKey - Qt::Key_F1));
  const bool keypad = modifiers & Qt::KeypadModifier;
  // With the keypad modifier a digit moves from the 0x30 range to the 0x60 range: keypad 5 gives
  // 0x65.
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
    return static_cast<uint8_t>((keypad ? 0x60 : 0x30) + (qtKey - Qt::Key_0));
  // Without the keypad modifier Key_Asterisk falls through to kKeys and gives 0xBA; with it, it
  // gives 0x6A.
  if (keypad)
    for (const TKeyPair& p : kKeypad)
      if (p.key == qtKey) return p.vk;
  for (const TKeyPair& p : kKeys)
    if (p.key == qtKey) return p.vk;
  return 0;
}

TQtKey QtKeyOfVirtualKey(uint8_t vk) {
  // Codes 0x30..0x39 are answered here, so the shifted-digit entries of kKeys are used only from
  // key to code.
  if ((vk >= 0x41 && vk <= 0x5A) || (vk >= 0x30 && vk <= 0x39)) return {vk, Qt::NoModifier};
  if (vk >= 0x70 && vk <= 0x87) return {Qt::Key_F1 + (vk - 0x70), Qt::NoModifier};
  // Keypad digits get the keypad modifier back, so a round trip keeps them apart from the main
  // row.
  if (vk >= 0x60 && vk <= 0x69) return {Qt::Key_0 + (vk - 0x60), Qt::KeypadModifier};
  for (const TKeyPair& p : kKeypad)
    if (p.vk == vk) return {p.key, Qt::KeypadModifier};
  // The first entry wins: 0x0D gives Key_Return, never Key_Enter, and 0xBA gives Key_Colon.
  for (const TKeyPair& p : kKeys)
    if (p.vk == vk) return {p.key, Qt::NoModifier};
  return {};
}

}  // namespace kelp
