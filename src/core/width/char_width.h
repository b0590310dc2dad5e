#pragma once
// Character widths: every horizontal quantity of the editor (caret columns,
// tab stops, wrap points, painting, printing) takes the width of a UTF-16
// code unit from a width table, TCharWidths. A table belongs to one measuring
// font: it measures each code unit once and keeps the result.
//
// Who uses which table:
// - every document holds the table it wraps and places its caret with;
// - the screen keeps one table per editor font (ScreenCharWidths): views
//   that show the same font share it, and a view that changes its font takes
//   another table, so no view's font moves another view's columns;
// - the page layout of printing measures with a table of its own for the
//   page font, and the screen's tables are never touched by it;
// - a document that no view has given a table uses DefaultCharWidths().
//
// Threads: a table may be read from any thread. Its entries are atomic, and a
// code unit not yet measured is measured by the thread that asks (the Qt
// measurer gives a worker thread a font of its own), so a worker can wrap a
// document with the table of the screen while the user-interface thread paints.
// Reset is the exception: only while no other thread uses the table.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace kelp {

// Measures text in the pixels of one font. The Qt view supplies one built on
// QFontMetrics; tests and benchmarks use TFixedWidthMeasurer. Implementations
// must allow calls from more than one thread.
class ITextMeasurer {
 public:
  virtual ~ITextMeasurer() = default;
  // Width of `text` in pixels.
  virtual int64_t TextPixelWidth(std::u16string_view text) const = 0;
};

// Every code unit is `narrow` pixels wide, except the East Asian wide and
// full-width ranges (CJK, kana, Hangul, full-width forms), which are `wide`.
class TFixedWidthMeasurer : public ITextMeasurer {
 public:
  TFixedWidthMeasurer(int64_t narrow, int64_t wide) : narrow_(narrow), wide_(wide) {}
  int64_t TextPixelWidth(std::u16string_view text) const override;
  static bool IsWide(char16_t c);

 private:
  int64_t narrow_;
  int64_t wide_;
};

// Width of a tab that starts at pixel offset x: it ends on the next tab stop
// (every unit * tabCount pixels) and is at least one unit wide.
inline int64_t TabPixelWidth(int64_t x, int64_t unit, int64_t tabCount) {
  const int64_t stop = unit * tabCount;
  if (stop <= 0) return 0;
  int64_t w = stop - (x % stop);
  if (w < unit) w += stop;
  return w;
}

// The widths of the code units in one measuring font, and its width unit
// (the width of "0"), in which columns, tab stops and wrap widths are counted.
class TCharWidths {
 public:
  // The built-in measuring font (8 pixels, 16 for wide characters) and a
  // width unit of 0: nothing wraps until a real font is given.
  TCharWidths();
  // A null measurer selects the built-in one.
  TCharWidths(std::shared_ptr<const ITextMeasurer> measurer, int64_t unit);
  TCharWidths(const TCharWidths&) = delete;
  TCharWidths& operator=(const TCharWidths&) = delete;

  // Pixel width of the code unit `c`, never less than 2. Control units
  // (0x00-0x1F, 0x80-0x9F) measure as their bracketed names. Tabs are not
  // measured here; see TabWidth.
  int64_t CharPixelWidth(char16_t c) const {
    const uint16_t w = cache_[c].load(std::memory_order_relaxed);
    return w != 0 ? w : MeasureAndCache(c);
  }
  // The width unit in pixels.
  int64_t WidthUnit() const { return unit_; }
  // A tab starting at pixel offset x, with this table's unit.
  int64_t TabWidth(int64_t x, int64_t tabCount) const { return TabPixelWidth(x, unit_, tabCount); }
  // Whether `c` was measured since the last reset.
  bool Measured(char16_t c) const { return cache_[c].load(std::memory_order_relaxed) != 0; }

  // Forgets every width, makes `measurer` the measuring font (null: the
  // built-in one) and `unit` the width unit. Only while no other thread reads.
  void Reset(std::shared_ptr<const ITextMeasurer> measurer, int64_t unit);

 private:
  int64_t MeasureAndCache(char16_t c) const;

  mutable std::atomic<uint16_t> cache_[65536];
  std::shared_ptr<const ITextMeasurer> measurer_;
  int64_t unit_ = 0;
};

// The table of a document that no view has given one: the built-in font
// until someone resets it (tests and tools do).
const std::shared_ptr<TCharWidths>& DefaultCharWidths();

// The screen's table for the font called `fontKey` with width unit `unit`:
// the one every holder of that font shares while any holds it, else a new
// one measured by make(). User-interface thread.
std::shared_ptr<TCharWidths> ScreenCharWidths(
    const std::string& fontKey, int64_t unit,
    const std::function<std::shared_ptr<const ITextMeasurer>()>& make);

// "[NUL]" ... "[US]" for 0x00-0x1F and "[XXX]" ... "[APC]" for 0x80-0x9F;
// empty for every other code unit.
std::u16string ControlCharName(char16_t c);

}  // namespace kelp
