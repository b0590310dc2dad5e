#pragma once
// TFormComplete: the word completion popup. It opens just under the caret of
// an editor with the words that begin with the part of the word typed so
// far; while it is open, letters go on into the editor and narrow the list,
// and Enter puts the chosen word in place of the whole word at the caret.

#include <QFrame>
#include <QPointer>
#include <string>
#include <vector>

#include "complete/word_completion.h"

namespace kelp {

class TNotePad;
class TCompleteListBox;

class TFormComplete : public QFrame {
  Q_OBJECT
 public:
  // The form is owned by `owner` (the main window) and kept for the run.
  explicit TFormComplete(QWidget* owner);
  ~TFormComplete() override;

  // Starts completion in the editor `Value` whose document is `fn` (empty
  // when untitled): a single candidate is put in place at once, several
  // open the list, none does nothing.
  void CompleteStart(TNotePad* Value, const std::u16string& fn);

  // The word-file folders: the user's own ($XDG_DATA_HOME/kelp/ext/), then
  // the program's data folder's ext/.
  static std::vector<std::string> WordFolders();

  TCompleteListBox* ListBox1() const { return FListBox; }
  // The words the list shows, in order.
  QStringList Items() const;
  const TWordCompletion& Completion() const { return FCompletion; }
  TNotePad* NotePad() const { return FNotePad; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool BuildWordList(const std::u16string& fn);
  bool FilterList(bool automatic);
  void InsertWord(const std::u16string& Value);
  void CloseList();
  // The key filter in front of the list: true when the key was taken.
  bool ListKey(QKeyEvent* event);

  TCompleteListBox* FListBox = nullptr;
  QPointer<TNotePad> FNotePad;
  TWordCompletion FCompletion;
  bool FClosed = true;
};

}  // namespace kelp
