/*
 * One popup menu serves every editor inside the form. An application-wide event filter catches
 * context-menu requests on an editor or its viewport, and Popup then records that editor, sets
 * each item's enabled state from it and shows the menu. A chosen item runs its effect on the
 * recorded editor, if it still exists, and reports the view change to the form when that editor is
 * the active one. The two selection searches go through a function given by SetSelectionSearch.
 */
#include "app/shell/commands/context_menu.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>

#include "app/shell/commands/menus.h"
#include "app/shell/kelp22_form.h"
#include "app/view/wnotepad.h"

namespace kelp {

TEditorContextMenu::TEditorContextMenu(TKelp22Form& f) : QObject(&f), FForm(f) {
  setObjectName(QStringLiteral("EditorContextMenu"));
  FMenu = new QMenu(&f);
  FMenu->setObjectName(QStringLiteral("PopupMenu1"));
  AddItem("PopupUndo1", QStringLiteral("元に戻す(&U)"), [](TwNotePad& e) { e.Undo(); });
  AddItem("PopupRedo1", QStringLiteral("やり直す(&R)"), [](TwNotePad& e) { e.Redo(); });
  FMenu->addSeparator();
  AddItem("PopupCut1", QStringLiteral("切り取り(&T)"), [](TwNotePad& e) { e.Cut(); });
  AddItem("PopupCopy1", QStringLiteral("コピー(&C)"), [](TwNotePad& e) { e.Copy(); });
  AddItem("PopupPaste1", QStringLiteral("貼り付け(&P)"), [](TwNotePad& e) { e.Paste(); });
  AddItem("PopupDelete1", QStringLiteral("削除(&L)"), [](TwNotePad& e) { e.SetSelectedText(u""); });
  FMenu->addSeparator();
  AddItem("PopupSelAll1", QStringLiteral("すべて選択(&A)"), [](TwNotePad& e) { e.SelectAll(); });
  FMenu->addSeparator();
  // The search function is looked up when the item fires, so it may be given after the menu is
  // built.
  AddItem("PopupFindPrev1", QStringLiteral("選択語句を上に検索(&P)"), [this](TwNotePad& e) {
    if (FSelectionSearch) FSelectionSearch(e, false);
  });
  AddItem("PopupFindNext1", QStringLiteral("選択語句を下に検索(&N)"), [this](TwNotePad& e) {
    if (FSelectionSearch) FSelectionSearch(e, true);
  });
  FMenu->addSeparator();
  AddItem("PopupGoogle1", QStringLiteral("Google 日本語(&G)"),
          [](TwNotePad& e) { SearchTheWeb(e, TWebSearch::GoogleJapanese); });
  AddItem("PopupYahoo1", QStringLiteral("Yahoo! 辞書(&Y)"),
          [](TwNotePad& e) { SearchTheWeb(e, TWebSearch::YahooDictionary); });
  FMenu->addSeparator();
  AddItem("PopupReconvert1", QStringLiteral("再変換(&E)"), [](TwNotePad& e) { e.Reconvert(); });
  // Every editor's context menu request comes by here, from a mouse click on
  // its viewport or the menu key on the editor itself.
  qApp->installEventFilter(this);
}

QAction* TEditorContextMenu::AddItem(const char* name, const QString& caption,
                                     std::function<void(TwNotePad&)> effect) {
  QAction* a = FMenu->addAction(caption);
  a->setObjectName(QString::fromLatin1(name));
  // FEditor is a QPointer, so an editor destroyed while the menu was open reads as null and the
  // item does nothing.
  connect(a, &QAction::triggered, this, [this, effect = std::move(effect)] {
    if (TwNotePad* e = FEditor.data()) {
      effect(*e);
      if (e == FForm.ActiveEditor()) FForm.MMNotePadViewChanged(e);
    }
  });
  return a;
}

QAction* TEditorContextMenu::Item(const char* name) const {
  // Finds the item among the menu's children by object name; Prepare calls setEnabled on the
  // result, so each name it uses must be one that AddItem made.
  return FMenu->findChild<QAction*>(QString::fromLatin1(name));
}

void TEditorContextMenu::SetSelectionSearch(std::function<void(TwNotePad&, bool)> search) {
  FSelectionSearch = std::move(search);
}

void TEditorContextMenu::Prepare(TwNotePad* e) {
  FEditor = e;
  const bool has = e != nullptr;
  // Cut, copy and delete need only a non-empty selection, while the searches, web lookups and
  // reconversion need what SelectedWithoutCRLF reports.
  const bool selected = has && e->SelectionLength() != 0;
  const bool plain = has && e->SelectedWithoutCRLF();
  const auto set = [this](const char* name, bool enabled) { Item(name)->setEnabled(enabled); };
  set("PopupUndo1", has && e->CanUndo());
  set("PopupRedo1", has && e->CanRedo());
  for (const char* name : {"PopupCut1", "PopupCopy1", "PopupDelete1"}) set(name, selected);
  set("PopupPaste1", has && e->CanPaste());
  set("PopupSelAll1", has && e->TextLength() > 0);
  for (const char* name : {"PopupFindPrev1", "PopupFindNext1"})
    set(name, plain && FSelectionSearch != nullptr);
  for (const char* name : {"PopupGoogle1", "PopupYahoo1", "PopupReconvert1"}) set(name, plain);
}

void TEditorContextMenu::Popup(TwNotePad* editor, const QPoint& globalPos) {
  Prepare(editor);
  FMenu->popup(globalPos);
}

bool TEditorContextMenu::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::ContextMenu || !watched->isWidgetType()) return false;
  auto* widget = static_cast<QWidget*>(watched);
  auto* editor = qobject_cast<TwNotePad*>(widget);
  // A mouse request arrives with the viewport as target, so the widget's parent is tried as the
  // editor.
  if (!editor) editor = qobject_cast<TwNotePad*>(widget->parentWidget());
  // Other children of an editor are left alone; only the editor itself or its viewport qualify.
  if (!editor || (editor != widget && editor->viewport() != widget)) return false;
  // Editors that are not inside this form keep their own handling.
  if (!FForm.isAncestorOf(editor)) return false;
  auto* request = static_cast<QContextMenuEvent*>(event);
  QPoint at = request->globalPos();
  if (request->reason() == QContextMenuEvent::Keyboard) {
    // From the menu key the menu opens under the caret.
    const QRect caret = editor->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    at = editor->mapToGlobal(caret.bottomLeft());
  }
  Popup(editor, at);
  // Returning true consumes the event, so the widget does not open a context menu of its own as
  // well.
  return true;
}

}  // namespace kelp
