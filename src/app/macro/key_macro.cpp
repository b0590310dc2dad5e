/*
 * Records key presses, typed characters and input-method commits sent to one widget by filtering
 * its events, and plays them back as synthetic events to that widget. BeginRec moves the status
 * from msNone to msRecording, and EndRec or a successful load moves it to msWaiting. Execute runs
 * the macro as msRunning and then returns to msWaiting. Each change emits OnChange. The event
 * filter is installed only while recording, and the widget's destruction cancels a recording.
 * Macros are saved to and loaded from text, written and read in 64 KiB chunks.
 */
#include "app/macro/key_macro.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QSaveFile>
#include <string>

#include "app/macro/virtual_key.h"
#include "app/shell/message_box.h"
#include "macro/key_macro_text.h"

namespace kelp {

namespace {

// Turns a modifier flag into the stored state byte: kMacroKeyPressed or zero.
uint8_t StateOf(bool pressed) { return pressed ? kMacroKeyPressed : 0; }

Qt::KeyboardModifiers ModifiersOf(const TKeyMacroData& d) {
  Qt::KeyboardModifiers m;
  if (MacroKeyPressed(d.Shift)) m |= Qt::ShiftModifier;
  if (MacroKeyPressed(d.Ctrl)) m |= Qt::ControlModifier;
  if (MacroKeyPressed(d.Alt)) m |= Qt::AltModifier;
  return m;
}

// The key that types a character that was recorded without its key.
int KeyOfChar(char16_t c) {
  switch (c) {
    // Control characters that have keys of their own map to them; any other code below 32 has no
    // key.
    case 8:
      return Qt::Key_Backspace;
    case 9:
      return Qt::Key_Tab;
    case 13:
      return Qt::Key_Return;
    case 27:
      return Qt::Key_Escape;
    default:
      break;
  }
  if (c < 32) return Qt::Key_unknown;
  // Upper-cased because Qt's letter key codes equal the upper-case code points: 'a' (97) gives
  // Qt::Key_A (65).
  return QChar(c).toUpper().unicode();
}

// UTF-16 surrogate ranges, used during playback to keep a pair together.
bool IsHigh(uint16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLow(uint16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

constexpr qint64 kReadChunk = 64 * 1024;

}  // namespace

TKeyMacro::TKeyMacro(QObject* parent) : QObject(parent) {}

TKeyMacro::~TKeyMacro() {
  RemoveHook();
  disconnect(FControlGone);
}

void TKeyMacro::SetStatus(TKeyMacroStatus Value) {
  if (FStatus == Value) return;
  FStatus = Value;
  emit OnChange(this);
}

void TKeyMacro::InstallHook() {
  if (FHooked || !FControl) return;
  FControl->installEventFilter(this);
  FHooked = true;
  // A pending override left from before must not be matched to a later press.
  FPending = false;
}

void TKeyMacro::RemoveHook() {
  if (!FHooked) return;
  if (FControl) FControl->removeEventFilter(this);
  FHooked = false;
  FPending = false;
}

void TKeyMacro::SetControl(QWidget* Value) {
  if (Value == FControl) return;
  const bool recording = FStatus == msRecording;
  RemoveHook();
  disconnect(FControlGone);
  FControl = Value;
  if (FControl) FControlGone = connect(FControl, &QObject::destroyed, this, &TKeyMacro::ControlDestroyed);
  // A recording in progress follows the widget: it continues on the new one, or is cancelled when
  // there is none.
  if (recording) {
    if (FControl)
      InstallHook();
    else
      CancelRec();
  }
}

void TKeyMacro::ControlDestroyed(QObject* obj) {
  if (obj != FControl) return;
  // Qt has taken the filter off the object it destroys.
  FHooked = false;
  FControl = nullptr;
  disconnect(FControlGone);
  if (FStatus == msRecording) CancelRec();
}

void TKeyMacro::BeginRec() {
  // Recording needs a widget and cannot start during a recording or a playback; starting discards
  // the previous macro.
  if (!FControl || FStatus == msRecording || FStatus == msRunning) return;
  FList.Clear();
  SetStatus(msRecording);
  InstallHook();
}

void TKeyMacro::EndRec() {
  if (FStatus != msRecording) return;
  SetStatus(msWaiting);
  RemoveHook();
}

void TKeyMacro::CancelRec() {
  if (FStatus != msRecording) return;
  // EndRec passes through msWaiting, so listeners see two changes before msNone.
  EndRec();
  FList.Clear();
  SetStatus(msNone);
}

void TKeyMacro::CancelExe() {
  // Only the status changes; Execute notices it after the current step and stops.
  if (FStatus == msRunning) SetStatus(msWaiting);
}

void TKeyMacro::Clear() {
  RemoveHook();
  SetStatus(msNone);
  FList.Clear();
}

// ------------------------------------------------------------------ recording

bool TKeyMacro::RecordKeyDown(const QKeyEvent& e) {
  // Keys with no virtual-key code are not recorded, and false reports that nothing was added.
  const uint8_t vk = VirtualKeyOf(e.key(), e.modifiers());
  if (vk == 0) return false;
  const Qt::KeyboardModifiers m = e.modifiers();
  return FList.Add(TKeyMacroData{kMacroKeyDown, vk, MacroKeyData(e.nativeScanCode(), e.isAutoRepeat()),
                                 StateOf(m & Qt::ShiftModifier), StateOf(m & Qt::ControlModifier),
                                 StateOf(m & Qt::AltModifier)}) != nullptr;
}

void TKeyMacro::RecordChars(const QKeyEvent& e) {
  const Qt::KeyboardModifiers m = e.modifiers();
  for (QChar ch : e.text())
    FList.Add(TKeyMacroData{kMacroChar, ch.unicode(), MacroKeyData(e.nativeScanCode(), e.isAutoRepeat()),
                            StateOf(m & Qt::ShiftModifier), StateOf(m & Qt::ControlModifier),
                            StateOf(m & Qt::AltModifier)});
}

void TKeyMacro::RecordCommit(const QString& commit) {
  const Qt::KeyboardModifiers m = QGuiApplication::keyboardModifiers();
  for (QChar ch : commit)
    FList.Add(TKeyMacroData{kMacroImeChar, ch.unicode(), MacroKeyData(0, false),
                            StateOf(m & Qt::ShiftModifier), StateOf(m & Qt::ControlModifier),
                            StateOf(m & Qt::AltModifier)});
}

bool TKeyMacro::eventFilter(QObject* watched, QEvent* event) {
  if (FStatus != msRecording || watched != FControl) return false;
  switch (event->type()) {
    case QEvent::ShortcutOverride: {
      // The first the editor sees of a key press, shortcut or not.
      const auto* k = static_cast<QKeyEvent*>(event);
      FPending = true;
      FPendingKey = k->key();
      FPendingModifiers = k->modifiers();
      // FPendingCount holds the list size right after the override's entry, or 0 when none was
      // added, so the press can tell whether the last entry is still the override's.
      FPendingCount = RecordKeyDown(*k) ? FList.Count() : 0;
      break;
    }
    case QEvent::KeyPress: {
      const auto* k = static_cast<QKeyEvent*>(event);
      const bool announced = FPending && FPendingKey == k->key() && FPendingModifiers == k->modifiers();
      // Example: the override adds the 5th entry, so FPendingCount is 5; if the list still holds 5
      // at the press, that 5th entry is the one to replace.
      const bool recorded = announced && FPendingCount != 0 && FPendingCount == FList.Count();
      FPending = false;
      if (!event->spontaneous()) {
        // Sent by the program (the timed key repeat), not typed.
        if (recorded) FList.RemoveLast();
        break;
      }
      // The press itself carries the scan code, which an override may lack.
      if (recorded) FList.RemoveLast();
      RecordKeyDown(*k);
      RecordChars(*k);
      break;
    }
    case QEvent::InputMethod:
      // Only the commit string is kept; the composition's preedit is not recorded.
      RecordCommit(static_cast<QInputMethodEvent*>(event)->commitString());
      break;
    default:
      break;
  }
  // Returning false lets every event reach the editor; recording never swallows input.
  return false;
}

// ------------------------------------------------------------------ playback

size_t TKeyMacro::PlayOne(size_t i) {
  const TKeyMacroData& d = FList[i];
  const Qt::KeyboardModifiers mods = ModifiersOf(d);
  const quint32 scan = MacroScanCode(d.KeyData);
  // next becomes the index after the last entry this step consumes, and the caller continues from
  // there.
  size_t next = i + 1;
  QString text;
  auto takeChar = [&](uint32_t kind) {
    // One character: a code unit, or the two of a surrogate pair.
    text += QChar(FList[next - 1].CharCode);
    // A high surrogate takes the following entry only when it is of the same kind and is a low
    // surrogate; otherwise it goes alone.
    if (IsHigh(FList[next - 1].CharCode) && next < FList.Count() && FList[next].Msg == kind &&
        IsLow(FList[next].CharCode)) {
      text += QChar(FList[next].CharCode);
      ++next;
    }
  };
  QWidget* target = FControl;
  if (d.Msg == kMacroImeChar) {
    // The committed characters, without a composition.
    takeChar(kMacroImeChar);
    QInputMethodEvent ev;
    ev.setCommitString(text);
    QCoreApplication::sendEvent(target, &ev);
    return next;
  }
  int key = 0;
  Qt::KeyboardModifiers extra;
  if (d.Msg == kMacroKeyDown) {
    const TQtKey k = QtKeyOfVirtualKey(static_cast<uint8_t>(d.CharCode));
    key = k.Key;
    extra = k.Modifiers;
    // The characters the press typed come with it.
    if (next < FList.Count() && FList[next].Msg == kMacroChar) {
      ++next;
      takeChar(kMacroChar);
    }
    // A virtual key with no Qt key falls back to the key of the typed character, or to Key_unknown
    // when there is no text.
    if (key == 0) key = text.isEmpty() ? Qt::Key_unknown : KeyOfChar(text.at(0).unicode());
  } else {
    // Any other entry replays as its character on the key that would type it.
    takeChar(kMacroChar);
    key = KeyOfChar(d.CharCode);
  }
  // A command the press runs may close the editor.
  const QPointer<QWidget> alive = target;
  QKeyEvent press(QEvent::KeyPress, key, mods | extra, scan, 0, 0, text);
  QCoreApplication::sendEvent(target, &press);
  // The release ends the key, as typing does, so that the next press of the
  // same key is not taken for a repeat.
  if (alive) {
    QKeyEvent release(QEvent::KeyRelease, key, mods | extra, scan, 0, 0, text);
    QCoreApplication::sendEvent(target, &release);
  }
  return next;
}

void TKeyMacro::Execute() {
  if (FStatus != msWaiting || !FControl || FList.Empty()) return;
  SetStatus(msRunning);
  QPointer<TKeyMacro> self = this;
  try {
    size_t i = 0;
    // The loop also ends when the widget goes away, since ControlDestroyed clears FControl.
    while (i < FList.Count() && FControl) {
      i = PlayOne(i);
      // A played command may have closed the window that owns the macro.
      if (!self) return;
      if (FStatus != msRunning) {
        Message(QStringLiteral("Cancel Execute ") + objectName());
        return;
      }
    }
  } catch (...) {
    // An exception stops playback; if the object still exists, the status is reset below.
    if (!self) return;
  }
  if (FStatus == msRunning) SetStatus(msWaiting);
}

// ------------------------------------------------------------------ text

void TKeyMacro::Message(const QString& text) {
  if (!FShowDialog) return;
  KelpMessageBox(FControl ? FControl->window() : nullptr, text, AppTitle(), QMessageBox::NoIcon,
                 QMessageBox::Ok);
}

bool TKeyMacro::MacroDataToStream(QIODevice& Stream) {
  std::string chunk;
  for (const TKeyMacroData& d : FList.Items()) {
    chunk += MacroDataLine(d);
    // Lines collect in a string that is written out whenever it reaches 64 KiB, with one final
    // write for the rest, even when that is empty.
    if (chunk.size() >= static_cast<size_t>(kReadChunk)) {
      if (Stream.write(chunk.data(), static_cast<qint64>(chunk.size())) != static_cast<qint64>(chunk.size()))
        return false;
      chunk.clear();
    }
  }
  return Stream.write(chunk.data(), static_cast<qint64>(chunk.size())) == static_cast<qint64>(chunk.size());
}

bool TKeyMacro::StreamToMacroData(QIODevice& Stream) {
  // Clear removes the hook, sets msNone and empties the list first, so a failed load leaves an
  // empty macro.
  Clear();
  TKeyMacroTextReader reader(FList);
  bool ok = true;
  QByteArray buffer(kReadChunk, Qt::Uninitialized);
  for (;;) {
    const qint64 n = Stream.read(buffer.data(), kReadChunk);
    if (n < 0) {
      ok = false;
      break;
    }
    // A zero-byte read ends the loop at the end of the stream, or when no more data is ready at
    // once.
    if (n == 0 && (Stream.atEnd() || !Stream.waitForReadyRead(0))) break;
    if (!reader.Feed(std::string_view(buffer.constData(), static_cast<size_t>(n)))) {
      ok = false;
      break;
    }
  }
  // The reader's Finish must also succeed before the macro counts as loaded.
  ok = ok && reader.Finish();
  if (!ok) {
    FList.Clear();
    Message(QStringLiteral("Invalid data loaded.") + objectName());
    return false;
  }
  SetStatus(msWaiting);
  return true;
}

bool TKeyMacro::LoadFromFile(const QString& FileName) {
  QFile f(FileName);
  if (!f.open(QIODevice::ReadOnly)) return false;
  return StreamToMacroData(f);
}

bool TKeyMacro::SaveToFile(const QString& FileName) {
  QSaveFile f(FileName);
  if (!f.open(QIODevice::WriteOnly)) return false;
  // QSaveFile writes to a temporary file: cancelWriting drops it and leaves any old file in place,
  // and commit replaces the target only after a full write.
  if (!MacroDataToStream(f)) {
    f.cancelWriting();
    return false;
  }
  return f.commit();
}

}  // namespace kelp
