/*
 * Implements the line tokenizer that all syntax modes build on. ParseLine scans one line record
 * starting from the state the previous line ended in: the token to resume, the element, the
 * here-document terminator and the previous token. It calls the virtual ParseToken until the line
 * is consumed. In colour passes it writes one token code per character into the shared LineTokens
 * buffer, upgrading words found in the mode's keyword lists. ParseRange re-parses edited lines and
 * continues until a line's end state comes out unchanged. Each Scan helper consumes one token, and
 * a token cut by the line's end is passed on through Carry so the next line resumes it.
 */
#include "syntax/notepad_parser.h"

#include <algorithm>

#include "syntax/char_runs.h"
#include "syntax/notepad_mode.h"

namespace kelp {

// One buffer shared by every parser. ParseLine<true> grows it as needed, and after each call it
// holds the codes of the line parsed last.
std::vector<TTokenCode>& LineTokens() {
  static std::vector<TTokenCode> tokens(4050);
  return tokens;
}

namespace {

// Recognises an FToken left by a URL scheme token, so ParseUrl continues with the URL body.
bool IsSchemeCode(TTokenCode c) { return c == tk::kHttp || (c >= tk::kFtp && c <= tk::kNntp); }

// The quotes that may surround a here-document terminator, as in "EOF", 'EOF' or `EOF`.
bool IsHereQuote(char16_t c) { return c == u'"' || c == u'\'' || c == u'`'; }

}  // namespace

TNotePadParser::TNotePadParser(TParseTarget& target, const TNotePadMode& mode)
    : FNotePadMode(mode), FNotePadString(target) {}

// False whenever any part of s would fall outside the text, so callers may probe before position 0
// or past the end.
bool TNotePadParser::TextAt(int64_t pos, std::u16string_view s) const {
  if (pos < 0 || pos + static_cast<int64_t>(s.size()) > FTextLen) return false;
  return std::equal(s.begin(), s.end(), FText + pos);
}

TLineData* TNotePadParser::Record(int64_t index) {
  // Passes run line after line, so the record asked for is nearly always one
  // of the last two handed out.
  for (RecordCache& r : FRecords)
    if (r.index == index) return r.line;
  // On a miss, the slot with the older stamp is replaced; FRecordStamp only grows.
  RecordCache& older = FRecords[0].stamp < FRecords[1].stamp ? FRecords[0] : FRecords[1];
  older = {index, FNotePadString.LineAt(index), ++FRecordStamp};
  return older.line;
}

template <bool Color>
void TNotePadParser::ParseLine(int64_t num) {
  // The text is fetched on each call, so every parse sees the target's current text.
  FText = FNotePadString.Chars();
  FTextLen = FNotePadString.CharCount();
  FLine = Record(num);
  // The end state is cleared and then set to the previous line's state. Scans update it where
  // elements or here-documents change, so a line that changes nothing ends in the state it began
  // with.
  FLine->EndToken = 0;
  FLine->EndElement = 0;
  FLine->ParseDataString.clear();
  FLine->PrevToken = 0;
  FElement = 0;
  FParseDataString.clear();
  FPrevToken = 0;
  TTokenCode carried = 0;
  if (num >= 1) {
    const TLineData* prev = Record(num - 1);
    carried = prev->EndToken;
    FElement = FLine->EndElement = prev->EndElement;
    if (!prev->ParseDataString.empty()) FParseDataString = FLine->ParseDataString = prev->ParseDataString;
    FPrevToken = FLine->PrevToken = prev->PrevToken;
  }
  const int64_t start = FLine->Start;
  FParsePos = start;
  // Clamped so that a record's length can never lead the scan past the text.
  FParseEnd = std::min(start + FLine->Length, FTextLen);
  FToken = 0;
  TTokenCode* codes = nullptr;
  if constexpr (Color) {
    std::vector<TTokenCode>& tokens = LineTokens();
    size_t need = static_cast<size_t>(std::max<int64_t>(FLine->Length, 0));
    if (tokens.size() < need) {
      size_t n = tokens.size();
      while (n < need) n *= 2;
      tokens.resize(n);
    }
    codes = tokens.data();
  }
  // A token cut at the previous line's end is resumed first. It is coloured over everything it
  // consumes and becomes the previous token.
  if (carried != 0) {
    ScanToken(carried);
    if constexpr (Color) std::fill(codes, codes + (FParsePos - start), FToken);
    FPrevToken = FToken;
  }
  int stalls = 0;
  while (FParsePos < FParseEnd) {
    const int64_t p = FParsePos;
    ParseToken(true);
    // A token may consume nothing (an empty here-document marker) and hand over
    // to the next rule, but never twice in a row.
    if (FParsePos != p) {
      stalls = 0;
    } else if (++stalls >= 2) {
      // A second stall in a row forces one character forward, so the loop always ends.
      ++FParsePos;
      stalls = 0;
    }
    if constexpr (Color) {
      // A word that runs on over the wrap point is never a keyword, on either line.
      if (FToken == tk::kWord && FLine->EndToken == 0) {
        // The word spans from p to the token's end. The three lists are tried in order and the
        // first match decides.
        const std::u16string_view word(FText + p, static_cast<size_t>(FParsePos - p));
        if (FNotePadMode.ReserveList().Find(word))
          FToken = tk::kReserve;
        else if (FNotePadMode.Reserve2List().Find(word))
          FToken = tk::kReserve2;
        else if (FNotePadMode.Reserve3List().Find(word))
          FToken = tk::kReserve3;
      }
      // Every character of the token gets the same code, indexed from the line's start.
      std::fill(codes + (p - start), codes + (FParsePos - start), FToken);
    }
    // Space tokens leave FPrevToken unchanged, and once EndToken is nonzero it also stays fixed
    // for the rest of the line.
    if (FToken != tk::kSpace && FLine->EndToken == 0) FPrevToken = FToken;
  }
  // Saved so that the next line starts with this previous token.
  FLine->PrevToken = FPrevToken;
}

void TNotePadParser::ParseLineColor(int64_t num) { ParseLine<true>(num); }
void TNotePadParser::ParseLineState(int64_t index) { ParseLine<false>(index); }

// Parses start1 to end1, then goes on line by line until a line's end state (token, element,
// terminator and previous token) comes out as it was before, or until the last line. Returns the
// last line parsed, which is end1 itself when end1 is already the last line.
int64_t TNotePadParser::ParseRange(int64_t start1, int64_t end1) {
  const int64_t count = FNotePadString.LineCount();
  for (int64_t i = start1; i <= end1; ++i) ParseLineState(i);
  int64_t i = end1;
  while (i < count - 1) {
    ++i;
    const TLineData* line = Record(i);
    const TTokenCode endToken = line->EndToken;
    const uint16_t endElement = line->EndElement;
    // Copied before the re-parse, because ParseLineState overwrites this record.
    const std::u16string data = line->ParseDataString;
    const TTokenCode prevToken = line->PrevToken;
    ParseLineState(i);
    if (i == count - 1) break;
    if (line->EndToken == endToken && line->EndElement == endElement && line->ParseDataString == data &&
        line->PrevToken == prevToken)
      break;
  }
  return i;
}

void TNotePadParser::ParseToken(bool AllowUrl) {
  if (AllowUrl && ParseUrl()) return;
  // Without a URL, the character's class picks the token; for example, a digit starts a kDigits
  // run.
  ScanToken(CharClass[FText[FParsePos]]);
}

bool TNotePadParser::ParseUrl() {
  // A scheme token that just ended, or that carried from the previous line, hands over to the URL
  // body.
  if (IsSchemeCode(FToken)) {
    ScanToken(tk::kUrlBody);
    return true;
  }
  const char16_t c = FText[FParsePos];
  // f, h, m, n, p and r are the first letters of the eight schemes, so any other character skips
  // the table.
  if (c != u'f' && c != u'h' && c != u'm' && c != u'n' && c != u'p' && c != u'r') return false;
  for (const TUrlScheme& s : kUrlSchemes) {
    const int64_t len = static_cast<int64_t>(s.Text.size());
    if (s.Text[0] == c && FParsePos + len < FTextLen && TextAt(FParsePos, s.Text) &&
        chars::IsUrlChar(FText[FParsePos + len])) {
      ScanToken(s.Code);
      return true;
    }
  }
  return false;
}

void TNotePadParser::ScanToken(TTokenCode Code) {
  FToken = Code;
  // Hangul has no run of its own here: each syllable is a token.
  if (Code != tk::kHangul && IsWideRunClass(Code)) {
    ScanRun([Code](char16_t c) { return ContinuesRun(Code, c); });
    return;
  }
  switch (Code) {
    case tk::kDigits:
      ScanRun(chars::IsDigit);
      break;
    case tk::kWord:
      ScanRun(chars::IsWordChar);
      break;
    case tk::kUrlBody:
      ScanRun(chars::IsUrlChar);
      break;
    case tk::kHttp:
    case tk::kFtp:
    case tk::kHttps:
    case tk::kRtsp:
    case tk::kPnm:
    case tk::kMms:
    case tk::kNews:
    case tk::kNntp:
      // Scans to the scheme's last character and carries the URL body when the scheme ends exactly
      // at the line's end.
      ScanUrlScheme(UrlSchemeText(Code));
      break;
    case tk::kHtmlWord:
      ScanRun(chars::IsLetter);
      break;
    case tk::kLineComment:
    case tk::kDirective:
      ScanToLineEnd();
      break;
    case tk::kHex:
      ScanRun(chars::IsHexDigit);
      break;
    case tk::kBlockComment:
    case tk::kBlockStarState:
      // The star state is turned back into the comment's own code, so the colour stays
      // kBlockComment while the scan resumes.
      FToken = tk::kBlockComment;
      ScanBlockComment(u'/', tk::kBlockStarState, Code == tk::kBlockStarState);
      break;
    case tk::kBlockOpener:
      ScanOpener(u"/*", tk::kBlockComment);
      break;
    case tk::kHtmlComment:
    case tk::kHtmlCommentEndState:
      FToken = tk::kHtmlComment;
      ScanHtmlComment(Code == tk::kHtmlCommentEndState);
      break;
    case tk::kHtmlCommentOpener:
      ScanOpener(u"<!--", tk::kHtmlComment);
      break;
    // Tag and code markers consume one character and switch the element.
    case tk::kTagOpener:
      ScanElement(1);
      break;
    case tk::kTagCloser:
    case tk::kCodeClose:
      ScanElement(0);
      break;
    case tk::kCodeOpen:
      ScanElement(2);
      break;
    default:
      ScanOne();
      break;
  }
}

// Returns false when Code is none of these, and the caller then falls back to the base scan. In
// markup, quotes take no escapes. Elsewhere backslashes escape, and only with php may a string go
// on past a line feed.
bool TNotePadParser::ScanQuoteOrHereDoc(TTokenCode Code, bool inMarkup, bool php) {
  if (inMarkup && (Code == tk::kSingleQuoted || Code == tk::kDoubleQuoted)) {
    FToken = Code;
    ScanThroughQuote(Code == tk::kSingleQuoted ? u'\'' : u'"');
    return true;
  }
  if (ScanEscapedQuote(Code, php)) return true;
  switch (Code) {
    case tk::kHereOpener:
      FToken = Code;
      // PHP opens a here-document with "<<<", Perl with "<<".
      ScanOpener(php ? u"<<<" : u"<<", tk::kHereMarker);
      return true;
    case tk::kHereMarker:
      FToken = Code;
      ScanHereDocMarker(php);
      return true;
    case tk::kHereEnd:
      FToken = Code;
      // After the terminator, PHP returns to element 2 (code) and Perl to element 0.
      ScanHereDocEnd(php ? 2 : 0);
      return true;
    default:
      return false;
  }
}

bool TNotePadParser::ScanEscapedQuote(TTokenCode Code, bool multi) {
  const bool single = Code == tk::kSingleQuoted || Code == tk::kSingleEscState;
  if (!single && Code != tk::kDoubleQuoted && Code != tk::kDoubleEscState) return false;
  FToken = single ? tk::kSingleQuoted : tk::kDoubleQuoted;
  ScanEscapedString(single ? u'\'' : u'"', single ? tk::kSingleEscState : tk::kDoubleEscState, multi,
                    Code == tk::kSingleEscState || Code == tk::kDoubleEscState);
  return true;
}

void TNotePadParser::ScanToLineEnd() {
  while (FParsePos < FParseEnd && FText[FParsePos] != chars::kLF) ++FParsePos;
  // A comment that runs into a wrap point, where the next character is not a line feed, carries on
  // into the next line record.
  if (FParsePos == FParseEnd && FParseEnd < FTextLen && FText[FParseEnd] != chars::kLF) Carry(FToken);
}

void TNotePadParser::ScanToEnd() {
  // Takes the rest of the line and carries the token, so the next line starts inside it too.
  FParsePos = FParseEnd;
  Carry(FToken);
}

void TNotePadParser::ScanSimpleString(char16_t q) {
  while (FParsePos < FParseEnd) {
    const char16_t x = FText[FParsePos++];
    // Stops after the closing quote, or just before a line feed without consuming it. Only a
    // segment cut by a wrap carries.
    if (x == q || At(FParsePos) == chars::kLF) return;
  }
  Carry(FToken);
}

// A backslash escapes the next character unless that character is a line feed. If the segment ends
// right after a backslash, the escape state e is carried, so the next line skips its first
// character.
void TNotePadParser::ScanEscapedString(char16_t q, TTokenCode e, bool multi, bool resumed) {
  bool escape = resumed;
  while (FParsePos < FParseEnd) {
    const char16_t x = FText[FParsePos++];
    if (escape) {
      escape = false;
      continue;
    }
    const bool hasY = FParsePos < FTextLen;
    const char16_t y = hasY ? FText[FParsePos] : char16_t(0);
    if (x == u'\\' && y != chars::kLF) {
      escape = true;
      continue;
    }
    if (x == q) return;
    // Single-line strings stop before a line feed and leave it unconsumed.
    if (!multi && hasY && y == chars::kLF) return;
  }
  Carry(escape ? e : FToken);
}

void TNotePadParser::ScanThroughQuote(char16_t q) {
  while (FParsePos < FParseEnd)
    if (FText[FParsePos++] == q) return;
  Carry(FToken);
}

void TNotePadParser::ScanOpener(std::u16string_view text, TTokenCode body) {
  const int64_t len = static_cast<int64_t>(text.size());
  while (FParsePos < FParseEnd) {
    ++FParsePos;
    // Checks for the whole opener ending at the character just passed, such as "<!--" after its
    // last "-". When the opener ends exactly at the line's end, the body state is carried so the
    // next line starts inside the body.
    if (FText[FParsePos - 1] == text.back() && TextAt(FParsePos - len, text)) {
      if (FParsePos == FParseEnd) Carry(body);
      return;
    }
  }
  Carry(FToken);
}

void TNotePadParser::ScanBlockComment(char16_t c, TTokenCode e, bool resumed) {
  // When resuming after kBlockStarState, the previous line's last character is the "*", so a "/"
  // at the start of this line closes the comment.
  char16_t last = (resumed && FParsePos > 0) ? FText[FParsePos - 1] : char16_t(0);
  bool consumed = false;
  while (FParsePos < FParseEnd) {
    const char16_t x = FText[FParsePos++];
    if (x == c && last == u'*') return;
    last = x;
    consumed = true;
  }
  // The star state is carried only if this scan itself ended on a "*".
  Carry(consumed && last == u'*' ? e : FToken);
}

void TNotePadParser::ScanHtmlComment(bool resumed) {
  // When resuming, a match may begin up to two characters back, which covers a "-->" split across
  // two lines.
  const int64_t lowest = resumed ? std::max<int64_t>(FParsePos - 2, 0) : FParsePos;
  while (FParsePos < FParseEnd) {
    ++FParsePos;
    if (FText[FParsePos - 1] == u'>' && FParsePos - 3 >= lowest && TextAt(FParsePos - 3, u"-->")) return;
  }
  // At a wrap point that splits "-->" after one "-" or after "--", the end state is carried
  // instead of the plain comment.
  const int64_t e = FParseEnd;
  if (e < FTextLen && ((At(e - 1) == u'-' && e >= 1 && TextAt(e, u"->")) ||
                       (e >= 2 && TextAt(e - 2, u"--") && At(e) == u'>')))
    Carry(tk::kHtmlCommentEndState);
  else
    Carry(FToken);
}

void TNotePadParser::ScanUrlScheme(std::u16string_view s) {
  const int64_t len = static_cast<int64_t>(s.size());
  while (FParsePos < FParseEnd) {
    ++FParsePos;
    if (FText[FParsePos - 1] == s.back() && TextAt(FParsePos - len, s)) {
      if (FParsePos == FParseEnd) Carry(tk::kUrlBody);
      return;
    }
  }
  Carry(FToken);
}

void TNotePadParser::ScanHereDocMarker(bool php) {
  // Reads up to ";" or a line feed. A marker cut by a wrap is carried and re-read on the next
  // line.
  const int64_t s = FParsePos;
  while (FParsePos < FParseEnd && FText[FParsePos] != chars::kLF && FText[FParsePos] != u';') ++FParsePos;
  if (FParsePos == FParseEnd && (FParseEnd >= FTextLen || FText[FParseEnd] != chars::kLF)) {
    Carry(FToken);
    return;
  }
  // b walks back to the nearest "<" before s, so a resumed scan still finds the whole name.
  int64_t b = s;
  while (b > 0 && FText[b] != u'<') --b;
  if (FText[b] == u'<') ++b;
  int64_t e = FParsePos;
  while (b < e && FText[b] == u' ') ++b;
  if (b < e && IsHereQuote(FText[b])) ++b;
  while (e > b && FText[e - 1] == u' ') --e;
  if (e > b && IsHereQuote(FText[e - 1])) --e;
  FParseDataString.assign(FText + b, static_cast<size_t>(e - b));
  FLine->ParseDataString = FParseDataString;
  // In PHP the here-document body is parsed as text (element 0), so markup rules apply inside it.
  if (php) FElement = FLine->EndElement = 0;
}

// Stops as soon as the terminator ends at the position just passed, then clears it and sets
// element n. The caller starts this scan one character before the terminator's end.
void TNotePadParser::ScanHereDocEnd(uint16_t n) {
  const int64_t len = static_cast<int64_t>(FParseDataString.size());
  while (FParsePos < FParseEnd) {
    ++FParsePos;
    if (TextAt(FParsePos - len, FParseDataString)) {
      FParseDataString.clear();
      FLine->ParseDataString.clear();
      FElement = FLine->EndElement = n;
      return;
    }
  }
  Carry(FToken);
}

// At the line's end nothing is consumed and the marker is carried to the next line. Otherwise one
// character is consumed and the element switches.
void TNotePadParser::ScanElement(uint16_t n) {
  if (FParsePos >= FParseEnd) {
    Carry(FToken);
    return;
  }
  ++FParsePos;
  FElement = FLine->EndElement = n;
}

}  // namespace kelp
