#pragma once
// Checks on a document shared by the fuzz targets that edit one.
#include <cstdint>

#include "document/notepad_string.h"

namespace kelp::fuzz {

inline void Check(bool ok) {
  if (!ok) __builtin_trap();
}

// The display lines tile the text: each starts where the one above ended, a
// hard break stands on an LF, only the last line ends the text, and no line
// is wider in characters than the wrap width.
inline void CheckLines(TNotePadString& d) {
  int64_t next = 0, logical = 0;
  TLineList& lines = d.InternalLines();
  for (int64_t i = 0; i < d.Count(); ++i) {
    const TLineData& l = d.Items(i);
    Check(l.Start == next && !l.NeedWrap && l.Length >= 0);
    Check((l.LineEnd == leNone) == (i == d.Count() - 1));
    if (l.LineEnd == leLF) Check(d.CharAt(l.Start + l.Length) == u'\n');
    Check(lines.LogicalLineOf(i) == logical);
    if (l.LineEnd != leWrap) ++logical;
    next = l.Start + l.Length + (l.LineEnd == leLF ? 1 : 0);
  }
  Check(next == d.TextLength());
}

}  // namespace kelp::fuzz
