#include "search/replace_rest.h"

#include <algorithm>

namespace kelp {

TReplaceRest ReplaceRest(std::u16string_view text, const TReplaceRestRequest& request, TSearchBM& bm,
                         TOniRegexp2& re) {
  const auto length = static_cast<int64_t>(text.size());
  const int64_t bound = std::max<int64_t>(0, length - request.Tail);
  const int64_t patternLength = static_cast<int64_t>(bm.SubStr().size());
  TReplaceRest out;
  out.Start = request.MatchStart;
  out.NewText.reserve(static_cast<size_t>(length - request.MatchStart));
  out.NewText.append(request.Replacement);
  // `done`: the first old character after the last match replaced. The
  // text from there on is still the old text, so the next search runs over
  // it where it lies.
  int64_t done = request.MatchStart + request.MatchLength;
  if (request.RegEx) re.SetInputString(text.data());
  for (;;) {
    int64_t start = 0, matchLength = 0;
    if (request.RegEx) {
      if (!re.Exec(done + 1, bound, length, true, false) || re.MatchEnd() - 1 > bound) break;
      start = re.MatchPos() - 1;
      matchLength = re.MatchLen();
    } else {
      const int64_t p = bm.Search(text.data(), length, done, bound, true);
      if (p <= 0) break;
      start = p - 1;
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
