#include "view/lazy_parse.h"

#include <algorithm>
#include <memory>
#include <string>

#include "syntax/notepad_parser.h"

namespace kelp {

void TLazyParse::ParseThrough(const TNotePadMode& mode, TParseTarget& target, int64_t index) {
  const int64_t count = target.LineCount();
  FCount = count;
  FKnown = std::min(FKnown, count);
  const int64_t last = std::min(index, count - 1);
  if (last < FKnown) return;
  const std::unique_ptr<TNotePadParser> parser = mode.NewParser(target);
  for (int64_t i = FKnown; i <= last; ++i) parser->ParseLineState(i);
  FKnown = last + 1;
}

bool TLazyParse::ParseFor(const TNotePadMode& mode, TParseTarget& target, std::chrono::microseconds budget) {
  const int64_t count = target.LineCount();
  FCount = count;
  FKnown = std::min(FKnown, count);
  if (FKnown >= count) return false;
  const auto until = std::chrono::steady_clock::now() + budget;
  const std::unique_ptr<TNotePadParser> parser = mode.NewParser(target);
  while (FKnown < count) {
    parser->ParseLineState(FKnown++);
    if ((FKnown & 63) == 0 && std::chrono::steady_clock::now() >= until) break;
  }
  return FKnown < count;
}

TReparseResult TLazyParse::Changed(const TNotePadMode& mode, TParseTarget& target, int64_t changedStart,
                                   int64_t changedEnd) {
  const int64_t count = target.LineCount();
  const int64_t delta = count - FCount;
  FCount = count;
  TReparseResult r;
  int64_t s = std::max<int64_t>(changedStart, 0);
  int64_t e = std::min<int64_t>(changedEnd, count - 1);
  if (s > e) {
    FKnown = std::min({FKnown, s, count});
    r.First = s;
    r.Last = r.Reached = e;
    return r;
  }
  while (s > 0 && target.LineAt(s - 1)->LineEnd == leWrap) --s;
  while (e < count - 1 && target.LineAt(e)->LineEnd == leWrap) ++e;
  r.First = s;
  r.Last = r.Reached = e;
  // Lines before s kept their text and their state. Nothing after them was
  // known: nothing is parsed now, and no row below them was painted.
  if (FKnown <= s) return r;
  // The known lines after the edit, moved by the change of count, end here.
  const int64_t knownEnd = std::min(FKnown + delta, count);
  if (knownEnd <= e + 1) {
    // The edit reaches past every known line: the changed rows are repainted
    // anyway, and everything below them is unknown.
    FKnown = s;
    return r;
  }
  const std::unique_ptr<TNotePadParser> parser = mode.NewParser(target);
  for (int64_t i = s; i <= e; ++i) parser->ParseLineState(i);
  int64_t i = e;
  while (i < knownEnd - 1) {
    ++i;
    const TLineData* line = target.LineAt(i);
    const TTokenCode endToken = line->EndToken;
    const uint16_t endElement = line->EndElement;
    const std::u16string data = line->ParseDataString;
    const TTokenCode prevToken = line->PrevToken;
    parser->ParseLineState(i);
    if (line->EndToken == endToken && line->EndElement == endElement && line->ParseDataString == data &&
        line->PrevToken == prevToken)
      break;
  }
  FKnown = knownEnd;
  r.Reached = i;
  r.Spilled = i > e + 1;
  return r;
}

}  // namespace kelp
