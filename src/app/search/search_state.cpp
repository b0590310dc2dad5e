/*
 * Keeps the search, replace and highlight texts and runs find and replace in the main window's
 * active editor. The flags are not stored here but read from and written to the main window's
 * settings, so the dialogs and the commands always see the same values. Each command finds its
 * target editor, updates the state and the history, compiles the shared expression adapter when
 * needed, and then calls the text search functions, selecting each match in the editor. The two
 * dialogs are made the first time they open and are then reused. When hidden, each one saves its
 * position into the settings.
 */
#include "app/search/search_state.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "app/search/replace_confirm_form.h"
#include "app/search/search_forms.h"
#include "app/shell/child_frame.h"
#include "app/shell/commands/command_set.h"
#include "app/shell/kelp22_form.h"
#include "app/shell/message_box.h"
#include "app/view/wnotepad.h"
#include "search/replace_rest.h"
#include "search/search_history.h"

namespace kelp {

namespace {

// A function-local static holding the registered state; it stays nullptr until a TSearchState is
// constructed.
TSearchState*& CurrentState() {
  static TSearchState* state = nullptr;
  return state;
}

// Empty by default, in which case Beep falls back to QApplication::beep.
std::function<void()>& BeepHook() {
  static std::function<void()> hook;
  return hook;
}

// The low end of the selection, whichever side the caret is on: start 10 with length -4 gives 6,
// and SelSize gives 4.
int64_t SelLow(TwNotePad& e) { return std::min(e.SelectionStart(), e.SelectionStart() + e.SelectionLength()); }
int64_t SelSize(TwNotePad& e) { return std::abs(e.SelectionLength()); }

// A match is selected with the anchor at its end and the caret at its start.
void SelectMatch(TwNotePad& e, const TTextMatch& m) { e.Select(m.Start + m.Length, -m.Length); }

// Keeps order and empty entries; FillList is what leaves out the empty ones.
QStringList ToList(const std::vector<std::u16string>& v) {
  QStringList out;
  for (const std::u16string& s : v) out << QString::fromStdU16String(s);
  return out;
}

// Empty when the command set has no action of that name, so the button gets no shortcut text.
QString ShortcutText(TKelp22Form& f, const char* command) {
  QAction* a = f.Commands().Action(command);
  return a ? a->shortcut().toString(QKeySequence::NativeText) : QString();
}

}  // namespace

TSearchState* MainSearchState() { return CurrentState(); }
void SetMainSearchState(TSearchState* state) { CurrentState() = state; }

void SetSearchHighlight(std::u16string_view AText, bool AIgCase, bool ARegEx) {
  if (TSearchState* s = MainSearchState()) s->SetSearchHighlight(AText, AIgCase, ARegEx);
}

void TSearchState::SetBeepHook(std::function<void()> hook) { BeepHook() = std::move(hook); }

// Registers its own FRegexp as the adapter TwNotePad shares and itself as the main state; a later
// state replaces both registrations.
TSearchState::TSearchState(TKelp22Form& form) : QObject(&form), FForm(form) {
  setObjectName(QStringLiteral("SearchState"));
  TwNotePad::SetSharedRegexp(&FRegexp);
  SetMainSearchState(this);
}

// Undoes only the registrations that still point at this object, so destroying an older state
// after a newer one took over leaves the newer one in place.
TSearchState::~TSearchState() {
  if (MainSearchState() == this) SetMainSearchState(nullptr);
  if (&TwNotePad::SharedRegexp() == &FRegexp) TwNotePad::SetSharedRegexp(nullptr);
}

TFormSearch* TSearchState::SearchForm() const { return FFormSearch; }
TFormReplace* TSearchState::ReplaceForm() const { return FFormReplace; }

// Read on each call, never cached, so a flag changed by a dialog or by SetSearchHighlight applies
// to the next find at once.
bool TSearchState::IgnoreCase() const { return FForm.MMSettings().Search.IgnoreCase; }
bool TSearchState::RegEx() const { return FForm.MMSettings().Search.Regex; }
bool TSearchState::Loop() const { return FForm.MMSettings().Search.Loop; }
bool TSearchState::Confirm() const { return FForm.MMSettings().Search.Confirm; }

// Every command returns early when this is nullptr.
TwNotePad* TSearchState::Target() const { return FForm.ActiveEditor(); }

void TSearchState::Beep() {
  if (BeepHook())
    BeepHook()();
  else
    QApplication::beep();
}

// FirstReplaceSearch is true only during the first search of a replace run with expressions;
// RunReplace sets and clears it.
TFindRequest TSearchState::Request() const {
  TFindRequest r;
  r.Pattern = FSearchText;
  r.RegEx = RegEx();
  r.IgnoreCase = IgnoreCase();
  r.Down = FDirection == TSearchDirection::Down;
  r.FirstReplaceSearch = FFirstReplaceSearch;
  return r;
}

// The shared adapter holds the search text with the case flag whenever
// expressions are searched.
void TSearchState::EnsureCompiled() {
  // Nothing is compiled while expressions are off or the text is empty. Otherwise the adapter is
  // left as it is when it already holds this expression with the option string matching the case
  // flag, so repeated finds do not recompile.
  if (!RegEx() || FSearchText.empty()) return;
  const std::u16string option = IgnoreCase() ? u"im" : u"m";
  if (FRegexp.Compiled() && FRegexp.Expression() == FSearchText && FRegexp.Option() == option) return;
  FRegexp.Compile(FSearchText, IgnoreCase());
}

// Searches from the selection's low end and size up to limit. On a hit the match is selected with
// the caret at its start, and that selection is where the next find starts.
bool TSearchState::FindInEditor(TwNotePad& e, int64_t limit) {
  EnsureCompiled();
  const std::u16string_view text = e.NotePadString().TextView();
  const TTextMatch m = FindInText(text, SelLow(e), SelSize(e), limit, Request(), FSearchBM, FRegexp);
  if (!m.Found()) return false;
  SelectMatch(e, m);
  return true;
}

// The wrap-around half of a find: it searches again from the text's other end, again judged from
// the current selection.
bool TSearchState::FindFromOtherEnd(TwNotePad& e) {
  EnsureCompiled();
  const std::u16string_view text = e.NotePadString().TextView();
  const TTextMatch m = kelp::FindFromOtherEnd(text, SelLow(e), SelSize(e), Request(), FSearchBM, FRegexp);
  if (!m.Found()) return false;
  SelectMatch(e, m);
  return true;
}

void TSearchState::FindNext() { Find(TSearchDirection::Down); }
void TSearchState::FindPrev() { Find(TSearchDirection::Up); }

// With an empty search text this opens the dialog instead of beeping, and resets the direction to
// down.
void TSearchState::Find(TSearchDirection direction) {
  TwNotePad* e = Target();
  if (e == nullptr) return;
  if (FSearchText.empty()) {
    FDirection = TSearchDirection::Down;
    OpenSearchDialog();
    return;
  }
  e->setFocus();
  FDirection = direction;
  // First searches to the end of the text. Only when that fails and Loop is on does it search from
  // the other end; when both fail, it beeps.
  if (FindInEditor(*e, e->TextLength()) || (Loop() && FindFromOtherEnd(*e)))
    e->ScrollToCaret();
  else
    Beep();
}

void TSearchState::SearchSelected(bool down) {
  TwNotePad* e = Target();
  // Needs a non-empty, single-line selection; otherwise nothing changes.
  if (e == nullptr || !e->SelectedWithoutCRLF()) return;
  FSearchText = e->SelectedText();
  FDirection = down ? TSearchDirection::Down : TSearchDirection::Up;
  // Expressions are switched off in the settings so the selected text matches literally, and this
  // stays off for later finds and dialogs.
  FForm.MMSettings().Search.Regex = false;
  PutSearchHistory(FSearchText);
  FHighlightText = FSearchText;
  PushHighlight();
  // Loop is not consulted, so a miss beeps even with wrap-around on.
  if (FindInEditor(*e, e->TextLength()))
    e->ScrollToCaret();
  else
    Beep();
}

void TSearchState::ClearHighlight() {
  FHighlightText.clear();
  PushHighlight();
}

// Overwrites the case and expression settings and the search text, not just the highlight.
void TSearchState::SetSearchHighlight(std::u16string_view AText, bool AIgCase, bool ARegEx) {
  FSearchText = AText;
  FHighlightText = AText;
  FForm.MMSettings().Search.IgnoreCase = AIgCase;
  FForm.MMSettings().Search.Regex = ARegEx;
  // Compiles before PushHighlight so the adapter registered with TwNotePad already holds the new
  // expression when the views are told.
  EnsureCompiled();
  PushHighlight();
}

// Each document tab's editor and the main window's sub editor get the same text and flags;
// children that are not TChildFrame are skipped. MMNotePadViewChanged is called once, after all of
// them are set.
void TSearchState::PushHighlight() {
  auto apply = [this](TwNotePad* e) {
    if (e == nullptr) return;
    e->SetSearchText(FHighlightText);
    e->SetSearchIgCase(IgnoreCase());
    e->SetSearchWithRegEx(RegEx());
  };
  for (int i = 0; i < FForm.ChildCount(); ++i)
    if (auto* d = qobject_cast<TChildFrame*>(FForm.Child(i))) apply(d->NotePad1());
  apply(FForm.MMGetSubEditor());
  FForm.MMNotePadViewChanged(nullptr);
}

void TSearchState::PutSearchHistory(const std::u16string& text) {
  // The history file is written only when PutHistory reports a change; the drop-down lists are
  // refilled either way.
  if (PutHistory(FForm.MMSettings().History.SearchList, text)) FForm.MMAppWriteHistINI();
  RefillLists();
}

void TSearchState::PutReplaceHistory(const std::u16string& text) {
  // An empty replacement text is never stored in the history.
  if (text.empty()) return;
  if (PutHistory(FForm.MMSettings().History.ReplaceList, text)) FForm.MMAppWriteHistINI();
  RefillLists();
}

// Dialogs not yet made are skipped; the replace dialog gets both lists.
void TSearchState::RefillLists() {
  const QStringList searches = ToList(FForm.MMSettings().History.SearchList);
  if (FFormSearch) TSearchDialogBase::FillList(FFormSearch->FindText(), searches);
  if (FFormReplace) {
    TSearchDialogBase::FillList(FFormReplace->FindText(), searches);
    TSearchDialogBase::FillList(FFormReplace->ReplaceText(), ToList(FForm.MMSettings().History.ReplaceList));
  }
}

void TSearchState::PlaceDialog(QWidget* w) const {
  const TKelpSettings& s = FForm.MMSettings();
  // A stored position whose coordinates sum to zero counts as none (0,0 is the case when nothing
  // was stored), and the dialog keeps its default place.
  if (s.DialogTop + s.DialogLeft != 0) w->move(s.DialogLeft, s.DialogTop);
}

// One position is shared by the search, replace and confirm dialogs, so each opens where the last
// one was.
void TSearchState::RememberPlace(QWidget* w) {
  FForm.MMSettings().DialogTop = w->pos().y();
  FForm.MMSettings().DialogLeft = w->pos().x();
}

void TSearchState::OpenSearchDialog() {
  TwNotePad* e = Target();
  if (e == nullptr) return;
  // Only one of the two dialogs is shown at a time.
  if (FFormReplace && FFormReplace->isVisible()) FFormReplace->close();
  // Made and connected only once; every later open refills the same controls from the state.
  if (!FFormSearch) {
    FFormSearch = new TFormSearch(&FForm);
    connect(FFormSearch, &TFormSearch::FindRequested, this, &TSearchState::DialogFind);
    connect(FFormSearch, &TSearchDialogBase::Hidden, this, [this] { RememberPlace(FFormSearch); });
  }
  TFormSearch& d = *FFormSearch;
  TSearchDialogBase::FillList(d.FindText(), ToList(FForm.MMSettings().History.SearchList));
  // Starts with a single-line selection, else the word at the caret.
  const std::u16string initial = e->SelectedWithoutCRLF() ? e->SelectedText() : e->GetWordFromCaret();
  d.FindText()->setEditText(QString::fromStdU16String(initial));
  // The match-case box is the inverse of IgnoreCase.
  d.MatchCase()->setChecked(!IgnoreCase());
  d.Loop()->setChecked(Loop());
  d.RegEx()->setChecked(RegEx());
  // Read again on each open, so changed key bindings appear on the buttons.
  d.SetShortcutTexts(ShortcutText(FForm, "ActionFindPrev1"), ShortcutText(FForm, "ActionFindNext1"));
  PlaceDialog(&d);
  d.show();
  d.raise();
  d.activateWindow();
  // Focus plus select-all lets typing replace the suggested text at once.
  d.FindText()->setFocus();
  d.FindText()->lineEdit()->selectAll();
}

void TSearchState::DialogFind(bool down) {
  TwNotePad* e = Target();
  if (e == nullptr || !FFormSearch) return;
  TFormSearch& d = *FFormSearch;
  const std::u16string text = d.FindText()->currentText().toStdU16String();
  if (text.empty()) return;
  const TSearchDirection direction = down ? TSearchDirection::Down : TSearchDirection::Up;
  const bool ig = !d.MatchCase()->isChecked();
  const bool re = d.RegEx()->isChecked();
  const bool loop = d.Loop()->isChecked();
  // The state, settings and history change only when something differs from the last search, so
  // repeating the same find does not rewrite the history or recompile.
  if (text != FSearchText || direction != FDirection || ig != IgnoreCase() || re != RegEx() || loop != Loop()) {
    FSearchText = text;
    FDirection = direction;
    TSearchSettings& s = FForm.MMSettings().Search;
    s.IgnoreCase = ig;
    s.Regex = re;
    s.Loop = loop;
    PutSearchHistory(text);
    // Compiled here directly because the text or flags just changed.
    if (re) FRegexp.Compile(text, ig);
  }
  TwNotePad* np1 = FForm.MMGetSubEditor();
  // The sub editor stands for all views: when its highlight differs from the state, every view is
  // updated.
  if (np1->SearchWithRegEx() != RegEx() || np1->SearchIgCase() != IgnoreCase() || np1->SearchText() != FSearchText) {
    FHighlightText = FSearchText;
    PushHighlight();
  }
  // On a hit, focus returns to the editor while the dialog stays open.
  if (FindInEditor(*e, e->TextLength()) || (Loop() && FindFromOtherEnd(*e))) {
    e->ScrollToCaret();
    e->setFocus();
  } else {
    Beep();
  }
}

void TSearchState::OpenReplaceDialog() {
  TwNotePad* e = Target();
  if (e == nullptr) return;
  // Box selection is switched off before the dialog is shown, and again before the run.
  e->SetBoxSelectMode(false);
  if (FFormSearch && FFormSearch->isVisible()) FFormSearch->close();
  if (!FFormReplace) {
    FFormReplace = new TFormReplace(&FForm);
    connect(FFormReplace, &TFormReplace::StartRequested, this, &TSearchState::ReplaceStart);
    connect(FFormReplace, &TSearchDialogBase::Hidden, this, [this] { RememberPlace(FFormReplace); });
  }
  TFormReplace& d = *FFormReplace;
  RefillLists();
  const std::u16string initial = e->SelectedWithoutCRLF() ? e->SelectedText() : e->GetWordFromCaret();
  d.FindText()->setEditText(QString::fromStdU16String(initial));
  d.ReplaceText()->setEditText(QString::fromStdU16String(FReplaceText));
  // The range resets to from-caret on every open; the replace text is the one from the last run.
  d.SetRange(TReplaceRange::FromCaret);
  d.MatchCase()->setChecked(!IgnoreCase());
  d.RegEx()->setChecked(RegEx());
  d.Confirm()->setChecked(Confirm());
  PlaceDialog(&d);
  d.show();
  d.raise();
  d.activateWindow();
  d.FindText()->setFocus();
  d.FindText()->lineEdit()->selectAll();
}

void TSearchState::ReplaceStart() {
  TwNotePad* e = Target();
  if (e == nullptr || !FFormReplace) return;
  TFormReplace& d = *FFormReplace;
  // Unlike DialogFind, every field is taken from the dialog on each run, whether it changed or
  // not.
  const std::u16string text = d.FindText()->currentText().toStdU16String();
  if (text.empty()) return;
  FSearchText = text;
  FReplaceText = d.ReplaceText()->currentText().toStdU16String();
  // Read before the dialog closes.
  const int range = static_cast<int>(d.Range());
  PutSearchHistory(FSearchText);
  PutReplaceHistory(FReplaceText);
  // A replace run always goes forward.
  FDirection = TSearchDirection::Down;
  TSearchSettings& s = FForm.MMSettings().Search;
  s.IgnoreCase = !d.MatchCase()->isChecked();
  s.Confirm = d.Confirm()->isChecked();
  s.Regex = d.RegEx()->isChecked();
  if (s.Regex) FRegexp.Compile(FSearchText, s.IgnoreCase);
  FHighlightText = FSearchText;
  PushHighlight();
  d.close();
  e->setFocus();
  e->SetBoxSelectMode(false);
  RunReplace(*e, range);
}

// For expressions, the template is prepared once by PreSubstitute and expanded for each match by
// Substitute, using the match that was just found.
void TSearchState::RunReplace(TwNotePad& e, int range) {
  const bool re = RegEx();
  const std::u16string tmpl = re ? TOniRegexp2::PreSubstitute(FReplaceText) : FReplaceText;
  const int64_t low = SelLow(e);
  int64_t tail = 0;
  if (range == static_cast<int>(TReplaceRange::Selection)) {
    const int64_t high = low + SelSize(e);
    // For a selection, tail counts the characters after it, so the limit TextLength() - tail
    // follows edits. Example: text 100 long, selection 20 to 30, tail 70; after a 3-character
    // match becomes 5 characters the text is 102 long and the limit is 32, still the selection's
    // end.
    tail = e.TextLength() - high;
    e.SubSelect(low, high);
  }
  // Collapses the selection to 0 for the whole text, else to the selection's low end, so the first
  // search starts there.
  e.Select(range == static_cast<int>(TReplaceRange::WholeText) ? 0 : low, 0);
  int64_t found = 0, replaced = 0;
  FFirstReplaceSearch = re;
  std::unique_ptr<TReplaceConfirmForm> confirm;
  for (;;) {
    if (!FindInEditor(e, e.TextLength() - tail)) break;
    FFirstReplaceSearch = false;
    ++found;
    const std::u16string replacement = re ? FRegexp.Substitute(tmpl) : tmpl;
    // Without confirmation the answer is All, so the first match hands the rest of the range to
    // ReplaceRestIn.
    TReplaceAnswer answer = TReplaceAnswer::All;
    if (Confirm()) {
      e.ScrollToCaret();
      if (!confirm) {
        confirm = std::make_unique<TReplaceConfirmForm>(&FForm);
        PlaceDialog(confirm.get());
      }
      answer = confirm->Ask(TReplaceConfirmForm::MessageFor(QString::fromStdU16String(e.SelectedText()),
                                                           QString::fromStdU16String(replacement)));
      RememberPlace(confirm.get());
    }
    if (answer == TReplaceAnswer::Cancel) break;
    // With No the match stays selected, and the next search starts from it.
    if (answer == TReplaceAnswer::No) continue;
    if (answer == TReplaceAnswer::Yes) {
      e.SetSelectedText(replacement);
      ++replaced;
      continue;
    }
    // With All the current match and every further one up to the tail are replaced in one edit.
    // Example: one Yes, then All with 3 further matches gives found = 2 + 3 = 5 and replaced = 1 +
    // 3 + 1 = 5.
    const int64_t further = ReplaceRestIn(e, replacement, tmpl, tail);
    found += further;
    replaced += further + 1;
    break;
  }
  // Destroys the confirm dialog before the range marking is cleared and the summary shows.
  confirm.reset();
  e.SubSelect(-1, -1);
  FFirstReplaceSearch = false;
  e.ScrollToCaret();
  // Nothing found beeps; matches found with none replaced show nothing; otherwise a message gives
  // both counts.
  if (found == 0) {
    Beep();
  } else if (replaced > 0) {
    KelpMessageBox(&FForm, QStringLiteral("%1箇所中%2箇所置き換えました").arg(found).arg(replaced), AppTitle(),
                   QMessageBox::Information, QMessageBox::Ok);
  }
}

// Uses the current selection as the first match. ReplaceRest returns the new text for one span and
// how many more matches it replaced, and the editor swaps r.OldLength characters at r.Start for
// r.NewText in a single edit.
int64_t TSearchState::ReplaceRestIn(TwNotePad& e, const std::u16string& replacement, const std::u16string& tmpl,
                                    int64_t tail) {
  TReplaceRestRequest request;
  request.MatchStart = SelLow(e);
  request.MatchLength = SelSize(e);
  request.Replacement = replacement;
  request.Tail = tail;
  request.RegEx = RegEx();
  request.Template = tmpl;
  TReplaceRest r = ReplaceRest(e.NotePadString().TextView(), request, FSearchBM, FRegexp);
  e.ReplaseWithoutSelect(r.NewText, r.Start, r.OldLength);
  return r.Further;
}

}  // namespace kelp
