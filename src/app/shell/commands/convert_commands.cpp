// The text conversions of the special menu: widths, kana and case of the
// selection or the whole text, wrap points to line breaks, sorted lines and
// the line-end convention. Each is one undoable step.

#include <QString>
#include <functional>
#include <string>

#include "app/dialogs/sort_dialog.h"
#include "app/shell/base64_extract.h"
#include "app/shell/commands/command_set.h"
#include "app/shell/commands/menus.h"
#include "app/shell/kelp22_form.h"
#include "app/shell/message_box.h"
#include "app/view/wnotepad.h"
#include "convert/case_map.h"
#include "convert/kana_width.h"
#include "convert/sort_lines.h"
#include "document/line_ends.h"

namespace kelp {

namespace {

using TConversion = std::u16string (*)(std::u16string_view);

// The whole text written with the document's line ends.
std::u16string TextWithLineEnds(TwNotePad& e) {
  // Any line-end setting other than CR or LF is written as CRLF.
  switch (e.NotePadString().LineEnds()) {
    case lsCR:
      return e.GetTextCR();
    case lsLF:
      return e.GetTextLF();
    default:
      return e.GetTextCRLF();
  }
}

// The selection, converted in place; without one the user may convert the
// whole text.
void ConvertSelection(TKelp22Form& f, TwNotePad& e, TConversion convert) {
  if (e.TextLength() == 0) return;
  if (e.SelectionLength() != 0) {
    // A selection is converted without asking first.
    e.SetSelectedText(convert(e.SelectedText()));
  } else {
    const auto answer = KelpMessageBox(
        &f,
        QStringLiteral(
            "選択範囲がありません。続行しますか？\r\nはい　：このテキスト全体に対して変換を行います。"
            "\r\nいいえ：変換したい範囲を選択して、改めて実行してください。"),
        QStringLiteral("選択範囲を変換"), QMessageBox::Question, QMessageBox::Yes | QMessageBox::No);
    // Any answer other than Yes leaves the text unchanged.
    if (answer != QMessageBox::Yes) return;
    // The whole text is converted as written with the document's own line ends, so those ends stay
    // as they were.
    e.SetText(convert(TextWithLineEnds(e)));
  }
  f.MMNotePadViewChanged(&e);
}

void SortText(TKelp22Form& f, TwNotePad& e) {
  if (e.TextLength() == 0) return;
  TSortDialog dialog(&f);
  if (dialog.exec() != QDialog::Accepted) return;
  const TLineEnds ends = e.NotePadString().LineEnds();
  // The sorted lines are joined with the text of the document's own line end.
  e.SetText(SortLines(TextWithLineEnds(e), dialog.Options(), LineEndText(ends)));
  f.MMNotePadViewChanged(&e);
}

void SetLineEnds(TKelp22Form& f, TwNotePad& e, TLineEnds ends) {
  // An empty text is left alone; the form is told of a view change either way.
  if (e.TextLength() != 0) e.SetText(ConvertLineEnds(e.Text(), ends));
  f.MMNotePadViewChanged(&e);
}

}  // namespace

void WireConversions(TKelp22Form& f, TCommandSet& c) {
  // Turns an editor operation into a command effect that runs on whichever editor is active when
  // it fires, and does nothing when there is none.
  const auto onEditor = [&f](std::function<void(TwNotePad&)> op) {
    return [&f, op] {
      if (TwNotePad* e = f.ActiveEditor()) op(*e);
    };
  };
  // Each pair names a command and the conversion that ConvertSelection applies for it.
  const std::pair<const char*, TConversion> conversions[] = {
      {"mHanZen", ToFullWidth},      {"mZenHan", ToHalfWidth},           {"mZenKana1", HalfKanaToFull},
      {"mHanKana1", FullKanaToHalf}, {"mKataKana1", HiraganaToKatakana}, {"mHiraKana1", KatakanaToHiragana},
      {"menuUpper1", ToUpperText},   {"menuLower1", ToLowerText},
  };
  for (const auto& [name, convert] : conversions)
    c.Wire(name, onEditor([&f, convert](TwNotePad& e) { ConvertSelection(f, e, convert); }));
  c.Wire("mReturn1", onEditor([&f](TwNotePad& e) {
           if (e.TextLength() == 0) return;
           e.SetText(e.GetReturnedString());
           f.MMNotePadViewChanged(&e);
         }));
  c.Wire("menuBase64", onEditor([&f](TwNotePad& e) { ExtractBase64File(f, e); }));
  c.Wire("mSort1", onEditor([&f](TwNotePad& e) { SortText(f, e); }));
  c.Wire("menuCRLF1", onEditor([&f](TwNotePad& e) { SetLineEnds(f, e, lsCRLF); }));
  c.Wire("menuLF1", onEditor([&f](TwNotePad& e) { SetLineEnds(f, e, lsLF); }));
  c.Wire("menuCR1", onEditor([&f](TwNotePad& e) { SetLineEnds(f, e, lsCR); }));
}

}  // namespace kelp
