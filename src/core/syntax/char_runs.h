#pragma once
// What the scanners of the syntax parser and of the view's words share: the
// URL schemes they know, and which characters go on a run that a character
// of a given class starts.

#include <string_view>

#include "syntax/char_class.h"
#include "syntax/token_codes.h"

namespace kelp {

struct TUrlScheme {
  std::u16string_view Text;
  TTokenCode Code;
};
inline constexpr TUrlScheme kUrlSchemes[] = {
    {u"ftp://", tk::kFtp},   {u"http://", tk::kHttp}, {u"https://", tk::kHttps}, {u"mms://", tk::kMms},
    {u"news://", tk::kNews}, {u"nntp://", tk::kNntp}, {u"pnm://", tk::kPnm},     {u"rtsp://", tk::kRtsp},
};

// The text of the scheme with token code `code` ("http://"), or empty.
constexpr std::u16string_view UrlSchemeText(TTokenCode code) {
  for (const TUrlScheme& s : kUrlSchemes)
    if (s.Code == code) return s.Text;
  return {};
}

// The wide and Japanese classes, whose runs ContinuesRun follows.
constexpr bool IsWideRunClass(TTokenCode code) {
  return code == tk::kWideDigits || code == tk::kWideLetters || code == tk::kHiragana ||
         code == tk::kKatakana || code == tk::kKanji || code == tk::kHalfKana || code == tk::kHangul;
}

// Whether c goes on a run of the wide and Japanese classes (wide digits, wide
// letters, hiragana with the long-vowel mark, katakana with the sound marks,
// kanji, half-width kana, hangul); false for any other class.
inline bool ContinuesRun(TTokenCode run, char16_t c) {
  switch (run) {
    case tk::kWideDigits:
      return c >= 0xFF10 && c <= 0xFF19;
    case tk::kWideLetters:
      return (c >= 0xFF21 && c <= 0xFF3A) || (c >= 0xFF41 && c <= 0xFF5A);
    case tk::kHiragana:
      return CharClass[c] == tk::kHiragana || c == 0x30FC;
    case tk::kKatakana:
      return CharClass[c] == tk::kKatakana || (c >= 0x3099 && c <= 0x309C);
    case tk::kKanji:
      return CharClass[c] == tk::kKanji;
    case tk::kHalfKana:
      return c >= 0xFF66 && c <= 0xFF9F;
    case tk::kHangul:
      return c >= 0xAC00 && c <= 0xD7A3;
    default:
      return false;
  }
}

}  // namespace kelp
