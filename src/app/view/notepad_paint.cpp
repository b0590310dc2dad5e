// TNotePad: painting. Every paint goes into one back buffer shared by all
// views; the damaged rectangles are then copied to the window.
#include <QGlyphRun>
#include <QPaintEvent>
#include <QPainter>
#include <QPolygon>
#include <QRawFont>
#include <algorithm>

#include "app/view/notepad.h"
#include "encoding/code_page_mask.h"
#include "search/search_bm.h"
#include "syntax/char_class.h"
#include "syntax/document_lines.h"
#include "syntax/notepad_parser.h"
#include "view/search_marks.h"
#include "width/char_width.h"

namespace kelp {

namespace {

// One image for every view, held in a function-local static; it starts as a null 0x0 QImage, so
// the first EnsureBackBuffer call always grows it.
QImage& BackBuffer() {
  static QImage image;
  return image;
}
// The tiled picture over the back colour, kept the size of the back buffer; PaintAll and
// PaintRuler copy rectangles out of it instead of filling with the back colour.
QImage& BackgroundBuffer() {
  static QImage image;
  return image;
}
bool& BackgroundStale() {
  // Starts stale so the first paint of any view builds the background; EnsureBackBuffer and
  // MarkBackgroundStale set it again.
  static bool stale = true;
  return stale;
}

TSearchBM& SharedSearcher() {
  // One searcher for all views, reused by every MarkSearchMatches call.
  static TSearchBM searcher;
  return searcher;
}

// TColor holds red in its lowest byte, green in the next and blue in the third, and the top byte
// is dropped: 0x00FF8000 gives red 0x00, green 0x80, blue 0xFF.
QColor ToQColor(TColor c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

constexpr char16_t kTab = u'\t';
constexpr char16_t kSpace = u' ';
constexpr char16_t kIdeographicSpace = 0x3000;

// C0 controls below 0x20 and the C1 range 0x80 to 0x9F; tab also falls in the first range, so
// PaintLine tests for tab before this.
bool IsControlChar(char16_t c) { return c < 0x20 || (c >= 0x80 && c <= 0x9F); }

// Characters that are always drawn one at a time.
bool IsRunBreakChar(char16_t c) {
  // Blanks have their own marks in PaintLine, so no text run may continue through them.
  if (c == kTab || c == kSpace || c == kIdeographicSpace) return true;
  // CharClass is indexed by the full 16-bit code unit; wide symbols, other letters, controls and
  // unclassed characters all break runs.
  const uint8_t k = CharClass[c];
  return k == tk::kWideSymbol || k == tk::kOtherLetter || k == tk::kControl || k == tk::kOther;
}

// A 1-pixel line that, like the platform's, leaves out its end point.
void Line(QPainter& p, int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
  const int64_t dx = x2 - x1;
  const int64_t dy = y2 - y1;
  // A zero-length line draws nothing, not even a point.
  if (dx == 0 && dy == 0) return;
  // The end is pulled one pixel back along the longer axis: (0,0)-(10,0) draws x 0 to 9, and
  // (0,0)-(3,8) ends at (3,7). In a Polyline each shared vertex is therefore drawn once, by the
  // segment that starts there.
  if (std::abs(dx) >= std::abs(dy)) {
    x2 -= dx > 0 ? 1 : -1;
  } else {
    y2 -= dy > 0 ? 1 : -1;
  }
  p.drawLine(QPoint(static_cast<int>(x1), static_cast<int>(y1)),
             QPoint(static_cast<int>(x2), static_cast<int>(y2)));
}

void Polyline(QPainter& p, std::initializer_list<QPoint> pts) {
  // Consecutive points are joined, and fewer than two points draw nothing; a closed shape repeats
  // its first point at the end, as the tab and ideographic space marks do.
  const QPoint* a = pts.begin();
  for (size_t k = 1; k < pts.size(); ++k) Line(p, a[k - 1].x(), a[k - 1].y(), a[k].x(), a[k].y());
}

QPoint Pt(int64_t x, int64_t y) { return QPoint(static_cast<int>(x), static_cast<int>(y)); }

QRect RectLTRB(int64_t l, int64_t t, int64_t r, int64_t b) {
  // Right and bottom are exclusive: (10, 0, 30, 16) gives a rectangle at x 10, y 0, 20 wide and 16
  // high.
  return QRect(static_cast<int>(l), static_cast<int>(t), static_cast<int>(r - l), static_cast<int>(b - t));
}

// Inverts the colour bits of every pixel of the rectangle.
void Invert(QPainter& p, const QRect& r) {
  if (r.isEmpty()) return;
  p.save();
  // NotDestination ignores the source and flips the pixels under the shape, so the black fill only
  // gives the area. Inverting the same pixels twice restores them, which PaintLine relies on where
  // the selection overlaps the sub-selection.
  p.setCompositionMode(QPainter::RasterOp_NotDestination);
  p.fillRect(r, Qt::black);
  p.restore();
}

}  // namespace

// The flag is shared, so the next paint of any view rebuilds the background.
void TNotePad::MarkBackgroundStale() { BackgroundStale() = true; }

void TNotePad::MarkSearchMatches(int64_t Index) {
  // There is nothing to mark without search text, or when neither a highlight colour nor a
  // highlight style is set.
  if (FSearchText.empty()) return;
  if (FOptions.ColorHighlight == clNone && FOptions.StyleHighlight == 0) return;
  // PaintAll calls this right after ParseLineColor for the same row, so the matches are written
  // into the token array that the row is then drawn from.
  MarkPlainMatches(*FStr, Index, SharedSearcher(), FSearchText, FSearchIgCase, LineTokens().data());
}

void TNotePad::DrawRun(QPainter& p, TFontStyles style, int64_t x, int64_t baseline, std::u16string_view run) {
  const QPointF at(static_cast<double>(x), static_cast<double>(baseline));
  const QString text = QString::fromUtf16(run.data(), static_cast<qsizetype>(run.size()));
  const TCharWidths& W = FStr->CharWidths();
  // Each glyph goes where the width service puts its character.
  style &= static_cast<TFontStyles>(fsBold | fsItalic | fsStrikeOut);
  // Underline is masked off above, so at most eight raw fonts are cached in FRawFonts, each built
  // once from StyledFont of the same style.
  std::unique_ptr<QRawFont>& raw = FRawFonts[style];
  if (!raw) raw = std::make_unique<QRawFont>(QRawFont::fromFont(StyledFont(style)));
  QList<quint32> glyphs = raw->glyphIndexesForString(text);
  // The glyph path is taken only when the raw font is valid, gives one glyph per UTF-16 code unit
  // and none of them is glyph 0, the missing glyph. Otherwise each character goes through drawText
  // on its own, still at the x the width service gives it.
  bool complete = raw->isValid() && glyphs.size() == text.size();
  for (quint32 g : glyphs) complete = complete && g != 0;
  if (!complete) {
    p.setFont(StyledFont(style));
    int64_t cx = x;
    for (char16_t c : run) {
      p.drawText(QPointF(static_cast<double>(cx), static_cast<double>(baseline)), QString(QChar(c)));
      cx += W.CharPixelWidth(c);
    }
    return;
  }
  QList<QPointF> positions;
  positions.reserve(glyphs.size());
  // Positions are relative to the point given to drawGlyphRun: a run "ab" with widths 8 and 8
  // drawn at x 100 puts its glyphs at 100 and 108.
  int64_t cx = 0;
  for (char16_t c : run) {
    positions.append(QPointF(static_cast<double>(cx), 0));
    cx += W.CharPixelWidth(c);
  }
  QGlyphRun g;
  g.setRawFont(*raw);
  g.setGlyphIndexes(glyphs);
  g.setPositions(positions);
  g.setStrikeOut((style & fsStrikeOut) != 0);
  p.drawGlyphRun(at, g);
}

// Only bold, italic and strike-out count. Style 0 returns FFont itself, and each of the other
// seven combinations is copied from FFont once and cached in FStyledFonts.
const QFont& TNotePad::StyledFont(TFontStyles style) {
  style &= static_cast<TFontStyles>(fsBold | fsItalic | fsStrikeOut);
  if (style == 0) return FFont;
  std::unique_ptr<QFont>& f = FStyledFonts[style];
  if (!f) {
    f = std::make_unique<QFont>(FFont);
    if (style & fsBold) f->setBold(true);
    if (style & fsItalic) f->setItalic(true);
    if (style & fsStrikeOut) f->setStrikeOut(true);
    // Underline stays off in every cached font; PaintLine draws underlined text with a line of its
    // own.
    f->setUnderline(false);
  }
  return *f;
}

// Returns true when the shared buffer already covers the viewport. Otherwise each side grows to
// the larger of the two: 800x600 with a 1000x500 viewport becomes 1000x600. The new image has no
// content, so the background is marked stale, and with dropIfSmall a full repaint is requested and
// false tells the caller to skip this paint.
bool TNotePad::EnsureBackBuffer(bool dropIfSmall) {
  QImage& back = BackBuffer();
  const QSize client = viewport()->size();
  if (back.width() >= client.width() && back.height() >= client.height()) return true;
  // Grown, never shrunk, so views of different sizes do not take turns.
  back = QImage(std::max(back.width(), client.width()), std::max(back.height(), client.height()),
                QImage::Format_RGB32);
  BackgroundStale() = true;
  if (dropIfSmall) {
    RepaintAll();
    return false;
  }
  return true;
}

// The flag is cleared first, so without a picture nothing is built and painting falls back to
// plain fills. The picture is tiled with opacity FAlphaBlend/255 over the back colour. The loops
// are inclusive so that a partial tile covers the far edges: a 1000-pixel-wide buffer with
// 300-pixel tiles gets tiles at 0, 300, 600 and 900.
void TNotePad::PrepareBackground() {
  BackgroundStale() = false;
  if (FPicture.isNull()) return;
  QImage& bg = BackgroundBuffer();
  const QImage& back = BackBuffer();
  bg = QImage(back.size(), QImage::Format_RGB32);
  bg.fill(ToQColor(FOptions.ColorBack));
  QPainter p(&bg);
  p.setOpacity(FAlphaBlend / 255.0);
  const int w = FPicture.width();
  const int h = FPicture.height();
  for (int i = 0; i <= bg.width() / w; ++i)
    for (int j = 0; j <= bg.height() / h; ++j) p.drawImage(i * w, j * h, FPicture);
}

void TNotePad::paintEvent(QPaintEvent* event) {
  // False means the buffer just grew and a full repaint was requested, so this partial paint is
  // dropped.
  if (!EnsureBackBuffer(true)) return;
  // When the wrap width changed, it is applied again until it settles, ViewChanged is emitted and
  // nothing is painted in this event.
  if (UpdateWrapWidth()) {
    while (UpdateWrapWidth()) {
    }
    emit ViewChanged();
    return;
  }
  const QRegion region = event->region();
  if (region.isEmpty()) return;
  // The background is also rebuilt when its size no longer matches a back buffer that has grown.
  if (BackgroundStale() || (!FPicture.isNull() && BackgroundBuffer().size() != BackBuffer().size()))
    PrepareBackground();
  {
    // The painter ends at the close of the block, so its drawing is finished before the buffer is
    // copied out; only the damaged rectangles reach the viewport.
    QPainter p(&BackBuffer());
    PaintAll(p, region);
    PaintCaretAndPreedit(p);
  }
  QPainter screen(viewport());
  for (const QRect& r : region) screen.drawImage(r.topLeft(), BackBuffer(), r);
}

QImage TNotePad::RenderView() {
  // Re-wrapping may show or hide the horizontal bar and so resize the client.
  while (UpdateWrapWidth()) {
  }
  // Growth is not treated as a reason to stop here, because the whole client is painted below.
  EnsureBackBuffer(false);
  if (BackgroundStale() || (!FPicture.isNull() && BackgroundBuffer().size() != BackBuffer().size()))
    PrepareBackground();
  const QRect client = viewport()->rect();
  {
    QPainter p(&BackBuffer());
    // No caret or preedit is painted, and the returned image is a copy, so later paints into the
    // shared buffer leave it unchanged.
    PaintAll(p, QRegion(client));
  }
  return BackBuffer().copy(client);
}

// Everything is clipped to the damaged region, whose rectangles first get the background. Then
// come the ruler and, for each visible row, the text area and the left bar cell, each only where
// it meets the region.
void TNotePad::PaintAll(QPainter& p, const QRegion& region) {
  const int64_t cw = viewport()->width();
  p.setClipRegion(region);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setRenderHint(QPainter::TextAntialiasing, true);
  const bool picture = !FPicture.isNull() && !BackgroundBuffer().isNull();
  auto background = [&](const QRect& r) {
    if (picture) {
      p.drawImage(r.topLeft(), BackgroundBuffer(), r);
    } else {
      p.fillRect(r, ToQColor(FOptions.ColorBack));
    }
  };
  for (const QRect& r : region) background(r);
  p.setFont(FFont);
  // The ruler takes the top row; while it is shown, every text row moves down by one line height.
  if (FShowRuler && region.intersects(RectLTRB(0, 0, cw, FLineHeight)))
    PaintRuler(p, RectLTRB(0, 0, cw, FLineHeight));

  TDocumentLines target(*FStr);
  const int64_t count = FStr->Count();
  // Each painted row is coloured from the state of the row above it.
  FLazyParse.ParseThrough(*FCurrentMode, target, std::min(FFirstVisibleLine + FVisibleLineCount, count) - 1);
  const std::unique_ptr<TNotePadParser> parser = FCurrentMode->NewParser(target);
  // The logical number of the first visible row; the rows below count on from it.
  int64_t n = 1;
  if (!FOptions.LeftBarCountWrap)
    n += FStr->InternalLines().LogicalLineOf(std::min(FFirstVisibleLine, count));
  const bool selectionEmpty = FStr->SelStart() == FStr->SelEnd();
  const int64_t caretY = FStr->SelEndPos().Y;
  const AInteger& marks = FStr->MarkArray();
  const int64_t U = FFontWidth;
  for (int64_t i = 1; i <= FVisibleLineCount; ++i) {
    const int64_t r = FFirstVisibleLine + i - 1;
    // With a 16-pixel line height and the ruler shown, row i = 1 starts at y 16; without the ruler
    // it starts at y 0.
    const int64_t y = (i + FShowRuler - 1) * FLineHeight;
    const bool caretRow = selectionEmpty && FOptions.ColorCaretLine != clNone && caretY == r;
    // Rows past the end of the document get only the background filled above.
    if (r < count && region.intersects(RectLTRB(FLeftBarWidth + kTextAreaX, y, cw, y + FLineHeight))) {
      // Parsing colours the row's tokens, the search matches are marked over them, and only then
      // is the row drawn.
      parser->ParseLineColor(r);
      MarkSearchMatches(r);
      PaintLine(p, i, r, caretRow);
    }
    const QRect cell = RectLTRB(0, y, FLeftBarWidth + kBarRuleX, y + FLineHeight);
    if (region.intersects(cell)) {
      background(cell);
      // The marks are searched with binary_search, so MarkArray must hold row start offsets in
      // ascending order; a row is marked when its Start is in the array.
      if (r < count && std::binary_search(marks.begin(), marks.end(), FStr->Items(r).Start))
        p.fillRect(cell, ToQColor(FOptions.ColorMark));
      if (FShowLeftBar) {
        p.setPen(ToQColor(FOptions.ColorLeftBar));
        Line(p, FLeftBarWidth + kBarRuleX, y, FLeftBarWidth + kBarRuleX, y + FLineHeight);
      }
      if (r < count && FShowLeftBar) {
        // Here -1 means no number. Without LeftBarCountWrap only rows that start a logical line
        // are numbered: rows 0 (ending in a wrap), 1 and 2 show 1, nothing and 2.
        int64_t number = -1;
        if (FOptions.LeftBarCountWrap) {
          number = r + 1;
        } else if (r == 0 || FStr->Items(r - 1).LineEnd != leWrap) {
          number = n;
        }
        if (number >= 0) {
          p.setFont(FFont);
          // The number on the caret row takes the caret line colour.
          p.setPen(ToQColor(caretRow ? FOptions.ColorCaretLine : FOptions.ColorLeftBar));
          p.drawText(RectLTRB(U - U / 3, y + FOptions.LineMargin / 2, FLeftBarWidth + kBarRuleX - 1,
                              y + FLineHeight),
                     Qt::AlignRight | Qt::AlignTop | Qt::TextSingleLine, QString::number(number));
        }
      }
    }
    // n advances for every row that does not end in a wrap, painted or not, so the numbers further
    // down stay right.
    if (r < count && FStr->Items(r).LineEnd != leWrap) ++n;
  }
  // DrawNot inverts the whole damaged region after everything else is drawn; paintEvent draws the
  // caret and preedit later, so they are not inverted.
  if (FOptions.DrawNot)
    for (const QRect& r : region) Invert(p, r);
}

// The ruler refills its own strip, then draws a tick every U pixels. Column c is k plus the scroll
// offset counted in whole font widths.
void TNotePad::PaintRuler(QPainter& p, const QRect& rect) {
  if (!FPicture.isNull() && !BackgroundBuffer().isNull()) {
    p.drawImage(rect.topLeft(), BackgroundBuffer(), rect);
  } else {
    p.fillRect(rect, ToQColor(FOptions.ColorBack));
  }
  const int64_t U = FFontWidth;
  const int64_t cw = viewport()->width();
  p.setPen(ToQColor(FOptions.ColorRuler));
  p.setFont(FFont);
  int64_t x = FLeftBarWidth + kTextX;
  for (int64_t k = 0; k <= cw / U; ++k) {
    const int64_t c = k + FFirstVisiblePix / U;
    int64_t from;
    // Every tenth column gets its number and a full-height tick, every fifth a half-height tick
    // and the rest a quarter-height one: with FLineHeight 16, column 15 ticks from y 8 and column
    // 13 from y 12.
    if (c % 10 == 0) {
      p.drawText(QPointF(static_cast<double>(x + 2), static_cast<double>(FOptions.LineMargin / 2 + FAscent)),
                 QString::number(c));
      from = 0;
    } else if (c % 10 == 5) {
      from = FLineHeight / 2;
    } else {
      from = FLineHeight - FLineHeight / 4;
    }
    Line(p, x, from, x, FLineHeight - 1);
    x += U;
  }
  const TNativePoint caret = FStr->SelEndPos();
  // The caret's column cell is inverted across the whole ruler height, placed by GetCaretX for the
  // caret's column and row.
  Invert(p, QRect(static_cast<int>(FLeftBarWidth + FStr->GetCaretX(caret.X, caret.Y) - FFirstVisiblePix + 6),
                  0, static_cast<int>(U - 1), static_cast<int>(FLineHeight)));
  // Line leaves out its end point, so right() + 1 makes the bottom rule reach the last pixel of
  // the rect.
  Line(p, rect.left(), FLineHeight - 1, rect.right() + 1, FLineHeight - 1);
}

void TNotePad::PaintLine(QPainter& p, int64_t i, int64_t r, bool caretRow) {
  const TLineData row = FStr->Items(r);
  const int64_t U = FFontWidth;
  const int64_t cw = viewport()->width();
  const int64_t top = (i + FShowRuler - 1) * FLineHeight;
  const int64_t ty = top + FOptions.LineMargin / 2;
  // g is half of the ascent less leading and sets the height of the blank and line-end marks, h is
  // their horizontal unit, and y0 is their top. Ascent 14, leading 2 and U 8 give g 6 and h 3.
  const int64_t g = (FAscent - FLeading) / 2;
  const int64_t h = (U - 2) / 2;
  const int64_t y0 = ty + FAscent - 2 * g;
  // The wrap line sits at column WrapByte, shifted left by the scroll offset.
  const int64_t wx = FLeftBarWidth + U * FStr->WrapByte() - FFirstVisiblePix + 5;
  // L is the visible text width in pixels; the loop stops once x passes it.
  const int64_t L = FVisibleByteCount * U;
  const int64_t tabCount = FStr->TabCount();
  const TCharWidths& W = FStr->CharWidths();

  auto wrapLine = [&] {
    p.setPen(ToQColor(FOptions.ColorWrapLine));
    Line(p, wx, top, wx, top + FLineHeight);
  };
  if (FOptions.ShowWrapLine) wrapLine();
  const TNativePoint sel = FStr->GetSelectedArea(r);
  const std::u16string line(FStr->LineView(r));
  const TTokenCode* tokens = LineTokens().data();
  // Only code units from 0x80 up can be unwritable; rows without any never
  // wait for the table.
  const bool marks = FOptions.ColorWideChar != clNone && FCodePage != 0 &&
                     std::any_of(line.begin(), line.end(), [](char16_t c) { return c >= 0x80; });
  const uint8_t* mask = marks ? CodePageMaskTable() : nullptr;
  const int64_t len = static_cast<int64_t>(line.size());

  // x is the position of the next character relative to the scrolled text, so it starts negative
  // when the view is scrolled; xs adds the bar and text offsets to get the screen x.
  int64_t x = -FFirstVisiblePix;
  // s counts the characters already drawn by the last run, which the loop steps over.
  int64_t s = 0;
  // The pen of the last text run, to set it only when it changes.
  TColor penColor = clNone;
  for (int64_t j = 0; j < len; ++j) {
    if (s > 0) {
      --s;
      continue;
    }
    const char16_t c = line[static_cast<size_t>(j)];
    const int64_t xs = FLeftBarWidth + kTextX + x;
    if (c == kTab) {
      // Tab width is worked out from the unscrolled x, so tab stops stay in place while scrolling.
      const int64_t w = TabPixelWidth(x + FFirstVisiblePix, U, tabCount);
      // Characters more than two font widths left of the view advance x but are not drawn.
      if (x >= -2 * U && FOptions.ShowTab) {
        p.setPen(ToQColor(FOptions.ColorTab));
        // The marks change the pen, so penColor is reset to make the next text run set its pen
        // again.
        penColor = clNone;
        Polyline(p, {Pt(xs + 1, y0), Pt(xs + 1, y0 + 2 * g), Pt(xs + U - 1, y0 + g), Pt(xs + 1, y0)});
      }
      x += w;
    } else if (c == kSpace) {
      const int64_t w = W.CharPixelWidth(c);
      if (x >= -2 * U && FOptions.ShowSBSpace) {
        p.setPen(ToQColor(FOptions.ColorSBSpace));
        penColor = clNone;
        const int64_t yb = y0 + (3 * g) / 2;
        Polyline(
            p, {Pt(xs + 1, yb), Pt(xs + 1, y0 + 2 * g), Pt(xs + w - 1, y0 + 2 * g), Pt(xs + w - 1, yb - 1)});
      }
      x += w;
    } else if (c == kIdeographicSpace) {
      const int64_t w = W.CharPixelWidth(c);
      if (x >= -2 * U && FOptions.ShowDBSpace) {
        p.setPen(ToQColor(FOptions.ColorDBSpace));
        penColor = clNone;
        Polyline(p, {Pt(xs + 1, y0), Pt(xs + 1, y0 + 2 * g), Pt(xs + w - 1, y0 + 2 * g), Pt(xs + w - 1, y0),
                     Pt(xs + 1, y0)});
      }
      x += w;
    } else if (IsControlChar(c)) {
      const int64_t w = W.CharPixelWidth(c);
      // A control character is drawn as its name, one character at a time at width-service
      // positions, inside the width the service gives the control character itself; it is drawn
      // once x is within that width of the left edge.
      if (x >= -w) {
        const TTokenCode tok = tokens[j];
        const TColor color = ColorFromToken(tok);
        const TFontStyles style = StyleFromToken(tok);
        const QColor qc = ToQColor(color == clNone ? FOptions.ColorFore : color);
        p.setPen(qc);
        penColor = clNone;
        p.setFont(StyledFont(style));
        int64_t cx = xs;
        for (char16_t nc : ControlCharName(c)) {
          p.drawText(QPointF(static_cast<double>(cx), static_cast<double>(ty + FAscent)), QString(QChar(nc)));
          cx += W.CharPixelWidth(nc);
        }
        if (style & fsUnderline) Line(p, xs, ty + FAscent, xs + w, ty + FAscent);
      }
      x += w;
    } else {
      const int64_t w = W.CharPixelWidth(c);
      if (x >= -2 * U) {
        const TTokenCode tok = tokens[j];
        const TColor color = ColorFromToken(tok);
        const TFontStyles style = StyleFromToken(tok);
        int64_t runW = w;
        int64_t count = 1;
        // Only plain or strike-out text that is not a run-break character is grouped; bold or
        // italic characters are drawn one per DrawRun call.
        if (!(style & (fsBold | fsItalic)) && !IsRunBreakChar(c)) {
          // The run grows until the line ends, the visible width is passed, a run-break character
          // comes or a token differs in colour or style; a different token with the same colour
          // and style still joins.
          while (j + count < len && x + runW <= L) {
            const char16_t c2 = line[static_cast<size_t>(j + count)];
            if (IsRunBreakChar(c2)) break;
            const TTokenCode t2 = tokens[j + count];
            if (t2 != tok && (ColorFromToken(t2) != color || StyleFromToken(t2) != style)) break;
            runW += W.CharPixelWidth(c2);
            ++count;
          }
        }
        // s is set so that the loop steps over the characters this run has drawn.
        s = count - 1;
        if (mask) {
          int64_t left = xs;
          for (int64_t k = 0; k < count; ++k) {
            const char16_t ck = line[static_cast<size_t>(j + k)];
            const int64_t ww = W.CharPixelWidth(ck);
            // A character whose mask entry shares a bit with FCodePage gets the wide-character
            // background before the text is drawn over it. When that fill reaches the wrap line's
            // x or beyond, the wrap line is drawn again on top of it.
            if (mask[ck] & FCodePage) {
              p.fillRect(RectLTRB(left, top, left + ww, top + FLineHeight), ToQColor(FOptions.ColorWideChar));
              if (wx <= left + ww && FOptions.ShowWrapLine) {
                wrapLine();
                penColor = clNone;
              }
            }
            left += ww;
          }
        }
        const TColor ink = color == clNone ? FOptions.ColorFore : color;
        if (ink != penColor) {
          p.setPen(ToQColor(ink));
          penColor = ink;
        }
        DrawRun(p, style, xs, ty + FAscent,
                std::u16string_view(line).substr(static_cast<size_t>(j), static_cast<size_t>(count)));
        // The underline is a separate line along the baseline, spanning the whole run.
        if (style & fsUnderline) Line(p, xs, ty + FAscent, xs + runW, ty + FAscent);
        x += runW;
      } else {
        // Characters left of the drawn range advance by their own width and start no run.
        x += w;
      }
    }
    // Once past the visible width the loop stops, and the line-end mark below starts at that x.
    if (x > L) break;
  }

  // The end mark follows the last character reached. The row with no line end gets [EOF], wrapped
  // rows get an arrow, and any other row gets a mark for the document's line-end style, with one
  // shape each for lsCR, lsLF and every other style.
  if (x >= -2 * U) {
    const int64_t ex = FLeftBarWidth + x + kTextAreaX;
    if (row.LineEnd == leNone) {
      if (FOptions.ShowEOF) {
        p.setPen(ToQColor(FOptions.ColorEOF));
        p.setFont(FFont);
        p.drawText(QPointF(static_cast<double>(ex), static_cast<double>(ty + FAscent)),
                   QStringLiteral("[EOF]"));
      }
    } else if (row.LineEnd == leWrap) {
      if (FOptions.ShowWrap) {
        p.setPen(ToQColor(FOptions.ColorWrap));
        Polyline(p, {Pt(ex + 2 * h, y0 + 1), Pt(ex, y0 + 1 + g), Pt(ex + 2 * h, y0 + 1 + 2 * g),
                     Pt(ex, y0 + 1 + g)});
      }
    } else if (FOptions.ShowLineEnd) {
      p.setPen(ToQColor(FOptions.ColorLineEnd));
      switch (FStr->LineEnds()) {
        case lsCR: {
          const int64_t b = y0 + 2 * g - h + 1;
          Polyline(p, {Pt(ex + 2 * h, b), Pt(ex, b), Pt(ex + h, b - h), Pt(ex + h, b + h), Pt(ex, b)});
          break;
        }
        case lsLF:
          Polyline(p, {Pt(ex + h, y0 + 1), Pt(ex + h, y0 + 1 + 2 * g), Pt(ex, y0 + 1 + 2 * g - h),
                       Pt(ex + 2 * h, y0 + 1 + 2 * g - h), Pt(ex + h, y0 + 1 + 2 * g)});
          break;
        default: {
          const int64_t c = y0 + 1 + 2 * g - h;
          Polyline(p, {Pt(ex + 2 * h, y0 + 1), Pt(ex + 2 * h, c), Pt(ex, c), Pt(ex + h, c - h),
                       Pt(ex + h, c + h), Pt(ex, c)});
          break;
        }
      }
    }
  }

  // columnX maps a column of this row to screen x through GetCaretX; a negative column is placed
  // at x 0.
  auto columnX = [&](int64_t col) {
    return col < 0 ? int64_t(0) : FLeftBarWidth + FStr->GetCaretX(col, r) - FFirstVisiblePix + 5;
  };
  const bool sub = FSubSelectStart >= 0 && FSubSelectEnd >= 0;
  if (sub) {
    // FSubSelectEnd counts back from the end of the text. With 100 characters, start 10 and end 5,
    // E is 95, and a row starting at 0 with length 40 inverts columns 10 to 41, one cell past its
    // text.
    const int64_t E = FStr->TextLength() - FSubSelectEnd;
    if (row.Start < E && row.Start + row.Length >= FSubSelectStart) {
      const int64_t a = FSubSelectStart - row.Start;
      const int64_t b = std::min(E - row.Start, row.Length + 1);
      Invert(p, RectLTRB(columnX(a), top, columnX(b), top + FLineHeight));
    }
  }
  if (sel.X < sel.Y) {
    QRect rc = RectLTRB(columnX(sel.X), top, columnX(sel.Y), top + FLineHeight);
    // When a sub-selection is shown, the selection rectangle is inset by 1 and 2 pixels; where
    // both are inverted the middle returns to normal, and a frame from the sub-selection stays
    // visible.
    if (sub) rc.adjust(1, 2, -1, -2);
    Invert(p, rc);
  }
  if (caretRow) {
    // The caret line is a rule along the bottom of the row, across the text area.
    p.setPen(ToQColor(FOptions.ColorCaretLine));
    Line(p, FLeftBarWidth + kTextAreaX, top + FLineHeight - 1, cw, top + FLineHeight - 1);
  }
}

}  // namespace kelp
