// The document under a random series of edits, box edits, whole-text
// replacements, undo and redo, against a plain model: the text after every
// stream edit is what a string would hold; the display lines always tile the
// text; every undo and redo brings back exactly the text, marks and line-end
// convention recorded at that step; and undoing everything gives the start.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "document/notepad_string.h"
#include "document_checks.h"

namespace {

using kelp::TNotePadString;
using kelp::fuzz::Check;
using kelp::fuzz::CheckLines;

struct TState {
  std::u16string Text;
  kelp::AInteger Marks;
  kelp::TLineEnds Ends;
  bool operator==(const TState&) const = default;
};

TState StateOf(TNotePadString& d) { return {d.GetText(), d.MarkArray(), d.LineEnds()}; }

// Reads the fuzzer's bytes as small numbers.
class TInput {
 public:
  TInput(const uint8_t* data, size_t size) : p_(data), end_(data + size) {}
  bool More() const { return p_ < end_; }
  unsigned Byte() { return p_ < end_ ? *p_++ : 0; }
  int64_t Below(int64_t n) { return n <= 0 ? 0 : static_cast<int64_t>((Byte() << 8 | Byte()) % n); }
  // A short text of letters, a wide letter, tabs, spaces and every kind of line end.
  std::u16string Text() {
    static const char16_t kChars[] = {u'a', u'b', u' ', u'\t', u'\n', u'\r', u'あ', u'x'};
    std::u16string s(static_cast<size_t>(Byte() % 12), u'a');
    for (char16_t& c : s) c = kChars[Byte() % 8];
    return s;
  }

 private:
  const uint8_t* p_;
  const uint8_t* end_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TInput in(data, size);
  TNotePadString d;
  d.SetWrapByte(kelp::MinWrapByte + in.Below(20));
  d.SetText(in.Text() + in.Text() + in.Text());
  d.ClearUndo();
  for (int k = static_cast<int>(in.Byte() % 4); k > 0; --k) d.AddMark(in.Below(d.TextLength() + 1));
  CheckLines(d);

  // history[k]: the state after k records; the document stands at `at`.
  std::vector<TState> history{StateOf(d)};
  size_t at = 0;
  for (int step = 0; step < 64 && in.More(); ++step) {
    const int64_t n = d.TextLength();
    const int op = static_cast<int>(in.Byte() % 9);
    if (op == 7) {  // undo
      if (!d.CanUndo()) continue;
      d.Undo();
      Check(at > 0);
      --at;
      Check(StateOf(d) == history[at]);
      CheckLines(d);
      continue;
    }
    if (op == 8) {  // redo
      if (!d.CanRedo()) continue;
      d.Redo();
      Check(at + 1 < history.size());
      ++at;
      Check(StateOf(d) == history[at]);
      CheckLines(d);
      continue;
    }
    const int64_t a = in.Below(n + 1), b = in.Below(n + 1);
    std::u16string want = d.GetText();
    bool modelled = false;
    switch (op) {
      case 0: {  // typing or pasting over a stream selection
        const std::u16string t = in.Text();
        d.SetBoxMode(false);
        d.SetSelStart(a);
        d.SetSelEnd(b);
        d.SetSelText(t);
        want.replace(static_cast<size_t>(std::min(a, b)), static_cast<size_t>(std::abs(a - b)),
                     kelp::NormalizeLineEnds(t, nullptr));
        modelled = true;
        break;
      }
      case 1: {  // replacing without touching the selection
        const std::u16string t = in.Text();
        d.ReplaseWithoutSelect(t, std::min(a, b), std::abs(a - b));
        want.replace(static_cast<size_t>(std::min(a, b)), static_cast<size_t>(std::abs(a - b)),
                     kelp::NormalizeLineEnds(t, nullptr));
        modelled = true;
        break;
      }
      case 2:  // a box selection replaced by a stream text
      case 3:  // a box text inserted
        d.SetBoxMode(true);
        d.SetSelStart(a);
        d.SetSelEnd(b);
        if (op == 2) {
          d.SetSelText(in.Text());
        } else {
          d.SetSelTextBox(in.Text());
        }
        d.SetBoxMode(false);
        break;
      case 4:  // Backspace or Delete
        d.SetBoxMode(in.Byte() % 4 == 0);
        d.SetSelStart(a);
        d.SetSelEnd(in.Byte() % 2 ? a : b);
        if (in.Byte() % 2) {
          d.InputBackKey();
        } else {
          d.InputDelKey();
        }
        d.SetBoxMode(false);
        break;
      case 5:  // indenting or unindenting the selected lines
        d.SetSelStart(a);
        d.SetSelEnd(b);
        d.DoTabIndent(in.Byte() % 2);
        break;
      default: {  // the whole text replaced: it may bring another line-end convention
        const std::u16string t = in.Text() + in.Text();
        d.SetText(t);
        want = kelp::NormalizeLineEnds(t, nullptr);
        modelled = true;
        break;
      }
    }
    if (modelled) Check(d.GetText() == want);
    CheckLines(d);
    const auto records = static_cast<size_t>(d.UndoCount());
    if (records == at + 1) {
      history.resize(at + 1);
      history.push_back(StateOf(d));
      at = records;
    } else {
      // No record: nothing changed.
      Check(records == at && StateOf(d) == history[at]);
    }
  }
  while (d.CanUndo()) d.Undo();
  Check(at <= history.size());
  Check(StateOf(d) == history[0]);
  CheckLines(d);
  return 0;
}
