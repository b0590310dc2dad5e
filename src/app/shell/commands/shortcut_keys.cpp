/*
 * Converts between a 16-bit shortcut value and a QKeySequence. The low byte holds a key code, and
 * the flag bits kShortCutShift, kShortCutCtrl and kShortCutAlt hold the modifiers. Letters and
 * digits keep their codes, 0x70 to 0x7B stand for F1 to F12, and the two tables give the other
 * keys, the number-pad ones with Qt's keypad modifier. Both functions read the same ranges and
 * tables in opposite directions, and a key outside them gives an empty sequence or 0.
 */
#include <QKeySequence>
#include <utility>

#include "app/shell/commands/command_set.h"

namespace kelp {

namespace {

// Key codes of the shortcut values that are no letter, digit or F key.
constexpr std::pair<uint8_t, int> kKeys[] = {
    {0x08, Qt::Key_Backspace}, {0x09, Qt::Key_Tab},    {0x0D, Qt::Key_Return},   {0x1B, Qt::Key_Escape},
    {0x20, Qt::Key_Space},     {0x21, Qt::Key_PageUp}, {0x22, Qt::Key_PageDown}, {0x23, Qt::Key_End},
    {0x24, Qt::Key_Home},      {0x25, Qt::Key_Left},   {0x26, Qt::Key_Up},       {0x27, Qt::Key_Right},
    {0x28, Qt::Key_Down},      {0x2D, Qt::Key_Insert}, {0x2E, Qt::Key_Delete},
};
// The number pad's keys.
constexpr std::pair<uint8_t, int> kPadKeys[] = {
    {0x6A, Qt::Key_Asterisk}, {0x6B, Qt::Key_Plus}, {0x6D, Qt::Key_Minus}, {0x6F, Qt::Key_Slash}};

}  // namespace

QKeySequence KeySequenceOf(uint16_t shortcut) {
  if (shortcut == 0) return {};
  const uint8_t code = static_cast<uint8_t>(shortcut & 0xFF);
  int key = 0;
  Qt::KeyboardModifiers mods;
  if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9')) {
    key = code;  // Qt's codes of letters and digits are the same
  } else if (code >= 0x70 && code <= 0x7B) {
    // Example: 0x71 gives Qt::Key_F1 + 1, which is F2.
    key = Qt::Key_F1 + (code - 0x70);
  } else {
    for (const auto& [c, k] : kKeys)
      if (c == code) key = k;
    for (const auto& [c, k] : kPadKeys) {
      if (c == code) {
        key = k;
        mods |= Qt::KeypadModifier;
      }
    }
  }
  // A code in no range or table, such as 0x6C, gives an empty sequence whatever its modifier
  // flags.
  if (key == 0) return {};
  if (shortcut & kShortCutShift) mods |= Qt::ShiftModifier;
  if (shortcut & kShortCutCtrl) mods |= Qt::ControlModifier;
  if (shortcut & kShortCutAlt) mods |= Qt::AltModifier;
  return QKeySequence(QKeyCombination(mods, static_cast<Qt::Key>(key)));
}

uint16_t ShortcutOf(const QKeySequence& seq) {
  if (seq.isEmpty()) return 0;
  // Only the first key combination is read; any later chord of the sequence is ignored.
  const QKeyCombination k = seq[0];
  const int key = k.key();
  const Qt::KeyboardModifiers m = k.keyboardModifiers();
  uint16_t code = 0;
  if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) {
    code = static_cast<uint16_t>(key);
  } else if (key >= Qt::Key_F1 && key <= Qt::Key_F12) {
    code = static_cast<uint16_t>(0x70 + (key - Qt::Key_F1));
  } else if (m & Qt::KeypadModifier) {
    for (const auto& [c, qk] : kPadKeys)
      if (qk == key) code = c;
  } else {
    for (const auto& [c, qk] : kKeys)
      if (qk == key) code = c;
  }
  if (code == 0) return 0;
  if (m & Qt::ShiftModifier) code |= kShortCutShift;
  if (m & Qt::ControlModifier) code |= kShortCutCtrl;
  if (m & Qt::AltModifier) code |= kShortCutAlt;
  return code;
}

}  // namespace kelp
