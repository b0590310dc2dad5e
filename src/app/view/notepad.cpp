/*
 * Implements an editor view: a QAbstractScrollArea that draws and scrolls a TNotePadString reached
 * through FStr. The document's callbacks drive the view: a change runs OnDocumentChanged (parse
 * check, scroll or clamp, invalidation) and then UpdateCaret, and a parse request feeds the lazy
 * parser, which finishes the rest on a zero-interval idle timer. Most text and selection setters
 * first call ForgetKeptColumn, then group their document calls between BeginUpdate and EndUpdate.
 * The scroll position lives in FFirstVisibleLine and FFirstVisiblePix and is copied onto the Qt
 * bars, with FSettingBars stopping the bars' own callbacks from scrolling the view back. Areas to
 * repaint gather in FInvalidated.
 */
#include "app/view/notepad.h"

#include <QApplication>
#include <QCursor>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

#include "app/view/input_method_bridge.h"
#include "app/view/key_repeat_timer.h"
#include "app/view/notepad_input_host.h"
#include "app/view/qt_measurer.h"
#include "input/selection.h"
#include "syntax/document_lines.h"
#include "view/text_margins.h"
#include "width/char_width.h"

namespace kelp {

TNotePad::TNotePad(QWidget* parent)
    : QAbstractScrollArea(parent), FNotePadString(std::make_unique<TNotePadString>()) {
  // FStr points at the owned document; the rest of the view reaches the document only through
  // FStr.
  FStr = FNotePadString.get();
  FCurrentMode = &ModeOf(hmDefault);
  FOptions.Font = DefaultEditorFont();
  FFont = QFontFromSpec(FOptions.Font);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  viewport()->setAttribute(Qt::WA_NoSystemBackground);
  viewport()->setCursor(Qt::IBeamCursor);
  connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, &TNotePad::OnVerticalAction);
  connect(horizontalScrollBar(), &QScrollBar::actionTriggered, this, &TNotePad::OnHorizontalAction);
  FPanTimer.setInterval(40);
  // Every 40 ms while panning, the view scrolls by the cursor's distance from the middle-button
  // press point.
  connect(&FPanTimer, &QTimer::timeout, this, [this] { PanStep(QCursor::pos() - FPanStart); });
  // A zero-interval single shot runs ParseOnIdle once the event loop has nothing else pending.
  FIdleParseTimer.setSingleShot(true);
  FIdleParseTimer.setInterval(0);
  connect(&FIdleParseTimer, &QTimer::timeout, this, &TNotePad::ParseOnIdle);

  // What the first window creation does.
  FStr->SetOnChanged([this](TNotePadString&) {
    // Scrolling and invalidation run before UpdateCaret, so the caret is placed against the scroll
    // position the change produced.
    OnDocumentChanged();
    UpdateCaret();
  });
  FStr->SetOnNeedParse([this](TNotePadString&) { OnDocumentNeedParse(); });
  FStr->SetTabCount(FOptions.TabCount);
  // Font metrics come before InitInput and ClearAll because the character-width table and line
  // height they set are read by the wrap and bar calculations.
  UpdateFontMetrics();
  InitInput();
  // ClearAll last: it reattaches the modified callback and resets the parser against the empty
  // document.
  ClearAll();
}

// ------------------------------------------------------------------ options

TNotePadOptions TNotePad::Options() const {
  TNotePadOptions o = FOptions;
  // FShowRuler and FShowLeftBar are kept as 0 or 1 because row arithmetic adds them directly (see
  // the ruler row in OnDocumentChanged); they are turned back into bools here.
  o.ShowRuler = FShowRuler == 1;
  o.ShowLeftBar = FShowLeftBar == 1;
  // The tab count is read from the document, which holds the value in use.
  o.TabCount = FStr->TabCount();
  o.AlphaBlend = FAlphaBlend;
  return o;
}

void TNotePad::SetOptions(const TNotePadOptions& Value) {
  ForgetKeptColumn();
  FOptions = Value;
  FShowRuler = Value.ShowRuler ? 1 : 0;
  FShowLeftBar = Value.ShowLeftBar ? 1 : 0;
  // LineMargin is kept within 0..16; for example 20 is stored as 16 and -3 as 0.
  FOptions.LineMargin = std::clamp<int64_t>(Value.LineMargin, 0, 16);
  FStr->SetTabCount(Value.TabCount);
  // An empty font name falls back to the default editor font before the charset is derived from
  // the name.
  if (FOptions.Font.Name.empty()) FOptions.Font = DefaultEditorFont();
  FOptions.Font.Charset = CharsetOfFont(FOptions.Font.Name);
  FFont = QFontFromSpec(FOptions.Font);
  // Cached styled and raw fonts are dropped so they are rebuilt from the new FFont.
  for (auto& f : FStyledFonts) f.reset();
  for (auto& f : FRawFonts) f.reset();
  // Metrics must come first: the left-bar width and the scroll-bar page sizes both depend on
  // FFontWidth and FLineHeight.
  UpdateFontMetrics();
  UpdateLeftBarWidth();
  UpdateScrollBars();
  // Only the low byte is kept, e.g. 300 becomes 44.
  FAlphaBlend = static_cast<uint8_t>(Value.AlphaBlend & 0xFF);
  // The picture is reloaded only when its path changes; an empty path or a failed load leaves a
  // null image, and a loaded one is converted to RGB32.
  if (FOptions.BackGroundBMP != FPicturePath) {
    FPicturePath = FOptions.BackGroundBMP;
    FPicture = FPicturePath.empty() ? QImage() : QImage(QString::fromStdU16String(FPicturePath));
    if (!FPicture.isNull()) FPicture = FPicture.convertToFormat(QImage::Format_RGB32);
  }
  MarkBackgroundStale();
  RepaintAll();
}

void TNotePad::UpdateFontMetrics() {
  const QFontMetrics fm(FFont);
  const int64_t oldFontWidth = FFontWidth;
  // The width of '0' is the column unit; it is at least 1, so the divisions by FFontWidth
  // elsewhere (wrap columns, horizontal offset) never divide by zero.
  FFontWidth = std::max(fm.horizontalAdvance(QLatin1Char('0')), 1);
  FLineHeight = LineHeightOf(fm.height(), std::max(fm.leading(), 0), FOptions.LineMargin);
  // Internal leading is the line height minus the font's pixel size, half of it above the glyphs:
  // height 19 with pixel size 15 gives 4, so FLeading is 2.
  const int internal = std::max(fm.height() - QFontInfo(FFont).pixelSize(), 0);
  FLeading = internal / 2;
  FAscent = fm.ascent();
  FDescent = fm.descent();
  // The table of this font on the screen; other views keep theirs. Options
  // given again with the same font keep the table and the unit, and so the
  // wrapping: a large text is not wrapped anew.
  std::shared_ptr<TCharWidths> widths = ScreenCharWidths(
      FFont.key().toStdString(), FFontWidth, [&] { return std::make_shared<TQtTextMeasurer>(FFont); });
  // A different table or a different unit swaps the table in and sets FFontChanged, which forces
  // the next UpdateWrapWidth to re-wrap even when the wrap byte is the same.
  if (widths != FStr->CharWidthsPtr() || FFontWidth != oldFontWidth) {
    FStr->SetCharWidths(std::move(widths));
    FFontChanged = true;
  }
}

void TNotePad::UpdateLeftBarWidth() {
  // The bar width depends on the row count, the unit and the show flag; the view repaints only
  // when that width actually changes.
  const int64_t w = LeftBarWidthOf(FStr->Count(), FFontWidth, FShowLeftBar);
  if (w == FLeftBarWidth) return;
  FLeftBarWidth = w;
  RepaintAll();
}

// Returns true when the document was re-wrapped and the view refreshed, false when neither the
// font nor the wrap column changed.
bool TNotePad::UpdateWrapWidth() {
  const int64_t cw = viewport()->width();
  // With wwRight the horizontal offset is reset to zero on every call, before the wrap column is
  // computed.
  if (FWordWrap == wwRight) FFirstVisiblePix = 0;
  const int64_t n = WrapWidthOf(FWordWrap, FWordWrapCount, cw, FLeftBarWidth, FFontWidth);
  if (!FFontChanged && n == FStr->WrapByte()) return false;
  FFontChanged = false;
  ForgetKeptColumn();
  FStr->BeginUpdate();
  FStr->SetWrapByte(n);
  // The bar is updated after SetWrapByte because its width is computed from FStr->Count(), which
  // re-wrapping can change.
  UpdateLeftBarWidth();
  // When the wrap column is narrower than the columns that fit, the offset returns to 0: 760 text
  // pixels at a unit of 8 fit 95 columns, so wrapping at 80 scrolls back to column 0.
  if (n < (cw - FLeftBarWidth - kTextAreaX) / FFontWidth) FFirstVisiblePix = 0;
  UpdateScrollBars();
  FStr->RedrawCurrent();
  FStr->EndUpdate();
  RepaintAll();
  return true;
}

void TNotePad::SetWordWrap(TWordWrap Value) {
  // The document is not re-wrapped here; UpdateWrapWidth reads FWordWrap when it next runs.
  FWordWrap = Value;
  ForgetKeptColumn();
  UpdateScrollBars();
  RepaintAll();
}

void TNotePad::SetWordWrapCount(int64_t Value) {
  // The count is kept within MinWrapByte..MaxWrapByte; a value that clamps to the current count
  // changes nothing.
  const int64_t v = std::clamp(Value, MinWrapByte, MaxWrapByte);
  if (v == FWordWrapCount) return;
  FWordWrapCount = v;
  ForgetKeptColumn();
  UpdateScrollBars();
  RepaintAll();
}

void TNotePad::SetEditMode(THighlightMode Value) {
  const TNotePadMode* m = &ModeOf(Value);
  // The same mode object means nothing to do; another mode resets the parser, since the parsed
  // states came from the old mode's rules.
  if (m == FCurrentMode) return;
  FCurrentMode = m;
  ResetParse();
  RepaintAll();
}

void TNotePad::SetCodePage(uint8_t mask) {
  if (mask == FCodePage) return;
  FCodePage = mask;
  RepaintAll();
}

// ------------------------------------------------------------------ document

void TNotePad::AttachModified() {
  // ClearAll and LoadFromString detach this callback while they replace the text and call
  // AttachModified afterwards, so a load or clear emits no ModifiedChanged.
  FStr->SetOnModified([this](TNotePadString&) { emit ModifiedChanged(); });
}

void TNotePad::SetModified(bool Value) {
  if (Value) {
    FStr->MarkModified();
  } else {
    FStr->ClearModified();
  }
}

TReturnCode TNotePad::ReturnCode() const {
  // Any line-end style other than CR or LF is reported as CRLF.
  switch (FStr->LineEnds()) {
    case lsCR:
      return rcCR;
    case lsLF:
      return rcLF;
    default:
      return rcCRLF;
  }
}

void TNotePad::SetText(std::u16string_view Value) {
  // Each text replacement drops the kept column first, since the old positions no longer apply.
  ForgetKeptColumn();
  FStr->SetText(Value);
}

void TNotePad::SetText(std::u16string&& Value) {
  ForgetKeptColumn();
  FStr->SetText(std::move(Value));
}

void TNotePad::Clear() {
  ForgetKeptColumn();
  FStr->SetText(u"");
}

void TNotePad::ClearAll() {
  ForgetKeptColumn();
  FStr->SetOnModified(nullptr);
  FStr->ClearAll();
  AttachModified();
  ResetParse();
}

void TNotePad::LoadFromString(std::u16string_view Value) { LoadFromString(std::u16string(Value)); }

void TNotePad::LoadFromString(std::u16string&& Value) {
  ForgetKeptColumn();
  FStr->SetOnModified(nullptr);
  // The line-number bar takes the width for the new text's count of lines
  // before the text is wrapped, so that a large text is wrapped once, at the
  // width it is shown with (the old text goes first, uncopied).
  FStr->ClearAll();
  // Lines are counted by LF, or by CR when there is no LF: "a\rb\rc" has no LF and two CRs, giving
  // 3 lines; "a\r\nb" has one LF, giving 2.
  const int64_t lf = std::count(Value.begin(), Value.end(), u'\n');
  const int64_t lines = 1 + (lf > 0 ? lf : std::count(Value.begin(), Value.end(), u'\r'));
  const int64_t bar = LeftBarWidthOf(lines, FFontWidth, FShowLeftBar);
  // The wrap width is set from the new text's bar width before SetText, so the text is wrapped
  // once at its final width.
  FStr->SetWrapByte(WrapWidthOf(FWordWrap, FWordWrapCount, viewport()->width(), bar, FFontWidth));
  FLeftBarWidth = bar;
  FStr->SetText(std::move(Value));
  // The loaded text starts with no undo history and unmodified, so the load itself cannot be
  // undone.
  FStr->ClearUndo();
  FStr->ClearModified();
  AttachModified();
  // The whole text is new: its lines are parsed from the top as they are shown.
  ResetParse();
  RepaintAll();
}

void TNotePad::Undo() {
  ForgetKeptColumn();
  FStr->Undo();
}

void TNotePad::Redo() {
  ForgetKeptColumn();
  FStr->Redo();
}

// Lowercase forms report whether anything was undone or redone; they do nothing when the history
// is empty.
bool TNotePad::undo() {
  if (!CanUndo()) return false;
  Undo();
  return true;
}

bool TNotePad::redo() {
  if (!CanRedo()) return false;
  Redo();
  return true;
}

void TNotePad::SetSelectedText(std::u16string_view Value) {
  ForgetKeptColumn();
  FStr->SetSelText(Value);
}

void TNotePad::SetSelectionStart(int64_t Value) {
  ForgetKeptColumn();
  // The start is kept within 0..TextLength; if it equals the current start, the call returns
  // without touching the selection end.
  const int64_t v = std::clamp<int64_t>(Value, 0, FStr->TextLength());
  if (v == FStr->SelStart()) return;
  FStr->BeginUpdate();
  FStr->SetSelStart(v);
  // Both ends at v leave an empty selection with the caret at v.
  FStr->SetSelEnd(v);
  FStr->RedrawCurrent();
  FStr->EndUpdate();
}

void TNotePad::SetSelectionLength(int64_t Value) {
  ForgetKeptColumn();
  FStr->BeginUpdate();
  FStr->SetBoxMode(false);
  FStr->RedrawCurrent();
  // The end is relative to the start and may lie before it: SelStart 10 with Value -15 clamps the
  // end to 0.
  FStr->SetSelEnd(std::clamp<int64_t>(FStr->SelStart() + Value, 0, FStr->TextLength()));
  FStr->RedrawCurrent();
  FStr->EndUpdate();
}

void TNotePad::Select(int64_t Start, int64_t Len) {
  ForgetKeptColumn();
  const int64_t n = FStr->TextLength();
  FStr->BeginUpdate();
  FStr->RedrawCurrent();
  FStr->SetSelStart(std::clamp<int64_t>(Start, 0, n));
  // A negative Len puts the end before the start: Start 5, Len -3 gives SelStart 5 and SelEnd 2.
  FStr->SetSelEnd(std::clamp<int64_t>(Start + Len, 0, n));
  FStr->RedrawCurrent();
  FStr->EndUpdate();
}

void TNotePad::SelectAll() {
  ForgetKeptColumn();
  FStr->BeginUpdate();
  // Select-all always leaves box mode, as SetSelectionLength does.
  FStr->SetBoxMode(false);
  FStr->RedrawCurrent();
  FStr->SetSelStart(0);
  FStr->SetSelEnd(FStr->TextLength());
  FStr->RedrawCurrent();
  FStr->EndUpdate();
}

void TNotePad::SetBoxSelectMode(bool Value) {
  // No repaint or ViewChanged when the mode is already the requested one.
  if (Value == FStr->BoxMode()) return;
  FStr->SetBoxMode(Value);
  RepaintAll();
  emit ViewChanged();
}

int64_t TNotePad::CaretLine() const { return kelp::CaretLine(*FStr); }

void TNotePad::SetCaretLine(int64_t a) {
  // `a` is a logical line, turned into its first wrapped row at column 0; if the caret is already
  // on that row nothing changes.
  const TNativePoint p = FStr->LinesPosToWrapPos(0, a);
  if (p.Y == FStr->SelEndPos().Y) return;
  ForgetKeptColumn();
  FStr->BeginUpdate();
  FStr->RedrawCurrent();
  FStr->SetSelStartPos(p);
  FStr->SetSelEndPos(p);
  FStr->RedrawCurrent();
  FStr->EndUpdate();
}

void TNotePad::SetCaretLineWraped(int64_t a) {
  // Here `a` is already a wrapped row index, used directly at column 0.
  if (a == FStr->SelEndPos().Y) return;
  ForgetKeptColumn();
  FStr->BeginUpdate();
  FStr->RedrawCurrent();
  FStr->SetSelStartPos({0, a});
  FStr->SetSelEndPos({0, a});
  FStr->RedrawCurrent();
  FStr->EndUpdate();
}

bool TNotePad::SelectedWithoutCRLF() const { return kelp::SelectedWithoutCRLF(*FStr); }

void TNotePad::SubSelect(int64_t AStart, int64_t AEnd) {
  // The range is stored without clamping; only the repaint uses it.
  FSubSelectStart = AStart;
  FSubSelectEnd = AEnd;
  RepaintAll();
}

void TNotePad::ReplaseWithoutSelect(std::u16string_view Value, int64_t AStart, int64_t ALength) {
  ForgetKeptColumn();
  FStr->ReplaseWithoutSelect(Value, AStart, ALength);
}

void TNotePad::AddMark() {
  // Without an argument the mark goes at the caret, the selection end.
  FStr->AddMark(FStr->SelEnd());
  RepaintAll();
}

void TNotePad::AddMark(int64_t Value) {
  FStr->AddMark(Value);
  RepaintAll();
}

void TNotePad::DeleteMark(int64_t Value) {
  // An index outside 0..MarkCount-1 is ignored.
  if (Value < 0 || Value >= FStr->MarkCount()) return;
  FStr->DeleteMark(Value);
  RepaintAll();
}

void TNotePad::SetSearchText(std::u16string_view Value) {
  FSearchText = Value;
  RepaintAll();
  emit ViewChanged();
}

void TNotePad::SetSearchIgCase(bool Value) {
  FSearchIgCase = Value;
  RepaintAll();
  emit ViewChanged();
}

void TNotePad::OnDocumentNeedParse() {
  TDocumentLines lines(*FStr);
  // The parser is told which rows changed; Spilled means the new states reached beyond those rows,
  // so everything is repainted instead of only the changed area.
  if (FLazyParse.Changed(*FCurrentMode, lines, FStr->ChangedStart(), FStr->ChangedEnd()).Spilled)
    RepaintAll();
  ScheduleIdleParse();
}

void TNotePad::ResetParse() {
  TDocumentLines lines(*FStr);
  FLazyParse.Reset(lines);
  ScheduleIdleParse();
}

void TNotePad::ScheduleIdleParse() {
  TDocumentLines lines(*FStr);
  // The timer starts only while parsing is incomplete and not already pending, so repeated calls
  // do not restart it.
  if (!FLazyParse.Complete(lines) && !FIdleParseTimer.isActive()) FIdleParseTimer.start();
}

void TNotePad::ParseOnIdle() {
  TDocumentLines lines(*FStr);
  // A few milliseconds at a time, so that input is never kept waiting.
  if (FLazyParse.ParseFor(*FCurrentMode, lines, std::chrono::milliseconds(4))) FIdleParseTimer.start();
}

void TNotePad::OnDocumentChanged() {
  // Lines that came or went without a re-wrap (the document emptied) leave
  // nothing of the parsed states that can be trusted.
  if (FStr->Count() != FLazyParse.CountSeen()) ResetParse();
  const int64_t cw = viewport()->width();
  // The ruler occupies the top FLineHeight pixels and is redrawn on every change.
  if (FShowRuler) InvalidateRect(QRect(0, 0, static_cast<int>(cw), static_cast<int>(FLineHeight)));
  const int64_t count = FStr->Count();
  const bool countChanged = count != FStr->CountBeforeChanged();
  if (countChanged) UpdateLeftBarWidth();
  UpdateScrollBars();
  const TScrollState s = ScrollState();
  TScrollPosition target;
  // The caret is followed when ScrollToCaret forced it, or when the view has focus or is
  // completing and no ruler drag is under way; otherwise the position is only clamped to the new
  // text.
  if (FForceScroll || ((hasFocus() || FCompleting) && !FRulerDrag)) {
    FForceScroll = false;
    const TNativePoint caret = FStr->SelEndPos();
    target = FollowCaret(s, caret.Y, FStr->GetCaretX(caret.X, caret.Y));
  } else {
    target = ClampAfterChange(s, FRulerDrag);
  }
  // A scroll already repainted everything in ApplyScroll, so no smaller invalidation is needed.
  if (ApplyScroll(target)) {
    emit ViewChanged();
    return;
  }
  // A changed row count shifts every row below, so the whole view is repainted.
  if (countChanged) {
    UpdateScrollBars();
    emit ViewChanged();
    RepaintAll();
    return;
  }
  const int64_t a = FStr->ChangedStart();
  const int64_t b = std::min(FStr->ChangedEnd(), count - 1);
  // A parse reaches the rest of the last changed row's logical line.
  int64_t k = 1;
  // k grows by the rows left in b's logical line: LogicalLastRow(12) = 14 gives k = 3.
  if (FStr->ParseDone() && b >= 0) k += FStr->InternalLines().LogicalLastRow(b) - b;
  const int64_t y = (a + FShowRuler - FFirstVisibleLine) * FLineHeight;
  const int64_t h = FLineHeight * (b + k - a + 1);
  // The band is clipped to the viewport; a band wholly above or below it has no height and
  // invalidates nothing.
  const int64_t top = std::clamp<int64_t>(y, 0, viewport()->height());
  const int64_t bottom = std::clamp<int64_t>(y + h, 0, viewport()->height());
  if (bottom > top)
    InvalidateRect(QRect(0, static_cast<int>(top), static_cast<int>(cw), static_cast<int>(bottom - top)));
  // Without wrapped-row counting in the bar, the whole bar column (bar width plus kBarRuleX) is
  // invalidated top to bottom.
  if (!FOptions.LeftBarCountWrap)
    InvalidateRect(QRect(0, 0, static_cast<int>(FLeftBarWidth + kBarRuleX), viewport()->height()));
  emit ViewChanged();
}

// ------------------------------------------------------------------ scrolling

TScrollState TNotePad::ScrollState() const {
  // A snapshot of the current position and sizes for the scroll calculations, which take it by
  // value.
  TScrollState s;
  s.Count = FStr->Count();
  s.FirstLine = FFirstVisibleLine;
  s.FirstPix = FFirstVisiblePix;
  s.VisibleLines = FVisibleLineCount;
  s.VisibleBytes = FVisibleByteCount;
  s.WrapByte = FStr->WrapByte();
  s.Unit = FFontWidth;
  return s;
}

bool TNotePad::ApplyScroll(const TScrollPosition& p) {
  // Returns false when the target is the current position; otherwise it moves, refreshes the bars,
  // repaints and places the caret.
  if (p.FirstLine == FFirstVisibleLine && p.FirstPix == FFirstVisiblePix) return false;
  FFirstVisibleLine = p.FirstLine;
  FFirstVisiblePix = p.FirstPix;
  UpdateScrollBars();
  RepaintAll();
  UpdateCaret();
  return true;
}

void TNotePad::UpdateScrollBars() {
  // Visible rows and columns are recomputed from the viewport on every call, so resizes and font
  // changes reach the bars.
  FVisibleLineCount = VisibleLineCountOf(viewport()->height(), FLineHeight, FShowRuler);
  FVisibleByteCount = VisibleByteCountOf(viewport()->width(), FLeftBarWidth, FFontWidth);
  const TScrollState s = ScrollState();
  // The guard stops scrollContentsBy, triggered by setValue, from scrolling the view; the old
  // value is restored so nested calls keep an outer guard.
  const bool was = FSettingBars;
  FSettingBars = true;
  const TScrollBarInfo v = VerticalBarInfo(s);
  QScrollBar* vb = verticalScrollBar();
  // Qt's maximum is the last first position: Max 99 with Page 20 gives a range of 0..80, so the
  // last page ends at row 99; a negative result becomes 0.
  vb->setRange(0, static_cast<int>(std::max<int64_t>(v.Max - v.Page + 1, 0)));
  vb->setPageStep(static_cast<int>(v.Page));
  vb->setSingleStep(1);
  vb->setValue(static_cast<int>(v.Pos));
  vb->setEnabled(v.Scrollable());
  const TScrollBarInfo hi = HorizontalBarInfo(s);
  QScrollBar* hb = horizontalScrollBar();
  hb->setRange(0, static_cast<int>(std::max<int64_t>(hi.Max - hi.Page + 1, 0)));
  hb->setPageStep(static_cast<int>(hi.Page));
  hb->setSingleStep(1);
  hb->setValue(static_cast<int>(hi.Pos));
  // The horizontal bar is hidden when nothing scrolls; the vertical bar stays shown (always on
  // since construction) and is only disabled.
  const Qt::ScrollBarPolicy policy = hi.Scrollable() ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
  if (horizontalScrollBarPolicy() != policy) setHorizontalScrollBarPolicy(policy);
  FSettingBars = was;
}

void TNotePad::VScroll(TScrollCode code, int64_t pos) {
  const int64_t n = VerticalScrollTarget(ScrollState(), code, pos);
  if (n == FFirstVisibleLine) return;
  FFirstVisibleLine = n;
  UpdateScrollBars();
  RepaintAll();
}

void TNotePad::HScroll(TScrollCode code, int64_t pos) {
  const int64_t c = HorizontalScrollTarget(ScrollState(), code, pos);
  // The target is in columns and the offset in pixels: column 5 at a unit of 8 is offset 40.
  if (c * FFontWidth == FFirstVisiblePix) return;
  FFirstVisiblePix = c * FFontWidth;
  UpdateScrollBars();
  RepaintAll();
}

namespace {
// Maps a slider action to a scroll code; any action not listed returns false and is ignored by the
// callers.
bool CodeOfAction(int action, TScrollCode& code) {
  switch (action) {
    case QAbstractSlider::SliderSingleStepAdd:
      code = scLineDown;
      return true;
    case QAbstractSlider::SliderSingleStepSub:
      code = scLineUp;
      return true;
    case QAbstractSlider::SliderPageStepAdd:
      code = scPageDown;
      return true;
    case QAbstractSlider::SliderPageStepSub:
      code = scPageUp;
      return true;
    case QAbstractSlider::SliderToMinimum:
      code = scTop;
      return true;
    case QAbstractSlider::SliderToMaximum:
      code = scBottom;
      return true;
    case QAbstractSlider::SliderMove:
      code = scThumb;
      return true;
    default:
      return false;
  }
}
}  // namespace

void TNotePad::OnVerticalAction(int action) {
  TScrollCode code;
  if (!CodeOfAction(action, code)) return;
  QScrollBar* vb = verticalScrollBar();
  // sliderPosition is read because, during actionTriggered, the action's new position is not yet
  // applied to value().
  VScroll(code, vb->sliderPosition());
  // The bar moves to where the view went, not by its own steps.
  vb->setSliderPosition(static_cast<int>(FFirstVisibleLine));
}

void TNotePad::OnHorizontalAction(int action) {
  TScrollCode code;
  if (!CodeOfAction(action, code)) return;
  QScrollBar* hb = horizontalScrollBar();
  HScroll(code, hb->sliderPosition());
  // The pixel offset is turned back into a column for the bar.
  hb->setSliderPosition(static_cast<int>(FFirstVisiblePix / FFontWidth));
}

void TNotePad::scrollContentsBy(int, int) {
  // Calls made while the view is setting its own bars are ignored.
  if (FSettingBars) return;
  // A bar value set from outside the view's own requests.
  const bool was = FSettingBars;
  // The guard keeps the UpdateScrollBars calls inside VScroll and HScroll from re-entering this
  // handler.
  FSettingBars = true;
  VScroll(scThumb, verticalScrollBar()->value());
  HScroll(scThumb, horizontalScrollBar()->value());
  FSettingBars = was;
}

void TNotePad::WheelBy(int delta, int scrollLines) {
  const TWheelScroll w = WheelScroll(FMouseWheelDelta, delta, scrollLines);
  for (int64_t i = 0; i < w.Requests; ++i) VScroll(w.Code);
}

void TNotePad::wheelEvent(QWheelEvent* event) {
  // A wheel turn ends middle-button panning before scrolling.
  EndPanning();
  WheelBy(event->angleDelta().y(), QApplication::wheelScrollLines());
  event->accept();
}

void TNotePad::ScrollToCaret() {
  // FForceScroll is read and cleared by OnDocumentChanged, which then follows the caret even
  // without focus.
  FForceScroll = true;
  FStr->BeginUpdate();
  FStr->EndUpdate();
}

void TNotePad::mousePressEvent(QMouseEvent* event) {
  setFocus(Qt::MouseFocusReason);
  // Any press during panning only ends the panning.
  if (Panning()) {
    EndPanning();
    event->accept();
    return;
  }
  if (event->button() == Qt::MiddleButton) {
    FPanStart = event->globalPosition().toPoint();
    // Vertical panning is allowed only when the row maximum reaches the visible row count;
    // otherwise panning is horizontal only and the mark shows the horizontal arrow.
    FPanVertical = VerticalBarInfo(ScrollState()).Max >= FVisibleLineCount;
    viewport()->setCursor(Qt::SizeAllCursor);
    // The mark label is created once as a child of the viewport and reused, with its text updated
    // for the axis.
    if (!FPanMark) {
      auto* mark = new QLabel(FPanVertical ? QStringLiteral("\u2725") : QStringLiteral("\u2194"), viewport());
      mark->setAlignment(Qt::AlignCenter);
      mark->setFrameShape(QFrame::Box);
      mark->setAutoFillBackground(true);
      mark->resize(24, 24);
      FPanMark = mark;
    } else {
      static_cast<QLabel*>(FPanMark)->setText(FPanVertical ? QStringLiteral("\u2725")
                                                           : QStringLiteral("\u2194"));
    }
    // The 24x24 mark is centred on the press point by shifting it 12 pixels up and left.
    FPanMark->move(event->position().toPoint() - QPoint(12, 12));
    FPanMark->show();
    FPanTimer.start();
  } else if (event->button() == Qt::LeftButton) {
    LeftPress(event);
  }
  event->accept();
}

void TNotePad::PanStep(QPoint d) {
  const int threshold = std::max(QApplication::startDragDistance(), 1);
  // Distances up to 8 pixels give no steps; beyond that half the distance is divided by the drag
  // threshold: 50 pixels with a threshold of 10 gives 2 steps per tick.
  auto steps = [&](int dist) { return std::abs(dist) <= 8 ? 0 : (std::abs(dist) / 2) / threshold; };
  if (FPanVertical) {
    const int n = steps(d.y());
    for (int i = 0; i < n; ++i) VScroll(d.y() < 0 ? scLineUp : scLineDown);
  }
  const int n = steps(d.x());
  for (int i = 0; i < n; ++i) HScroll(d.x() < 0 ? scLineUp : scLineDown);
  // The pointer shows the direction; within 8 pixels an axis has none.
  const bool h = std::abs(d.x()) > 8;
  const bool v = FPanVertical && std::abs(d.y()) > 8;
  Qt::CursorShape shape = Qt::SizeAllCursor;
  if (h && v) {
    // Same signs on both axes mean down-right or up-left, the FDiag shape; opposite signs give
    // BDiag.
    shape = (d.x() > 0) == (d.y() > 0) ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
  } else if (h) {
    shape = Qt::SizeHorCursor;
  } else if (v) {
    shape = Qt::SizeVerCursor;
  }
  // The shape is set only while the pan timer still runs.
  if (Panning()) viewport()->setCursor(shape);
}

void TNotePad::EndPanning() {
  // Calling this when not panning does nothing.
  if (!FPanTimer.isActive()) return;
  FPanTimer.stop();
  if (FPanMark) FPanMark->hide();
  viewport()->setCursor(Qt::IBeamCursor);
}

void TNotePad::focusOutEvent(QFocusEvent* event) {
  EndPanning();
  // Losing focus ends panning and tells the shared key repeat, so no repeat keeps going into
  // another widget.
  ProcessKeyRepeat().FocusOut();
  QAbstractScrollArea::focusOutEvent(event);
}

void TNotePad::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  // A new viewport size changes the visible row and column counts, so the bars are recomputed and
  // everything repainted.
  ForgetKeptColumn();
  UpdateScrollBars();
  RepaintAll();
}

// ------------------------------------------------------------------ repainting

void TNotePad::RepaintAll() {
  // FFullRepaints counts full repaints; the gathered region becomes the whole viewport.
  ++FFullRepaints;
  FInvalidated = QRegion(viewport()->rect());
  viewport()->update();
}

void TNotePad::InvalidateRect(const QRect& r) {
  // Rectangles add up in FInvalidated until TakeInvalidated hands the region over.
  FInvalidated += r;
  viewport()->update(r);
}

QRegion TNotePad::TakeInvalidated() {
  // Returns the region gathered since the last call and starts a new, empty one.
  QRegion r = FInvalidated;
  FInvalidated = QRegion();
  return r;
}

}  // namespace kelp
