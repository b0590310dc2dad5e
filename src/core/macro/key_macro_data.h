#pragma once
// A keyboard macro as data: the recorded key-down, character and
// input-method character events of one editor, and the macro's status.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace kelp {

// The kinds of recorded events.
inline constexpr uint32_t kMacroKeyDown = 0xBD00;  // 48384: a key went down; CharCode is its virtual key code
inline constexpr uint32_t kMacroChar = 0xBD02;     // 48386: a character; CharCode is its UTF-16 code unit
inline constexpr uint32_t kMacroImeChar = 0x0286;  // 646: a character committed by the input method

// Whether a recorded kind is one of the three above.
inline bool IsMacroKind(uint32_t msg) {
  return msg == kMacroKeyDown || msg == kMacroChar || msg == kMacroImeChar;
}

// A modifier's state byte: bit 7 set while the key is down, bit 0 its toggle state.
inline constexpr uint8_t kMacroKeyPressed = 0x80;
inline bool MacroKeyPressed(uint8_t state) { return (state & kMacroKeyPressed) != 0; }

// Bits of KeyData: the repeat count in bits 0 to 15, the scan code in bits
// 16 to 23, and bit 30 for a key that was already down (an auto-repeat).
inline constexpr int64_t kMacroKeyDataRepeated = int64_t{1} << 30;
inline int64_t MacroKeyData(uint32_t scanCode, bool autoRepeat) {
  return 1 | (int64_t{scanCode & 0xFFu} << 16) | (autoRepeat ? kMacroKeyDataRepeated : 0);
}
inline uint32_t MacroScanCode(int64_t keyData) { return static_cast<uint32_t>((keyData >> 16) & 0xFF); }

// One recorded event.
struct TKeyMacroData {
  uint32_t Msg = 0;
  uint16_t CharCode = 0;
  int64_t KeyData = 0;
  uint8_t Shift = 0;
  uint8_t Ctrl = 0;
  uint8_t Alt = 0;
  friend bool operator==(const TKeyMacroData&, const TKeyMacroData&) = default;
};

enum TKeyMacroStatus : uint8_t {
  msNone,       // nothing recorded
  msRecording,  // recording
  msWaiting,    // a recording is ready
  msRunning,    // playing back
};

// The most records a macro holds; loading more is an error.
inline constexpr size_t kMaxKeyMacroRecords = 1'000'000;

// The recording: its records in order, owned by the list.
class TKeyMacroDataList {
 public:
  // Appends one event and answers the new record. A full list (at
  // kMaxKeyMacroRecords) keeps its records and answers nullptr.
  TKeyMacroData* Add(const TKeyMacroData& Message);
  void Clear() { FItems.clear(); }
  size_t Count() const { return FItems.size(); }
  bool Empty() const { return FItems.empty(); }
  bool Full() const { return FItems.size() >= kMaxKeyMacroRecords; }
  const TKeyMacroData& operator[](size_t i) const { return FItems[i]; }
  const std::vector<TKeyMacroData>& Items() const { return FItems; }
  // Removes the last record (an event that turned out not to be one).
  void RemoveLast() {
    if (!FItems.empty()) FItems.pop_back();
  }
  friend bool operator==(const TKeyMacroDataList&, const TKeyMacroDataList&) = default;

 private:
  std::vector<TKeyMacroData> FItems;
};

}  // namespace kelp
