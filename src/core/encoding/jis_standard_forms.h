#pragma once
// Seven JIS X 0208 characters have two code points in use. The JIS standard's
// mapping (which Linux and macOS input methods, glibc and most text written
// there use) gives one; code page 932 reads the same cells as another. The
// editor reads the cells as code page 932 does, so that files keep
// round-tripping byte for byte with files written on Windows, and writes both
// code points as the cell they stand for.
//
// U+00A5 YEN SIGN and U+203E OVERLINE are deliberately not here: in Shift_JIS
// they would take the bytes of backslash and tilde.

#include <array>

namespace kelp {

struct TJisFormPair {
  char16_t Jis;      // the JIS standard's code point
  char16_t Windows;  // code page 932's code point for the same cell
};

inline constexpr std::array<TJisFormPair, 7> kJisStandardForms = {{
    {0x301C, 0xFF5E},  // 1-33 WAVE DASH, FULLWIDTH TILDE
    {0x2016, 0x2225},  // 1-34 DOUBLE VERTICAL LINE, PARALLEL TO
    {0x2212, 0xFF0D},  // 1-61 MINUS SIGN, FULLWIDTH HYPHEN-MINUS
    {0x00A2, 0xFFE0},  // 1-81 CENT SIGN
    {0x00A3, 0xFFE1},  // 1-82 POUND SIGN
    {0x00AC, 0xFFE2},  // 2-44 NOT SIGN
    {0x2014, 0x2015},  // 1-29 EM DASH, HORIZONTAL BAR
}};

// The code page 932 code point of one of the seven; any other code unit is
// returned as it is.
constexpr char16_t WindowsFormOf(char16_t c) {
  switch (c) {
    case 0x301C:
      return 0xFF5E;
    case 0x2016:
      return 0x2225;
    case 0x2212:
      return 0xFF0D;
    case 0x00A2:
      return 0xFFE0;
    case 0x00A3:
      return 0xFFE1;
    case 0x00AC:
      return 0xFFE2;
    case 0x2014:
      return 0x2015;
    default:
      return c;
  }
}

constexpr bool JisFormsAgree() {
  for (const TJisFormPair& p : kJisStandardForms)
    if (WindowsFormOf(p.Jis) != p.Windows || WindowsFormOf(p.Windows) != p.Windows) return false;
  return true;
}
static_assert(JisFormsAgree(), "the switch and the list of pairs must name the same seven");

}  // namespace kelp
