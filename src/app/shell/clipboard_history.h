#pragma once
// TClipboardHistory: the clipboard texts of the run, newest first, at most
// 16. Every change of the clipboard that holds text and is not a box copy
// puts the text at the front; an equal older entry stays.

#include <QObject>
#include <QString>
#include <string>
#include <vector>

namespace kelp {

class TClipboardWatcher;

class TClipboardHistory : public QObject {
  Q_OBJECT
 public:
  static constexpr int kMaxCount = 16;

  explicit TClipboardHistory(QObject* parent = nullptr);

  const std::vector<std::u16string>& Entries() const { return FEntries; }
  int Count() const { return static_cast<int>(FEntries.size()); }
  // Puts a text at the front; the 17th entry is dropped. Empty text is not kept.
  void Add(std::u16string text);

  // A menu caption or hint of an entry: at most `units` code units of its
  // text, controls and line ends shown as blanks, "..." when it was longer.
  static QString Abbreviated(std::u16string_view text, int units);

 signals:
  void Changed();

 private:
  void ClipboardChanged();

  std::vector<std::u16string> FEntries;
  TClipboardWatcher* FWatcher = nullptr;
};

}  // namespace kelp
