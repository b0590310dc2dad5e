/*
 * Converts between packed TColor values and QColor, and paints a push button whose face carries a
 * colour swatch. SetColor stores the value and schedules a repaint, and paintEvent draws the
 * swatch over the standard button face.
 */
#include "app/dialogs/color_button.h"

#include <QPainter>

namespace kelp {

QColor QColorOf(TColor c) {
  if (c == clNone) return QColor(Qt::white);
  // Red comes from the low byte, green from the next and blue from the third: 0x563412 gives red
  // 0x12, green 0x34, blue 0x56.
  return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                static_cast<int>((c >> 16) & 0xFF));
}

TColor TColorOf(const QColor& c) {
  return static_cast<TColor>(c.red()) | (static_cast<TColor>(c.green()) << 8) |
         (static_cast<TColor>(c.blue()) << 16);
}

TColorButton::TColorButton(QWidget* parent) : QPushButton(parent) { setMinimumSize(32, 22); }

void TColorButton::SetColor(TColor value) {
  fColor = value;
  update();
}

QRect TColorButton::SwatchRect() const { return QRect(QPoint(4, 4), QPoint(width() - 6, height() - 6)); }

void TColorButton::paintEvent(QPaintEvent* event) {
  QPushButton::paintEvent(event);
  QPainter p(this);
  const QRect r = SwatchRect();
  if (fColor == clNone) {
    p.fillRect(r, Qt::white);
    p.setPen(QPen(Qt::red, 1));
    p.drawLine(r.topRight(), r.bottomLeft());
  } else {
    p.fillRect(r, QColorOf(fColor));
  }
}

}  // namespace kelp
