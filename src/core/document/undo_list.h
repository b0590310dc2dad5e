#pragma once
// Undo and redo records of a document, on two stacks.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "document/line_data.h"

namespace kelp {

// One change: at Position, the text Deleted was replaced by Added.
struct TUndoData {
  int64_t Position = 0;
  int64_t SelStartBefore = 0;
  int64_t SelEndBefore = 0;
  int64_t SelStartAfter = 0;
  int64_t SelEndAfter = 0;
  std::u16string Deleted;
  std::u16string Added;
  AInteger MarksBefore;
  AInteger MarksAfter;
  TLineEnds LineEndBefore = lsCRLF;
  TLineEnds LineEndAfter = lsCRLF;

  // How the document keeps large records compactly. Records handed out by the
  // document (GetLastUndo, GetLastRedo) are always complete, with both flags off.
  //
  // AddedIsText: Added is not stored; it is the whole text of the document
  // whenever this record is the top of the undo stack (a whole-text replacement).
  bool AddedIsText = false;
  // WholeText: the record replaces the whole text (kept with AddedIsText when
  // it is on the undo stack).
  bool WholeText = false;
  // SharedTail: Deleted and Added both lack the same tail: the rest of the text
  // after them, which the change did not touch (box operations).
  bool SharedTail = false;
  // MarksAfterSame: the change left the marks as they were; MarksAfter is not
  // stored, MarksBefore stands for it.
  bool MarksAfterSame = false;
};

class TUndoList {
 public:
  TUndoList() = default;
  TUndoList(const TUndoList&) = delete;
  TUndoList& operator=(const TUndoList&) = delete;

  // Pushes a copy of data and frees every redo record.
  void Add(const TUndoData& data) { Add(TUndoData(data)); }
  void Add(TUndoData&& data);
  // Move the top record between the stacks; callers check CanUndo/CanRedo.
  void Undo() { Move(FUndoData, FRedoData); }
  void Redo() { Move(FRedoData, FUndoData); }
  TUndoData GetLastUndo() const { return *TopUndo(); }
  TUndoData GetLastRedo() const { return *TopRedo(); }
  // The top records; nullptr on an empty stack.
  TUndoData* TopUndo() const { return FUndoData.empty() ? nullptr : FUndoData.back().get(); }
  TUndoData* TopRedo() const { return FRedoData.empty() ? nullptr : FRedoData.back().get(); }
  bool CanUndo() const { return !FUndoData.empty(); }
  bool CanRedo() const { return !FRedoData.empty(); }
  int64_t UndoCount() const { return static_cast<int64_t>(FUndoData.size()); }
  int64_t RedoCount() const { return static_cast<int64_t>(FRedoData.size()); }
  void Clear();

 private:
  // Each record is its own allocation, so that moving it between the stacks
  // never copies its texts.
  using TStack = std::vector<std::unique_ptr<TUndoData>>;
  static void Move(TStack& from, TStack& to);

  TStack FUndoData;
  TStack FRedoData;
};

}  // namespace kelp
