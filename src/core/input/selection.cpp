/*
 * Caret and selection moves on a TNotePadString. Every setter runs inside BeginUpdate and
 * EndUpdate and calls RedrawCurrent both before and after changing the ends. Offsets are clamped
 * to the text, and the line setters do nothing when the caret is already on the row they would
 * move to.
 */
#include "input/selection.h"

#include <algorithm>

namespace kelp {

namespace {

void Collapse(TNotePadString& doc, TNativePoint p) { MoveCaret(doc, p, false); }

}  // namespace

void MoveCaret(TNotePadString& doc, TNativePoint to, bool keepAnchor) {
  doc.BeginUpdate();
  doc.RedrawCurrent();
  doc.SetSelEndPos(to);
  // Without keepAnchor the anchor takes the caret's position read back from the document, so the
  // selection collapses.
  if (!keepAnchor) doc.SetSelStartPos(doc.SelEndPos());
  doc.RedrawCurrent();
  doc.EndUpdate();
}

void MoveCaretToOffset(TNotePadString& doc, int64_t pos, bool keepAnchor) {
  doc.BeginUpdate();
  doc.RedrawCurrent();
  doc.SetSelEnd(pos);
  if (!keepAnchor) doc.SetSelStartPos(doc.SelEndPos());
  doc.RedrawCurrent();
  doc.EndUpdate();
}

int64_t SelectionStart(const TNotePadString& doc) { return doc.SelStart(); }

void SetSelectionStart(TNotePadString& doc, int64_t pos) {
  pos = std::clamp<int64_t>(pos, 0, doc.TextLength());
  // An unchanged start moves and redraws nothing.
  if (pos == doc.SelStart()) return;
  MoveCaretToOffset(doc, pos, false);
}

int64_t SelectionLength(const TNotePadString& doc) { return doc.SelEnd() - doc.SelStart(); }

void SetSelectionLength(TNotePadString& doc, int64_t len) {
  doc.BeginUpdate();
  doc.RedrawCurrent();
  // Box mode is cleared first, so the length counts along the text rather than as a box.
  doc.SetBoxMode(false);
  doc.SetSelEnd(std::clamp<int64_t>(doc.SelStart() + len, 0, doc.TextLength()));
  doc.RedrawCurrent();
  doc.EndUpdate();
}

void Select(TNotePadString& doc, int64_t start, int64_t len) {
  const int64_t n = doc.TextLength();
  const int64_t a = std::clamp<int64_t>(start, 0, n);
  // With 10 characters, start 8 and len 5 select 8 to 10.
  const int64_t e = std::clamp<int64_t>(start + len, 0, n);
  doc.BeginUpdate();
  doc.RedrawCurrent();
  doc.SetSelStart(a);
  doc.SetSelEnd(e);
  doc.RedrawCurrent();
  doc.EndUpdate();
}

void SelectAll(TNotePadString& doc) {
  doc.BeginUpdate();
  doc.RedrawCurrent();
  doc.SetBoxMode(false);
  doc.SetSelStart(0);
  doc.SetSelEnd(doc.TextLength());
  doc.RedrawCurrent();
  doc.EndUpdate();
}

// The caret's wrapped row, turned into its logical line.
int64_t CaretLine(TNotePadString& doc) { return doc.InternalLines().LogicalLineOf(doc.EndCaret().Y); }

void SetCaretLine(TNotePadString& doc, int64_t a) {
  const TNativePoint p = doc.LinesPosToWrapPos(0, std::max<int64_t>(a, 0));
  if (p.Y != doc.EndCaret().Y) Collapse(doc, p);
}

int64_t CaretLineWraped(const TNotePadString& doc) { return doc.EndCaret().Y; }

void SetCaretLineWraped(TNotePadString& doc, int64_t a) {
  // With 5 wrapped rows, 9 becomes 4.
  a = std::clamp<int64_t>(a, 0, doc.Count() - 1);
  if (a != doc.EndCaret().Y) Collapse(doc, {0, a});
}

bool BoxSelected(const TNotePadString& doc) {
  // A box whose ends share a row is not counted as a box selection.
  return doc.BoxMode() && doc.StartCaret().Y != doc.EndCaret().Y;
}

bool SelectedWithoutCRLF(TNotePadString& doc) {
  const TCaretPosition& s = doc.StartCaret();
  const TCaretPosition& e = doc.EndCaret();
  // An empty selection answers false, one within a single row true, and a box over several rows
  // false.
  if (s.Position == e.Position) return false;
  if (s.Y == e.Y) return true;
  if (doc.BoxMode()) return false;
  // Both ends on one logical line.
  const TLineList& lines = doc.InternalLines();
  return lines.LogicalLineOf(s.Y) == lines.LogicalLineOf(e.Y);
}

}  // namespace kelp
