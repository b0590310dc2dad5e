/*
 * Drives the completion popup. CompleteStart gathers the editor's text, selection, file extension,
 * mode extensions and word folders into a source for FCompletion, then filters. One match is
 * inserted at once; several show the popup at the editor's completion point. While the popup is
 * open, a filter on the list sends each key through CompleteKeyAction, which passes it on, edits
 * prefix and editor together, chooses, or closes. FClosed keeps CloseList from running twice when
 * hiding and focus loss both happen.
 */
#include "app/complete/form_complete.h"

#include <QEvent>
#include <QFile>
#include <QKeyEvent>
#include <QStandardPaths>
#include <QVBoxLayout>

#include "app/complete/complete_list_box.h"
#include "app/shell/data_folder.h"
#include "app/view/notepad.h"
#include "complete/word_chars.h"

namespace kelp {

namespace {

// The list's size at 96 dots per inch, without the frame.
constexpr int kClientWidth = 192;
constexpr int kClientHeight = 77;

std::string LocalPath(const QString& folder) {
  // The folder with a trailing slash, in the file system's encoding.
  return QFile::encodeName(folder + QLatin1Char('/')).toStdString();
}

// Navigation and editing keys map to their own values. For other keys `ch` gets the first
// character, except with Ctrl, Alt or Meta held, where it stays 0. Non-printing characters give
// Other.
TCompleteKey KeyOf(const QKeyEvent& e, char16_t& ch) {
  ch = 0;
  switch (e.key()) {
    case Qt::Key_Left:
      return TCompleteKey::Left;
    case Qt::Key_Right:
      return TCompleteKey::Right;
    case Qt::Key_Backspace:
      return TCompleteKey::Backspace;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return TCompleteKey::Enter;
    case Qt::Key_Escape:
      return TCompleteKey::Escape;
    default:
      break;
  }
  const QString text = e.text();
  if (text.isEmpty() || (e.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
    return TCompleteKey::Other;
  ch = text.at(0).unicode();
  return text.at(0).isPrint() ? TCompleteKey::Char : TCompleteKey::Other;
}

}  // namespace

TFormComplete::TFormComplete(QWidget* owner) : QFrame(owner, Qt::Popup) {
  setObjectName(QStringLiteral("FormComplete"));
  setFrameStyle(QFrame::Box | QFrame::Plain);
  setLineWidth(1);
  FListBox = new TCompleteListBox(this);
  FListBox->setObjectName(QStringLiteral("ListBox1"));
  FListBox->setFrameShape(QFrame::NoFrame);
  // No input method while the list has the focus: keys go straight to it.
  FListBox->setAttribute(Qt::WA_InputMethodEnabled, false);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(FListBox);
  setFocusProxy(FListBox);
  FListBox->installEventFilter(this);
  installEventFilter(this);
  // Scales by the owner's logical DPI. At 144 dpi the factor is 1.5, giving 288 by 116 pixels plus
  // the 1-pixel frame on each side.
  const double scale = (owner ? owner->logicalDpiY() : logicalDpiY()) / 96.0;
  setFixedSize(qRound(kClientWidth * scale) + 2 * lineWidth(),
               qRound(kClientHeight * scale) + 2 * lineWidth());
}

TFormComplete::~TFormComplete() = default;

std::vector<std::string> TFormComplete::WordFolders() {
  return {LocalPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                    QStringLiteral("/kelp/ext")),
          LocalPath(ProgramDataFolder() + QStringLiteral("/ext"))};
}

QStringList TFormComplete::Items() const {
  QStringList out;
  for (int64_t i = 0; i < FListBox->Count(); ++i) out << FListBox->Item(i);
  return out;
}

void TFormComplete::CompleteStart(TNotePad* Value, const std::u16string& fn) {
  // A popup that is already open is closed first, so its editor is told completion ended.
  if (isVisible()) CloseList();
  FListBox->Clear();
  FNotePad = Value;
  if (!Value) return;
  setFont(Value->EditorFont());
  // Returns with the popup hidden and FClosed still true when there are no words, or when
  // FilterList already inserted the only match.
  if (!BuildWordList(fn) || !FilterList(true)) return;
  FClosed = false;
  const TNativePoint pt = Value->CompletePoint();
  // CompletePoint is in viewport coordinates; the popup is top-level, so the point is mapped to
  // global coordinates.
  move(Value->viewport()->mapToGlobal(QPoint(static_cast<int>(pt.X), static_cast<int>(pt.Y))));
  FListBox->setFocus(Qt::PopupFocusReason);
  show();
}

bool TFormComplete::BuildWordList(const std::u16string& fn) {
  TCompleteSource s;
  s.Text = FNotePad->NotePadString().TextView();
  s.SelStart = FNotePad->SelectionStart();
  s.SelLength = FNotePad->SelectionLength();
  s.Ext = CompleteExtension(fn);
  const TNotePadMode& mode = FNotePad->CurrentMode();
  for (int64_t i = 0; i < mode.ExtCount(); ++i) s.ModeExts.push_back(mode.GetExts(i));
  s.Folders = WordFolders();
  return FCompletion.BuildWordList(s);
}

bool TFormComplete::FilterList(bool automatic) {
  const auto range = FCompletion.Filter();
  FListBox->SetRange(&FCompletion.List(), range);
  const int64_t n = range.second - range.first;
  // Only the first filter inserts a lone match; while typing, a single match stays listed.
  if (automatic && n == 1) {
    InsertWord(FCompletion.List().Word(range.first));
    return false;
  }
  if (n == 0) return false;
  // The first row is highlighted so Enter always has a word to take.
  FListBox->SetCurrentRow(0);
  return true;
}

void TFormComplete::InsertWord(const std::u16string& Value) {
  if (!FNotePad) return;
  TNotePadString& d = FNotePad->NotePadString();
  std::u16string word;
  // Collects the whole word from the completion start, including characters after the caret, so
  // the replacement can cover all of it.
  for (int64_t i = FCompletion.CompleteStart(); i < d.TextLength(); ++i) {
    const char16_t c = d.CharAt(i);
    if (!IsCompleteWordChar(c, FCompletion.Dash())) break;
    word += c;
  }
  // When InsertRange gives no range, the editor is left unchanged.
  if (const auto r = FCompletion.InsertRange(word, FNotePad->SelectionStart(), Value))
    FNotePad->ReplaseWithoutSelect(Value, r->first, r->second);
}

void TFormComplete::CloseList() {
  FClosed = true;
  if (FNotePad) FNotePad->CompleteFocusCancel();
  hide();
}

bool TFormComplete::ListKey(QKeyEvent* event) {
  if (!FNotePad) return false;
  char16_t ch = 0;
  const TCompleteKey key = KeyOf(*event, ch);
  TNotePadString& d = FNotePad->NotePadString();
  // `after` is the position just past the typed prefix, and `next` is the character there (0 at
  // the end of the text). Right arrow uses it.
  const int64_t after = FCompletion.CompleteStart() + static_cast<int64_t>(FCompletion.Prefix().size());
  const char16_t next = after < d.TextLength() ? d.CharAt(after) : char16_t{0};
  switch (CompleteKeyAction(key, ch, next, FCompletion.Prefix().empty(), FCompletion.Dash())) {
    case TCompleteAction::PassOn:
      return false;
    case TCompleteAction::Nothing:
      return true;
    case TCompleteAction::Left:
      FCompletion.DropPrefixLast();
      FNotePad->InputKey(event);
      FilterList(false);
      return true;
    case TCompleteAction::Right:
      FNotePad->InputKey(event);
      // The prefix grows only when the caret actually moved past it, which does not happen at the
      // end of the text.
      if (FNotePad->SelectionStart() > after) FCompletion.AppendPrefix(next);
      FilterList(false);
      return true;
    case TCompleteAction::Backspace:
      FCompletion.DropPrefixLast();
      FNotePad->InputKeyChar(*event);
      FilterList(false);
      return true;
    case TCompleteAction::Type:
      FCompletion.AppendPrefix(ch);
      FNotePad->InputKeyChar(*event);
      FilterList(false);
      return true;
    case TCompleteAction::Choose: {
      const QString word = FListBox->CurrentText();
      // With nothing highlighted, Enter is swallowed and the popup stays open.
      if (word.isEmpty()) return true;
      CloseList();
      InsertWord(word.toStdU16String());
      return true;
    }
    case TCompleteAction::Close:
      CloseList();
      return true;
  }
  return false;
}

bool TFormComplete::eventFilter(QObject* watched, QEvent* event) {
  if (watched == this) {
    // The window closed from outside (a click elsewhere) closes the list.
    if (event->type() == QEvent::Hide && !FClosed) CloseList();
    // Returning false lets the hide go on as usual.
    return false;
  }
  if (watched != FListBox) return false;
  switch (event->type()) {
    case QEvent::KeyPress:
      return ListKey(static_cast<QKeyEvent*>(event));
    case QEvent::FocusIn:
      // The editor is told when the focus enters or leaves the list.
      if (FNotePad) FNotePad->CompleteFocusStart();
      break;
    case QEvent::FocusOut:
      if (FNotePad) FNotePad->CompleteFocusCancel();
      // Losing focus closes the popup, unless it was already closed.
      if (!FClosed) CloseList();
      break;
    default:
      break;
  }
  return false;
}

}  // namespace kelp
