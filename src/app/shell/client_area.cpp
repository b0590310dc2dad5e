#include "app/shell/client_area.h"

#include <QStackedLayout>

#include "app/shell/kelp_child.h"

namespace kelp {

// A first arrangement: the children stacked in the client panel, one shown.
struct TClientArea::Impl {
  QStackedLayout* stack = nullptr;
  QList<TKelpChild*> children;
};

TClientArea::TClientArea(QWidget* parent) : QWidget(parent), d(new Impl) {
  d->stack = new QStackedLayout(this);
  d->stack->setContentsMargins(0, 0, 0, 0);
}

TClientArea::~TClientArea() { delete d; }

void TClientArea::AddChild(TKelpChild* child) {
  if (!child || d->children.contains(child)) return;
  d->children.append(child);
  d->stack->addWidget(child);
  connect(child, &QObject::destroyed, this, [this, child] { d->children.removeAll(child); });
}

void TClientArea::RemoveChild(TKelpChild* child) {
  d->children.removeAll(child);
  d->stack->removeWidget(child);
}

void TClientArea::ShowChild(TKelpChild* child) {
  if (d->children.contains(child)) d->stack->setCurrentWidget(child);
}

TKelpChild* TClientArea::ActiveChild() const { return qobject_cast<TKelpChild*>(d->stack->currentWidget()); }

QList<TKelpChild*> TClientArea::Children() const { return d->children; }

bool TClientArea::FrameArrangement() const { return false; }
void TClientArea::Cascade() {}
void TClientArea::TileHorizontal() {}
void TClientArea::TileVertical() {}

}  // namespace kelp
