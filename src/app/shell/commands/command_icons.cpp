// The pictures of the commands: small drawings of our own.

#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "app/shell/commands/command_set.h"

namespace kelp {

namespace {

// Outlines a page on the 16-unit grid, x 3 to 13 and y 1 to 15, with its top-right corner cut back
// 3 units and the fold marked by two short lines; it fills with `fill` and strokes with the
// caller's current pen.
void Page(QPainter& p, QColor fill) {
  QPainterPath path;
  path.moveTo(3, 1);
  path.lineTo(10, 1);
  path.lineTo(13, 4);
  path.lineTo(13, 15);
  path.lineTo(3, 15);
  path.closeSubpath();
  p.setBrush(fill);
  p.drawPath(path);
  p.drawLine(10, 1, 10, 4);
  p.drawLine(10, 4, 13, 4);
}

// Text rows 2 units apart from x 5 to 11; Lines(p, 6, 12) draws rows at y 6, 8, 10 and 12.
void Lines(QPainter& p, int from, int to) {
  for (int y = from; y <= to; y += 2) p.drawLine(5, y, 11, y);
}

// A curved arrow whose head points left when `left`; the other branch is the mirror image, each x
// becoming 16 − x (2 becomes 14, 6 becomes 10). The outline runs out along the upper curve and
// back along the lower one, so closing it gives one filled band.
void Arrow(QPainter& p, bool left) {
  QPainterPath path;
  if (left) {
    path.moveTo(2, 6);
    path.lineTo(6, 2);
    path.lineTo(6, 4);
    path.cubicTo(11, 4, 14, 7, 13, 13);
    path.cubicTo(12, 9, 10, 8, 6, 8);
    path.lineTo(6, 10);
  } else {
    path.moveTo(14, 6);
    path.lineTo(10, 2);
    path.lineTo(10, 4);
    path.cubicTo(5, 4, 2, 7, 3, 13);
    path.cubicTo(4, 9, 6, 8, 10, 8);
    path.lineTo(10, 10);
  }
  path.closeSubpath();
  p.setBrush(QColor(40, 110, 200));
  p.drawPath(path);
}

// A magnifier with its lens in the top-left 8×8 square and a handle to the bottom-right; it leaves
// a black 2-unit pen set for anything drawn after it.
void Lens(QPainter& p) {
  p.setBrush(QColor(220, 235, 255));
  p.drawEllipse(QRectF(2, 2, 8, 8));
  p.setPen(QPen(Qt::black, 2));
  p.drawLine(9, 9, 14, 14);
}

// Centres the bold characters in the whole 16×16 cell; the 11-pixel font size is in grid units, so
// CommandIcon's scale enlarges it with the icon.
void Letter(QPainter& p, const QString& s, QColor c) {
  QFont f = p.font();
  f.setPixelSize(11);
  f.setBold(true);
  p.setFont(f);
  p.setPen(c);
  p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, s);
}

// A red cross filling the w×w square whose top-left corner is (x, y).
void Cross(QPainter& p, int x, int y, int w) {
  p.setPen(QPen(QColor(200, 30, 30), 2));
  p.drawLine(x, y, x + w, y + w);
  p.drawLine(x, y + w, x + w, y);
}

// Draws one image in 16×16 units, each case starting from the dark 1-unit pen set here; None draws
// nothing and leaves the pixmap blank.
void Draw(QPainter& p, TCommandImage image) {
  const QColor paper(255, 255, 255);
  p.setPen(QPen(QColor(60, 60, 60), 1));
  switch (image) {
    case TCommandImage::None:
      break;
    case TCommandImage::New:
      Page(p, paper);
      p.setPen(QColor(230, 170, 0));
      p.drawLine(11, 9, 11, 15);
      p.drawLine(8, 12, 14, 12);
      break;
    case TCommandImage::Open: {
      p.setBrush(QColor(240, 200, 90));
      p.drawRect(1, 4, 13, 10);
      p.setBrush(QColor(250, 225, 130));
      QPolygon lid({QPoint(3, 7), QPoint(15, 7), QPoint(13, 14), QPoint(1, 14)});
      p.drawPolygon(lid);
      break;
    }
    case TCommandImage::Save:
      p.setBrush(QColor(60, 90, 170));
      p.drawRect(1, 1, 14, 14);
      p.setBrush(paper);
      p.drawRect(4, 1, 8, 6);
      p.setBrush(QColor(200, 200, 200));
      p.drawRect(4, 10, 8, 5);
      break;
    case TCommandImage::Location:
      p.setBrush(QColor(240, 200, 90));
      p.drawRect(1, 4, 14, 10);
      p.setPen(QPen(QColor(40, 110, 200), 2));
      p.drawLine(5, 9, 11, 9);
      p.drawLine(9, 7, 11, 9);
      p.drawLine(9, 11, 11, 9);
      break;
    case TCommandImage::Print:
      p.setBrush(paper);
      p.drawRect(4, 1, 8, 6);
      p.setBrush(QColor(170, 170, 170));
      p.drawRect(1, 6, 14, 6);
      p.setBrush(paper);
      p.drawRect(4, 10, 8, 5);
      break;
    case TCommandImage::Run: {
      p.setBrush(QColor(40, 160, 60));
      QPolygon tri({QPoint(4, 2), QPoint(13, 8), QPoint(4, 14)});
      p.drawPolygon(tri);
      break;
    }
    case TCommandImage::FontUp:
      Letter(p, QStringLiteral("A+"), QColor(30, 30, 30));
      break;
    case TCommandImage::FontDown:
      Letter(p, QStringLiteral("a-"), QColor(30, 30, 30));
      break;
    case TCommandImage::WrapCount:
      Page(p, paper);
      p.setPen(QColor(0, 128, 0));
      p.drawLine(9, 2, 9, 14);
      p.setPen(QColor(60, 60, 60));
      // Three short rows at y 6, 9 and 12, left of the green line at x 9.
      for (int y = 6; y <= 12; y += 3) p.drawLine(5, y, 8, y);
      break;
    case TCommandImage::WrapRight:
      Page(p, paper);
      Lines(p, 6, 12);
      p.setPen(QColor(200, 0, 200));
      p.drawLine(12, 5, 12, 13);
      break;
    case TCommandImage::WrapNone:
      Page(p, paper);
      p.drawLine(5, 7, 15, 7);
      p.drawLine(5, 11, 15, 11);
      break;
    case TCommandImage::Close:
      Page(p, paper);
      Cross(p, 6, 7, 5);
      break;
    // A back sheet drawn first, so the page drawn over it hides all but its top and left edges.
    case TCommandImage::CloseAll:
      p.setBrush(paper);
      p.drawRect(1, 1, 9, 11);
      Page(p, paper);
      Cross(p, 6, 7, 5);
      break;
    case TCommandImage::Undo:
      Arrow(p, true);
      break;
    case TCommandImage::Redo:
      Arrow(p, false);
      break;
    case TCommandImage::Cut:
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(QRectF(2, 10, 4, 4));
      p.drawEllipse(QRectF(10, 10, 4, 4));
      p.drawLine(5, 10, 11, 1);
      p.drawLine(11, 10, 5, 1);
      break;
    case TCommandImage::Copy:
      p.setBrush(paper);
      p.drawRect(1, 1, 8, 10);
      p.drawRect(6, 5, 8, 10);
      break;
    case TCommandImage::Paste:
      p.setBrush(QColor(190, 140, 70));
      p.drawRect(2, 2, 10, 13);
      p.setBrush(paper);
      p.drawRect(6, 6, 8, 9);
      p.setBrush(QColor(120, 120, 120));
      p.drawRect(5, 1, 4, 3);
      break;
    case TCommandImage::Search:
      Lens(p);
      break;
    case TCommandImage::FindPrev:
      Lens(p);
      p.setPen(QPen(QColor(40, 110, 200), 2));
      p.drawLine(12, 1, 12, 6);
      p.drawLine(10, 3, 12, 1);
      p.drawLine(14, 3, 12, 1);
      break;
    case TCommandImage::FindNext:
      Lens(p);
      p.setPen(QPen(QColor(40, 110, 200), 2));
      p.drawLine(12, 1, 12, 6);
      p.drawLine(10, 4, 12, 6);
      p.drawLine(14, 4, 12, 6);
      break;
    case TCommandImage::Replace:
      Letter(p, QStringLiteral("ab"), QColor(40, 110, 200));
      p.setPen(QPen(QColor(200, 30, 30), 1));
      p.drawLine(2, 14, 14, 14);
      break;
    case TCommandImage::Google:
      Letter(p, QStringLiteral("G"), QColor(50, 100, 220));
      break;
    case TCommandImage::Yahoo:
      Letter(p, QStringLiteral("Y!"), QColor(160, 0, 160));
      break;
    case TCommandImage::Grep:
      p.setBrush(QColor(240, 200, 90));
      p.drawRect(0, 4, 11, 9);
      Lens(p);
      break;
    case TCommandImage::Opened:
      // The page tinted blue, with rows of text.
      Page(p, QColor(200, 230, 255));
      Lines(p, 6, 12);
      break;
  }
}

}  // namespace

// Drawing is done in 16 units and scaled by size / 16, so size 32 doubles every coordinate; the
// transparent fill lets the background show through where nothing is painted.
QIcon CommandIcon(TCommandImage image, int size) {
  QPixmap pm(size, size);
  pm.fill(Qt::transparent);
  {
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 16.0, size / 16.0);
    Draw(p, image);
  }
  return QIcon(pm);
}

}  // namespace kelp
