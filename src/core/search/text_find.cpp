/*
 * Runs one find step over a UTF-16 text, through TSearchBM for plain patterns or TOniRegexp2 for
 * expressions, and turns the 1-based result into a 0-based TTextMatch. FindInText starts at the
 * selection, and FindFromOtherEnd at the text's start or end. Both hand the case mode and pattern
 * to TSearchBM before each plain search, and find nothing while the expression is not compiled.
 */
#include "search/text_find.h"

#include <algorithm>

namespace kelp {

namespace {

void PreparePlain(const TFindRequest& request, TSearchBM& bm) {
  bm.SetIgCase(request.IgnoreCase);
  bm.SetSubStr(request.Pattern);
}

// Search gives a 1-based position or 0, so p 5 becomes Start 4; the length is the pattern's.
TTextMatch PlainMatch(int64_t p, int64_t n) {
  if (p <= 0) return {};
  return {p - 1, n};
}

TTextMatch RegexMatch(bool found, const TOniRegexp2& re, int64_t limit) {
  if (!found) return {};
  if (re.MatchEnd() - 1 > limit) return {};
  return {re.MatchPos() - 1, re.MatchLen()};
}

}  // namespace

TTextMatch FindInText(std::u16string_view text, int64_t selStart, int64_t selLength, int64_t limit,
                      const TFindRequest& request, TSearchBM& bm, TOniRegexp2& re) {
  const auto length = static_cast<int64_t>(text.size());
  int64_t s = selStart;
  // Going down from a non-empty selection starts one later, so the selection's own match is
  // skipped: selStart 4 searches from offset 5.
  if (request.Down && selLength != 0) ++s;
  if (!request.RegEx) {
    PreparePlain(request, bm);
    const int64_t p = request.Down ? bm.Search(text.data(), length, s, std::min(length, limit), true)
                                   : bm.Search(text.data(), length, s, std::min<int64_t>(1, limit), false);
    return PlainMatch(p, static_cast<int64_t>(request.Pattern.size()));
  }
  if (!re.Compiled()) return {};
  re.SetInputString(text.data());
  const bool found = request.Down ? re.Exec(s + 1, limit, length, true, request.FirstReplaceSearch)
                                  : re.Exec(s, limit, length, false, false);
  return RegexMatch(found, re, limit);
}

TTextMatch FindFromOtherEnd(std::u16string_view text, int64_t selStart, int64_t selLength,
                            const TFindRequest& request, TSearchBM& bm, TOniRegexp2& re) {
  const auto length = static_cast<int64_t>(text.size());
  TTextMatch m;
  if (!request.RegEx) {
    PreparePlain(request, bm);
    const int64_t p = request.Down ? bm.Search(text.data(), length, 0, length, true)
                                   : bm.Search(text.data(), length, length, 1, false);
    m = PlainMatch(p, static_cast<int64_t>(request.Pattern.size()));
  } else {
    if (!re.Compiled()) return {};
    re.SetInputString(text.data());
    const bool found = request.Down ? re.Exec(1, length, length, true, true)
                                    : re.Exec(length, length, length, false, false);
    m = RegexMatch(found, re, length);
  }
  // Selection [4, 7) and a match with Start 4 and Length 3 end together at 7 with equal lengths,
  // so the result is not found.
  if (m.Found() && m.Start + m.Length == selStart + selLength && m.Length == selLength) return {};
  return m;
}

}  // namespace kelp
