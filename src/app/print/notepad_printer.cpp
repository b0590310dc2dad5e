/*
 * Builds printed pages for one editor view and sends them to a printer or to the preview.
 * BuildPages works out the page geometry and the print font in printer dots and resets the private
 * document's width table. It then drives a TPageBuilder, whose drawing calls TPageRecorder stores
 * as TPageImage records in a TMetaFileList. PrintPages plays the chosen pages onto a QPainter
 * opened on the printer. One process-wide QPrinter, made on first use, serves every instance that
 * is given none.
 */
#include "app/print/notepad_printer.h"

#include <QCoreApplication>
#include <QDate>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QTime>
#include <algorithm>
#include <cmath>

#include "app/print/preview_form.h"
#include "app/print/printer_progress.h"
#include "app/view/qt_measurer.h"
#include "app/view/wnotepad.h"
#include "print/header_text.h"
#include "print/page_geometry.h"
#include "syntax/notepad_mode.h"

namespace kelp {

namespace {

// Records what the page builder draws into page images.
class TPageRecorder final : public IPageCanvas {
 public:
  // FPage points at a page only between BeginPage and EndPage, so the builder must pair them and
  // draw only in between.
  TPageRecorder(TMetaFileList& list, QSize size) : FList(list), FSize(size) {}
  void BeginPage(TColor background) override {
    FPage = &FList.Add(FSize);
    FPage->Fill(RgbOf(background));
  }
  void DrawChar(int64_t x, int64_t top, char16_t c, TColor color, TFontStyles style) override {
    // The builder passes the top of the row, while the page stores a baseline, so the ascent of
    // the shared page fonts is added.
    FPage->AddChar(x, top + FList.Fonts()->Ascent(), c, RgbOf(color), style);
  }
  void DrawLine(int64_t x1, int64_t y1, int64_t x2, int64_t y2, TColor color) override {
    FPage->AddLine(x1, y1, x2, y2, RgbOf(color));
  }
  void DrawTextLine(const TDotRect& r, std::u16string_view text, TTextAlign align, TColor color) override {
    const int flags = align == taLeft ? Qt::AlignLeft : align == taCenter ? Qt::AlignHCenter : Qt::AlignRight;
    FPage->AddText(QRect(static_cast<int>(r.Left), static_cast<int>(r.Top), static_cast<int>(r.Width()),
                         static_cast<int>(r.Height())),
                   flags, text, RgbOf(color));
  }
  void EndPage() override {
    FPage->Finish();
    FPage = nullptr;
  }

 private:
  TMetaFileList& FList;
  QSize FSize;
  TPageImage* FPage = nullptr;
};

// A function-local static, returned by reference, so ProcessPrinter and DeleteProcessPrinter share
// one pointer.
QPrinter*& ProcessPrinterSlot() {
  static QPrinter* printer = nullptr;
  return printer;
}

void DeleteProcessPrinter() {
  delete ProcessPrinterSlot();
  // Reset to null, so a later ProcessPrinter call would build a new printer instead of using the
  // deleted one.
  ProcessPrinterSlot() = nullptr;
}

}  // namespace

// FPageCharWidths is shared with FNotePadString (set below), so resetting it in BuildPages rewraps
// the private document.
TNotePadPrinter::TNotePadPrinter(QObject* owner, QPrinter* printer)
    : QObject(owner),
      FPrinterInfo(printer ? printer : &ProcessPrinter()),
      FPageCharWidths(std::make_shared<TCharWidths>()) {
  FFont.Name = DefaultEditorFont().Name;
  FFont.Size = 10;
  FFont.Charset = CharsetOfFont(FFont.Name);
  FNotePadString.SetCharWidths(FPageCharWidths);
}

// Deletes a progress window that a build left behind.
TNotePadPrinter::~TNotePadPrinter() { delete FProgress; }

QPrinter& TNotePadPrinter::ProcessPrinter() {
  QPrinter*& p = ProcessPrinterSlot();
  if (!p) {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    // When there is no default printer, a QPrinter is built without printer info; either way it
    // uses high resolution.
    p = info.isNull() ? new QPrinter(QPrinter::HighResolution) : new QPrinter(info, QPrinter::HighResolution);
    // Gone with the application, before the toolkit it needs.
    qAddPostRoutine(DeleteProcessPrinter);
  }
  return *p;
}

int TNotePadPrinter::ScreenDpi() {
  const QScreen* s = QGuiApplication::primaryScreen();
  // The logical DPI is rounded and kept at least 1, so Ratio never divides by zero; the answer is
  // 96 when there is no screen.
  return s ? std::max(1, qRound(s->logicalDotsPerInchX())) : 96;
}

int TNotePadPrinter::PrinterDpi() const {
  // Without a usable printer, a dot is a screen pixel.
  return FPrinterInfo.Usable() ? std::max(1, Printer()->resolution()) : ScreenDpi();
}

void TNotePadPrinter::SetNotePad(TwNotePad* Value) {
  FNotePad = Value;
  if (!Value) return;
  FNotePadString.SetText(Value->Text());
  FOptions = Value->Options();
  FNotePadString.SetTabCount(FOptions.TabCount);
}

void TNotePadPrinter::SetFont(const TFontSpec& Value) {
  FFont = Value;
  FFont.Charset = CharsetOfFont(FFont.Name);
}

int64_t TNotePadPrinter::PrinterDot(int64_t MM) const { return DotsFromMillimetres(MM, PrinterDpi()); }

double TNotePadPrinter::Ratio() const {
  if (!FPrinterInfo.Usable()) return 1.0;
  // For example, a screen of 96 and a printer of 600 give 0.16.
  return static_cast<double>(ScreenDpi()) / static_cast<double>(PrinterDpi());
}

TDotSize TNotePadPrinter::PageSize() const {
  if (!FPrinterInfo.Usable()) {
    const TPaperInfo* a4 = PaperInfoOf(kPaperA4);
    // A4's millimetres are converted at PrinterDpi, which has fallen back to the screen's DPI
    // here.
    return {PrinterDot(a4->Size.Width), PrinterDot(a4->Size.Height)};
  }
  // The paint rectangle at the printer's resolution excludes the unprintable margins.
  const QRect r = Printer()->pageLayout().paintRectPixels(Printer()->resolution());
  return {r.width(), r.height()};
}

TPaperOffset TNotePadPrinter::PaperOffset() {
  if (!FPrinterInfo.Usable()) return {};
  const TDotSize mm = FPrinterInfo.PaperSize();
  TDotSize paper{PrinterDot(mm.Width), PrinterDot(mm.Height)};
  // Width and height are exchanged in landscape before the paper is compared with PageSize.
  if (FPrinterInfo.Landscape()) std::swap(paper.Width, paper.Height);
  return PaperOffsetOf(paper, PageSize());
}

std::u16string TNotePadPrinter::ParseHeader(std::u16string_view S) const {
  // The date and time are read on every call, and FPageNumber supplies the page being built.
  const QDate today = QDate::currentDate();
  THeaderClock clock;
  clock.Year = today.year();
  clock.Month = today.month();
  clock.Day = today.day();
  clock.Time = QLocale().toString(QTime::currentTime(), QLocale::LongFormat).toStdU16String();
  return ParseHeaderText(S, FPageNumber, FFileName, clock);
}

std::unique_ptr<TMetaFileList> TNotePadPrinter::BuildPages(const QString& caption) {
  // The printable rectangle inside the margins.
  const TPaperOffset offset = PaperOffset();
  const TDotSize page = PageSize();
  TPageSetup setup;
  setup.Page = page;
  // The user's margins are in millimetres; each one is converted to dots.
  setup.Printable = PrintableRect(page, offset, PrinterDot(FMarginLeft), PrinterDot(FMarginTop),
                                  PrinterDot(FMarginRight), PrinterDot(FMarginBottom));
  setup.ColumnGap = PrinterDot(FColumnSpace);
  setup.RowGap = PrinterDot(FMarginLine);

  // The print font at its size in dots: the point size scaled by the ratio
  // of the resolutions, as pixels of the screen.
  QFont font = QFontFromSpec(FFont);
  // The point size divided by Ratio, then turned into pixels at the screen's DPI. For 10 pt on a
  // 600-DPI printer with a 96-DPI screen: 10 / 0.16 = 62.5, which rounds to 63, and 63 * 96 / 72 =
  // 84 dots.
  const double points = std::round(static_cast<double>(FFont.Size) / Ratio());
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(points * ScreenDpi() / 72.0))));
  const QFontMetrics fm(font);
  const int leading = std::max(fm.leading(), 0);
  // The leading is counted in the row height and again in FAscent, so each glyph sits that much
  // lower in its row.
  setup.RowHeight = std::max(1, fm.height() + leading);
  // The column unit is the advance of '0', at least 1.
  setup.Unit = std::max(1, fm.horizontalAdvance(QLatin1Char('0')));
  FAscent = fm.ascent() + leading;
  const auto measurer = std::make_shared<TQtTextMeasurer>(font);
  FPageWidths.Clear(measurer);
  FPageWidths.Width(0x3000);
  // The private document wraps in page units; the screen's tables stay.
  FPageCharWidths->Reset(measurer, setup.Unit);

  // Every page of the list shares one TPageFonts made from the print font.
  auto pages = std::make_unique<TMetaFileList>(std::make_shared<TPageFonts>(font));
  TPageRecorder canvas(*pages, QSize(static_cast<int>(page.Width), static_cast<int>(page.Height)));
  // Without a view the default mode is used and no token colour or style callbacks are set.
  const TNotePadMode& mode = FNotePad ? FNotePad->CurrentMode() : ModeOf(hmDefault);
  TPageBuilder builder(*this, FNotePadString, mode, FPageWidths);
  if (FNotePad) {
    TwNotePad* view = FNotePad;
    builder.ColorFromToken = [view](TTokenCode c) { return view->ColorFromToken(c); };
    builder.StyleFromToken = [view](TTokenCode c) { return view->StyleFromToken(c); };
  }
  builder.HeaderText = [this](std::u16string_view s) { return ParseHeader(s); };

  // Any earlier progress window is deleted first.
  delete FProgress;
  FProgress = TFormStringsPrinterProgress::Execute(FParentWidget, caption);
  // Returns false to cancel the build once the window reports that it cannot go on; `caption` is
  // captured by reference, which is valid because Build runs inside this call.
  builder.Progress = [this, &caption](int64_t range, int64_t position) {
    FProgress->Progress(caption, range, position);
    return !FProgress->CanNotProgress();
  };
  const bool built = builder.Build(setup, canvas);
  // The areas are stored even when the build was cancelled.
  FLastLayout = builder.Layout();
  FLastHeader = builder.HeaderRect();
  FLastFooter = builder.FooterRect();
  FLastRowHeight = setup.RowHeight;
  FLastUnit = setup.Unit;
  // The progress window goes away whether or not the build finished.
  delete FProgress;
  FProgress = nullptr;
  if (!built) return nullptr;
  return pages;
}

bool TNotePadPrinter::PreviewExecute() {
  std::unique_ptr<TMetaFileList> pages = BuildPages(QString());
  if (!pages) return false;
  TFormStringsPrinterPreview::Execute(this, *pages);
  return true;
}

bool TNotePadPrinter::PrintExecute() {
  FPrintError.clear();
  // Checked before building, so no pages are built for a printer that cannot be used.
  if (!FPrinterInfo.Usable()) {
    FPrintError = QStringLiteral("プリンターが見つかりません。");
    return false;
  }
  std::unique_ptr<TMetaFileList> pages = BuildPages(QString());
  if (!pages) return false;
  return PrintPages(*pages);
}

bool TNotePadPrinter::PrintPages(const TMetaFileList& pages) {
  FPrintError.clear();
  QPrinter* printer = Printer();
  if (!FPrinterInfo.Usable()) {
    FPrintError = QStringLiteral("プリンターが見つかりません。");
    return false;
  }
  // Pages are numbered from 1. With roWhole every page is chosen; otherwise StartPage..LastPage,
  // so Start 3 and Last 2 choose none.
  auto chosen = [&](int64_t k) { return FRangeOption == roWhole || (FStartPage <= k && k <= FLastPage); };
  bool any = false;
  // Stops at the first chosen page; an empty list leaves `any` false and reports no pages in
  // range.
  for (int64_t k = 1; k <= pages.Count() && !any; ++k) any = chosen(k);
  if (!any) {
    FPrintError = QStringLiteral("指定された範囲に印刷するページがありません。");
    return false;
  }
  QPainter painter;
  if (!painter.begin(printer)) {
    FPrintError = QStringLiteral("印刷を開始できませんでした。");
    // For PDF output, the target file name is added after a CRLF.
    if (printer->outputFormat() == QPrinter::PdfFormat)
      FPrintError += QStringLiteral("\r\n") + printer->outputFileName();
    return false;
  }
  bool first = true;
  bool ok = true;
  for (int64_t k = 1; k <= pages.Count(); ++k) {
    if (!chosen(k)) continue;
    // A new page is started only between pages, never before the first one.
    if (!first && !printer->newPage()) {
      ok = false;
      FPrintError = QStringLiteral("印刷中にエラーが発生しました。");
      break;
    }
    first = false;
    // k counts from 1, and the list is indexed from 0.
    pages[k - 1].Play(painter);
  }
  // The job ends also when an error cut it short.
  painter.end();
  return ok;
}

}  // namespace kelp
