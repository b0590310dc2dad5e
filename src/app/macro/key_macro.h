#pragma once
// TKeyMacro: records the keys, characters and input-method text that reach
// one editor and plays them back into it, with the modifier keys as they
// were; the recording can be written to and read from a text file.
//
// Recording filters the editor's events. Every key press reaches the focus
// widget first as a shortcut override, also when it then runs a command of
// the window (Ctrl+Z, F3) and never arrives as a key press; so the key goes
// down at the override, and its characters are added when the press itself
// arrives. Presses the program sends itself (the timed key repeat) are not
// recorded. Playback sends the events synchronously; Qt tries the window's
// shortcuts first for a sent key press, so a recorded shortcut runs its
// command again.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstddef>

#include "macro/key_macro_data.h"

class QIODevice;
class QKeyEvent;

namespace kelp {

class TKeyMacro : public QObject {
  Q_OBJECT
 public:
  explicit TKeyMacro(QObject* parent = nullptr);
  // Ends recording and playback and leaves the editor.
  ~TKeyMacro() override;

  // The editor recorded and played into. A new editor takes over a
  // recording; none cancels it; an editor that is destroyed becomes none.
  QWidget* Control() const { return FControl; }
  void SetControl(QWidget* Value);
  TKeyMacroStatus Status() const { return FStatus; }
  // Show a message when playback is cancelled or a load fails.
  bool ShowDialog() const { return FShowDialog; }
  void SetShowDialog(bool Value) { FShowDialog = Value; }
  const TKeyMacroDataList& List() const { return FList; }

  // Starts a new recording (the previous one is discarded); nothing without
  // an editor or while recording or playing.
  void BeginRec();
  // Stops recording; the recording waits to be played.
  void EndRec();
  // Stops recording and discards it.
  void CancelRec();
  // Plays the recording into the editor; only when one is waiting and not empty.
  void Execute();
  // Stops playback after the current event.
  void CancelExe();
  // Ends recording or playback and discards the recording.
  void Clear();

  // The recording as text (Shift_JIS); false when the device fails to write.
  bool MacroDataToStream(QIODevice& Stream);
  // Reads a recording from text: on success it waits to be played; on
  // invalid data (or a read error) nothing is recorded and the answer is false.
  bool StreamToMacroData(QIODevice& Stream);
  bool LoadFromStream(QIODevice& Stream) { return StreamToMacroData(Stream); }
  bool SaveToStream(QIODevice& Stream) { return MacroDataToStream(Stream); }
  // False, the recording unchanged, when the file cannot be opened.
  bool LoadFromFile(const QString& FileName);
  // Replaces the file only once it is written completely.
  bool SaveToFile(const QString& FileName);

 signals:
  // Every change of Status.
  void OnChange(kelp::TKeyMacro* Sender);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SetStatus(TKeyMacroStatus Value);
  void InstallHook();
  void RemoveHook();
  void ControlDestroyed(QObject* obj);
  bool RecordKeyDown(const QKeyEvent& e);
  void RecordChars(const QKeyEvent& e);
  void RecordCommit(const QString& commit);
  // Sends the events of the records from `i` on that make one press or one
  // committed character; answers the index after them.
  size_t PlayOne(size_t i);
  void Message(const QString& text);

  QWidget* FControl = nullptr;
  QMetaObject::Connection FControlGone;
  TKeyMacroDataList FList;
  bool FShowDialog = false;
  TKeyMacroStatus FStatus = msNone;
  bool FHooked = false;
  // The last shortcut override seen while recording, waiting for its key
  // press: the key, its modifiers, and the record count after its key down
  // (0 when none was recorded).
  bool FPending = false;
  int FPendingKey = 0;
  Qt::KeyboardModifiers FPendingModifiers;
  size_t FPendingCount = 0;
};

}  // namespace kelp
