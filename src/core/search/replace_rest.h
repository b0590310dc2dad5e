#pragma once
// Replacing the current match and every further one up to a bound, as one
// edit: the new text of the changed range is built in one pass over the
// text, copying what lies between the matches and appending each
// replacement. The matches are those a search of the text as it is being
// changed would find: each search starts where the previous replacement
// ended, and a search never reaches into the last `tail` characters. An
// expression sees the changed text before its start as far back as
// look-behinds usually reach (64 characters), and the start of the text
// when the changed text before it is no longer than that.

#include <cstdint>
#include <string>
#include <string_view>

#include "search/oni_regexp2.h"
#include "search/search_bm.h"

namespace kelp {

struct TReplaceRest {
  // The changed range of the old text, [Start, Start + OldLength), and what
  // takes its place.
  int64_t Start = 0;
  int64_t OldLength = 0;
  std::u16string NewText;
  // The matches replaced after the first one.
  int64_t Further = 0;
};

struct TReplaceRestRequest {
  int64_t MatchStart = 0;        // the current match
  int64_t MatchLength = 0;
  std::u16string_view Replacement;  // the current match's replacement
  int64_t Tail = 0;              // characters at the end that stay untouched
  bool RegEx = false;
  // With an expression, the template each further replacement is made from
  // (TOniRegexp2::Substitute); a plain replacement is the same every time.
  std::u16string_view Template;
};

// Plain searches use `bm` with its pattern and case flag as they are set;
// expression searches use `re` with its compiled expression.
TReplaceRest ReplaceRest(std::u16string_view text, const TReplaceRestRequest& request, TSearchBM& bm,
                         TOniRegexp2& re);

}  // namespace kelp
