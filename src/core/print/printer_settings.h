#pragma once
// The settings of one print job: page and line ranges, margins, columns,
// header and footer, line numbers, print mode, font and the file name the
// placeholders show. Every setter clamps to the allowed range and ignores a
// value equal to the current one.

#include <cstdint>
#include <string>

#include "print/print_types.h"
#include "view/notepad_options.h"

namespace kelp {

inline constexpr int64_t kMaxPrintNumber = 999999;    // pages and line numbers
inline constexpr int64_t kMaxPrintMillimetres = 100;  // margins, column gap, row gap
inline constexpr int64_t kMaxPrintColumns = 3;

class TNotePadPrinterSettings {
 public:
  // Defaults of a new printer component.
  TNotePadPrinterSettings();

  TStringsPrinterRangeOption RangeOption() const { return FRangeOption; }
  void SetRangeOption(TStringsPrinterRangeOption v) { FRangeOption = v; }
  int64_t StartPage() const { return FStartPage; }
  void SetStartPage(int64_t v);
  int64_t LastPage() const { return FLastPage; }
  void SetLastPage(int64_t v);

  int64_t MarginLeft() const { return FMarginLeft; }
  void SetMarginLeft(int64_t v);
  int64_t MarginRight() const { return FMarginRight; }
  void SetMarginRight(int64_t v);
  int64_t MarginTop() const { return FMarginTop; }
  void SetMarginTop(int64_t v);
  int64_t MarginBottom() const { return FMarginBottom; }
  void SetMarginBottom(int64_t v);

  const std::u16string& Header() const { return FHeader; }
  void SetHeader(std::u16string v) { FHeader = std::move(v); }
  const std::u16string& Footer() const { return FFooter; }
  void SetFooter(std::u16string v) { FFooter = std::move(v); }
  TStringsPrinterHeaderAlign HeaderAlign() const { return FHeaderAlign; }
  void SetHeaderAlign(TStringsPrinterHeaderAlign v) { FHeaderAlign = v; }
  TStringsPrinterHeaderAlign FooterAlign() const { return FFooterAlign; }
  void SetFooterAlign(TStringsPrinterHeaderAlign v) { FFooterAlign = v; }

  bool LineNumber() const { return FLineNumber; }
  void SetLineNumber(bool v) { FLineNumber = v; }
  int64_t ColumnCount() const { return FColumnCount; }
  void SetColumnCount(int64_t v);
  int64_t ColumnSpace() const { return FColumnSpace; }
  void SetColumnSpace(int64_t v);
  int64_t MarginLine() const { return FMarginLine; }
  void SetMarginLine(int64_t v);

  int64_t FirstLineNumber() const { return FFirstLineNumber; }
  void SetFirstLineNumber(int64_t v);
  TStringsPrinterRangeOption LineRangeOption() const { return FLineRangeOption; }
  void SetLineRangeOption(TStringsPrinterRangeOption v) { FLineRangeOption = v; }
  int64_t StartLine() const { return FStartLine; }
  void SetStartLine(int64_t v);
  int64_t LastLine() const { return FLastLine; }
  void SetLastLine(int64_t v);

  TStringsPrinterPrintMode PrintMode() const { return FPrintMode; }
  void SetPrintMode(TStringsPrinterPrintMode v) { FPrintMode = v; }
  const std::u16string& FileName() const { return FFileName; }
  void SetFileName(std::u16string v) { FFileName = std::move(v); }

  // The print font (face, size in points, style, character set).
  const TFontSpec& Font() const { return FFont; }
  void SetFontSpec(const TFontSpec& v) { FFont = v; }

  // Set while pages are built: the page being built (from 1), the last line
  // number printed, and ascent plus external leading of the page font.
  int64_t PageNumber() const { return FPageNumber; }
  void SetPageNumber(int64_t v) { FPageNumber = v; }
  int64_t PrintLineNumber() const { return FPrintLineNumber; }
  void SetPrintLineNumber(int64_t v) { FPrintLineNumber = v; }
  int64_t Ascent() const { return FAscent; }
  void SetAscent(int64_t v) { FAscent = v; }

  // The view options copied from the view being printed.
  const TNotePadOptions& Options() const { return FOptions; }
  void SetOptions(const TNotePadOptions& v) { FOptions = v; }

 protected:
  int64_t FPageNumber = 1;
  TNotePadOptions FOptions;
  TFontSpec FFont;
  TStringsPrinterRangeOption FRangeOption = roWhole;
  int64_t FStartPage = 1;
  int64_t FLastPage = 1;
  int64_t FMarginLeft = 0;
  int64_t FMarginRight = 0;
  int64_t FMarginTop = 0;
  int64_t FMarginBottom = 0;
  std::u16string FHeader;
  std::u16string FFooter;
  TStringsPrinterHeaderAlign FHeaderAlign = haNone;
  TStringsPrinterHeaderAlign FFooterAlign = haNone;
  bool FLineNumber = false;
  int64_t FColumnCount = 1;
  int64_t FColumnSpace = 10;
  int64_t FMarginLine = 0;
  int64_t FFirstLineNumber = 1;
  int64_t FPrintLineNumber = 0;
  TStringsPrinterRangeOption FLineRangeOption = roWhole;
  int64_t FStartLine = 1;
  int64_t FLastLine = 0;
  TStringsPrinterPrintMode FPrintMode = pmBW;
  std::u16string FFileName;
  int64_t FAscent = 0;
};

}  // namespace kelp
