/*
 * Measures and caches the pixel width of each UTF-16 code unit. TCharWidths asks an ITextMeasurer
 * once per unit and keeps the result in an atomic table indexed by that unit; control characters
 * are measured as their bracketed name, such as "[ESC]". Without a measurer a shared fixed-width
 * one is used, and ScreenCharWidths lets callers with the same font key and unit share one table.
 */
#include "width/char_width.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace kelp {

namespace {

std::shared_ptr<const ITextMeasurer> BuiltInMeasurer() {
  static const std::shared_ptr<const ITextMeasurer> m = std::make_shared<TFixedWidthMeasurer>(8, 16);
  return m;
}

constexpr const char* kLowNames[32] = {"NUL", "SOH", "STH", "ETX", "EOT", "ENQ", "ACK", "BEL",
                                       "BS",  "HT",  "LF",  "VT",  "FF",  "CR",  "SO",  "SI",
                                       "DLE", "DC1", "DC2", "DC3", "DC4", "NAK", "SYN", "ETB",
                                       "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};
// C1 control names, indexed by c - 0x80 for codes 0x80 to 0x9F.
constexpr const char* kHighNames[32] = {"XXX", "XXX", "BPH", "NBH", "IND", "NEL", "SSA", "ESA",
                                        "HTS", "HTJ", "VTS", "PLD", "PLU", "RI",  "SS2", "SS3",
                                        "DCS", "PU1", "PU2", "STS", "CCH", "MW",  "SPA", "EPA",
                                        "SOS", "XXX", "SCI", "CSI", "ST",  "OSC", "PM",  "APC"};

}  // namespace

bool TFixedWidthMeasurer::IsWide(char16_t c) {
  // A code unit in one of these ranges counts as wide_ rather than narrow_; a surrogate half is
  // never wide on its own.
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
         (c >= 0xFFE0 && c <= 0xFFE6);
}

int64_t TFixedWidthMeasurer::TextPixelWidth(std::u16string_view text) const {
  int64_t w = 0;
  for (char16_t c : text) w += IsWide(c) ? wide_ : narrow_;
  return w;
}

TCharWidths::TCharWidths() : TCharWidths(nullptr, 0) {}

TCharWidths::TCharWidths(std::shared_ptr<const ITextMeasurer> measurer, int64_t unit) {
  Reset(std::move(measurer), unit);
}

int64_t TCharWidths::MeasureAndCache(char16_t c) const {
  int64_t w;
  // Every unit measured by name here (below 0x20, or 0x80 to 0x9F) has an entry in the name
  // tables, so the name is never empty.
  if ((c >= 0x20 && c <= 0x7F) || c >= 0xA0) {
    const char16_t one[1] = {c};
    w = measurer_->TextPixelWidth(std::u16string_view(one, 1));
  } else {
    w = measurer_->TextPixelWidth(ControlCharName(c));
  }
  // A measured width is at least 2 and fits in 16 bits, so it is never the 0 that Reset writes
  // into every entry.
  w = std::clamp<int64_t>(w, 2, 0xFFFF);
  // Two threads that measure the same unit store the same width.
  cache_[c].store(static_cast<uint16_t>(w), std::memory_order_relaxed);
  return w;
}

void TCharWidths::Reset(std::shared_ptr<const ITextMeasurer> measurer, int64_t unit) {
  for (auto& e : cache_) e.store(0, std::memory_order_relaxed);
  measurer_ = measurer ? std::move(measurer) : BuiltInMeasurer();
  unit_ = unit;
}

const std::shared_ptr<TCharWidths>& DefaultCharWidths() {
  static const std::shared_ptr<TCharWidths> widths = std::make_shared<TCharWidths>();
  return widths;
}

std::shared_ptr<TCharWidths> ScreenCharWidths(
    const std::string& fontKey, int64_t unit,
    const std::function<std::shared_ptr<const ITextMeasurer>()>& make) {
  static std::mutex lock;
  static std::map<std::pair<std::string, int64_t>, std::weak_ptr<TCharWidths>> tables;
  std::lock_guard<std::mutex> hold(lock);
  // Tables nobody holds any more are forgotten.
  for (auto it = tables.begin(); it != tables.end();) it = it->second.expired() ? tables.erase(it) : ++it;
  std::weak_ptr<TCharWidths>& slot = tables[{fontKey, unit}];
  if (std::shared_ptr<TCharWidths> held = slot.lock()) return held;
  auto fresh = std::make_shared<TCharWidths>(make(), unit);
  slot = fresh;
  return fresh;
}

std::u16string ControlCharName(char16_t c) {
  const char* name = nullptr;
  if (c < 0x20) {
    name = kLowNames[c];
  } else if (c >= 0x80 && c <= 0x9F) {
    name = kHighNames[c - 0x80];
  }
  if (!name) return {};
  std::u16string s = u"[";
  for (const char* p = name; *p; ++p) s += static_cast<char16_t>(*p);
  s += u']';
  return s;
}

}  // namespace kelp
