#pragma once
// TNotePadPrinter: prints the text of one editor view. A private copy of the
// document is wrapped to the width of a printed column with a width table of
// its own for the page font (the screen's tables stay as they are), every
// row is recorded on page images with the syntax colours and styles of the
// print mode, and the pages are then played to the printer or shown in the
// preview.
//
// Lengths the user gives are millimetres; the page is measured in printer
// dots. Without a printer that can be asked, the page is A4 at the screen's
// resolution, offsets are 0, the ratio is 1 and the printer is "不明".

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <string>

#include "app/print/page_image.h"
#include "app/print/printer_info.h"
#include "app/view/wnotepad.h"
#include "document/notepad_string.h"
#include "print/page_builder.h"
#include "print/printer_settings.h"

class QPrinter;
class QWidget;

namespace kelp {

class TFormStringsPrinterProgress;

class TNotePadPrinter : public QObject, public TNotePadPrinterSettings {
  Q_OBJECT
 public:
  // Prints on `printer` (not owned), or on the process's printer when null.
  explicit TNotePadPrinter(QObject* owner = nullptr, QPrinter* printer = nullptr);
  ~TNotePadPrinter() override;

  // The process's printer, made on first use: the system's default printer,
  // or a PDF file when there is none.
  static QPrinter& ProcessPrinter();

  // The printer printed on; may be set to null (no printer).
  QPrinter* Printer() const { return FPrinterInfo.Printer(); }
  void SetPrinter(QPrinter* printer) { FPrinterInfo.SetPrinter(printer); }
  TStringsPrinterInfo& PrinterInfo() { return FPrinterInfo; }

  // The window that owns the progress and preview windows.
  QWidget* ParentWidget() const { return FParentWidget; }
  void SetParentWidget(QWidget* w) { FParentWidget = w; }

  // Remembers the view, copies its text (LF line ends) into the private
  // document, its options, and the tab count.
  TwNotePad* NotePad() const { return FNotePad; }
  void SetNotePad(TwNotePad* Value);
  // The private document, wrapped for print after a build.
  TNotePadString& NotePadString() { return FNotePadString; }

  // Copies the font and sets its character set from its face.
  void SetFont(const TFontSpec& Value);

  // round(mm * horizontal dots per inch / 25.4).
  int64_t PrinterDot(int64_t MM) const;
  // Screen dots per printer dot.
  double Ratio() const;
  // The unprintable margins in dots.
  TPaperOffset PaperOffset();
  // The printable page in dots.
  TDotSize PageSize() const;
  // The header or footer text with its placeholders for the page being built.
  std::u16string ParseHeader(std::u16string_view S) const;

  // Builds the pages; null when the user cancelled.
  std::unique_ptr<TMetaFileList> BuildPages(const QString& caption);
  // Builds the pages and shows them in the preview; false when cancelled.
  bool PreviewExecute();
  // Builds the pages and prints them (all, or StartPage .. LastPage); false
  // when cancelled or when the printer could not start (PrintError tells).
  bool PrintExecute();
  const QString& PrintError() const { return FPrintError; }
  // Prints built pages.
  bool PrintPages(const TMetaFileList& pages);

  // The areas of the last build, in dots.
  const TColumnLayout& LastLayout() const { return FLastLayout; }
  const TDotRect& LastHeader() const { return FLastHeader; }
  const TDotRect& LastFooter() const { return FLastFooter; }
  int64_t LastRowHeight() const { return FLastRowHeight; }
  int64_t LastUnit() const { return FLastUnit; }
  // The progress window of the build in progress, else null.
  TFormStringsPrinterProgress* ProgressWindow() const { return FProgress; }

  // Horizontal dots per inch of the screen.
  static int ScreenDpi();

 private:
  int PrinterDpi() const;

  TStringsPrinterInfo FPrinterInfo;
  QPointer<TwNotePad> FNotePad;
  TNotePadString FNotePadString;
  // The page's width table of the private document, and the page widths.
  std::shared_ptr<TCharWidths> FPageCharWidths;
  TPageWidths FPageWidths;
  QWidget* FParentWidget = nullptr;
  TFormStringsPrinterProgress* FProgress = nullptr;
  QString FPrintError;
  TColumnLayout FLastLayout;
  TDotRect FLastHeader, FLastFooter;
  int64_t FLastRowHeight = 0;
  int64_t FLastUnit = 0;
};

}  // namespace kelp
