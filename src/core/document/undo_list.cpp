/*
 * Holds changes on two owned stacks: adding one empties redo, and undoing or redoing moves the top
 * record across.
 */
#include "document/undo_list.h"

namespace kelp {

void TUndoList::Add(TUndoData&& data) {
  FUndoData.push_back(std::make_unique<TUndoData>(std::move(data)));
  FRedoData.clear();
}

void TUndoList::Move(TStack& from, TStack& to) {
  if (from.empty()) return;
  to.push_back(std::move(from.back()));
  from.pop_back();
}

void TUndoList::Clear() {
  FUndoData.clear();
  FRedoData.clear();
}

}  // namespace kelp
