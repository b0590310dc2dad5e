// The edit menu "編集(&E)".

#include <QMenu>
#include <QMenuBar>
#include <algorithm>
#include <vector>

#include "app/dialogs/go_line_dialog.h"
#include "app/shell/commands/command_set.h"
#include "app/shell/commands/menus.h"
#include "app/shell/kelp22_form.h"
#include "app/view/wnotepad.h"
#include "convert/date_time_text.h"

namespace kelp {

namespace {

// The edit menu's rows; rows without an image get no icon.
const std::vector<TCommandSpec> kEditCommands = {
    {"ActionUndo1", u"元に戻す(&U)", u"元に戻す|直前の操作を取り消します", TCommandImage::Undo},
    {"ActionRedo1", u"やり直し(&R)", u"やり直し|取り消した操作をやり直します", TCommandImage::Redo},
    {"ActionCut1", u"切り取り(&T)", u"切り取り|選択範囲を切り取ってクリップボードへ送ります",
     TCommandImage::Cut},
    {"ActionCopy1", u"コピー(&C)", u"コピー|選択範囲をクリップボードへコピーします", TCommandImage::Copy},
    {"ActionPaste1", u"貼り付け(&P)", u"貼り付け|クリップボードの文字列を貼り付けます", TCommandImage::Paste},
    {"ActionDelete1", u"削除(&L)", u"削除|選択範囲を削除します"},
    {"ActionSelAll1", u"すべて選択(&A)", u"すべて選択|文書全体を選択します"},
    {"ActionGoLine1", u"行へ移動(&G)...", u"行へ移動|指定した行へ移動します"},
    {"ActionDateTime1", u"日付と時刻(&D)", u"日付と時刻|現在の日付と時刻を挿入します"},
};

// Runs `op` on the active document's editor when there is one.
template <typename Op>
std::function<void()> OnEditor(TKelp22Form& f, Op op) {
  // The form is captured by reference, so it must outlive the actions that hold this effect.
  return [&f, op] {
    if (TwNotePad* e = f.ActiveEditor()) op(*e);
  };
}

// The caret's line, display or logical as the line numbers count, moves to
// the line the user gives.
void GoLine(TKelp22Form& f, TwNotePad& e) {
  // LeftBarCountWrap decides whether lines are counted as shown on screen or between line breaks;
  // the dialog opens on the caret's line, counted from 1.
  const bool display = e.Options().LeftBarCountWrap;
  const int64_t current = (display ? e.CaretLineWraped() : e.CaretLine()) + 1;
  TGoLineDialog dialog(&f, current);
  if (dialog.exec() != QDialog::Accepted) return;
  // The 1-based answer becomes 0-based and is held at 0 or more, so an entry of 0 or below goes to
  // the first line.
  const int64_t line = std::max<int64_t>(dialog.Line() - 1, 0);
  if (display) {
    // Display lines are capped at NotePadString().Count() − 1, so an entry of 500 with a count of
    // 120 lands on index 119; logical lines are passed on uncapped.
    e.SetCaretLineWraped(std::min<int64_t>(line, e.NotePadString().Count() - 1));
  } else {
    e.SetCaretLine(line);
  }
  e.ScrollToCaret();
}

}  // namespace

void BuildEditMenu(TKelp22Form& f, TCommandSet& c, QMenuBar* bar) {
  // The rows are added first, because Wire and MenuItem find commands by name.
  c.AddAll(kEditCommands);
  c.Wire("ActionUndo1", OnEditor(f, [](TwNotePad& e) { e.Undo(); }));
  c.Wire("ActionRedo1", OnEditor(f, [](TwNotePad& e) { e.Redo(); }));
  c.Wire("ActionCut1", OnEditor(f, [](TwNotePad& e) { e.Cut(); }));
  c.Wire("ActionCopy1", OnEditor(f, [](TwNotePad& e) { e.Copy(); }));
  c.Wire("ActionPaste1", OnEditor(f, [](TwNotePad& e) { e.Paste(); }));
  // Delete replaces the selection with empty text.
  c.Wire("ActionDelete1", OnEditor(f, [](TwNotePad& e) { e.SetSelectedText(u""); }));
  c.Wire("ActionSelAll1", OnEditor(f, [](TwNotePad& e) { e.SelectAll(); }));
  c.Wire("ActionGoLine1", OnEditor(f, [&f](TwNotePad& e) { GoLine(f, e); }));
  c.Wire("ActionDateTime1", OnEditor(f, [](TwNotePad& e) { e.SetSelectedText(DateTimeTextNow()); }));

  QMenu* m = bar->addMenu(QStringLiteral("編集(&E)"));
  m->setObjectName(QStringLiteral("Edit1"));
  c.MenuItem(m, "ActionUndo1");
  c.MenuItem(m, "ActionRedo1");
  m->addSeparator();
  c.MenuItem(m, "ActionCut1");
  c.MenuItem(m, "ActionCopy1");
  c.MenuItem(m, "ActionPaste1");
  c.MenuItem(m, "ActionDelete1");
  m->addSeparator();
  c.MenuItem(m, "ActionSelAll1");
  m->addSeparator();
  c.MenuItem(m, "ActionGoLine1");
  c.MenuItem(m, "ActionDateTime1");
}

}  // namespace kelp
