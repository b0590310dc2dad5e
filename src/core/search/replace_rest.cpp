#include "search/replace_rest.h"

#include <algorithm>

namespace kelp {

namespace {

// How much of the changed text before a search an expression sees: its
// look-behind, "^", "\b" and the start of the text work within this reach.
constexpr int64_t kContext = 64;

// The leftmost match of `pattern` that begins at or after `from` and ends
// at or before `bound`, or -1: what TSearchBM finds, by a scan for the first
// character, which keeps the per-match work small when the matches are dense.
// With `fold` the pattern is folded and the text is compared folded.
int64_t NextPlain(std::u16string_view text, int64_t from, int64_t bound, std::u16string_view pattern, bool fold) {
  const auto n = static_cast<int64_t>(pattern.size());
  if (!fold) {
    const size_t at = text.substr(0, static_cast<size_t>(bound)).find(pattern, static_cast<size_t>(from));
    return at == std::u16string_view::npos ? -1 : static_cast<int64_t>(at);
  }
  const char16_t first = pattern[0];
  for (int64_t a = from; a + n <= bound; ++a) {
    if (LooseUnit(text[static_cast<size_t>(a)]) != first) continue;
    int64_t i = 1;
    while (i < n && LooseUnit(text[static_cast<size_t>(a + i)]) == pattern[static_cast<size_t>(i)]) ++i;
    if (i == n) return a;
  }
  return -1;
}

}  // namespace

TReplaceRest ReplaceRest(std::u16string_view text, const TReplaceRestRequest& request, TSearchBM& bm,
                         TOniRegexp2& re) {
  const auto length = static_cast<int64_t>(text.size());
  const int64_t bound = std::max<int64_t>(0, length - request.Tail);
  const int64_t patternLength = static_cast<int64_t>(bm.SubStr().size());
  std::u16string pattern = bm.SubStr();
  if (bm.IgCase())
    for (char16_t& c : pattern) c = LooseUnit(c);
  TReplaceRest out;
  out.Start = request.MatchStart;
  // Room for the rest of the text, and some growth when replacements are
  // longer than matches.
  const auto rest = static_cast<size_t>(length - request.MatchStart);
  out.NewText.reserve(static_cast<int64_t>(request.Replacement.size()) > request.MatchLength ? rest + rest / 8 : rest);
  out.NewText.append(request.Replacement);
  // `done`: the first old character after the last match replaced. The
  // text from there on is still the old text, so the next search runs over
  // it where it lies.
  int64_t done = request.MatchStart + request.MatchLength;
  // An expression also looks at what precedes the search's start, which is
  // changed text. It searches a copy of the old text with room in front, in
  // which the characters just before the start are those of the changed
  // text, and which begins where the changed text begins when that is short.
  std::u16string scratch;
  if (request.RegEx) {
    scratch.assign(static_cast<size_t>(kContext), u'\0');
    scratch.append(text);
  }
  for (;;) {
    int64_t start = 0, matchLength = 0;
    if (request.RegEx) {
      const int64_t before = request.MatchStart + static_cast<int64_t>(out.NewText.size());
      const int64_t reach = std::min(kContext, before);
      const int64_t fromNew = std::min<int64_t>(reach, static_cast<int64_t>(out.NewText.size()));
      char16_t* at = scratch.data() + kContext + done - reach;
      std::copy(text.data() + request.MatchStart - (reach - fromNew), text.data() + request.MatchStart, at);
      std::copy(out.NewText.end() - fromNew, out.NewText.end(), at + (reach - fromNew));
      // Positions of the copy from `at` on: the old position minus `base`.
      const int64_t base = done - reach;
      re.SetInputString(at);
      if (!re.Exec(reach + 1, bound - base, length - base, true, false) || re.MatchEnd() - 1 > bound - base) break;
      start = re.MatchPos() - 1 + base;
      matchLength = re.MatchLen();
    } else {
      if (patternLength == 0) break;
      start = NextPlain(text, done, bound, pattern, bm.IgCase());
      if (start < 0) break;
      matchLength = patternLength;
    }
    out.NewText.append(text.substr(static_cast<size_t>(done), static_cast<size_t>(start - done)));
    if (request.RegEx)
      out.NewText.append(re.Substitute(request.Template));
    else
      out.NewText.append(request.Replacement);
    done = start + matchLength;
    ++out.Further;
  }
  out.OldLength = done - request.MatchStart;
  return out;
}

}  // namespace kelp
