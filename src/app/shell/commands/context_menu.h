#pragma once
// The editors' shared context menu: one menu object for every editor of the
// main window (documents and the sub-editor). Its items act on the editor it
// was opened over, and their states are set from that editor as it opens.

#include <QObject>
#include <QPointer>
#include <functional>

class QAction;
class QMenu;

namespace kelp {

class TKelp22Form;
class TwNotePad;

class TEditorContextMenu : public QObject {
  Q_OBJECT
 public:
  explicit TEditorContextMenu(TKelp22Form& form);

  QMenu* Menu() const { return FMenu; }
  // The item with the object name `name` ("PopupUndo1", ...).
  QAction* Item(const char* name) const;
  // The editor the menu was last opened over.
  TwNotePad* Editor() const { return FEditor; }
  // Sets the items from `editor`, which the items then act on.
  void Prepare(TwNotePad* editor);
  // Prepares the menu for `editor` and shows it at `globalPos`.
  void Popup(TwNotePad* editor, const QPoint& globalPos);

  // The search of the selected phrase, upwards or downwards; its items stay
  // off until the search is given.
  void SetSelectionSearch(std::function<void(TwNotePad&, bool down)> search);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QAction* AddItem(const char* name, const QString& caption, std::function<void(TwNotePad&)> effect);

  TKelp22Form& FForm;
  QMenu* FMenu = nullptr;
  QPointer<TwNotePad> FEditor;
  std::function<void(TwNotePad&, bool)> FSelectionSearch;
};

}  // namespace kelp
