/*
 * Keeps every child window inside a frame of one QMdiArea and switches the area between a stacked
 * panel that shows only the active child and the MDI area that shows the frames, depending on
 * whether the active frame is maximized. AddChild, ShowChild, Cascade and Tile change frame state
 * first and then call Arrange, which moves children between the panel stack and their frames only
 * when the wanted arrangement differs from the current one. The quiet counter marks activations
 * the area causes itself, so OnSubWindowActivated reports only the user's. ArrangeLater folds
 * several frame state changes into one deferred Arrange.
 */
#include "app/shell/client_area.h"

#include <QCloseEvent>
#include <QHash>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStackedLayout>
#include <QTimer>
#include <algorithm>
#include <functional>

#include "app/shell/kelp_child.h"

namespace kelp {

namespace {

// A child's frame. Its close box (and the close item of its system menu)
// only asks: the main window closes the child, and the frame goes with it.
class TFrameWindow : public QMdiSubWindow {
 public:
  explicit TFrameWindow(std::function<void()> onClose) : FOnClose(std::move(onClose)) {
    setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    // Deletion on close is off, so a frame outlives a refused close and is deleted only by Forget.
    setAttribute(Qt::WA_DeleteOnClose, false);
  }

 protected:
  void closeEvent(QCloseEvent* e) override {
    // Ignoring the event keeps the frame open; the callback leaves the decision to the main
    // window.
    e->ignore();
    if (FOnClose) FOnClose();
  }

 private:
  std::function<void()> FOnClose;
};

// A frame shows its window's own title (a document's carries the modified
// mark and the encoding), else the long caption. The long caption keeps a
// tab before the folder for the menus; a frame's caption shows it without.
QString FrameCaption(const TKelpChild* child) {
  QString s = child->windowTitle().isEmpty() ? child->LongCaption() : child->windowTitle();
  s.remove(QLatin1Char('\t'));
  return s;
}

}  // namespace

struct TClientArea::Impl {
  QStackedLayout* pages = nullptr;  // the panel or the frames' area
  QWidget* panel = nullptr;
  QStackedLayout* panelStack = nullptr;
  QMdiArea* mdi = nullptr;
  QList<TKelpChild*> children;
  // QPointer, so a frame already deleted reads as null in Forget and in the destructor.
  QHash<TKelpChild*, QPointer<QMdiSubWindow>> frames;
  TKelpChild* active = nullptr;
  bool frameArrangement = false;
  // A counter, not a flag, so quiet sections nested inside one another end correctly.
  int quiet = 0;  // activations made by the area itself are not the user's
  // Set while a zero-delay Arrange is queued, so several state changes in one pass of the event
  // loop cause a single Arrange.
  bool arrangePending = false;

  QMdiSubWindow* FrameOf(TKelpChild* c) const { return frames.value(c); }
  TKelpChild* ChildOf(const QMdiSubWindow* f) const {
    // A linear scan; a frame that carries no child, such as one already forgotten, gives nullptr.
    for (auto it = frames.begin(); it != frames.end(); ++it)
      if (it.value() == f) return it.key();
    return nullptr;
  }
  // Forgets a child; its frame goes once control is back in the event loop.
  void Forget(TKelpChild* c) {
    children.removeAll(c);
    if (active == c) active = nullptr;
    // take() removes the entry, so later lookups of c give nullptr; removing the frame can
    // activate another one, which the quiet count hides from OnSubWindowActivated.
    if (QPointer<QMdiSubWindow> f = frames.take(c)) {
      ++quiet;
      mdi->removeSubWindow(f);
      f->hide();
      f->deleteLater();
      --quiet;
    }
  }
};

TClientArea::TClientArea(QWidget* parent) : QWidget(parent), d(new Impl) {
  d->pages = new QStackedLayout(this);
  d->pages->setContentsMargins(0, 0, 0, 0);
  d->panel = new QWidget(this);
  d->panelStack = new QStackedLayout(d->panel);
  d->panelStack->setContentsMargins(0, 0, 0, 0);
  d->mdi = new QMdiArea(this);
  d->mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  d->mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // The panel is page 0 and the MDI area page 1; the area starts in the tab arrangement.
  d->pages->addWidget(d->panel);
  d->pages->addWidget(d->mdi);
  d->pages->setCurrentWidget(d->panel);
  connect(d->mdi, &QMdiArea::subWindowActivated, this, &TClientArea::OnSubWindowActivated);
}

TClientArea::~TClientArea() {
  // The children and frames die after this object; nothing may call back.
  for (TKelpChild* c : std::as_const(d->children)) disconnect(c, nullptr, this, nullptr);
  for (const QPointer<QMdiSubWindow>& f : std::as_const(d->frames))
    if (f) disconnect(f, nullptr, this, nullptr);
  disconnect(d->mdi, nullptr, this, nullptr);
  delete d;
}

QMdiArea* TClientArea::MdiArea() const { return d->mdi; }

QMdiSubWindow* TClientArea::FrameOf(TKelpChild* child) const { return d->FrameOf(child); }

void TClientArea::AddChild(TKelpChild* child) {
  if (!child || d->children.contains(child)) return;
  QMdiSubWindow* active = d->FrameOf(d->active);
  // With no active child, the first child for example, the new frame opens maximized and the tab
  // arrangement stays.
  const bool maximized = !active || active->isMaximized();
  d->children.append(child);
  auto* frame = new TFrameWindow([this, child] { emit FrameCloseRequested(child); });
  frame->setWindowTitle(FrameCaption(child));
  d->frames.insert(child, frame);
  child->SetFrameWindow(frame);
  // A child destroyed without RemoveChild is still forgotten.
  connect(child, &QObject::destroyed, this, [this, child] { d->Forget(child); });
  // Maximizing or restoring a frame with its buttons rechecks the arrangement later.
  connect(frame, &QMdiSubWindow::windowStateChanged, this, [this] { ArrangeLater(); });

  ++d->quiet;
  d->mdi->addSubWindow(frame);
  // The child goes wherever the current arrangement keeps children.
  if (d->frameArrangement) {
    frame->setWidget(child);
    child->show();
  } else {
    d->panelStack->addWidget(child);
  }
  if (maximized)
    frame->showMaximized();
  else
    frame->showNormal();
  // Set before the frame is activated and under the quiet count, so no ActiveChildChanged is
  // emitted for the new child.
  d->active = child;
  d->mdi->setActiveSubWindow(frame);
  if (!d->frameArrangement) d->panelStack->setCurrentWidget(child);
  --d->quiet;
  Arrange();
}

void TClientArea::RemoveChild(TKelpChild* child) {
  if (!child || !d->children.contains(child)) return;
  // The child's later destruction must not call Forget a second time.
  disconnect(child, &QObject::destroyed, this, nullptr);
  // The child is closing: it leaves its frame (which goes) and the panel.
  child->hide();
  // Reparenting to the area takes the child out of its frame or the panel stack, so the frame's
  // deferred deletion does not take the child with it.
  child->setParent(this);
  child->SetFrameWindow(nullptr);
  d->Forget(child);
  // With no child left, Arrange finds no active frame and returns to the panel.
  if (d->children.isEmpty()) Arrange();
}

void TClientArea::ShowChild(TKelpChild* child) {
  if (!d->children.contains(child)) return;
  d->active = child;
  QMdiSubWindow* frame = d->FrameOf(child);
  ++d->quiet;
  if (d->frameArrangement) {
    d->mdi->setActiveSubWindow(frame);
    frame->raise();
  } else {
    d->panelStack->setCurrentWidget(child);
    d->mdi->setActiveSubWindow(frame);
    // In tabs the active frame must stay maximized, or the Arrange below would switch to frames.
    if (!frame->isMaximized()) frame->showMaximized();
  }
  --d->quiet;
  Arrange();
}

TKelpChild* TClientArea::ActiveChild() const { return d->active; }

QList<TKelpChild*> TClientArea::Children() const { return d->children; }

bool TClientArea::FrameArrangement() const { return d->frameArrangement; }

void TClientArea::UpdateFrameCaption(TKelpChild* child) {
  if (QMdiSubWindow* f = d->FrameOf(child)) f->setWindowTitle(FrameCaption(child));
}

void TClientArea::ArrangeLater() {
  if (d->arrangePending) return;
  d->arrangePending = true;
  QTimer::singleShot(0, this, [this] {
    d->arrangePending = false;
    Arrange();
  });
}

void TClientArea::Arrange() {
  QMdiSubWindow* active = d->FrameOf(d->active);
  // Frames are wanted only when an active frame exists and is not maximized; when this matches the
  // present state, nothing moves.
  const bool frames = active && !active->isMaximized();
  if (frames == d->frameArrangement) return;
  d->frameArrangement = frames;
  ++d->quiet;
  if (frames) {
    for (TKelpChild* c : std::as_const(d->children)) {
      d->FrameOf(c)->setWidget(c);
      c->show();
    }
    d->pages->setCurrentWidget(d->mdi);
  } else {
    for (TKelpChild* c : std::as_const(d->children)) {
      // The child leaves its frame before the panel stack takes it.
      d->FrameOf(c)->setWidget(nullptr);
      d->panelStack->addWidget(c);
    }
    if (d->active) d->panelStack->setCurrentWidget(d->active);
    d->pages->setCurrentWidget(d->panel);
  }
  for (TKelpChild* c : std::as_const(d->children)) UpdateFrameCaption(c);
  --d->quiet;
  emit ArrangementChanged();
}

void TClientArea::RestoreFrames() {
  ++d->quiet;
  // Unlike Arrange, this switches to frames whatever the active frame's state, then restores each
  // maximized or minimized frame, so cascade and tile work on normal frames.
  const bool switched = !d->frameArrangement;
  if (switched) {
    d->frameArrangement = true;
    for (TKelpChild* c : std::as_const(d->children)) {
      d->FrameOf(c)->setWidget(c);
      c->show();
    }
    d->pages->setCurrentWidget(d->mdi);
  }
  for (TKelpChild* c : std::as_const(d->children)) {
    QMdiSubWindow* f = d->FrameOf(c);
    if (f->isMaximized() || f->isMinimized()) f->showNormal();
  }
  if (QMdiSubWindow* f = d->FrameOf(d->active)) d->mdi->setActiveSubWindow(f);
  --d->quiet;
  if (switched) emit ArrangementChanged();
}

void TClientArea::Cascade() {
  RestoreFrames();
  ++d->quiet;
  d->mdi->cascadeSubWindows();
  // Cascading can change the active frame, so the active child's frame is set again, quietly.
  if (QMdiSubWindow* f = d->FrameOf(d->active)) d->mdi->setActiveSubWindow(f);
  --d->quiet;
  // The frames are normal now, so Arrange keeps the frame arrangement.
  Arrange();
}

void TClientArea::TileHorizontal() { Tile(true); }
void TClientArea::TileVertical() { Tile(false); }

// The frames share the area in lines: above one another, or side by side.
// When they would be smaller than a frame can be, a second line begins.
void TClientArea::Tile(bool aboveOneAnother) {
  RestoreFrames();
  QList<QMdiSubWindow*> frames;
  for (TKelpChild* c : std::as_const(d->children)) frames.append(d->FrameOf(c));
  const int n = static_cast<int>(frames.size());
  if (n > 0) {
    const QRect a = d->mdi->viewport()->rect();
    // The first frame's minimum size stands for every frame.
    const QSize minSize = frames.first()->minimumSizeHint();
    const int along = aboveOneAnother ? a.height() : a.width();
    const int across = aboveOneAnother ? a.width() : a.height();
    const int minAlong = std::max(1, aboveOneAnother ? minSize.height() : minSize.width());
    const int perLine = std::clamp(along / minAlong, 1, n);
    const int lines = (n + perLine - 1) / perLine;
    for (int k = 0; k < n; ++k) {
      const int line = k / perLine, place = k % perLine;
      const int count = std::min(perLine, n - line * perLine);
      // Integer division places each edge at the next frame's start, so frames meet without gaps.
      const int a0 = along * place / count, a1 = along * (place + 1) / count;
      const int c0 = across * line / lines, c1 = across * (line + 1) / lines;
      frames[k]->setGeometry(aboveOneAnother ? QRect(c0, a0, c1 - c0, a1 - a0)
                                             : QRect(a0, c0, a1 - a0, c1 - c0));
    }
  }
  Arrange();
}

void TClientArea::OnSubWindowActivated(QMdiSubWindow* frame) {
  // Activations caused by the area itself, and a null frame when none is active, are ignored.
  if (d->quiet || !frame) return;
  TKelpChild* child = d->ChildOf(frame);
  if (!child || child == d->active) return;
  d->active = child;
  emit ActiveChildChanged(child);
  // The frame the user activated may be maximized or not, so the arrangement is checked again once
  // control is back in the event loop.
  ArrangeLater();
}

}  // namespace kelp
