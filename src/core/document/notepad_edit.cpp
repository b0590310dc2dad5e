// TNotePadString: the editing operations and their two primitives.
#include <algorithm>
#include <vector>

#include "document/notepad_string.h"

namespace kelp {

namespace {
constexpr char16_t kLF = u'\n';
constexpr char16_t kTab = u'\t';
}  // namespace

// ---------------------------------------------------------------- primitives

void TNotePadString::DeleteSelected(bool box) {
  // An empty selection deletes nothing; otherwise the ends are ordered so FStart is the lower one.
  if (FStart.Position == FEnd.Position) return;
  if (FStart.Position > FEnd.Position) std::swap(FStart, FEnd);
  if (!box) {
    const int64_t d = FEnd.Position - FStart.Position;
    FBuffer.Remove(FStart.Position, d);
    MoveMarksOnDelete(FStart.Position, d);
    FChangedStart = std::min(FChangedStart, FStart.Y);
    FChangedEnd = std::max(FChangedEnd, FEnd.Y);
    if (FStart.Y == FEnd.Y) {
      TLineData& line = FStrings.Get(FStart.Y);
      line.NeedWrap = true;
      line.Length -= d;
    } else {
      // The last row's end kind and length are read before its record is removed. The first row
      // keeps its head and takes the last row's tail: with FStart.X 2, FEnd.X 1 and a last row of
      // 3, the length is 2 + 3 - 1 = 4.
      const TLineEnd lastEnd = FStrings.LineEndOf(FEnd.Y);
      const int64_t lastLen = FStrings.LengthOf(FEnd.Y);
      TLineData& line = FStrings.Get(FStart.Y);
      line.NeedWrap = true;
      line.LineEnd = lastEnd;
      line.Length = FStart.X + lastLen - FEnd.X;
      line.EndToken = line.EndElement = line.PrevToken = 0;
      line.ParseDataString.clear();
      FStrings.RemoveRange(FStart.Y + 1, FEnd.Y - FStart.Y);
    }
    FStrings.ShiftStarts(FStart.Y + 1, -d);
    FEnd = FStart;
    MarkModified();
    return;
  }
  // A rectangle: every line's part is found before anything changes, then
  // each part is deleted as a stream.
  const TCaretPosition first = FStart;
  std::vector<TNativePoint> parts;
  for (int64_t y = FStart.Y; y <= FEnd.Y; ++y) parts.push_back(GetSelectedArea(y));
  // Each part is a column range on its row, selected and removed as a stream deletion on that row;
  // the rows run from first.Y to first.Y + parts.size() - 1, the original FStart.Y to FEnd.Y.
  for (int64_t y = first.Y; y <= first.Y + static_cast<int64_t>(parts.size()) - 1; ++y) {
    const TNativePoint a = parts[static_cast<size_t>(y - first.Y)];
    SetSelStartPos({a.X, y});
    SetSelEndPos({a.Y, y});
    DeleteSelected(false);
  }
  FStart = first;
  // The caret returns to the first row, moved left together with its Position to the first part's
  // start column when that lies left of it.
  if (!parts.empty() && parts[0].X < FStart.X) {
    FStart.Position -= FStart.X - parts[0].X;
    FStart.X = parts[0].X;
  }
  FEnd = FStart;
}

void TNotePadString::InsertString(std::u16string_view text, bool box) {
  if (text.empty()) return;
  if (box) {
    // Box text: each LF-separated piece goes on the next row at the same column, measured by
    // GetCaretX and turned back into a row offset by FromCaretX. Example: "ab\ncd" at row 5 puts
    // "ab" on row 5 and "cd" on row 6; an empty piece still uses up a row.
    const int64_t col = GetCaretX(FStart.X, FStart.Y);
    const int64_t y0 = FStart.Y;
    size_t from = 0;
    for (int64_t k = 0;; ++k) {
      const size_t at = text.find(kLF, from);
      const std::u16string_view piece =
          text.substr(from, at == std::u16string_view::npos ? std::u16string_view::npos : at - from);
      if (!piece.empty()) {
        // Rows missing at the end of the text are made by inserting LF at the end of the last row.
        while (y0 + k >= Count()) {
          const int64_t last = Count() - 1;
          FStart = FEnd = TCaretPosition{TextLength(), FStrings.LengthOf(last), last};
          InsertString(u"\n", false);
        }
        const int64_t x = FromCaretX(col, y0 + k);
        FStart = FEnd = TCaretPosition{FStrings.StartOf(y0 + k) + x, x, y0 + k};
        InsertString(piece, false);
      }
      if (at == std::u16string_view::npos) break;
      from = at + 1;
    }
    return;
  }
  const int64_t n = static_cast<int64_t>(text.size());
  const int64_t pos = FStart.Position;
  int64_t y = FStart.Y;
  FBuffer.Insert(pos, text);
  MoveMarksOnInsert(pos, n);
  FChangedStart = std::min(FChangedStart, y);
  // The caret's row grows by n first; if the text holds LF, this record becomes the part after the
  // last LF and keeps its own line end.
  TLineData& line = FStrings.Get(y);
  const int64_t start = line.Start;
  const int64_t oldLength = line.Length;
  line.NeedWrap = true;
  line.Length += n;
  // Every LF splits the caret's line; the records before it are made in one go.
  std::vector<TLineData> fresh;
  int64_t segment = start;
  // Each LF closes a new record, ending leLF, for the text from `segment` to it. Example: row
  // Start 10, Length 5, "X\nY" inserted at 12 (n = 3): a record Start 10 Length 3 is made, segment
  // becomes 14, and the caret's row gets Start 14 and Length 10 + 5 + 3 - 14 = 4.
  for (size_t at = text.find(kLF); at != std::u16string_view::npos; at = text.find(kLF, at + 1)) {
    TLineData d;
    d.NeedWrap = true;
    d.LineEnd = leLF;
    d.Start = segment;
    d.Length = pos + static_cast<int64_t>(at) - segment;
    fresh.push_back(std::move(d));
    segment = pos + static_cast<int64_t>(at) + 1;
  }
  if (!fresh.empty()) {
    line.Start = segment;
    line.Length = start + oldLength + n - segment;
    const int64_t added = static_cast<int64_t>(fresh.size());
    // The new records go before the caret's row, which moves down by their count; `line` is
    // written before this call because inserting lines can invalidate the reference.
    FStrings.InsertRange(y, std::move(fresh));
    // Changed rows below the caret's line (a box edit's) move down with it.
    if (FChangedEnd > y) FChangedEnd += added;
    y += added;
  }
  // Rows after the caret's row move by n; the caret ends after the inserted text, with X counted
  // from its row's start.
  FStrings.ShiftStarts(y + 1, n);
  FStart = FEnd = TCaretPosition{pos + n, pos + n - FStrings.StartOf(y), y};
  FChangedEnd = std::max(FChangedEnd, y);
  MarkModified();
}

// ---------------------------------------------------------------- records

TUndoData TNotePadString::NewRecord(int64_t position) {
  TUndoData r;
  r.Position = position;
  r.SelStartBefore = FStart.Position;
  r.SelEndBefore = FEnd.Position;
  r.MarksBefore = FMarks;
  r.LineEndBefore = FLineEnds;
  return r;
}

void TNotePadString::PushRecord(TUndoData&& r) {
  // The marks are copied a second time only when the change moved them.
  r.MarksAfterSame = r.MarksBefore == FMarks;
  if (!r.MarksAfterSame) r.MarksAfter = FMarks;
  r.LineEndAfter = FLineEnds;
  FUndoList.Add(std::move(r));
}

// Replaces [pos, pos + len) by text through the primitives.
void TNotePadString::ReplaceRange(int64_t pos, int64_t len, std::u16string_view text) {
  SetSelStart(pos);
  SetSelEnd(pos + len);
  DeleteSelected(false);
  InsertString(text, false);
}

// A box deletion followed by a stream or box insertion. The record holds the
// text from the first affected line to the end of the buffer, before and after;
// the part after the last affected line is the same on both sides and is kept
// only once, in the buffer.
void TNotePadString::BoxOperation(std::u16string_view Value, bool boxInsert) {
  TCaretPosition* L;
  TCaretPosition* H;
  Order(L, H);
  const int64_t position = FStrings.StartOf(L->Y);
  TUndoData r = NewRecord(position);
  int64_t pieces = 1;
  // pieces is the number of rows a box insertion covers, so lastY is the last row that either the
  // deletion or the insertion reaches, held to the last row of the text.
  if (boxInsert) pieces += std::count(Value.begin(), Value.end(), kLF);
  const int64_t lastY = std::min(Count() - 1, H->Y + pieces - 1);
  const int64_t endBefore = LineEndOffset(lastY);
  const int64_t lengthBefore = TextLength();
  r.Deleted = FBuffer.Substr(position, endBefore - position);
  // For a box insertion the selection goes as a box only in box mode; for SetSelText in box mode
  // it always goes as a box and the text then goes in as a stream.
  DeleteSelected(boxInsert ? FBoxMode : true);
  InsertString(Value, boxInsert);
  // The text after lastY's end is untouched, so its length comes off the new total. Example:
  // length 100 with endBefore 40 leaves a 60-unit tail; a new length of 95 gives endAfter 35.
  const int64_t endAfter = TextLength() - (lengthBefore - endBefore);
  r.Added = FBuffer.Substr(position, endAfter - position);
  r.SharedTail = true;
  r.SelStartAfter = r.SelEndAfter = FEnd.Position;
  PushRecord(std::move(r));
}

// ---------------------------------------------------------------- operations

void TNotePadString::SetSelText(std::u16string_view Value) {
  // Line ends become LF before any part of the edit; BeginUpdate and EndUpdate bracket the change,
  // with WrapNeeded just before EndUpdate.
  const std::u16string text = NormalizeLineEnds(Value, nullptr);
  BeginUpdate();
  if (FBoxMode) {
    BoxOperation(text, false);
  } else {
    const int64_t position = std::min(FStart.Position, FEnd.Position);
    TUndoData r = NewRecord(position);
    r.Deleted = GetSelText();
    r.Added = text;
    DeleteSelected(false);
    InsertString(text, false);
    r.SelStartAfter = r.SelEndAfter = position + static_cast<int64_t>(text.size());
    PushRecord(std::move(r));
  }
  WrapNeeded();
  EndUpdate();
}

void TNotePadString::SetSelTextBox(std::u16string_view Value) {
  const std::u16string text = NormalizeLineEnds(Value, nullptr);
  BeginUpdate();
  BoxOperation(text, true);
  WrapNeeded();
  EndUpdate();
}

void TNotePadString::InputBackKey() {
  if (FStart.Position != FEnd.Position) {
    SetSelText(u"");
    return;
  }
  FEnd = FStart;
  // Crossing a soft wrap keeps the same offset, so the walk steps to the end of the row above
  // without deleting, then selects one unit back. Example: at column 0 of row 3 where row 2 ends
  // leWrap, FEnd goes to the end of row 2, then one unit left.
  for (;;) {
    if (FEnd.X == 0 && FEnd.Y == 0) return;
    if (FEnd.X == 0 && FStrings.LineEndOf(FEnd.Y - 1) == leWrap) {
      FEnd.Y -= 1;
      FEnd.X = FStrings.LengthOf(FEnd.Y);
      continue;
    }
    SetSelEnd(FEnd.Position - 1);
    break;
  }
  BeginUpdate();
  const int64_t caret = FStart.Position;
  // FEnd is now the lower end, so the record sits there and the caret before and after is set
  // explicitly.
  TUndoData r = NewRecord(FEnd.Position);
  r.SelStartBefore = r.SelEndBefore = caret;
  r.Deleted = FBuffer.Substr(FEnd.Position, caret - FEnd.Position);
  DeleteSelected(false);
  r.SelStartAfter = r.SelEndAfter = r.Position;
  PushRecord(std::move(r));
  WrapNeeded();
  EndUpdate();
}

void TNotePadString::InputDelKey() {
  if (FStart.Position != FEnd.Position) {
    SetSelText(u"");
    return;
  }
  // At a row's end: leNone means the end of the text and nothing is deleted; leWrap steps to
  // column 0 of the next row at the same offset; any other end lets one unit, the LF, be selected.
  for (;;) {
    const int64_t len = FStrings.LengthOf(FEnd.Y);
    if (FEnd.X == len) {
      const TLineEnd le = FStrings.LineEndOf(FEnd.Y);
      if (le == leNone) {
        FEnd = FStart;  // end of the text: nothing to delete
        return;
      }
      if (le == leWrap) {
        FEnd = TCaretPosition{FEnd.Position, 0, FEnd.Y + 1};
        continue;
      }
    }
    SetSelEnd(FEnd.Position + 1);
    break;
  }
  BeginUpdate();
  const int64_t caret = FStart.Position;
  TUndoData r = NewRecord(caret);
  r.SelStartBefore = r.SelEndBefore = caret;
  r.Deleted = FBuffer.Substr(caret, FEnd.Position - caret);
  DeleteSelected(false);
  r.SelStartAfter = r.SelEndAfter = r.Position;
  PushRecord(std::move(r));
  WrapNeeded();
  EndUpdate();
}

bool TNotePadString::DoTabIndent(bool unindent) {
  // Returns false, changing nothing, in box mode, with no selection, or when a one-row selection
  // does not cover its whole row.
  if (FBoxMode || FStart.Position == FEnd.Position) return false;
  if (FStart.Y == FEnd.Y) {
    const int64_t lo = std::min(FStart.X, FEnd.X);
    const int64_t hi = std::max(FStart.X, FEnd.X);
    if (lo != 0 || hi != FStrings.LengthOf(FStart.Y)) return false;
  }
  BeginUpdate();
  TCaretPosition lower = FStart.Position < FEnd.Position ? FStart : FEnd;
  TCaretPosition upper = FStart.Position < FEnd.Position ? FEnd : FStart;
  bool moved = false;
  // The lower end goes to the start of its logical line.
  const int64_t y = FStrings.LogicalFirstRow(lower.Y);
  if (y != lower.Y || lower.X != 0) {
    lower = TCaretPosition{FStrings.StartOf(y), 0, y};
    moved = true;
  }
  // The upper end goes to the end of its logical line, unless it stands at the
  // start of a logical line.
  const bool atLogicalStart = upper.X == 0 && (upper.Y == 0 || FStrings.LineEndOf(upper.Y - 1) != leWrap);
  if (!atLogicalStart) {
    const int64_t u = FStrings.LogicalLastRow(upper.Y);
    const TCaretPosition end{LineEndOffset(u), FStrings.LengthOf(u), u};
    if (!(end == upper)) {
      upper = end;
      moved = true;
    }
  }
  if (moved) {
    FStart = lower;
    FEnd = upper;
  }
  const std::u16string text = GetSelText();
  std::u16string joined;
  joined.reserve(text.size() + text.size() / 8);
  bool changed = false;
  size_t from = 0;
  // The text is cut after each LF. Indenting adds a tab to every line but an empty one;
  // unindenting drops one leading tab. Example: "a\n\nb" becomes "\ta\n\n\tb".
  while (from < text.size()) {
    size_t at = text.find(kLF, from);
    const size_t end = at == std::u16string::npos ? text.size() : at + 1;
    const std::u16string_view line(text.data() + from, end - from);
    if (unindent) {
      if (!line.empty() && line[0] == kTab) {
        joined.append(line.substr(1));
        changed = true;
      } else {
        joined.append(line);
      }
    } else {
      if (!line.empty() && line != u"\n") {
        joined += kTab;
        changed = true;
      }
      joined.append(line);
    }
    from = end;
  }
  if (changed) {
    const int64_t start = std::min(FStart.Position, FEnd.Position);
    // SetSelText makes the undo step; the new block is then selected from its start to its end.
    SetSelText(joined);
    SetSelStart(start);
    SetSelEnd(start + static_cast<int64_t>(joined.size()));
    // The step leaves the new block selected, and says so.
    TUndoData* r = FUndoList.TopUndo();
    r->SelStartAfter = FStart.Position;
    r->SelEndAfter = FEnd.Position;
  }
  EndUpdate();
  return true;
}

void TNotePadString::DragMove(TNativePoint dstpos) {
  if (FBoxMode) return;
  const TCaretPosition dst = PositionOfLine(dstpos.X, dstpos.Y);
  const int64_t t = dst.Position;
  const int64_t L = std::min(FStart.Position, FEnd.Position);
  const int64_t H = std::max(FStart.Position, FEnd.Position);
  if (L <= t && t <= H) return;
  BeginUpdate();
  const int64_t moved = H - L;
  int64_t anchor, caret;
  TUndoData r;
  // Dropping before: [t, H) becomes the moved text followed by the text from t to L. Example:
  // "abcdef" with "de" selected (3 to 5) and t = 1 gives "adebcf", with the selection running from
  // 3 back to 1 over "de".
  if (t < L) {
    r = NewRecord(t);
    r.Deleted = FBuffer.Substr(t, H - t);
    r.Added = FBuffer.Substr(L, moved) + FBuffer.Substr(t, L - t);
    anchor = t + moved;
    caret = t;
    ReplaceRange(t, H - t, r.Added);
  } else {
    // Dropping after: [L, t) becomes the text from H to t followed by the moved text; the
    // selection ends at t.
    r = NewRecord(L);
    r.Deleted = FBuffer.Substr(L, t - L);
    r.Added = FBuffer.Substr(H, t - H) + FBuffer.Substr(L, moved);
    anchor = t - moved;
    caret = t;
    ReplaceRange(L, t - L, r.Added);
  }
  SetSelStart(anchor);
  SetSelEnd(caret);
  r.SelStartAfter = anchor;
  r.SelEndAfter = caret;
  PushRecord(std::move(r));
  WrapNeeded();
  EndUpdate();
}

void TNotePadString::ReplaseWithoutSelect(std::u16string_view Value, int64_t AStart, int64_t ALength) {
  const std::u16string text = NormalizeLineEnds(Value, nullptr);
  BeginUpdate();
  // The range is held inside the text: length 10, AStart 8 and ALength 5 give start 8 and length
  // 2.
  const int64_t start = std::clamp<int64_t>(AStart, 0, TextLength());
  const int64_t length = std::clamp<int64_t>(ALength, 0, TextLength() - start);
  TUndoData r = NewRecord(start);
  SetSelStart(start);
  SetSelEnd(start + length);
  r.Deleted = FBuffer.Substr(start, length);
  r.Added = text;
  DeleteSelected(false);
  InsertString(text, false);
  r.SelStartAfter = r.SelEndAfter = start + static_cast<int64_t>(text.size());
  PushRecord(std::move(r));
  WrapNeeded();
  EndUpdate();
}

}  // namespace kelp
