#pragma once
// The candidate words of one completion: a list sorted ignoring letter case
// that keeps the first of the words equal ignoring case, with the prefix
// ranges the narrowing list shows.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

namespace kelp {

class TCompleteWordList {
 public:
  TCompleteWordList();
  ~TCompleteWordList();
  TCompleteWordList(const TCompleteWordList&) = delete;
  TCompleteWordList& operator=(const TCompleteWordList&) = delete;

  void Clear();
  // Adds a word unless one equal to it ignoring case is present; empty words
  // are not kept.
  void Add(std::u16string_view word);
  // Each line of a word file (split at CR, LF or CR LF) as it stands.
  void AddLines(std::u16string_view text);
  // Every word of a document (see word_chars.h; "-" counts when `dash`),
  // except one that ends exactly at `exceptEnd`: the word being typed at the
  // caret does not offer itself.
  void AddDocumentWords(std::u16string_view text, bool dash, int64_t exceptEnd);

  // Puts the words in order ignoring case; Word() then follows that order.
  void Sort();
  int64_t Count() const { return static_cast<int64_t>(FWords.size()); }
  bool Empty() const { return FWords.empty(); }
  const std::u16string& Word(int64_t i) const { return FWords[static_cast<size_t>(i)]; }
  // The sorted words whose first prefix.size() characters equal the prefix
  // ignoring case, as [first, last); every word for an empty prefix.
  std::pair<int64_t, int64_t> PrefixRange(std::u16string_view prefix) const;

 private:
  struct TPackedSet;
  void AddPacked(std::u16string_view word, uint64_t lo, uint64_t hi, bool wide);
  void AddFolded(std::u16string_view word);

  std::vector<std::u16string> FWords;
  // Lower-cased forms in the same order, once sorted.
  std::vector<std::u16string> FKeys;
  // Words of up to 16 word characters are known by their case-folded
  // characters packed into one or two 64-bit numbers; others by their
  // lower-cased text.
  std::unique_ptr<TPackedSet> FShort;
  std::unique_ptr<TPackedSet> FLong;
  std::unordered_set<std::u16string> FOther;
  bool FSorted = false;
};

// Lower case for comparing words: ASCII and the rest of Unicode's simple
// one-to-one mappings, keeping the length.
std::u16string CompleteLower(std::u16string_view word);

}  // namespace kelp
