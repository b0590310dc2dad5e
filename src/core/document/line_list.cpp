/*
 * Keeps display-line records in a vector of blocks, each holding the index of its first line, a
 * pending Start shift and a lazily counted number of hard line ends. BlockOf finds a line's block
 * by a cached guess, then a binary search. Edits change the records of one block, then fix later
 * blocks' first indices by Renumber or direct increments, and Tidy keeps block sizes between the
 * merge and split limits. Get and the edits apply a block's shift before touching its records and
 * mark its hard count stale, so CountHard redoes the running totals that the logical-line queries
 * search.
 */
#include "document/line_list.h"

#include <algorithm>

namespace kelp {

TLineList::TLineList(int64_t size) {
  blocks_.emplace_back();
  blocks_.back().lines.reserve(static_cast<size_t>(std::clamp<int64_t>(size, 1, kBlock)));
}

size_t TLineList::BlockOf(int64_t i) const {
  const size_t n = blocks_.size();
  // The block found last is tried first, so repeated lookups in one block skip the search; the
  // cached index is checked against the size because blocks may have been erased.
  size_t h = last_block_ < n ? last_block_ : 0;
  const Block& hb = blocks_[h];
  if (i >= hb.first && i < hb.first + static_cast<int64_t>(hb.lines.size())) return h;
  // Binary search for the last block whose first is <= i. Example: firsts 0, 1024, 2048 and i =
  // 1500 give lo = 1.
  size_t lo = 0, hi = n;  // first block whose first > i, minus one
  while (lo + 1 < hi) {
    const size_t mid = (lo + hi) / 2;
    if (blocks_[mid].first <= i) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  // Skip empty blocks that share the same first index.
  while (lo + 1 < n && blocks_[lo + 1].first <= i) ++lo;
  last_block_ = lo;
  return lo;
}

void TLineList::Materialize(Block& b) {
  // Adds the pending shift to every Start of the block, so a record handed out, merged or split
  // carries its true offset.
  if (b.shift == 0) return;
  for (TLineData& d : b.lines) d.Start += b.shift;
  b.shift = 0;
}

void TLineList::Renumber(size_t from) {
  int64_t first =
      from == 0 ? 0 : blocks_[from - 1].first + static_cast<int64_t>(blocks_[from - 1].lines.size());
  for (size_t k = from; k < blocks_.size(); ++k) {
    blocks_[k].first = first;
    first += static_cast<int64_t>(blocks_[k].lines.size());
  }
  count_ = first;
}

// Drops empty blocks, splits oversized ones and merges small neighbours near
// `around`, then renumbers.
void TLineList::Tidy(size_t around) {
  // Only up to two blocks before and two after `around` are looked at; their hardBefore is
  // invalidated first because blocks may be removed or added there.
  size_t lo = around > 2 ? around - 2 : 0;
  size_t hi = std::min(blocks_.size(), around + 3);
  Moved(lo);
  for (size_t k = lo; k < hi && blocks_.size() > 1;) {
    if (blocks_[k].lines.empty()) {
      blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(k));
      --hi;
    } else {
      ++k;
    }
  }
  hi = std::min(hi, blocks_.size());
  for (size_t k = lo; k < hi; ++k) {
    if (blocks_[k].lines.size() > kMaxBlock) {
      Materialize(blocks_[k]);
      // Splitting in half: the shift is applied first because the new tail block starts with shift
      // 0, and both halves' hard counts become unknown (-1).
      blocks_[k].hard = -1;
      Block tail;
      const auto half = blocks_[k].lines.begin() + static_cast<std::ptrdiff_t>(blocks_[k].lines.size() / 2);
      tail.lines.assign(std::make_move_iterator(half), std::make_move_iterator(blocks_[k].lines.end()));
      blocks_[k].lines.erase(half, blocks_[k].lines.end());
      blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(k + 1), std::move(tail));
      ++hi;
    }
  }
  for (size_t k = lo; k + 1 < std::min(hi, blocks_.size());) {
    // Neighbours merge when together they hold at most kBlock lines; both shifts are applied first
    // because the merged block keeps only one. k is not advanced after a merge, so the grown block
    // may absorb the next one too.
    if (blocks_[k].lines.size() + blocks_[k + 1].lines.size() <= kBlock) {
      Materialize(blocks_[k]);
      Materialize(blocks_[k + 1]);
      blocks_[k].hard = -1;
      auto& dst = blocks_[k].lines;
      auto& src = blocks_[k + 1].lines;
      dst.insert(dst.end(), std::make_move_iterator(src.begin()), std::make_move_iterator(src.end()));
      blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(k + 1));
      --hi;
    } else {
      ++k;
    }
  }
  if (blocks_.empty()) blocks_.emplace_back();
  // Block indices have changed, so the lookup cache is reset and the firsts and count_ are
  // recomputed from lo.
  last_block_ = 0;
  Renumber(lo < blocks_.size() ? lo : 0);
}

TLineData& TLineList::Get(int64_t Index) {
  const size_t k = BlockOf(Index);
  Block& b = blocks_[k];
  // The shift is applied so the returned record's Start is absolute and a write through the
  // reference stays right.
  Materialize(b);
  // The caller may change the line's end.
  Touch(k);
  return b.lines[static_cast<size_t>(Index - b.first)];
}

int64_t TLineList::StartOf(int64_t i) const {
  const Block& b = blocks_[BlockOf(i)];
  return b.lines[static_cast<size_t>(i - b.first)].Start + b.shift;
}

void TLineList::Add(const TLineData& data) {
  Block* b = &blocks_.back();
  if (b->lines.size() >= kBlock) {
    Block fresh;
    fresh.first = count_;
    fresh.lines.reserve(kBlock);
    blocks_.push_back(std::move(fresh));
    b = &blocks_.back();
  }
  // The pushed Start is absolute, so the block's pending shift is applied first; otherwise it
  // would later be added to the new line as well.
  Materialize(*b);
  Touch(blocks_.size() - 1);
  b->lines.push_back(data);
  ++count_;
}

void TLineList::Insert(int64_t index, const TLineData& data) {
  if (index >= count_) {
    Add(data);
    return;
  }
  const size_t k = BlockOf(index);
  Block& b = blocks_[k];
  Materialize(b);
  Touch(k);
  b.lines.insert(b.lines.begin() + (index - b.first), data);
  // Past kMaxBlock the block is split by Tidy, whose Renumber also recounts count_, so the
  // increments are made only on the other branch.
  if (b.lines.size() > kMaxBlock) {
    Tidy(k);
  } else {
    ++count_;
    for (size_t j = k + 1; j < blocks_.size(); ++j) ++blocks_[j].first;
  }
}

void TLineList::InsertRange(int64_t index, std::vector<TLineData>&& lines) {
  if (lines.empty()) return;
  if (lines.size() == 1) {
    Insert(index, lines[0]);
    return;
  }
  size_t k;
  size_t at;
  if (index >= count_) {
    k = blocks_.size() - 1;
    at = blocks_[k].lines.size();
  } else {
    k = BlockOf(index);
    at = static_cast<size_t>(index - blocks_[k].first);
  }
  Block& b = blocks_[k];
  Materialize(b);
  Touch(k);
  if (b.lines.size() + lines.size() <= kMaxBlock) {
    b.lines.insert(b.lines.begin() + static_cast<std::ptrdiff_t>(at), std::make_move_iterator(lines.begin()),
                   std::make_move_iterator(lines.end()));
    Tidy(k);
    return;
  }
  // Split the block at the insertion point and put whole new blocks between.
  Block tail;
  tail.lines.assign(std::make_move_iterator(b.lines.begin() + static_cast<std::ptrdiff_t>(at)),
                    std::make_move_iterator(b.lines.end()));
  b.lines.erase(b.lines.begin() + static_cast<std::ptrdiff_t>(at), b.lines.end());
  std::vector<Block> fresh;
  // Example: inserting 2500 lines at offset 1000 of a 3000-line block (5500 > kMaxBlock) leaves
  // 1000 lines there, adds blocks of 1024, 1024 and 452 lines, then the 2000-line tail; nfresh =
  // 4.
  for (size_t i = 0; i < lines.size(); i += kBlock) {
    Block nb;
    const size_t e = std::min(lines.size(), i + kBlock);
    nb.lines.assign(std::make_move_iterator(lines.begin() + static_cast<std::ptrdiff_t>(i)),
                    std::make_move_iterator(lines.begin() + static_cast<std::ptrdiff_t>(e)));
    fresh.push_back(std::move(nb));
  }
  fresh.push_back(std::move(tail));
  const size_t nfresh = fresh.size();
  blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(k + 1), std::make_move_iterator(fresh.begin()),
                 std::make_move_iterator(fresh.end()));
  // Renumber first so the firsts and count_ are right, then tidy around the tail and the head of
  // the split, where small blocks may be left.
  Renumber(k);
  Tidy(k + nfresh);
  Tidy(k);
}

void TLineList::RemoveRange(int64_t index, int64_t Len) {
  if (Len <= 0) return;
  size_t k = BlockOf(index);
  const size_t k0 = k;
  size_t at = static_cast<size_t>(index - blocks_[k].first);
  int64_t left = Len;
  // Whole blocks in the range are emptied and their storage freed; a partial range is erased. No
  // shift needs applying, since the remaining lines keep their block's shift. A Len past the end
  // stops at the last block.
  while (left > 0 && k < blocks_.size()) {
    Block& b = blocks_[k];
    Touch(k);
    const size_t take = std::min<size_t>(static_cast<size_t>(left), b.lines.size() - at);
    if (at == 0 && take == b.lines.size()) {
      b.lines.clear();
      b.lines.shrink_to_fit();
    } else {
      b.lines.erase(b.lines.begin() + static_cast<std::ptrdiff_t>(at),
                    b.lines.begin() + static_cast<std::ptrdiff_t>(at + take));
    }
    left -= static_cast<int64_t>(take);
    at = 0;
    ++k;
  }
  // Remove the emptied blocks in one sweep.
  size_t w = k0 + 1;
  // Blocks after k0 that this call emptied (indices below k) are dropped; blocks from k on are
  // kept as they are. Block k0 stays even when empty; Tidy(k0) then removes it if other blocks
  // remain and recounts the firsts and count_.
  for (size_t r = k0 + 1; r < blocks_.size(); ++r) {
    if (!blocks_[r].lines.empty() || r >= k) {
      if (w != r) blocks_[w] = std::move(blocks_[r]);
      ++w;
    }
  }
  blocks_.resize(w);
  Tidy(k0);
}

void TLineList::ReplaceRange(int64_t index, int64_t Len, std::vector<TLineData>&& lines) {
  if (Len > 0 && !lines.empty()) {
    const size_t k = BlockOf(index);
    Block& b = blocks_[k];
    const int64_t at = index - b.first;
    if (at + Len <= static_cast<int64_t>(b.lines.size()) &&
        b.lines.size() - static_cast<size_t>(Len) + lines.size() <= kMaxBlock) {
      // Within one block: overwrite, then insert or erase the difference.
      Materialize(b);
      Touch(k);
      // Example: Len 3 with five new lines overwrites three records and inserts two; Len 5 with
      // three lines overwrites three and erases two. delta is the change in line count.
      const size_t common = std::min<size_t>(static_cast<size_t>(Len), lines.size());
      auto pos = b.lines.begin() + at;
      std::move(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(common), pos);
      if (lines.size() > common) {
        b.lines.insert(pos + static_cast<std::ptrdiff_t>(common),
                       std::make_move_iterator(lines.begin() + static_cast<std::ptrdiff_t>(common)),
                       std::make_move_iterator(lines.end()));
      } else if (static_cast<size_t>(Len) > common) {
        b.lines.erase(pos + static_cast<std::ptrdiff_t>(common), pos + Len);
      }
      if (static_cast<size_t>(Len) != lines.size()) {
        const int64_t delta = static_cast<int64_t>(lines.size()) - Len;
        count_ += delta;
        for (size_t j = k + 1; j < blocks_.size(); ++j) blocks_[j].first += delta;
        if (b.lines.size() > kMaxBlock || b.lines.size() < kBlock / 4) Tidy(k);
      }
      return;
    }
  }
  // Otherwise, and whenever Len or `lines` is empty, a removal then an insertion; each does
  // nothing for an empty side.
  RemoveRange(index, Len);
  InsertRange(index, std::move(lines));
}

void TLineList::Clear() {
  blocks_.clear();
  blocks_.emplace_back();
  count_ = 0;
  last_block_ = 0;
  hard_valid_ = 0;
}

void TLineList::ShiftStarts(int64_t from, int64_t delta) {
  // Lines of from's own block are shifted directly; each later block only gets its pending shift
  // raised, so the cost is one addition per block.
  if (from >= count_ || delta == 0) return;
  const size_t k = BlockOf(from);
  Block& b = blocks_[k];
  for (size_t i = static_cast<size_t>(from - b.first); i < b.lines.size(); ++i) b.lines[i].Start += delta;
  for (size_t j = k + 1; j < blocks_.size(); ++j) blocks_[j].shift += delta;
}

void TLineList::CountHard(size_t k) const {
  // Walks from the first stale block up to k, building hardBefore as a running sum of the previous
  // block's hardBefore and hard, and counting a block's hard ends only when its count is -1.
  // hard_valid_ never moves down here.
  for (size_t j = hard_valid_; j <= k && j < blocks_.size(); ++j) {
    const Block& b = blocks_[j];
    b.hardBefore = j == 0 ? 0 : blocks_[j - 1].hardBefore + blocks_[j - 1].hard;
    if (b.hard < 0)
      b.hard = std::count_if(b.lines.begin(), b.lines.end(),
                             [](const TLineData& d) { return d.LineEnd != leWrap; });
  }
  hard_valid_ = std::max(hard_valid_, std::min(k + 1, blocks_.size()));
}

int64_t TLineList::LogicalLineOf(int64_t i) const {
  if (count_ == 0 || i <= 0) return 0;
  if (i >= count_) {
    CountHard(blocks_.size() - 1);
    const Block& b = blocks_.back();
    return b.hardBefore + b.hard;
  }
  const size_t k = BlockOf(i);
  CountHard(k);
  const Block& b = blocks_[k];
  const auto at = b.lines.begin() + (i - b.first);
  auto hard = [](const TLineData& d) { return d.LineEnd != leWrap; };
  // Count on the shorter side of i within the block.
  if (at - b.lines.begin() <= b.lines.end() - at)
    return b.hardBefore + std::count_if(b.lines.begin(), at, hard);
  // Example: at offset 900 of a 1024-line block, the 124 lines from i on are counted and taken
  // from the block's total.
  return b.hardBefore + b.hard - std::count_if(at, b.lines.end(), hard);
}

int64_t TLineList::FirstRowOfLogical(int64_t n) const {
  if (count_ == 0 || n <= 0) return 0;
  CountHard(blocks_.size() - 1);
  // The row after the n-th hard line end: the first block holding it.
  size_t lo = 0, hi = blocks_.size();
  // Example: blocks whose hardBefore + hard are 500, 1000 and 1500 with n = 700 give lo = 1; the
  // walk then looks for its 200th hard end.
  while (lo < hi) {  // first block whose hard ends reach n
    const size_t mid = (lo + hi) / 2;
    if (blocks_[mid].hardBefore + blocks_[mid].hard < n) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  if (lo >= blocks_.size()) return LogicalFirstRow(count_ - 1);
  const Block& b = blocks_[lo];
  int64_t left = n - b.hardBefore;
  for (size_t r = 0; r < b.lines.size(); ++r) {
    // The row after the n-th hard end starts logical line n. Example: rows 0 leWrap, 1 and 2 hard,
    // 3 the last; n = 2 is reached at row 2, giving row 3.
    if (b.lines[r].LineEnd != leWrap && --left == 0) {
      const int64_t row = b.first + static_cast<int64_t>(r) + 1;
      return row < count_ ? row : LogicalFirstRow(count_ - 1);
    }
  }
  return LogicalFirstRow(count_ - 1);
}

// Most logical lines are a few rows: walk those; a long one asks the counts.
int64_t TLineList::LogicalFirstRow(int64_t i) const {
  if (count_ == 0) return 0;
  i = std::clamp<int64_t>(i, 0, count_ - 1);
  // Walks back at most 32 rows for a row whose predecessor ends hard; failing that, the logical
  // line number is found and its first row looked up.
  for (int64_t r = i, steps = 0; steps < 32; --r, ++steps) {
    if (r == 0 || LineEndOf(r - 1) != leWrap) return r;
  }
  return FirstRowOfLogical(LogicalLineOf(i));
}

int64_t TLineList::LogicalLastRow(int64_t i) const {
  if (count_ == 0) return 0;
  i = std::clamp<int64_t>(i, 0, count_ - 1);
  for (int64_t r = i, steps = 0; steps < 32; ++r, ++steps) {
    if (r == count_ - 1 || LineEndOf(r) != leWrap) return r;
  }
  // The row before the next logical line's first row; when that row is not past i, as for the last
  // logical line, the last row of the list.
  const int64_t next = FirstRowOfLogical(LogicalLineOf(i) + 1);
  return next > i ? next - 1 : count_ - 1;
}

int64_t TLineList::FindEndingAtOrAfter(int64_t pos, int64_t from) const {
  // Line ends (Start + Length) never decrease down the list.
  auto end_of = [](const Block& b, size_t i) { return b.lines[i].Start + b.shift + b.lines[i].Length; };
  size_t lo = 0, hi = blocks_.size();
  while (lo < hi) {  // first block whose last line ends at or after pos
    const size_t mid = (lo + hi) / 2;
    const Block& b = blocks_[mid];
    if (b.lines.empty() || end_of(b, b.lines.size() - 1) < pos) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  int64_t k;
  if (lo >= blocks_.size()) {
    k = count_ - 1;
  } else {
    const Block& b = blocks_[lo];
    size_t a = 0, z = b.lines.size() - 1;
    while (a < z) {
      const size_t mid = (a + z) / 2;
      if (end_of(b, mid) < pos) {
        a = mid + 1;
      } else {
        z = mid;
      }
    }
    k = b.first + static_cast<int64_t>(a);
  }
  return std::max(k, from);
}

int64_t TLineList::FindStartingAtOrBefore(int64_t pos) const {
  auto start_of = [](const Block& b, size_t i) { return b.lines[i].Start + b.shift; };
  size_t lo = 0, hi = blocks_.size();
  while (lo < hi) {  // first block whose first line starts after pos
    const size_t mid = (lo + hi) / 2;
    const Block& b = blocks_[mid];
    if (b.lines.empty() || start_of(b, 0) <= pos) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  while (lo > 0 && blocks_[lo - 1].lines.empty()) --lo;
  if (lo == 0) return 0;
  const Block& b = blocks_[lo - 1];
  size_t a = 0, z = b.lines.size() - 1;
  while (a < z) {  // last line of b starting at or before pos
    const size_t mid = (a + z + 1) / 2;
    if (start_of(b, mid) <= pos) {
      a = mid;
    } else {
      z = mid - 1;
    }
  }
  return b.first + static_cast<int64_t>(a);
}

}  // namespace kelp
