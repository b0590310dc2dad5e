/*
 * Finds the token of a display line that covers a given position by reading tokens from the line's
 * start: a URL scheme is tried first, then runs by character class. Afterwards FStart and FLength
 * mark that token, FPrevious the start of the one before it, and GetCanJump tells whether it is a
 * link.
 */
#include "view/line_parser.h"

#include <algorithm>

#include "syntax/char_runs.h"

namespace kelp {

namespace {

bool IsWordClass(uint8_t c) { return c == tk::kDigits || c == tk::kWord || c == tk::kOtherLetter; }

}  // namespace

// The position is clamped to the last character, so a position past the end finds the last token,
// and an empty line reads nothing.
TLineParser::TLineParser(std::u16string_view linestring, int64_t position) : FString(linestring) {
  FParseEnd = std::min(position, Len() - 1);
  while (FParsePos <= FParseEnd) {
    FPrevious = FStart;
    FStart = FParsePos;
    ReadToken();
    FLength = FParsePos - FStart;
  }
}

bool TLineParser::GetCanJump() const {
  return FToken == tk::kHttp || (FToken >= tk::kFtp && FToken <= tk::kNntp);
}

bool TLineParser::ReadUrl() {
  const std::u16string_view rest = std::u16string_view(FString).substr(static_cast<size_t>(FParsePos));
  for (const TUrlScheme& s : kUrlSchemes) {
    // A scheme counts only when a URL character follows it, and the first matching entry of
    // kUrlSchemes wins.
    if (rest.size() > s.Text.size() && rest.substr(0, s.Text.size()) == s.Text &&
        chars::IsUrlChar(rest[s.Text.size()])) {
      FToken = s.Code;
      FParsePos += static_cast<int64_t>(s.Text.size());
      while (FParsePos < Len() && chars::IsUrlChar(FString[static_cast<size_t>(FParsePos)])) ++FParsePos;
      return true;
    }
  }
  return false;
}

void TLineParser::ReadToken() {
  if (ReadUrl()) return;
  // There is no bounds check here; the constructor's loop only calls this with FParsePos at most
  // Len() - 1.
  const char16_t first = FString[static_cast<size_t>(FParsePos)];
  const uint8_t code = CharClass[first];
  FToken = code;
  ++FParsePos;
  if (IsWideRunClass(code)) {
    while (FParsePos < Len() && ContinuesRun(code, FString[static_cast<size_t>(FParsePos)])) ++FParsePos;
    return;
  }
  auto run = [&](auto in) {
    while (FParsePos < Len() && in(FString[static_cast<size_t>(FParsePos)])) ++FParsePos;
  };
  switch (code) {
    case tk::kDigits:
    case tk::kWord:
    case tk::kOtherLetter:
      run([](char16_t c) { return IsWordClass(CharClass[c]); });
      break;
    case tk::kSpace:
      run([](char16_t c) { return c == u' ' || c == u'\t'; });
      break;
    default:
      break;
  }
}

}  // namespace kelp
