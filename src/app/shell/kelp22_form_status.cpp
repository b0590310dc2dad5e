// The refresh of the command states and of the status bar.

#include <QStatusBar>

#include "app/macro/key_macro.h"
#include "app/shell/child_frame.h"
#include "app/shell/commands/command_set.h"
#include "app/shell/kelp22_form.h"
#include "app/view/wnotepad.h"
#include "shell/status_text.h"

namespace kelp {

namespace {

// Commands that act on the active editor's text, with their rule.
const char* const kAlways[] = {
    "ActionSearch1",    "ActionFindPrev1", "ActionFindNext1", "ActionPrint1",  "ActionAddMark1",
    "ActionGoLine1",    "ActionDateTime1", "DialogFont1",     "DrawNot1",      "ActionWrapCount1",
    "ActionWrapRight1", "ActionWrapNone1", "DialogCount1",    "ActionFontUP1", "ActionFontDown1",
    "ActionReplace1",   "mReturn1",        "mSort1",          "menuCRLF1",     "menuLF1",
    "menuCR1",
};
// These need a document with a non-empty path.
const char* const kNeedPath[] = {"ActionReload1", "ReloadCode1",  "ReloadCode2",  "ReloadCode3",
                                 "ReloadCode4",   "ReloadCode5",  "ReloadCode6",  "ReloadCode7",
                                 "ReloadCode8",   "ReloadCode9",  "ReloadCode10", "ReloadCode11",
                                 "ReloadCode12",  "ReloadCode13", "ActionParent1"};
// These need only an active document editor.
const char* const kNeedDocument[] = {"ActionSaved1", "ActionSavedAs1", "ActionRun1", "ActionRunAs1"};
// These need a selection that SelectedWithoutCRLF accepts.
const char* const kNeedPlainSelection[] = {"ActionGoogle1", "ActionWebAll1", "ActionYahoo1",
                                           "ActionImeDicReg1", "ActionReconvert1"};
// Disabled while a box selection is active.
const char* const kNeedNoBox[] = {"mHanZen",    "mZenHan",    "mZenKana1",  "mHanKana1", "mKataKana1",
                                  "mHiraKana1", "menuUpper1", "menuLower1", "menuBase64"};
// Any non-zero selection length, either direction.
const char* const kNeedSelection[] = {"ActionCut1", "ActionCopy1", "ActionDelete1"};

}  // namespace

// Every state is recomputed from the active document. With no TChildFrame active, e is null and
// every editor command is disabled.
void TKelp22Form::MMNotePadViewChanged(QObject*) {
  TCommandSet& c = *FCommands;
  TChildFrame* d = ActiveDocument();
  TwNotePad* e = d ? d->NotePad1() : nullptr;
  const bool has = e != nullptr;
  const bool selected = has && e->SelectionLength() != 0;
  const bool plainSelection = has && e->SelectedWithoutCRLF();
  for (const char* n : kAlways) c.Enable(n, has);
  c.Enable("ActionUndo1", has && e->CanUndo());
  c.Enable("ActionRedo1", has && e->CanRedo());
  for (const char* n : kNeedSelection) c.Enable(n, selected);
  c.Enable("ActionPaste1", has && e->CanPaste());
  c.Enable("ActionSelAll1", has && e->TextLength() > 0);
  const bool hasPath = d && !d->DocPath().empty();
  for (const char* n : kNeedPath) c.Enable(n, hasPath);
  for (const char* n : kNeedDocument) c.Enable(n, has);
  for (const char* n : kNeedPlainSelection) c.Enable(n, plainSelection);
  for (const char* n : kNeedNoBox) c.Enable(n, has && !e->BoxSelected());
  c.Enable("ActionClearFindString1", has && !e->SearchText().empty());
  c.Enable("ActionMarkJump1", has && e->MarkCount() > 0);
  c.Enable("ActionMarkDelete1", has && e->MarkCount() > 0);
  // Completion is offered only without a selection.
  c.Enable("ActionComplete1", has && !selected);
  // The keyboard macro records and plays into the active editor.
  KeyMacro1->SetControl(e);
  // With no editor, the caret and encoding panels are cleared, but the macro commands are still
  // refreshed.
  if (!has) {
    FPanels[1]->clear();
    FPanels[2]->clear();
    KeyMacro1Change();
    return;
  }
  // The line-end item of the editor's convention.
  switch (e->ReturnCode()) {
    case rcCR:
      c["menuCR1"]->setChecked(true);
      break;
    case rcLF:
      c["menuLF1"]->setChecked(true);
      break;
    case rcCRLF:
      c["menuCRLF1"]->setChecked(true);
      break;
  }
  TNotePadString& s = e->NotePadString();
  const int64_t caret = s.SelEnd();
  // The selection length is negative for a backward selection, so its magnitude is passed; the
  // caret position is SelEnd.
  FPanels[1]->setText(QString::fromStdU16String(CaretCharText(
      s.TextLength(), caret, e->SelectionLength() < 0 ? -e->SelectionLength() : e->SelectionLength(),
      [&s](int64_t p) { return s.CharAt(p); })));
  FPanels[2]->setText(d->GetOpenCodeText());
  KeyMacro1Change();
}

// Recording stays switchable while it runs even with no editor; playing needs a waiting macro and
// an editor.
void TKelp22Form::KeyMacro1Change() {
  TCommandSet& c = *FCommands;
  const bool has = ActiveEditor() != nullptr;
  const TKeyMacroStatus status = KeyMacro1->Status();
  c["ActionKeyRec1"]->setChecked(status == msRecording);
  c.Enable("ActionKeyRec1", status == msRecording || has);
  c.Enable("ActionKeyPlay1", status == msWaiting && has);
}

}  // namespace kelp
