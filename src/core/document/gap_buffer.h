#pragma once
// The document's text: UTF-16 code units in one allocation with a movable gap
// at the last edit, so that typing anywhere in a large text moves only the
// characters between two edit points.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace kelp {

// The text of a buffer as it was at one moment, in two runs, readable by any
// thread while the buffer goes on changing. It shares the buffer's storage:
// the buffer copies its storage before it would overwrite what a living
// snapshot reads.
class TTextSnapshot {
 public:
  TTextSnapshot() = default;
  std::u16string_view Head() const { return head_; }
  std::u16string_view Tail() const { return tail_; }
  int64_t Length() const { return static_cast<int64_t>(head_.size() + tail_.size()); }
  std::u16string Text() const { return std::u16string(head_) + std::u16string(tail_); }

 private:
  friend class TGapBuffer;
  std::shared_ptr<const std::u16string> store_;
  std::u16string_view head_;
  std::u16string_view tail_;
};

class TGapBuffer {
 public:
  TGapBuffer() = default;
  // Two buffers never share storage that both could write.
  TGapBuffer(const TGapBuffer&) = delete;
  TGapBuffer& operator=(const TGapBuffer&) = delete;

  int64_t Length() const { return cap_ - (gap_end_ - gap_start_); }
  char16_t At(int64_t i) const { return i < gap_start_ ? data_[i] : data_[i + (gap_end_ - gap_start_)]; }

  void Insert(int64_t pos, const char16_t* s, int64_t n);
  void Insert(int64_t pos, std::u16string_view s) { Insert(pos, s.data(), static_cast<int64_t>(s.size())); }
  void Remove(int64_t pos, int64_t n);
  // Empties the text and releases its storage.
  void Clear();
  // Takes text as the whole content, with its storage: the spare capacity of
  // the string becomes the gap, and nothing is copied.
  void Adopt(std::u16string&& text);

  // The text before and after the gap: the whole text is the one followed by
  // the other.
  std::u16string_view Head() const { return {Data(), static_cast<size_t>(gap_start_)}; }
  std::u16string_view Tail() const { return {Data() + gap_end_, static_cast<size_t>(cap_ - gap_end_)}; }
  // Gives the whole text away and leaves the buffer empty. The storage goes
  // with it (the gap moved to the end and cut off) unless the gap is a large
  // part of it, which a copy would leave behind, or a snapshot still reads it.
  std::u16string Release();

  std::u16string Substr(int64_t pos, int64_t n) const;
  std::u16string GetString() const { return Substr(0, Length()); }
  void CopyTo(int64_t pos, int64_t n, char16_t* out) const;

  // A contiguous view of [pos, pos + n): moves the gap out of the range when it
  // lies inside. Valid until the next change of the text.
  std::u16string_view View(int64_t pos, int64_t n);

  // Offset of the first `c` at or after `from`, or -1.
  int64_t Find(char16_t c, int64_t from) const;

  // The text as it is now, without a copy: the two runs around the gap.
  TTextSnapshot Snapshot();
  // Counts the changes of the text: equal counts, equal text.
  uint64_t Version() const { return version_; }

 private:
  void MoveGap(int64_t pos);
  void Reserve(int64_t n);
  // Called before storage units [lo, hi) are overwritten: when a living
  // snapshot reads any of them, the buffer takes a copy of its own first.
  void BeforeWrite(int64_t lo, int64_t hi);

  void SetStore(std::shared_ptr<std::u16string> store) {
    store_ = std::move(store);
    data_ = store_->data();
  }
  char16_t* Data() { return data_; }
  const char16_t* Data() const { return data_; }

  std::shared_ptr<std::u16string> store_ = std::make_shared<std::u16string>();  // the gap included
  char16_t* data_ = store_->data();
  // What the last snapshot reads: storage [0, shared_head_) and [shared_tail_, cap_).
  int64_t shared_head_ = 0;
  int64_t shared_tail_ = 0;
  uint64_t version_ = 0;
  int64_t cap_ = 0;
  int64_t gap_start_ = 0;
  int64_t gap_end_ = 0;
};

}  // namespace kelp
