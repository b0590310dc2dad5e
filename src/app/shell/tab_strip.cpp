#include "app/shell/tab_strip.h"

#include <QtWidgets/qdrawutil.h>

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QToolTip>
#include <algorithm>

#include "app/shell/kelp_child.h"

namespace kelp {

namespace {
// A tab: the image at its top-left corner, the caption 17 px right of and
// 2 px below that corner, the close box in its top-right corner.
constexpr int kImageSize = 16;
constexpr int kCaptionLeft = 17;
constexpr int kCaptionTop = 2;
constexpr int kCloseBox = 10;
constexpr int kCaptionGap = 6;  // between the caption and the close box
constexpr int kTabSpacing = 3;  // between tabs and between rows
constexpr int kMinTabHeight = 20;
constexpr int kHoverMs = 300;

const QPoint kNoPoint(-1, -1);

int TabHeight(const QFontMetrics& fm) { return std::max(kMinTabHeight, fm.height() + 2 * kCaptionTop + 1); }

}  // namespace

void TTabSheet::SetCaption(const QString& Value) {
  if (FCaption == Value) return;
  FCaption = Value;
  FStrip->SheetChanged();
}

void TTabSheet::SetImageIndex(int Value) {
  if (FImageIndex == Value) return;
  FImageIndex = Value;
  FStrip->SheetChanged();
}

int TTabSheet::PageIndex() const { return FStrip->IndexOf(this); }

TTabStrip::TTabStrip(QWidget* parent) : QWidget(parent), FHoverTimer(new QTimer(this)) {
  QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Fixed);
  sp.setHeightForWidth(true);
  setSizePolicy(sp);
  setMouseTracking(true);
  setAcceptDrops(true);
  FHoverTimer->setSingleShot(true);
  FHoverTimer->setInterval(kHoverMs);
  connect(FHoverTimer, &QTimer::timeout, this, &TTabStrip::DragHoverTick);
}

TTabStrip::~TTabStrip() = default;

TTabSheet* TTabStrip::AddSheet(TKelpChild* owner) {
  FSheets.push_back(std::make_unique<TTabSheet>(this, owner));
  if (FActive < 0) FActive = 0;
  SheetChanged();
  return FSheets.back().get();
}

void TTabStrip::RemoveSheet(TTabSheet* sheet) {
  const int i = IndexOf(sheet);
  if (i < 0) return;
  FSheets.erase(FSheets.begin() + i);
  if (FActive >= PageCount() || (i < FActive)) FActive = std::max(FActive - 1, PageCount() > 0 ? 0 : -1);
  if (PageCount() == 0) FActive = -1;
  FHot = FHintIndex = FHoverIndex = -1;
  SheetChanged();
}

TTabSheet* TTabStrip::Pages(int index) const {
  if (index < 0 || index >= PageCount()) return nullptr;
  return FSheets[static_cast<size_t>(index)].get();
}

int TTabStrip::IndexOf(const TTabSheet* sheet) const {
  for (int i = 0; i < PageCount(); ++i)
    if (FSheets[static_cast<size_t>(i)].get() == sheet) return i;
  return -1;
}

void TTabStrip::MoveSheet(int from, int to) {
  if (from < 0 || from >= PageCount() || to < 0 || to >= PageCount() || from == to) return;
  TTabSheet* active = ActivePage();
  auto s = std::move(FSheets[static_cast<size_t>(from)]);
  FSheets.erase(FSheets.begin() + from);
  FSheets.insert(FSheets.begin() + to, std::move(s));
  FActive = IndexOf(active);
  SheetChanged();
}

void TTabStrip::SetActivePageIndex(int index) {
  if (index < -1 || index >= PageCount()) return;
  FActive = index;
  update();
}

void TTabStrip::SetImages(const QList<QIcon>& images) {
  FImages = images;
  update();
}

QIcon TTabStrip::Image(int index) const {
  return index >= 0 && index < FImages.size() ? FImages[index] : QIcon();
}

void TTabStrip::SheetChanged() {
  FLayoutWidth = -1;
  Layout(width());
  updateGeometry();
  update();
}

// Tabs run left to right and wrap to a new row when the next one does not
// fit; a tab wider than the strip is cut to the strip's width. Answers the
// height of the rows.
int TTabStrip::ComputeLayout(int width, std::vector<QRect>* rects) const {
  width = std::max(width, 1);
  const QFontMetrics fm(font());
  const int h = TabHeight(fm);
  int x = 0, y = 0;
  for (const auto& s : FSheets) {
    const int text = fm.size(Qt::TextShowMnemonic | Qt::TextSingleLine, s->Caption()).width();
    const int w = std::min(width, kCaptionLeft + text + kCaptionGap + kCloseBox);
    if (x > 0 && x + w > width) {
      x = 0;
      y += h + kTabSpacing;
    }
    if (rects) rects->emplace_back(x, y, w, h);
    x += w + kTabSpacing;
  }
  return y + h;
}

void TTabStrip::Layout(int width) const {
  if (width == FLayoutWidth && FRects.size() == FSheets.size()) return;
  FRects.clear();
  FLayoutHeight = ComputeLayout(width, &FRects);
  FLayoutWidth = width;
  for (size_t i = 0; i < FSheets.size(); ++i) FSheets[i]->SetDrawRect(FRects[i]);
}

int TTabStrip::IndexOfTabAt(const QPoint& p) const {
  Layout(width());
  for (size_t i = 0; i < FRects.size(); ++i)
    if (FRects[i].contains(p)) return static_cast<int>(i);
  return -1;
}

QRect TTabStrip::TabRect(int index) const {
  Layout(width());
  if (index < 0 || index >= static_cast<int>(FRects.size())) return {};
  return FRects[static_cast<size_t>(index)];
}

QSize TTabStrip::sizeHint() const {
  const int w = width() > 0 ? width() : 200;
  return {w, heightForWidth(w)};
}

QSize TTabStrip::minimumSizeHint() const {
  return {kMinTabHeight, heightForWidth(width() > 0 ? width() : 200)};
}

int TTabStrip::heightForWidth(int w) const {
  if (w == FLayoutWidth && FRects.size() == FSheets.size()) return FLayoutHeight;
  return ComputeLayout(w, nullptr);
}

void TTabStrip::resizeEvent(QResizeEvent*) {
  const int before = FLayoutHeight;
  Layout(width());
  if (FLayoutHeight != before) updateGeometry();
}

bool TTabStrip::InCloseBox(int index, const QPoint& p) const {
  const TTabSheet* s = Pages(index);
  if (!s) return false;
  const QRect r = s->DrawRect();
  const int right = r.x() + r.width();  // the first column past the tab
  return r.contains(p) && p.x() > right - kCloseBox && p.y() < r.top() + kCloseBox;
}

void TTabStrip::paintEvent(QPaintEvent*) {
  Layout(width());
  QPainter p(this);
  const QPalette& pal = palette();
  const QFontMetrics fm(font());
  for (int i = 0; i < PageCount(); ++i) {
    TTabSheet* s = Pages(i);
    const QRect r = s->DrawRect();
    const int right = r.x() + r.width();
    const int top = r.y();
    // Flat buttons: the active tab pressed in, the tab under the mouse raised.
    if (i == FActive)
      qDrawShadePanel(&p, r, pal, true, 1, &pal.brush(QPalette::Midlight));
    else if (i == FHot)
      qDrawShadePanel(&p, r, pal, false, 1, nullptr);
    Image(s->ImageIndex()).paint(&p, QRect(r.topLeft(), QSize(kImageSize, kImageSize)));
    const QRect text(r.left() + kCaptionLeft, top + kCaptionTop,
                     std::max(0, right - kCloseBox - 2 - (r.left() + kCaptionLeft)),
                     r.height() - kCaptionTop);
    p.setPen(pal.color(QPalette::ButtonText));
    const QString caption =
        fm.size(Qt::TextShowMnemonic | Qt::TextSingleLine, s->Caption()).width() > text.width()
            ? fm.elidedText(s->Caption(), Qt::ElideRight, text.width(), Qt::TextShowMnemonic)
            : s->Caption();
    p.drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic | Qt::TextSingleLine, caption);
    // The close box: a 10 x 10 square from (right - 10, top) to (right,
    // top + 10) and an X whose two strokes stop short of their end points.
    p.fillRect(QRect(right - kCloseBox, top, kCloseBox, kCloseBox), pal.color(QPalette::Base));
    p.setPen(pal.color(QPalette::Text));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(right - kCloseBox, top, kCloseBox - 1, kCloseBox - 1));
    QPolygon cross;
    for (int k = 0; k < 6; ++k) {
      cross << QPoint(right - 8 + k, top + 2 + k);
      cross << QPoint(right - 8 + k, top + 7 - k);
    }
    p.drawPoints(cross);
  }
}

void TTabStrip::mousePressEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  const int i = IndexOfTabAt(p);
  if (e->button() == Qt::LeftButton) {
    if (i < 0) return;
    if (InCloseBox(i, p)) {
      emit CloseBoxClicked(i);
      return;
    }
    ShowHint(-1, {});
    FDragging = true;
    FDragPos = p;
    if (i != FActive) {
      FActive = i;
      update();
      emit Change();
    }
  } else if (e->button() == Qt::MiddleButton) {
    if (i >= 0)
      emit TabMiddleClicked(i);
    else
      emit EmptyMiddleClicked();
  } else if (e->button() == Qt::RightButton) {
    if (i >= 0)
      emit TabContextMenuRequested(i, e->globalPosition().toPoint());
    else
      emit EmptyContextMenuRequested(e->globalPosition().toPoint());
  }
}

void TTabStrip::mouseDoubleClickEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  const QPoint p = e->position().toPoint();
  const int i = IndexOfTabAt(p);
  if (i >= 0 && InCloseBox(i, p)) return;  // the press already closed it
  if (i >= 0)
    emit TabDoubleClicked(i);
  else
    emit EmptyDoubleClicked();
}

void TTabStrip::mouseMoveEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  if (FDragging && (e->buttons() & Qt::LeftButton)) {
    DragTabTo(p);
    return;
  }
  const int i = rect().contains(p) ? IndexOfTabAt(p) : -1;
  SetHot(i);
  if (i != FHintIndex) ShowHint(i, e->globalPosition().toPoint());
}

void TTabStrip::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton || !FDragging) return;
  FDragging = false;
  FDragPos = kNoPoint;
  unsetCursor();
}

void TTabStrip::leaveEvent(QEvent*) {
  SetHot(-1);
  ShowHint(-1, {});
}

bool TTabStrip::event(QEvent* e) {
  if (e->type() == QEvent::ToolTip) {
    auto* he = static_cast<QHelpEvent*>(e);
    ShowHint(IndexOfTabAt(he->pos()), he->globalPos());
    return true;
  }
  return QWidget::event(e);
}

void TTabStrip::SetHot(int index) {
  if (index == FHot) return;
  FHot = index;
  update();
}

void TTabStrip::ShowHint(int index, const QPoint& globalPos) {
  FHintIndex = index;
  const TTabSheet* s = Pages(index);
  const QString hint = s && s->Owner() ? s->Owner()->TabHint() : QString();
  if (hint.isEmpty() || FDragging)
    QToolTip::hideText();
  else
    QToolTip::showText(globalPos, hint, this, TabRect(index), -1);
}

// The dragged tab is the active one. It takes the place of the tab under the
// mouse only while the mouse lies within the active tab's width of that
// tab's left edge: after the move the mouse is over the dragged tab itself,
// so tabs of different widths never swap back and forth.
void TTabStrip::DragTabTo(const QPoint& p) {
  if (!rect().contains(p)) {
    FDragPos = kNoPoint;  // compared afresh on coming back
    return;
  }
  if (p == FDragPos) return;
  if (FDragPos != kNoPoint) setCursor(Qt::DragMoveCursor);
  FDragPos = p;
  const int t = IndexOfTabAt(p);
  if (t < 0 || FActive < 0 || t == FActive) return;
  const int activeWidth = TabRect(FActive).width();
  if (p.x() >= TabRect(t).left() + activeWidth) return;
  MoveSheet(FActive, t);
}

void TTabStrip::dragEnterEvent(QDragEnterEvent* e) {
  // Taken here so that the moves come here; each move decides.
  e->acceptProposedAction();
}

// Over a tab the drag is refused; over empty space the main window (the drop
// target for files and text) answers through EmptyDragMove.
void TTabStrip::dragMoveEvent(QDragMoveEvent* e) {
  const QPoint p = e->position().toPoint();
  const int i = IndexOfTabAt(p);
  if (p != FHoverPos) {
    FHoverPos = p;
    FHoverIndex = i;
    if (i >= 0)
      FHoverTimer->start();
    else
      FHoverTimer->stop();
  }
  e->ignore();
  if (i < 0) emit EmptyDragMove(e);
  if (!e->isAccepted()) e->setDropAction(Qt::IgnoreAction);
}

void TTabStrip::dragLeaveEvent(QDragLeaveEvent*) { EndOutsideDrag(); }

void TTabStrip::dropEvent(QDropEvent* e) {
  const QPoint p = e->position().toPoint();
  EndOutsideDrag();
  e->ignore();
  if (IndexOfTabAt(p) < 0) emit EmptyDrop(e);
  if (!e->isAccepted()) {
    // Nothing is dropped, and nothing further up takes it either.
    e->setDropAction(Qt::IgnoreAction);
    e->accept();
  }
}

void TTabStrip::EndOutsideDrag() {
  FHoverTimer->stop();
  FHoverIndex = -1;
  FHoverPos = kNoPoint;
}

void TTabStrip::DragHoverTick() {
  if (FHoverIndex < 0 || FHoverIndex >= PageCount() || FHoverIndex == FActive) return;
  FActive = FHoverIndex;
  update();
  emit Change();
}

}  // namespace kelp
