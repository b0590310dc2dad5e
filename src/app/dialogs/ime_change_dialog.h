#pragma once
// TImeChangeDlg: "入力言語の切り替え". Lists the input sources the user
// installed in the desktop's input-method framework, in its order, and
// switches to the one chosen.

#include <QDialog>
#include <QList>
#include <memory>

#include "app/ime/input_framework.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace kelp {

class TImeChangeDlg : public QDialog {
  Q_OBJECT
 public:
  // `framework` is nullptr when none runs: the list stays empty and a note says so.
  TImeChangeDlg(QWidget* owner, std::shared_ptr<TInputFramework> framework);

  // Fills the list, shows the dialog modally and, on OK, switches to the
  // chosen source. Answers whether a switch was asked for.
  bool ExecuteDlg();
  // The command: the dialog over `owner` with the framework that runs.
  static void Run(QWidget* owner);

  QListWidget* ListBox1() const { return FListBox; }
  QPushButton* Button1() const { return FButton1; }
  QPushButton* Button2() const { return FButton2; }
  // The note under the list; hidden when there is nothing to say.
  QLabel* Note() const { return FNote; }
  // The sources behind the entries, in the same order.
  const QList<TInputSource>& Sources() const { return FSources; }
  // Fills the list from the framework (ExecuteDlg does it first).
  void FillList();
  // Switches to the source of the selected entry; false when none is selected.
  bool ActivateSelected();

 private:
  void ListBox1Click();

  std::shared_ptr<TInputFramework> FFramework;
  QList<TInputSource> FSources;
  QListWidget* FListBox = nullptr;
  QPushButton* FButton1 = nullptr;
  QPushButton* FButton2 = nullptr;
  QLabel* FNote = nullptr;
};

// What an entry reads: the source's name, and for a plain keyboard layout
// its identifier in brackets.
QString InputSourceCaption(const TInputSource& s);

}  // namespace kelp
