/*
 * Lists the papers a QPrinter offers and reports its current paper, name and orientation.
 * UpdateList builds the paper list from Qt page sizes and keeps it under a key made of output
 * format, printer name and page size, so PaperItems, FindItem, PaperName and PaperSize rebuild it
 * only when one of those changed. Lookups try the printer's list first and fall back to the
 * built-in table through PaperInfoOf.
 */
#include "app/print/printer_info.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <cmath>

namespace kelp {

namespace {

// Each side goes to whole millimetres, e.g. 209.9 becomes floor(210.4) = 210; SizeIndex is Qt's
// Windows paper number for the size.
TPaperItem ItemOf(const QPageSize& size) {
  TPaperItem item;
  item.Name = size.name().toStdU16String();
  const QSizeF mm = size.size(QPageSize::Millimeter);
  // Whole millimetres, halves rounded up.
  item.Size = {static_cast<int64_t>(std::floor(mm.width() + 0.5)),
               static_cast<int64_t>(std::floor(mm.height() + 0.5))};
  item.SizeIndex = size.windowsId();
  return item;
}

// The key joins output format, printer name and page-size key with '|'. The page size is part of
// it because UpdateList appends a current size the printer does not list, so a new size must
// rebuild the list.
QString KeyOf(const QPrinter& printer) {
  return QString::number(static_cast<int>(printer.outputFormat())) + QLatin1Char('|') +
         printer.printerName() + QLatin1Char('|') + printer.pageLayout().pageSize().key();
}

}  // namespace

bool TStringsPrinterInfo::Usable() const { return FPrinter != nullptr && FPrinter->isValid(); }

void TStringsPrinterInfo::UpdateList() {
  // An unusable printer gives an empty key; with an empty list the early return does not fire, so
  // the list is cleared and stays empty.
  const QString key = Usable() ? KeyOf(*FPrinter) : QString();
  if (key == FPrinterIndex && !FPaperItemList.empty()) return;
  FPrinterIndex = key;
  FPaperItemList.clear();
  if (!Usable()) return;
  QList<QPageSize> sizes;
  if (FPrinter->outputFormat() == QPrinter::PdfFormat) {
    // PDF output takes every standard size.
    for (int id = 0; id <= QPageSize::LastPageSize; ++id)
      if (id != QPageSize::Custom) sizes.append(QPageSize(static_cast<QPageSize::PageSizeId>(id)));
  } else {
    sizes = QPrinterInfo(*FPrinter).supportedPageSizes();
  }
  const QPageSize current = FPrinter->pageLayout().pageSize();
  bool listed = false;
  for (const QPageSize& s : sizes) {
    if (!s.isValid()) continue;
    FPaperItemList.push_back(ItemOf(s));
    listed = listed || s.isEquivalentTo(current);
  }
  // A current paper the printer does not report is appended so that FindItem can still find it by
  // its identifier.
  if (!listed && current.isValid()) FPaperItemList.push_back(ItemOf(current));
}

const std::vector<TPaperItem>& TStringsPrinterInfo::PaperItems() {
  UpdateList();
  return FPaperItemList;
}

// Falls back to kPaperA4 when no printer is usable, the page size is invalid, or the size has no
// Windows number (id 0).
int64_t TStringsPrinterInfo::PaperIndex() const {
  if (!Usable()) return kPaperA4;
  const QPageSize size = FPrinter->pageLayout().pageSize();
  const int id = size.isValid() ? size.windowsId() : 0;
  return id > 0 ? id : kPaperA4;
}

// The pointer points into FPaperItemList and stays valid only until the next rebuild clears the
// list.
const TPaperItem* TStringsPrinterInfo::FindItem(int64_t id) {
  UpdateList();
  if (Usable()) {
    // The current paper first: several papers can share an identifier.
    const QPageSize current = FPrinter->pageLayout().pageSize();
    for (const TPaperItem& item : FPaperItemList)
      if (item.SizeIndex == id && item.Name == current.name().toStdU16String()) return &item;
  }
  for (const TPaperItem& item : FPaperItemList)
    if (item.SizeIndex == id) return &item;
  return nullptr;
}

std::u16string TStringsPrinterInfo::PaperName() {
  const int64_t id = PaperIndex();
  if (const TPaperItem* item = FindItem(id)) return item->Name;
  const TPaperInfo* info = PaperInfoOf(id);
  return info ? info->Name : std::u16string();
}

TDotSize TStringsPrinterInfo::PaperSize() {
  const int64_t id = PaperIndex();
  if (const TPaperItem* item = FindItem(id)) return item->Size;
  const TPaperInfo* info = PaperInfoOf(id);
  return info ? info->Size : TDotSize{};
}

std::u16string TStringsPrinterInfo::PrinterName() const {
  if (Usable() && !FPrinter->printerName().isEmpty()) return FPrinter->printerName().toStdU16String();
  return u"不明";
}

// False, that is portrait, when no printer is usable.
bool TStringsPrinterInfo::Landscape() const {
  return Usable() && FPrinter->pageLayout().orientation() == QPageLayout::Landscape;
}

}  // namespace kelp
