/*
 * A header-plus-body section whose fixed height switches between kHeaderHeight and expandHeight_.
 * ApplyHeight derives the height, body geometry, visibility and enabled state from collapse_, and
 * both setters end in it. The header's gradient depends on focus, then hover. Mouse and key
 * toggles all go through SetCollapse, so collapseEnabled_ blocks every one of them.
 */
#include "app/dialogs/collapse_panel.h"

#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>

namespace kelp {

TTKCollapsePanel::TTKCollapsePanel(const QString& caption, QWidget* parent)
    : QWidget(parent), caption_(caption), body_(new QWidget(this)) {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_Hover);
  // The top margin keeps the header strip out of the contents rectangle.
  setContentsMargins(0, kHeaderHeight, 0, 0);
  ApplyHeight();
}

void TTKCollapsePanel::SetCollapse(bool value) {
  if (value == collapse_ || !collapseEnabled_) return;
  // Listeners get the new value while collapse_ still holds the old one.
  emit CollapseBefore(this, value);
  collapse_ = value;
  ApplyHeight();
  emit CollapseAfter(this);
}

void TTKCollapsePanel::SetExpandHeight(int value) {
  // SetExpandHeight(10) stores 18, so an open section is never shorter than its header and its
  // body gets height 0.
  expandHeight_ = std::max(value, kHeaderHeight);
  ApplyHeight();
}

void TTKCollapsePanel::ApplyHeight() {
  const int h = collapse_ ? kHeaderHeight : expandHeight_;
  setFixedHeight(h);
  // The body is always sized for the open state, even while hidden.
  body_->setGeometry(0, kHeaderHeight, width(), std::max(expandHeight_ - kHeaderHeight, 0));
  body_->setVisible(!collapse_);
  body_->setEnabled(!collapse_);
  update();
}

void TTKCollapsePanel::resizeEvent(QResizeEvent* event) {
  // The body follows the width; its height still comes from expandHeight_.
  body_->setGeometry(0, kHeaderHeight, width(), std::max(expandHeight_ - kHeaderHeight, 0));
  QWidget::resizeEvent(event);
}

void TTKCollapsePanel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QRect header(0, 0, width(), kHeaderHeight);
  // Focus wins over hover: index 2 with focus, 1 under the mouse, otherwise 0.
  const Gradient& g = gradient_[hasFocus() ? 2 : hot_ ? 1 : 0];
  QLinearGradient fill(header.topLeft(), header.bottomLeft());
  fill.setColorAt(0, g.from);
  fill.setColorAt(1, g.to);
  p.fillRect(header, fill);
  // The open or closed sign, then the caption.
  p.setPen(palette().color(QPalette::WindowText));
  p.setBrush(palette().color(QPalette::WindowText));
  const int cx = 9, cy = kHeaderHeight / 2;
  // A right-pointing triangle when closed, a downward one when open, centred at x 9 and
  // mid-header.
  const QPolygon sign = collapse_
                            ? QPolygon({QPoint(cx - 2, cy - 4), QPoint(cx + 2, cy), QPoint(cx - 2, cy + 4)})
                            : QPolygon({QPoint(cx - 4, cy - 2), QPoint(cx + 4, cy - 2), QPoint(cx, cy + 2)});
  p.drawPolygon(sign);
  QFont bold = font();
  bold.setBold(true);
  p.setFont(bold);
  // The caption starts 20 pixels in, clear of the sign.
  p.drawText(header.adjusted(20, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, caption_);
  if (hasFocus()) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
    p.drawRect(header.adjusted(1, 1, -2, -2));
  }
}

void TTKCollapsePanel::mouseReleaseEvent(QMouseEvent* event) {
  const int y = static_cast<int>(event->position().y());
  // Only releases within the header toggle; releases on the body go to QWidget.
  if ((event->button() == Qt::LeftButton || event->button() == Qt::MiddleButton) && y >= 0 &&
      y <= kHeaderHeight) {
    SetCollapse(!collapse_);
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

void TTKCollapsePanel::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      SetCollapse(!collapse_);
      return;
    case Qt::Key_Left:
      SetCollapse(true);
      return;
    case Qt::Key_Right:
      SetCollapse(false);
      return;
    case Qt::Key_Down:
      focusNextPrevChild(true);
      return;
    case Qt::Key_Up:
      focusNextPrevChild(false);
      return;
    default:
      QWidget::keyPressEvent(event);
  }
}

bool TTKCollapsePanel::event(QEvent* event) {
  // On a closed header Tab acts as Down and Shift+Tab as Up; an open one lets
  // Tab into its body.
  if (event->type() == QEvent::KeyPress && collapse_) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
      // Shift+Tab may arrive as Backtab or as Tab with Shift held.
      const bool shift = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier) != 0;
      QKeyEvent arrow(QEvent::KeyPress, shift ? Qt::Key_Up : Qt::Key_Down, Qt::NoModifier);
      keyPressEvent(&arrow);
      return true;
    }
  }
  return QWidget::event(event);
}

void TTKCollapsePanel::enterEvent(QEnterEvent* event) {
  // hot_ selects the hover gradient in paintEvent.
  hot_ = true;
  update();
  QWidget::enterEvent(event);
}

void TTKCollapsePanel::leaveEvent(QEvent* event) {
  hot_ = false;
  update();
  QWidget::leaveEvent(event);
}

void TTKCollapsePanel::focusInEvent(QFocusEvent* event) {
  // Repainted so the focus gradient and the dotted focus frame follow the focus.
  update();
  QWidget::focusInEvent(event);
}

void TTKCollapsePanel::focusOutEvent(QFocusEvent* event) {
  update();
  QWidget::focusOutEvent(event);
}

}  // namespace kelp
