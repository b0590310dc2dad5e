/*
 * Draws the application icon in code with QPainter and gathers it into one QIcon at several pixel
 * sizes.
 */
#include "app/shell/app_icon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace kelp {

namespace {

// One size of the icon; the drawing is laid out on a 128 x 128 grid.
QPixmap DrawIcon(int size) {
  QPixmap pm(size, size);
  // Transparent, so the corners outside the rounded square show through.
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  // Maps the 128 grid onto the pixmap: size 16 gives a factor of 0.125, so the square from 8 to
  // 120 covers pixels 1 to 15.
  p.scale(size / 128.0, size / 128.0);

  QLinearGradient sea(0, 8, 0, 120);
  sea.setColorAt(0, QColor(0x2f, 0x7f, 0xb8));
  sea.setColorAt(1, QColor(0x17, 0x46, 0x6e));
  p.setPen(Qt::NoPen);
  p.setBrush(sea);
  p.drawRoundedRect(QRectF(8, 8, 112, 112), 18, 18);
  p.setBrush(QColor(0xfb, 0xfa, 0xf3));
  p.drawRoundedRect(QRectF(26, 18, 66, 88), 5, 5);

  // Four round-capped grey lines, 12 units apart, drawn across the sheet.
  QPen line(QColor(0x9a, 0xa6, 0xb2), 4, Qt::SolidLine, Qt::RoundCap);
  p.setPen(line);
  p.drawLine(QPointF(36, 34), QPointF(80, 34));
  p.drawLine(QPointF(36, 46), QPointF(72, 46));
  p.drawLine(QPointF(36, 58), QPointF(78, 58));
  p.drawLine(QPointF(36, 70), QPointF(62, 70));

  // A closed shape of five cubic segments running from the base at (70,120) to the tip at (84,24)
  // and back down.
  QPainterPath frond(QPointF(70, 120));
  frond.cubicTo(58, 100, 86, 88, 74, 70);
  frond.cubicTo(64, 55, 92, 44, 84, 24);
  frond.cubicTo(98, 40, 90, 56, 96, 66);
  frond.cubicTo(104, 80, 84, 92, 92, 106);
  frond.cubicTo(96, 112, 92, 118, 88, 120);
  frond.closeSubpath();
  QLinearGradient leaf(70, 120, 96, 24);
  leaf.setColorAt(0, QColor(0x4c, 0x8a, 0x2a));
  leaf.setColorAt(1, QColor(0xa8, 0xd8, 0x6a));
  p.setBrush(leaf);
  p.setPen(QPen(QColor(0x2d, 0x5a, 0x16), 2));
  p.drawPath(frond);

  // An open path with no brush, drawn along the inside of the frond.
  QPainterPath rib(QPointF(78, 116));
  rib.cubicTo(74, 98, 92, 90, 84, 72);
  rib.cubicTo(78, 58, 94, 48, 88, 32);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(0x2d, 0x5a, 0x16), 2, Qt::SolidLine, Qt::RoundCap));
  p.drawPath(rib);

  p.setPen(Qt::NoPen);
  // An alpha of 204 out of 255 lets the background show through the two small circles.
  p.setBrush(QColor(0xcf, 0xe8, 0xff, 204));
  p.drawEllipse(QPointF(104, 30), 4, 4);
  p.drawEllipse(QPointF(110, 18), 2.5, 2.5);
  return pm;
}

}  // namespace

QIcon AppIcon() {
  QIcon icon;
  // Each size is drawn at its own resolution rather than scaled from one pixmap.
  for (int size : {16, 24, 32, 48, 64, 128, 256}) icon.addPixmap(DrawIcon(size));
  return icon;
}

}  // namespace kelp
