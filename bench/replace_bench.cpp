// Replace all and find next in a large document, against the limits of the
// work itself measured in the same run: replacing every match against a
// plain copy with substitution into a new string, undoing it against 50 ms,
// and find next with the only match at the end against the bare literal
// searcher over the same text.
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "document/notepad_string.h"
#include "harness.h"
#include "search/oni_regexp2.h"
#include "search/replace_rest.h"
#include "search/search_bm.h"
#include "search/text_find.h"

namespace {

using kelp::bench::Figure;
using kelp::bench::Report;
using kelp::bench::Target;

template <class F>
double CpuSeconds(F&& f) {
  timespec t0{};
  timespec t1{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t0);
  f();
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t1);
  return static_cast<double>(t1.tv_sec - t0.tv_sec) + static_cast<double>(t1.tv_nsec - t0.tv_nsec) * 1e-9;
}

// A character the prose of the harness never holds.
constexpr char16_t kMark = u'\u2603';

// The prose of the harness with LF line ends, as a document holds it.
std::u16string Prose(size_t units) {
  std::u16string text = kelp::bench::JapaneseText(units + units / 8);
  std::erase(text, u'\r');
  text.resize(units);
  return text;
}

// The prose with `count` marks spread evenly through it.
std::u16string MarkedText(size_t units, size_t count) {
  std::u16string text = Prose(units);
  const size_t step = units / count;
  for (size_t i = 0; i < count; ++i) text[i * step + step / 2] = kMark;
  return text;
}

// The limit: one pass copying the text into a new string, with the
// replacement in place of each mark.
std::u16string CopyWithSubstitution(const std::u16string& text, std::u16string_view replacement) {
  std::u16string out;
  out.reserve(text.size() + text.size() / 8);
  size_t from = 0;
  for (size_t at = text.find(kMark); at != std::u16string::npos; at = text.find(kMark, at + 1)) {
    out.append(text, from, at - from);
    out.append(replacement);
    from = at + 1;
  }
  out.append(text, from, std::u16string::npos);
  return out;
}

}  // namespace

KELP_BENCH(SearchReplaceAll) {
  const size_t units = opts.quick ? (5u << 20) : (50u << 20);  // 100 MB of UTF-16 in the full run
  const size_t count = opts.quick ? 100000 : 1000000;
  const std::string scale = opts.quick ? "_quick" : "";
  const std::u16string replacement = u"＜＞";
  const std::u16string pattern(1, kMark);

  // Replace all, as the run without confirmation does it: the first match is
  // found from the start, the rest go in one edit.
  std::u16string text = MarkedText(units, count);
  kelp::TNotePadString doc;
  doc.SetWrapByte(1024);
  doc.SetText(text);
  doc.ClearUndo();
  kelp::TSearchBM bm;
  kelp::TOniRegexp2 re;
  int64_t replaced = 0;
  double building = 0;
  const double ours = CpuSeconds([&] {
    kelp::TFindRequest request;
    request.Pattern = pattern;
    request.IgnoreCase = false;  // the limit compares exactly too
    const std::u16string_view view = doc.TextView();
    const kelp::TTextMatch first =
        kelp::FindInText(view, 0, 0, static_cast<int64_t>(view.size()), request, bm, re);
    if (!first.Found()) return;
    kelp::TReplaceRestRequest r;
    r.MatchStart = first.Start;
    r.MatchLength = first.Length;
    r.Replacement = replacement;
    kelp::TReplaceRest rest;
    building = CpuSeconds([&] { rest = kelp::ReplaceRest(view, r, bm, re); });
    doc.ReplaseWithoutSelect(rest.NewText, rest.Start, rest.OldLength);
    replaced = rest.Further + 1;
  });
  std::u16string limitText;
  const double limit = CpuSeconds([&] { limitText = CopyWithSubstitution(text, replacement); });
  if (replaced != static_cast<int64_t>(count) || doc.Text() != limitText)
    std::fprintf(stderr, "replace all: %lld replaced of %zu, or the texts differ\n", static_cast<long long>(replaced),
                 count);
  Report({"replace_all_1char_matches" + scale + "_s", ours, "cpu s", "copy_with_substitution", limit,
          Target{Target::kAtMost, 2.0, true}});
  // Where the time goes: building the new text alone (the searches and the
  // copy), without the document's edit, its undo record and its re-wrapping.
  Report({"replace_all_building_only" + scale + "_s", building, "cpu s", "copy_with_substitution", limit, std::nullopt});
  limitText = {};

  // The document's own floor: taking in a text of that size (its display
  // lines are made anew), which any edit of the whole text pays as well.
  kelp::TNotePadString fresh;
  fresh.SetWrapByte(1024);
  std::u16string copy = text;
  const double load = CpuSeconds([&] { fresh.SetText(std::move(copy)); });
  Report({"replace_all_vs_document_load" + scale + "_s", ours, "cpu s", "TNotePadString_SetText", load, std::nullopt});

  // Its undo, as one step, against a fixed limit.
  const double undo = kelp::bench::Seconds([&] { doc.Undo(); });
  if (doc.TextLength() != static_cast<int64_t>(text.size())) std::fprintf(stderr, "undo: the text differs\n");
  Report({"replace_all_undo" + scale + "_ms", undo * 1e3, "ms", "", 0, Target{Target::kAtMost, 50, false}});

  // Find next with the only match at the very end, against the bare searcher.
  std::u16string plain = Prose(units);
  const std::u16string needle = u"ＫＥＬＰ終端";
  plain.replace(plain.size() - needle.size(), needle.size(), needle);
  kelp::TNotePadString big;
  big.SetWrapByte(1024);
  big.SetText(plain);
  big.ClearUndo();
  kelp::TSearchBM bm2;
  bm2.SetIgCase(true);
  bm2.SetSubStr(needle);
  double best = 1e30, bestPeer = 1e30;
  int64_t found = 0, peerFound = 0;
  for (int turn = 0; turn < 5; ++turn) {
    best = std::min(best, CpuSeconds([&] {
                      kelp::TFindRequest request;
                      request.Pattern = needle;
                      const std::u16string_view view = big.TextView();
                      found = kelp::FindInText(view, 0, 0, static_cast<int64_t>(view.size()), request, bm, re).Start;
                    }));
    bestPeer = std::min(bestPeer, CpuSeconds([&] {
                          const auto n = static_cast<int64_t>(plain.size());
                          peerFound = bm2.Search(plain.data(), n, 0, n, true) - 1;
                        }));
  }
  if (found != peerFound || found != static_cast<int64_t>(plain.size() - needle.size()))
    std::fprintf(stderr, "find next: found at %lld, the searcher at %lld\n", static_cast<long long>(found),
                 static_cast<long long>(peerFound));
  Report({"find_next_only_match_at_end" + scale + "_s", best, "cpu s", "TSearchBM_Search", bestPeer,
          Target{Target::kAtMost, 1.2, true}});
}
