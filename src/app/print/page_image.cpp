/*
 * Records what is drawn on one page as compact operations and replays them onto any QPainter.
 * Characters on the same baseline, in the same colour and style and advancing rightwards, merge
 * into one run that keeps 16-bit x steps. Header and footer texts are appended to one shared
 * string. TPageFonts caches a QFont and a QRawFont per style and is shared by all pages of a list.
 * Play draws the operations in recorded order, and PlayInto scales a page into a rectangle.
 */
#include "app/print/page_image.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainter>
#include <QPen>

namespace kelp {

namespace {

// Only these style bits are kept; other bits are dropped, so they never split a run or a cache
// entry.
constexpr TFontStyles kDrawnStyles = fsBold | fsItalic | fsStrikeOut;

bool IsHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

int32_t I32(int64_t v) { return static_cast<int32_t>(v); }

}  // namespace

TPageFonts::TPageFonts(const QFont& base) : FBase(base) {
  const QFontMetrics fm(FBase);
  FAscent = fm.ascent();
  // The line width is at least 1, so ruled lines stay visible.
  FLineWidth = std::max(fm.lineWidth(), 1);
}

const QFont& TPageFonts::Styled(TFontStyles style) {
  style &= kDrawnStyles;
  // The cache is keyed by the masked style; each font is made on its first request.
  std::unique_ptr<QFont>& f = FStyled[style];
  if (!f) {
    f = std::make_unique<QFont>(FBase);
    f->setBold((style & fsBold) != 0);
    f->setItalic((style & fsItalic) != 0);
    f->setStrikeOut((style & fsStrikeOut) != 0);
    f->setUnderline(false);
  }
  return *f;
}

const QRawFont& TPageFonts::Raw(TFontStyles style) {
  style &= kDrawnStyles;
  std::unique_ptr<QRawFont>& r = FRaw[style];
  if (!r) r = std::make_unique<QRawFont>(QRawFont::fromFont(Styled(style)));
  return *r;
}

void TPageImage::Fill(QRgb color) {
  TOp op{okFill};
  op.color = color;
  FOps.push_back(op);
}

void TPageImage::AddChar(int64_t x, int64_t y, char16_t c, QRgb color, TFontStyles style) {
  style &= kDrawnStyles;
  // The step is measured from the last character added to this page, whatever op it belonged to.
  const int64_t step = x - FLastX;
  // A character joins the last op only when it is a run on the same baseline with the same colour
  // and style, and the step fits in 16 bits. Characters at x 100 then 112 join with step 12; a
  // character at 90 after 100 starts a new run.
  const bool joins = !FOps.empty() && FOps.back().kind == okRun && FOps.back().y1 == y &&
                     FOps.back().color == color && FOps.back().style == style && step >= 0 && step <= 0xFFFF;
  if (!joins) {
    TOp op{okRun};
    op.style = style;
    op.color = color;
    op.x1 = I32(x);
    op.y1 = I32(y);
    op.first = static_cast<uint32_t>(FChars.size());
    FOps.push_back(op);
  }
  FChars += c;
  // The first character of a run gets step 0, because op.x1 holds its x.
  FSteps.push_back(joins ? static_cast<uint16_t>(step) : uint16_t(0));
  FLastX = x;
  // The last op is the new run or the joined one, so its count grows in either case.
  ++FOps.back().count;
}

void TPageImage::AddLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2, QRgb color) {
  TOp op{okLine};
  op.color = color;
  op.x1 = I32(x1);
  op.y1 = I32(y1);
  op.x2 = I32(x2);
  op.y2 = I32(y2);
  FOps.push_back(op);
}

void TPageImage::AddText(const QRect& r, int flags, std::u16string_view text, QRgb color) {
  TOp op{okText};
  op.flags = flags;
  op.color = color;
  op.x1 = r.left();
  op.y1 = r.top();
  // The right and bottom edges are stored exclusive, so Play gets the width back as x2 - x1.
  op.x2 = r.right() + 1;
  op.y2 = r.bottom() + 1;
  op.first = static_cast<uint32_t>(FTexts.size());
  op.count = static_cast<uint32_t>(text.size());
  FTexts += text;
  FOps.push_back(op);
}

void TPageImage::Finish() {
  // Called once a page is complete, so unused capacity is released.
  FOps.shrink_to_fit();
  FChars.shrink_to_fit();
  FSteps.shrink_to_fit();
  FTexts.shrink_to_fit();
}

void TPageImage::PlayRun(QPainter& p, const TOp& op) const {
  TPageFonts& fonts = *FFonts;
  const QRawFont& raw = fonts.Raw(op.style);
  const char16_t* chars = FChars.data() + op.first;
  const uint16_t* steps = FSteps.data() + op.first;
  std::vector<int32_t> xs(op.count);
  // Absolute x values are rebuilt by adding each step to x1.
  int32_t x = op.x1;
  for (uint32_t i = 0; i < op.count; ++i) {
    x += steps[i];
    xs[i] = x;
  }
  const QString text = QString::fromUtf16(chars, op.count);
  p.setPen(QColor(op.color));
  QList<quint32> glyphs = raw.isValid() ? raw.glyphIndexesForString(text) : QList<quint32>();
  // Glyph indices are used only when there is one per UTF-16 unit; otherwise every character goes
  // through drawText below.
  const bool mapped = glyphs.size() == text.size();
  QList<quint32> runGlyphs;
  QList<QPointF> positions;
  runGlyphs.reserve(op.count);
  positions.reserve(op.count);
  for (uint32_t i = 0; i < op.count; ++i) {
    const char16_t c = chars[i];
    if (IsHigh(c) && i + 1 < op.count && IsLow(chars[i + 1])) {
      // A character beyond the first plane: drawn as one, where its first half stands.
      p.setFont(fonts.Styled(op.style));
      p.drawText(QPointF(xs[i], op.y1), text.mid(i, 2));
      ++i;
      continue;
    }
    const quint32 g = mapped ? glyphs[i] : 0;
    if (g == 0) {
      // Not in the print font: the font's fallbacks draw it.
      p.setFont(fonts.Styled(op.style));
      p.drawText(QPointF(xs[i], op.y1), QString(QChar(c)));
      continue;
    }
    runGlyphs.append(g);
    // The positions carry only x; the run is drawn at the baseline through drawGlyphRun's offset.
    positions.append(QPointF(xs[i], 0));
  }
  if (runGlyphs.isEmpty()) return;
  QGlyphRun run;
  run.setRawFont(raw);
  run.setGlyphIndexes(runGlyphs);
  run.setPositions(positions);
  run.setStrikeOut((op.style & fsStrikeOut) != 0);
  p.drawGlyphRun(QPointF(0, op.y1), run);
}

void TPageImage::Play(QPainter& p) const {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, false);
  for (const TOp& op : FOps) {
    switch (op.kind) {
      case okFill:
        p.fillRect(QRect(QPoint(0, 0), FSize), QColor(op.color));
        break;
      case okRun:
        PlayRun(p, op);
        break;
      case okLine:
        // Lines use the font's line width with flat caps.
        p.setPen(QPen(QColor(op.color), FFonts->LineWidth(), Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPoint(op.x1, op.y1), QPoint(op.x2, op.y2));
        break;
      case okText:
        p.setPen(QColor(op.color));
        p.setFont(FFonts->Base());
        p.drawText(QRect(op.x1, op.y1, op.x2 - op.x1, op.y2 - op.y1),
                   op.flags | Qt::AlignTop | Qt::TextSingleLine,
                   QString::fromUtf16(FTexts.data() + op.first, op.count));
        break;
    }
  }
  p.restore();
}

void TPageImage::PlayInto(QPainter& p, const QRectF& target) const {
  // An empty page draws nothing, which also avoids dividing by zero in the scale.
  if (FSize.isEmpty()) return;
  p.save();
  p.translate(target.topLeft());
  // x and y are scaled separately, so the page is stretched to the target's shape.
  p.scale(target.width() / FSize.width(), target.height() / FSize.height());
  Play(p);
  p.restore();
}

size_t TPageImage::MemoryBytes() const {
  // Capacities are counted, not sizes, so the total includes reserved space.
  return sizeof(*this) + FOps.capacity() * sizeof(TOp) + FChars.capacity() * sizeof(char16_t) +
         FSteps.capacity() * sizeof(uint16_t) + FTexts.capacity() * sizeof(char16_t);
}

// Only run characters are collected; header and footer texts are left out.
std::u16string TPageImage::Characters() const {
  std::u16string s;
  for (const TOp& op : FOps)
    if (op.kind == okRun) s.append(FChars, op.first, op.count);
  return s;
}

TPageImage& TMetaFileList::Add(QSize size) {
  FPages.push_back(std::make_unique<TPageImage>(size, FFonts));
  return *FPages.back();
}

size_t TMetaFileList::MemoryBytes() const {
  size_t n = sizeof(*this) + FPages.capacity() * sizeof(void*);
  for (const auto& p : FPages) n += p->MemoryBytes();
  return n;
}

}  // namespace kelp
