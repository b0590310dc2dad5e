#pragma once
// Character classes by which the encoding candidates are scored, generated at
// build time (tools/gen_encoding_freq) from iconv's tables and from how often
// each character is used in the message translations Debian installs.
//
// Each entry: the class in the low three bits, kKana, kLetter and kUpper as flags.

#include <cstddef>
#include <cstdint>

namespace kelp::freq {

enum : uint8_t {
  kInvalid = 0,   // not a character of the code page
  kRare = 1,      // a character the language rarely uses
  kCommon = 2,    // in the language's common set, or seen more than once
  kFrequent = 3,  // among the characters that make up 97% of the language's text
  kTop = 4,       // among those that make up 80%
  kClassMask = 7,
  kKana = 0x10,    // hiragana, katakana and the prolonged sound mark
  kLetter = 0x20,  // a letter of the Latin or Cyrillic alphabet
  kUpper = 0x40,   // and a capital one
};

// Pairs of a double-byte code page: index (lead - 0x80) * 256 + trail.
inline constexpr size_t kPairTableSize = 128 * 256;

// Single bytes 0x80 to 0xFF a code page reads alone (lower entries are 0),
// and the pairs. Japanese for code page 932 and EUC-JP (whose three-byte JIS
// X 0212 codes are not in the table), simplified Chinese for 936, traditional
// Chinese for 950, Korean for 949, Western European for 1252 and Cyrillic for
// 1251.
extern const uint8_t kSjisSingle[256];
extern const uint8_t kSjisPair[kPairTableSize];
extern const uint8_t kEucJpSingle[256];
extern const uint8_t kEucJpPair[kPairTableSize];
extern const uint8_t kGbkSingle[256];
extern const uint8_t kGbkPair[kPairTableSize];
extern const uint8_t kBig5Single[256];
extern const uint8_t kBig5Pair[kPairTableSize];
extern const uint8_t kUhcSingle[256];
extern const uint8_t kUhcPair[kPairTableSize];
extern const uint8_t kCp1252Single[256];
extern const uint8_t kCp1251Single[256];

// Code points of the Basic Multilingual Plane that some language uses
// (class kCommon or better), sorted: code point << 8 | value.
extern const uint32_t kUnicode[];
extern const size_t kUnicodeSize;

}  // namespace kelp::freq
