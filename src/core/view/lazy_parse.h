#pragma once
// TLazyParse: the syntax state of a document's display lines, parsed only as
// far as something needs it. The lines from the first one on are known to
// carry the state a parse from the top would give them; the view asks for
// more before it paints a row, and parses on in small slices while idle.
// After an edit only the lines that were already known are parsed again,
// as far as their state changes.

#include <chrono>
#include <cstdint>

#include "syntax/notepad_mode.h"
#include "syntax/parse_target.h"
#include "syntax/reparse.h"

namespace kelp {

class TLazyParse {
 public:
  // Nothing is known any more: a new text, a new mode, every line re-wrapped.
  void Reset(const TParseTarget& target) {
    FKnown = 0;
    FCount = target.LineCount();
  }
  // Lines 0 to Known() - 1 carry their true state.
  int64_t Known() const { return FKnown; }
  bool Complete(const TParseTarget& target) const { return FKnown >= target.LineCount(); }
  // The line count the known lines were counted against; a document whose
  // count differs changed without telling (Changed), and is Reset.
  int64_t CountSeen() const { return FCount; }

  // Parses on so that lines 0 to `index` carry their state.
  void ParseThrough(const TNotePadMode& mode, TParseTarget& target, int64_t index);
  // Parses on from the first unknown line for about `budget` (at least one
  // line). Answers whether unknown lines remain.
  bool ParseFor(const TNotePadMode& mode, TParseTarget& target, std::chrono::microseconds budget);

  // After an edit of display lines changedStart..changedEnd (as the document
  // reports them, after the edit; the count of lines may have changed since
  // the last call): the known lines among them are parsed again, and the
  // following known lines as long as their state changes. Spilled tells
  // that rows after the changed ones may show other colours now.
  TReparseResult Changed(const TNotePadMode& mode, TParseTarget& target, int64_t changedStart,
                         int64_t changedEnd);

 private:
  int64_t FKnown = 0;
  int64_t FCount = 1;
};

}  // namespace kelp
