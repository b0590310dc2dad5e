// A box paste of anything the clipboard may hold: the fuzzer's bytes are the
// clipboard's UTF-16 text (zeros, lone surrogates and every line end
// included), taken as a paste takes it and pasted as a box over a box
// selection of a small document. The display lines tile the text after the
// paste, undo brings back the document as it was and redo the pasted one.
#include <cstddef>
#include <cstdint>
#include <string>

#include "document/notepad_string.h"
#include "document_checks.h"
#include "input/clipboard_box.h"

using kelp::fuzz::Check;
using kelp::fuzz::CheckLines;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 6) return 0;
  // Six bytes set the wrap width and the selection's two ends.
  kelp::TNotePadString d;
  d.SetWrapByte(kelp::MinWrapByte + data[0] % 24);
  d.SetText(u"abc\tdef\nあいうえお\n\nxy z\n   1234567890\nおわり");
  d.ClearUndo();
  const int64_t n = d.TextLength() + 1;
  const int64_t a = (data[1] << 8 | data[2]) % n, b = (data[3] << 8 | data[4]) % n;
  const bool replaceBox = data[5] % 2 == 0;
  std::u16string text;
  for (size_t i = 6; i + 1 < size; i += 2) text.push_back(static_cast<char16_t>(data[i] | data[i + 1] << 8));
  text = kelp::PastedText(std::move(text));
  if (text.empty()) return 0;

  const std::u16string before = d.GetText();
  d.SetBoxMode(replaceBox);
  d.SetSelStart(a);
  d.SetSelEnd(b);
  d.SetSelTextBox(text);
  d.SetBoxMode(false);
  CheckLines(d);
  const std::u16string after = d.GetText();
  while (d.CanUndo()) d.Undo();
  Check(d.GetText() == before);
  CheckLines(d);
  while (d.CanRedo()) d.Redo();
  Check(d.GetText() == after);
  CheckLines(d);
  return 0;
}
