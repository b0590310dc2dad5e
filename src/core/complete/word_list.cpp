/*
 * Collects completion candidates from word files or document text, keeping the first spelling of
 * each word and dropping later ones that are equal ignoring case. Words of up to 16 word
 * characters are deduplicated by a packed key in one of two open-addressing sets: up to 8
 * characters in FShort, 9 to 16 in FLong. Any other word is deduplicated by its lower-cased text
 * in FOther. Sort orders FWords by lower-cased key and fills FKeys in step, and PrefixRange
 * searches FKeys by binary search; before Sort, or after any later add, PrefixRange returns an
 * empty range.
 */
#include "complete/word_list.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "complete/word_chars.h"
#include "convert/case_map.h"

namespace kelp {

// An open-addressing set of words packed into two 64-bit numbers: one
// byte per character, the character with bit 5 set, which folds the case of
// letters and keeps every other word character apart ("_" becomes 0x7F,
// which no word holds). A word is never empty, so a zero `lo` marks a free slot.
struct TCompleteWordList::TPackedSet {
  struct TSlot {
    uint64_t lo = 0;
    uint64_t hi = 0;
  };
  // With 256 slots and shift 56, the hash's top 8 bits give an index in 0..255; the size stays a
  // power of two so that masking wraps the probe.
  std::vector<TSlot> slots = std::vector<TSlot>(256);
  int shift = 64 - 8;
  size_t count = 0;

  // Each half is multiplied by its own constant, and the top 64 - shift bits of their xor pick the
  // home slot.
  size_t Home(uint64_t lo, uint64_t hi) const {
    return static_cast<size_t>(((lo * 0x9E3779B97F4A7C15ull) ^ (hi * 0xC2B2AE3D27D4EB4Full)) >> shift);
  }
  // True when the word was not there yet.
  bool Insert(uint64_t lo, uint64_t hi) {
    const size_t mask = slots.size() - 1;
    // Linear probing: an equal key ends the search as a duplicate, and the first free slot takes a
    // new key. The loop always ends because Grow keeps at least half the slots free.
    for (size_t i = Home(lo, hi);; i = (i + 1) & mask) {
      TSlot& s = slots[i];
      if (s.lo == lo && s.hi == hi) return false;
      if (s.lo == 0) {
        s.lo = lo;
        s.hi = hi;
        // The set grows once more than half the slots are used: in 256 slots the 129th word
        // doubles the table to 512.
        if (++count * 2 > slots.size()) Grow();
        return true;
      }
    }
  }
  void Grow() {
    // The doubled table is built in old and swapped in, so old then holds the previous slots to
    // rehash; shift drops by one to take one more hash bit.
    std::vector<TSlot> old(slots.size() * 2);
    old.swap(slots);
    --shift;
    const size_t mask = slots.size() - 1;
    for (const TSlot& s : old) {
      if (s.lo == 0) continue;
      size_t i = Home(s.lo, s.hi);
      while (slots[i].lo != 0) i = (i + 1) & mask;
      slots[i] = s;
    }
  }
};

namespace {

constexpr size_t kPackedMax = 16;

// Classes of the ASCII characters for the document scan: 1 a letter or "_",
// 2 a digit, 4 "-".
constexpr auto kCharClass = [] {
  std::array<uint8_t, 128> t{};
  for (char16_t c = 0; c < 128; ++c)
    t[c] = IsCompleteLetter(c) ? 1 : IsCompleteDigit(c) ? 2 : c == u'-' ? 4 : 0;
  return t;
}();

inline bool HasClass(char16_t c, uint8_t mask) { return c < 128 && (kCharClass[c] & mask) != 0; }

// Packs a word of at most 16 word characters ("-" included); false for any
// other text.
bool PackWord(std::u16string_view w, uint64_t& lo, uint64_t& hi) {
  if (w.empty() || w.size() > kPackedMax) return false;
  lo = hi = 0;
  for (size_t i = 0; i < w.size(); ++i) {
    const char16_t c = w[i];
    if (!IsCompleteWordChar(c, true)) return false;
    // The first eight characters fill lo, byte i % 8, and the rest fill hi. "Ab" gives lo 0x6261,
    // the same as "aB" or "ab".
    const uint64_t b = static_cast<uint64_t>((c | 0x20) & 0xFF) << (8 * (i % 8));
    (i < 8 ? lo : hi) |= b;
  }
  return true;
}

#if defined(__SSE2__)
// Eight lanes of all ones, then eight of zeros: loading from element 8 - n
// gives a mask of the first n lanes.
alignas(16) constexpr uint16_t kLaneOnes[16] = {
    0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0, 0, 0, 0, 0, 0, 0, 0};

// Always reads eight code units from p, so eight must be readable. Lanes from n on are zeroed,
// matching the zero bytes PackWord leaves after a word: for n = 3 the mask loads from element 5,
// giving three lanes of ones and five of zeros.
__m128i FoldedLanes(const char16_t* p, size_t n) {
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i m = _mm_loadu_si128(reinterpret_cast<const __m128i*>(kLaneOnes + 8 - n));
  return _mm_and_si128(_mm_or_si128(v, _mm_set1_epi16(0x20)), m);
}
#endif

}  // namespace

TCompleteWordList::TCompleteWordList() : FShort(new TPackedSet), FLong(new TPackedSet) {}
TCompleteWordList::~TCompleteWordList() = default;

void TCompleteWordList::Clear() {
  FWords.clear();
  FKeys.clear();
  FShort = std::make_unique<TPackedSet>();
  FLong = std::make_unique<TPackedSet>();
  FOther.clear();
  FSorted = false;
}

void TCompleteWordList::AddPacked(std::u16string_view word, uint64_t lo, uint64_t hi, bool wide) {
  // The wide flag picks the set, so words of up to 8 characters, whose hi is always zero, never
  // share a table with longer ones.
  if ((wide ? FLong : FShort)->Insert(lo, hi)) {
    FWords.emplace_back(word);
    FSorted = false;
  }
}

void TCompleteWordList::AddFolded(std::u16string_view word) {
  // Only a key new to FOther adds the word, so the first spelling seen is the one kept.
  if (FOther.insert(CompleteLower(word)).second) {
    FWords.emplace_back(word);
    FSorted = false;
  }
}

void TCompleteWordList::Add(std::u16string_view word) {
  // An empty word would fail PackWord and otherwise land in FOther.
  if (word.empty()) return;
  uint64_t lo = 0;
  uint64_t hi = 0;
  if (PackWord(word, lo, hi))
    AddPacked(word, lo, hi, word.size() > 8);
  else
    AddFolded(word);
}

void TCompleteWordList::AddLines(std::u16string_view text) {
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c != u'\r' && c != u'\n') continue;
    // A blank line gives an empty word, which Add drops. A CR LF pair counts as one break, so
    // "a\r\n\r\nb" adds "a" and "b".
    Add(text.substr(start, i - start));
    if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) Add(text.substr(start));
}

void TCompleteWordList::AddDocumentWords(std::u16string_view text, bool dash, int64_t exceptEnd) {
  const char16_t* p = text.data();
  const size_t n = text.size();
  // 7 lets letters, digits and "-" continue a word; 3 lets only letters and digits.
  const uint8_t goOn = dash ? 7 : 3;
  size_t i = 0;
  while (i < n) {
    // Digits and "-" never start a word: they are passed over until a letter.
    if (!HasClass(p[i], 1)) {
      ++i;
      continue;
    }
    const size_t s = i++;
    while (i < n && HasClass(p[i], goOn)) ++i;
    // i is already past the skipped word, so the scan resumes after it.
    if (static_cast<int64_t>(i) == exceptEnd) continue;
    const size_t len = i - s;
    const std::u16string_view w(p + s, len);
#if defined(__SSE2__)
    // The eight-unit load must stay within the text, so a short word nearer than eight units to
    // the end goes through Add. The scan takes only units below 128, so the saturating pack yields
    // the same bytes as PackWord.
    if (len <= 8 && s + 8 <= n) {
      const __m128i b = _mm_packus_epi16(FoldedLanes(p + s, len), _mm_setzero_si128());
      // The wide flag follows Add's size() > 8 rule, so the same word reached here or through Add
      // meets in one set.
      AddPacked(w, static_cast<uint64_t>(_mm_cvtsi128_si64(b)), 0, false);
      continue;
    }
    if (len > 8 && len <= kPackedMax && s + 16 <= n) {
      const __m128i b = _mm_packus_epi16(FoldedLanes(p + s, 8), FoldedLanes(p + s + 8, len - 8));
      AddPacked(w, static_cast<uint64_t>(_mm_cvtsi128_si64(b)),
                static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(b, b))), true);
      continue;
    }
#endif
    Add(w);
  }
}

void TCompleteWordList::Sort() {
  if (FSorted) return;
  std::vector<std::u16string> keys;
  keys.reserve(FWords.size());
  for (const std::u16string& w : FWords) keys.push_back(CompleteLower(w));
  std::vector<size_t> order(FWords.size());
  std::iota(order.begin(), order.end(), size_t{0});
  // Indices are sorted instead of strings, so each word and its key move only once into place.
  std::sort(order.begin(), order.end(), [&keys](size_t a, size_t b) { return keys[a] < keys[b]; });
  std::vector<std::u16string> words;
  words.reserve(FWords.size());
  FKeys.clear();
  FKeys.reserve(FWords.size());
  for (size_t i : order) {
    words.push_back(std::move(FWords[i]));
    FKeys.push_back(std::move(keys[i]));
  }
  FWords.swap(words);
  FSorted = true;
}

std::pair<int64_t, int64_t> TCompleteWordList::PrefixRange(std::u16string_view prefix) const {
  if (!FSorted) return {0, 0};
  const std::u16string p = CompleteLower(prefix);
  // Keys starting with p form one run beginning at the first key not less than p, and
  // partition_point finds its end. An empty p matches every key, giving [0, Count()).
  const auto first = std::lower_bound(FKeys.begin(), FKeys.end(), p);
  const auto last = std::partition_point(first, FKeys.end(), [&p](const std::u16string& k) {
    return k.size() >= p.size() && std::u16string_view(k).substr(0, p.size()) == p;
  });
  return {first - FKeys.begin(), last - FKeys.begin()};
}

std::u16string CompleteLower(std::u16string_view word) {
  bool ascii = true;
  // Any unit at or above 0x80 sends the whole word through ToLowerText; pure ASCII is lowered here
  // by adding 32 to A through Z.
  for (char16_t c : word) ascii = ascii && c < 0x80;
  if (!ascii) return ToLowerText(word);
  std::u16string out(word);
  for (char16_t& c : out)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
  return out;
}

}  // namespace kelp
