// Every syntax parser on arbitrary text: the first byte picks one of the
// fifteen modes, the rest is text with display lines wrapped at arbitrary
// points. The colour pass gives every character a drawable code, and an
// edit re-parsed incrementally leaves the same line states as parsing the
// edited text from nothing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "syntax/notepad_parser.h"
#include "syntax/reparse.h"
#include "syntax/text_lines.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

// Characters that start or end the constructs of the fifteen modes; a byte
// from 0xF0 up is a wrap point.
constexpr char16_t kAlphabet[] =
    u"abmsxEOTREM_09 \t/*\"'\\#$@%&<>!-?=~(),+;{}[]:.\n\n\nあカ漢ｱ\u00e9\u007f\U0001F600ph=cutpod";
constexpr size_t kAlphabetSize = sizeof(kAlphabet) / sizeof(kAlphabet[0]) - 1;
constexpr char16_t kWrapMark = u'\uFFFF';

// The codes a parser keeps for its state and never draws.
bool StateOnly(int code) {
  switch (code) {
    case 0:
    case 26:
    case 27:
    case 34:
    case 37:
    case 40:
    case 63:
    case 67:
      return true;
    default:
      return false;
  }
}

struct TState {
  kelp::TTokenCode EndToken;
  uint16_t EndElement;
  std::u16string Data;
  bool operator==(const TState&) const = default;
};

std::vector<TState> States(kelp::TTextLines& lines) {
  std::vector<TState> out;
  for (int64_t i = 0; i < lines.LineCount(); ++i) {
    const kelp::TLineData* l = lines.LineAt(i);
    out.push_back({l->EndToken, l->EndElement, l->ParseDataString});
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const kelp::TNotePadMode& mode = kelp::ModeOf(data[0] % kelp::kHighlightModeCount);
  // The second byte places the edit; the rest is the marked text.
  const unsigned editAt = data[1];
  std::u16string marked;
  bool lastWasMark = true;  // no empty display line before a wrap point
  for (size_t i = 2; i < size; ++i) {
    const size_t k = data[i];
    if (k >= 0xF0) {
      if (!lastWasMark && marked.back() != u'\n') marked.push_back(kWrapMark);
      lastWasMark = true;
    } else {
      marked.push_back(kAlphabet[k % kAlphabetSize]);
      lastWasMark = false;
    }
  }
  if (!marked.empty() && marked.back() == kWrapMark) marked.pop_back();
  kelp::TTextLines lines = kelp::TTextLines::Marked(marked, kWrapMark);

  kelp::ParseAllLines(mode, lines);
  {
    auto parser = mode.NewParser(lines);
    for (int64_t i = 0; i < lines.LineCount(); ++i) {
      parser->ParseLineColor(i);
      const kelp::TLineData* l = lines.LineAt(i);
      Check(l->Length >= 0 && static_cast<size_t>(l->Length) <= kelp::LineTokens().size());
      for (int64_t c = 0; c < l->Length; ++c) Check(!StateOnly(kelp::LineTokens()[static_cast<size_t>(c)]));
    }
  }

  // An edit: two characters typed into one display line.
  const int64_t target = static_cast<int64_t>(editAt % static_cast<unsigned>(lines.LineCount()));
  const kelp::TLineData* l = lines.LineAt(target);
  const int64_t at = l->Start + static_cast<int64_t>(editAt) % (l->Length + 1);
  const int64_t grown = lines.Insert(at, u"*/");
  const kelp::TReparseResult r = kelp::ParseChangedLines(mode, lines, grown, grown);
  Check(r.First <= grown && r.Reached >= r.Last);
  kelp::TTextLines fresh = lines;
  for (int64_t i = 0; i < fresh.LineCount(); ++i) {
    kelp::TLineData* f = fresh.LineAt(i);
    f->EndToken = f->EndElement = f->PrevToken = 0;
    f->ParseDataString.clear();
  }
  kelp::ParseAllLines(mode, fresh);
  Check(States(lines) == States(fresh));
  return 0;
}
