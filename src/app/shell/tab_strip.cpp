#include "app/shell/tab_strip.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "app/shell/kelp_child.h"

namespace kelp {

namespace {
constexpr int kTabHeight = 22;
constexpr int kImageWidth = 17;
constexpr int kCloseBox = 10;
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

TTabStrip::TTabStrip(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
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
  updateGeometry();
  update();
}

void TTabStrip::Layout(int width) const {
  if (width == FLayoutWidth && FRects.size() == FSheets.size()) return;
  FRects.clear();
  const QFontMetrics fm(font());
  int x = 0, y = 0;
  for (const auto& s : FSheets) {
    const int w = kImageWidth + fm.horizontalAdvance(s->Caption()) + kCloseBox + 8;
    if (x > 0 && x + w > width) {
      x = 0;
      y += kTabHeight;
    }
    FRects.emplace_back(x, y, w, kTabHeight);
    x += w;
  }
  FLayoutWidth = width;
  FLayoutHeight = FSheets.empty() ? kTabHeight : y + kTabHeight;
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

QSize TTabStrip::sizeHint() const { return {200, heightForWidth(width() > 0 ? width() : 200)}; }
QSize TTabStrip::minimumSizeHint() const { return {kTabHeight, kTabHeight}; }

int TTabStrip::heightForWidth(int w) const {
  Layout(w);
  return FLayoutHeight;
}

void TTabStrip::resizeEvent(QResizeEvent*) {
  const int before = FLayoutHeight;
  Layout(width());
  if (FLayoutHeight != before) updateGeometry();
}

void TTabStrip::paintEvent(QPaintEvent*) {
  Layout(width());
  QPainter p(this);
  for (int i = 0; i < PageCount(); ++i) {
    TTabSheet* s = Pages(i);
    const QRect r = FRects[static_cast<size_t>(i)];
    s->SetDrawRect(r);
    if (i == FActive) p.fillRect(r, palette().highlight());
    Image(s->ImageIndex()).paint(&p, QRect(r.topLeft(), QSize(16, 16)));
    p.drawText(r.left() + kImageWidth, r.top() + 2, r.width(), r.height(), Qt::AlignLeft | Qt::AlignTop,
               s->Caption());
    p.drawRect(r.right() - kCloseBox, r.top(), kCloseBox, kCloseBox);
  }
}

void TTabStrip::mousePressEvent(QMouseEvent* e) {
  const int i = IndexOfTabAt(e->position().toPoint());
  if (e->button() == Qt::LeftButton && i >= 0) {
    const QRect r = TabRect(i);
    const QPoint p = e->position().toPoint();
    if (p.x() > r.right() - kCloseBox && p.y() < r.top() + kCloseBox) {
      emit CloseBoxClicked(i);
      return;
    }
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
  const int i = IndexOfTabAt(e->position().toPoint());
  if (i >= 0)
    emit TabDoubleClicked(i);
  else
    emit EmptyDoubleClicked();
}

}  // namespace kelp
