#pragma once
// The find step of the search commands, on a whole text with its selection:
// find next or previous from the selection, and the wrap-around find from
// the other end of the text. Plain text goes through TSearchBM, expressions
// through TOniRegexp2 (whose expression the caller has compiled). Positions
// are 0-based offsets into the text.

#include <cstdint>
#include <string_view>

#include "search/oni_regexp2.h"
#include "search/search_bm.h"

namespace kelp {

struct TFindRequest {
  std::u16string_view Pattern;  // the search text (plain searches)
  bool RegEx = false;
  bool IgnoreCase = true;
  bool Down = true;
  // The next forward expression search may report an empty match at its
  // start (the first search of a replace run).
  bool FirstReplaceSearch = false;
};

struct TTextMatch {
  int64_t Start = -1;
  int64_t Length = 0;
  bool Found() const { return Start >= 0; }
  friend bool operator==(const TTextMatch&, const TTextMatch&) = default;
};

// Finds from the selection [selStart, selStart + selLength): going down the
// first match that begins after selStart (at selStart when the selection is
// empty), so overlapping matches are found; going up the last one that
// begins before selStart. A match that ends beyond `limit` is not found.
TTextMatch FindInText(std::u16string_view text, int64_t selStart, int64_t selLength, int64_t limit,
                      const TFindRequest& request, TSearchBM& bm, TOniRegexp2& re);

// The wrap-around find: from the start of the text going down, from its end
// going up. The match that is exactly the current selection is not found.
TTextMatch FindFromOtherEnd(std::u16string_view text, int64_t selStart, int64_t selLength,
                            const TFindRequest& request, TSearchBM& bm, TOniRegexp2& re);

}  // namespace kelp
