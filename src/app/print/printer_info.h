#pragma once
// TStringsPrinterInfo: the current printer and its paper. Papers come from
// Qt's page sizes (the printer's own list, or every standard size for PDF
// output); identifiers are the platform-neutral paper numbers of the
// built-in table (9 is A4).

#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "print/paper_table.h"
#include "print/print_types.h"

class QPrinter;

namespace kelp {

struct TPaperItem {
  std::u16string Name;
  TDotSize Size;  // millimetres, portrait
  int64_t SizeIndex = 0;
};

class TStringsPrinterInfo {
 public:
  explicit TStringsPrinterInfo(QPrinter* printer = nullptr) : FPrinter(printer) {}

  QPrinter* Printer() const { return FPrinter; }
  void SetPrinter(QPrinter* printer) { FPrinter = printer; }
  // The printer can be asked about its page: it exists and is valid.
  bool Usable() const;

  // The papers of the current printer; rebuilt when the printer changed.
  const std::vector<TPaperItem>& PaperItems();
  // The identifier of the printer's current paper; 9 (A4) when it cannot be read.
  int64_t PaperIndex() const;
  // From the printer's paper list, else from the built-in table; empty name
  // and size when neither knows the identifier.
  std::u16string PaperName();
  TDotSize PaperSize();
  // "不明" when the printer cannot tell its name (no printer, PDF output).
  std::u16string PrinterName() const;
  // The printer's paper lies sideways.
  bool Landscape() const;

 private:
  void UpdateList();
  const TPaperItem* FindItem(int64_t id);

  QPrinter* FPrinter = nullptr;
  // The printer whose papers are listed; empty until the first list.
  QString FPrinterIndex;
  std::vector<TPaperItem> FPaperItemList;
};

}  // namespace kelp
