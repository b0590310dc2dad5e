// The main window's first show and its closing.

#include <QCloseEvent>
#include <QShowEvent>
#include <QTimer>

#include "app/shell/child_frame.h"
#include "app/shell/kelp22_form.h"
#include "app/shell/recovery_offer.h"
#include "app/view/wnotepad.h"

namespace kelp {

void TKelp22Form::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  if (FNeedMaximize) {
    FNeedMaximize = false;
    setWindowState(windowState() | Qt::WindowMaximized);
  }
  if (FFirstBoot) FirstShow();
}

void TKelp22Form::FirstShow() {
  setAcceptDrops(true);
  FSubEditor->hide();
  while (!FAcceptedList.isEmpty()) {
    const QString entry = FAcceptedList.takeFirst();
    MMAcceptFile(entry.toStdU16String(), fcNONE);
  }
  FNextOpenLine = 0;
  if (FFirstBoot && FRecovery) OfferRecovery(*this);
  if (FFirstBoot && ChildCount() == 0) NewDocument();
  FFirstBoot = false;
}

bool TKelp22Form::CloseAllQuery() {
  FClosing = true;
  // Grep windows, from the last tab to the first.
  for (int i = ChildCount() - 1; i >= 0; --i) {
    TKelpChild* child = Child(i);
    if (child && !qobject_cast<TChildFrame*>(child)) child->Closed(true);
  }
  // Unmodified documents, from the last tab to the first: closing keeps
  // their caret and marks.
  for (int i = ChildCount() - 1; i >= 0; --i) {
    auto* d = qobject_cast<TChildFrame*>(Child(i));
    if (d && !d->NotePad1()->Modified()) d->Closed(true);
  }
  // The rest, the first tab first, each with its question.
  while (ChildCount() > 0) {
    TKelpChild* first = Child(0);
    if (!first->Closed(false)) {
      FClosing = false;
      TabChange();
      return false;
    }
  }
  FClosing = false;
  return true;
}

void TKelp22Form::closeEvent(QCloseEvent* e) {
  if (FExitSaved) {
    e->accept();
    return;
  }
  if (!CloseAllQuery()) {
    e->ignore();
    return;
  }
  SaveAtExit();
  e->accept();
}

void TKelp22Form::SaveAtExit() {
  FExitSaved = true;
  if (!isMaximized() && !isMinimized() && !isFullScreen()) {
    const QRect g = geometry();
    FSettings.Window.Left = g.left();
    FSettings.Window.Top = g.top();
    FSettings.Window.Width = g.width();
    FSettings.Window.Height = g.height();
  }
  FSettings.Window.Maximized = isMaximized();
  StoreBarSettings();
  hide();
  SaveSettingsNow();
  // The per-file history is pruned and written once, however many
  // documents were open.
  FFileHistory->PruneHistory(FileExistsOnDisk);
  ++FHistoryWrites;
}

}  // namespace kelp
