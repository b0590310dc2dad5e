#pragma once
// The mark lists of "しおり行へ移動" and "しおりを削除": one row per mark, in
// mark order, with the mark's line number and the text from the mark to the
// line end. The delete list has check boxes.

#include <QDialog>
#include <QStringList>
#include <vector>

class QListWidget;

namespace kelp {

class TwNotePad;

// The rows of the editor's marks: "12行目:" and the text from the mark to
// the next line end.
QStringList MarkRows(TwNotePad& editor);

class TMarkDialog : public QDialog {
  Q_OBJECT
 public:
  TMarkDialog(QWidget* parent, const QString& caption, const QStringList& rows, bool checkable);
  QListWidget* List() const { return FList; }
  // The row chosen for a jump, or -1.
  int Chosen() const;
  // The checked rows, in order.
  std::vector<int> Checked() const;

 private:
  QListWidget* FList = nullptr;
};

}  // namespace kelp
