/*
 * Implements the numeric setters, each clamping through Clamped: pages and line numbers to
 * 1...999999, margins and gaps to 0...100 millimetres, and columns to 1...3. The constructor sets
 * the default print font.
 */
#include "print/printer_settings.h"

#include <algorithm>

namespace kelp {

namespace {

// Clamps first and then writes only on a change; for example, SetColumnCount(5) stores 3, and
// calling it again leaves the field as it is.
void Clamped(int64_t& field, int64_t v, int64_t low, int64_t high) {
  v = std::clamp(v, low, high);
  if (v != field) field = v;
}

}  // namespace

TNotePadPrinterSettings::TNotePadPrinterSettings() {
  // Until the program names its own, the Japanese face every Kelp install has.
  FFont.Name = u"IPAGothic";
  FFont.Size = 10;
}

void TNotePadPrinterSettings::SetStartPage(int64_t v) { Clamped(FStartPage, v, 1, kMaxPrintNumber); }
void TNotePadPrinterSettings::SetLastPage(int64_t v) { Clamped(FLastPage, v, 1, kMaxPrintNumber); }
void TNotePadPrinterSettings::SetMarginLeft(int64_t v) { Clamped(FMarginLeft, v, 0, kMaxPrintMillimetres); }
void TNotePadPrinterSettings::SetMarginRight(int64_t v) { Clamped(FMarginRight, v, 0, kMaxPrintMillimetres); }
void TNotePadPrinterSettings::SetMarginTop(int64_t v) { Clamped(FMarginTop, v, 0, kMaxPrintMillimetres); }
void TNotePadPrinterSettings::SetMarginBottom(int64_t v) {
  Clamped(FMarginBottom, v, 0, kMaxPrintMillimetres);
}
void TNotePadPrinterSettings::SetColumnCount(int64_t v) { Clamped(FColumnCount, v, 1, kMaxPrintColumns); }
void TNotePadPrinterSettings::SetColumnSpace(int64_t v) { Clamped(FColumnSpace, v, 0, kMaxPrintMillimetres); }
void TNotePadPrinterSettings::SetMarginLine(int64_t v) { Clamped(FMarginLine, v, 0, kMaxPrintMillimetres); }
void TNotePadPrinterSettings::SetFirstLineNumber(int64_t v) {
  Clamped(FFirstLineNumber, v, 1, kMaxPrintNumber);
}
void TNotePadPrinterSettings::SetStartLine(int64_t v) { Clamped(FStartLine, v, 1, kMaxPrintNumber); }
void TNotePadPrinterSettings::SetLastLine(int64_t v) { Clamped(FLastLine, v, 1, kMaxPrintNumber); }

}  // namespace kelp
