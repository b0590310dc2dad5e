/*
 * Converts keyboard macro records to text lines and back. Writing builds each line from a name
 * prefix, the six fields in decimal and, for character records, a comment showing the character.
 * Reading passes bytes through Feed, which collects lines and hands each one to EndLine. EndLine
 * uses Tokenize to find the line's integers, checks them and appends a record. Fail empties the
 * list and marks the reader, so every later Feed or Finish answers false.
 */
#include "macro/key_macro_text.h"

#include <array>
#include <cstdint>
#include <limits>

#include "encoding/code_page.h"

namespace kelp {

namespace {

// Gives the name that starts a recorded kind's line, or nothing for an unknown kind. The reader
// never depends on it, because a name is read as a word and not as an integer.
const char* PrefixOf(uint32_t msg) {
  switch (msg) {
    case kMacroImeChar:
      return "WM_IME_CHAR: ";
    case kMacroKeyDown:
      return "CN_KEYDOWN: ";
    case kMacroChar:
      return "CN_CHAR: ";
    default:
      return "";
  }
}

// What the comment shows: a control code as "#" and its number, any other
// character as itself in the code page (a double-byte character as its lead
// and trail bytes; one the code page lacks as "?").
void AppendComment(std::string& s, uint16_t code, int codePage) {
  // Control codes are written as "#" and digits, which Tokenize skips as one token, so the comment
  // of a record such as "#13" adds no integer to its line.
  if (code < 32) {
    s += '#';
    s += std::to_string(code);
  } else if (code < 127) {
    s += static_cast<char>(code);
  } else {
    s += UnicodeToCodePage(codePage, std::u16string(1, static_cast<char16_t>(code)));
  }
}

void AppendField(std::string& s, const char* name, int64_t value) {
  s += name;
  s += std::to_string(value);
}

bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
int HexValue(unsigned char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
bool IsWordByte(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || IsDigit(c) || c >= 0x80;
}

// The integers of one line, as far as they matter.
struct TLineTokens {
  bool any = false;  // the line holds a token
  int integers = 0;  // how many integers
  std::array<int64_t, 6> values{};
  bool bad = false;  // an integer that does not fit in 64 bits
};

// Counts every integer but keeps only the first six. A negative magnitude may be one above the
// positive limit, so "-9223372036854775808" fits and "9223372036854775808" marks the line bad.
void AddInteger(TLineTokens& t, uint64_t magnitude, bool negative) {
  constexpr uint64_t kMax = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
  if (magnitude > kMax + (negative ? 1 : 0)) {
    t.bad = true;
    return;
  }
  if (t.integers < 6) {
    t.values[t.integers] = negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
  }
  ++t.integers;
}

// Splits a line into numbers, words, quoted strings and punctuation.
TLineTokens Tokenize(std::string_view line) {
  TLineTokens t;
  const size_t n = line.size();
  size_t i = 0;
  auto at = [&](size_t k) -> unsigned char { return k < n ? static_cast<unsigned char>(line[k]) : 0; };
  while (i < n && !t.bad) {
    const unsigned char c = at(i);
    if (c <= ' ') {
      ++i;
      continue;
    }
    t.any = true;
    // A "-" is a sign only when a digit follows it at once, so "- 5" reads as punctuation and then
    // the integer 5.
    if (IsDigit(c) || (c == '-' && IsDigit(at(i + 1)))) {
      const bool negative = c == '-';
      if (negative) ++i;
      uint64_t v = 0;
      bool overflow = false;
      for (; IsDigit(at(i)); ++i) {
        const unsigned d = at(i) - '0';
        // Flags overflow before v * 10 + d would wrap, but keeps consuming digits so the whole
        // number stays one token.
        if (v > (std::numeric_limits<uint64_t>::max() - d) / 10) overflow = true;
        if (!overflow) v = v * 10 + d;
      }
      // A real number such as "1.5" adds no integer, even when its integer part overflowed.
      if (at(i) == '.' && IsDigit(at(i + 1))) {  // a real number, not an integer
        for (++i; IsDigit(at(i)); ++i) {
        }
        continue;
      }
      if (overflow) {
        t.bad = true;
        break;
      }
      AddInteger(t, v, negative);
    } else if (c == '$' && HexValue(at(i + 1)) >= 0) {
      uint64_t v = 0;
      for (++i; HexValue(at(i)) >= 0; ++i) {
        // A value with any of its top four bits set would lose them on the next shift. A
        // seventeenth significant hex digit therefore marks the line bad; "$1F" gives 31.
        if (v >> 60) t.bad = true;
        v = (v << 4) | static_cast<unsigned>(HexValue(at(i)));
      }
      if (!t.bad) AddInteger(t, v, false);
    } else if (c == '#' && IsDigit(at(i + 1))) {  // a character by its code
      for (++i; IsDigit(at(i)); ++i) {
      }
    } else if (c == '\'' || c == '"') {  // a quoted string; a doubled quote stays inside
      // An unterminated quote runs to the end of the line, so nothing after it is read.
      for (++i; i < n; ++i) {
        if (at(i) != c) continue;
        if (at(i + 1) == c) {
          ++i;
          continue;
        }
        ++i;
        break;
      }
    } else if (IsWordByte(c)) {
      while (i < n && IsWordByte(at(i))) ++i;
    } else {
      ++i;
    }
  }
  return t;
}

}  // namespace

std::string MacroDataLine(const TKeyMacroData& data, int codePage) {
  std::string s = PrefixOf(data.Msg);
  AppendField(s, "", data.Msg);
  AppendField(s, ", CharCode: ", data.CharCode);
  AppendField(s, ", KeyData: ", data.KeyData);
  AppendField(s, ", Shift: ", data.Shift);
  AppendField(s, ", Ctrl: ", data.Ctrl);
  AppendField(s, ", Alt: ", data.Alt);
  if (data.Msg != kMacroKeyDown) {
    s += " // ";
    AppendComment(s, data.CharCode, codePage);
  }
  s += "\r\n";
  return s;
}

std::string MacroDataToText(const TKeyMacroDataList& list, int codePage) {
  std::string text;
  for (const TKeyMacroData& d : list.Items()) text += MacroDataLine(d, codePage);
  return text;
}

TKeyMacroTextReader::TKeyMacroTextReader(TKeyMacroDataList& list) : FList(list) { FList.Clear(); }

bool TKeyMacroTextReader::Fail() {
  FFailed = true;
  FList.Clear();
  FLine.clear();
  FLine.shrink_to_fit();
  return false;
}

bool TKeyMacroTextReader::EndLine() {
  const TLineTokens t = Tokenize(FLine);
  FLine.clear();
  if (t.bad) return Fail();
  if (!t.any) return true;
  // A short line is only allowed as the last line with tokens.
  if (FShortLine) return Fail();
  // Such a line adds no record, and FShortLine makes any later line with tokens fail.
  if (t.integers < 6) {
    FShortLine = true;
    return true;
  }
  // A line with more than six integers uses the first six, for example a character record whose
  // comment shows a digit, as in "// 5".
  const auto& v = t.values;
  // Only KeyData (v[2]) may be any 64-bit value. The kind and the 16-bit and 8-bit fields must fit
  // their types.
  if (v[0] < 0 || v[0] > UINT32_MAX || !IsMacroKind(static_cast<uint32_t>(v[0]))) return Fail();
  if (v[1] < 0 || v[1] > UINT16_MAX) return Fail();
  for (int k = 3; k < 6; ++k)
    if (v[k] < 0 || v[k] > UINT8_MAX) return Fail();
  // This check comes first, so Add never answers nullptr here and a record past the limit fails
  // the whole text.
  if (FList.Full()) return Fail();
  FList.Add(TKeyMacroData{static_cast<uint32_t>(v[0]), static_cast<uint16_t>(v[1]), v[2],
                          static_cast<uint8_t>(v[3]), static_cast<uint8_t>(v[4]),
                          static_cast<uint8_t>(v[5])});
  return true;
}

bool TKeyMacroTextReader::Feed(std::string_view bytes) {
  if (FFailed) return false;
  for (const char c : bytes) {
    // FAfterCR lasts across Feed calls, so a CR LF split between two pieces still ends only one
    // line.
    if (c == '\n' && FAfterCR) {  // the LF of a CR LF
      FAfterCR = false;
      continue;
    }
    FAfterCR = c == '\r';
    if (c == '\r' || c == '\n') {
      if (!EndLine()) return false;
      continue;
    }
    // Line break bytes never reach FLine, so a line may hold exactly kMaxKeyMacroLine bytes and
    // one more byte fails the text.
    if (FLine.size() >= kMaxKeyMacroLine) return Fail();
    FLine.push_back(c);
  }
  return true;
}

bool TKeyMacroTextReader::Finish() {
  if (FFailed) return false;
  if (!FLine.empty() && !EndLine()) return false;
  return true;
}

bool TextToMacroData(std::string_view text, TKeyMacroDataList& list) {
  TKeyMacroTextReader reader(list);
  return reader.Feed(text) && reader.Finish();
}

}  // namespace kelp
