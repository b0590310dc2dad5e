#pragma once
// Page images: the recorded drawing of one printed page, in printer dots,
// replayed onto the printer or, scaled, onto a preview picture. A page keeps
// only what it draws: runs of characters with their positions, lines and
// single-line texts, and the fonts are shared by all pages of a build.

#include <QColor>
#include <QFont>
#include <QRawFont>
#include <QRect>
#include <QSize>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "view/notepad_options.h"

class QPainter;

namespace kelp {

// The print font at its size on the page, with its style variants.
class TPageFonts {
 public:
  // `base`: the print font with its pixel size in dots; its own style is
  // the style of headers, footers and line numbers.
  explicit TPageFonts(const QFont& base);
  const QFont& Base() const { return FBase; }
  // The font of characters drawn in `style` (bold, italic, strike-out; never
  // underlined, and not the base font's own style).
  const QFont& Styled(TFontStyles style);
  const QRawFont& Raw(TFontStyles style);
  int Ascent() const { return FAscent; }
  // Thickness of underlines.
  int LineWidth() const { return FLineWidth; }

 private:
  QFont FBase;
  int FAscent = 0;
  int FLineWidth = 1;
  std::array<std::unique_ptr<QFont>, 16> FStyled;
  std::array<std::unique_ptr<QRawFont>, 16> FRaw;
};

class TPageImage {
 public:
  TPageImage(QSize size, std::shared_ptr<TPageFonts> fonts) : FSize(size), FFonts(std::move(fonts)) {}

  QSize Size() const { return FSize; }

  // Recording, in dots from the page's top left.
  void Fill(QRgb color);
  // A character whose baseline is at y; characters of one row, colour and
  // style go into one run.
  void AddChar(int64_t x, int64_t y, char16_t c, QRgb color, TFontStyles style);
  void AddLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2, QRgb color);
  // One line of text at the top of r in the base font; `flags` hold the
  // horizontal alignment.
  void AddText(const QRect& r, int flags, std::u16string_view text, QRgb color);
  // The page is complete: its storage shrinks to what it holds.
  void Finish();

  // Plays the page onto p, whose coordinates are dots of this page.
  void Play(QPainter& p) const;
  // Plays it stretched into `target` (in p's coordinates).
  void PlayInto(QPainter& p, const QRectF& target) const;

  // Bytes the recording holds (the fonts not counted).
  size_t MemoryBytes() const;
  // The characters of the page in recording order, for tests.
  std::u16string Characters() const;

 private:
  enum TOpKind : uint8_t { okFill, okRun, okLine, okText };
  struct TOp {
    TOpKind kind;
    TFontStyles style = 0;
    int32_t flags = 0;
    QRgb color = 0;
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // run: x1 is the first character's x, y1 the baseline
    uint32_t first = 0, count = 0;           // runs: into FChars and FSteps; texts: into FTexts
  };
  void PlayRun(QPainter& p, const TOp& op) const;

  QSize FSize;
  std::shared_ptr<TPageFonts> FFonts;
  std::vector<TOp> FOps;
  // The characters of the runs, and how far each stands right of the one
  // before it in its run (0 for the first).
  std::u16string FChars;
  std::vector<uint16_t> FSteps;
  int64_t FLastX = 0;  // x of the last character recorded
  std::u16string FTexts;
};

// The pages of one build, owning them.
class TMetaFileList {
 public:
  explicit TMetaFileList(std::shared_ptr<TPageFonts> fonts) : FFonts(std::move(fonts)) {}
  // Appends a new empty page of `size`.
  TPageImage& Add(QSize size);
  void Clear() { FPages.clear(); }
  int64_t Count() const { return static_cast<int64_t>(FPages.size()); }
  TPageImage& operator[](int64_t i) { return *FPages[static_cast<size_t>(i)]; }
  const TPageImage& operator[](int64_t i) const { return *FPages[static_cast<size_t>(i)]; }
  const std::shared_ptr<TPageFonts>& Fonts() const { return FFonts; }
  size_t MemoryBytes() const;

 private:
  std::shared_ptr<TPageFonts> FFonts;
  std::vector<std::unique_ptr<TPageImage>> FPages;
};

// 0x00BBGGRR as an opaque QRgb.
inline QRgb RgbOf(TColor c) { return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

}  // namespace kelp
