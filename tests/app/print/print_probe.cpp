// Shows printing for a look by eye (print_shots.sh takes the pictures):
//   print_probe pdf OUT.pdf FILE      prints FILE to OUT.pdf
//   print_probe preview FILE SECONDS  shows the preview of FILE, fitted to the height
//   print_probe dialog FILE SECONDS   shows the print dialog for FILE
// Colour mode, two columns, line numbers, a header "%F - %p" in the middle
// and the date and time in the footer on the right, 10 mm margins.
#include <QApplication>
#include <QPrinter>
#include <QTimer>
#include <cstdio>

#include "app/print/notepad_printer.h"
#include "app/print/preview_form.h"
#include "app/print/print_dialog.h"
#include "app/view/wnotepad.h"
#include "encoding/text_file.h"
#include "settings/settings_model.h"

using namespace kelp;

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 4) {
    std::fprintf(stderr,
                 "usage: print_probe pdf OUT.pdf FILE | preview FILE SECONDS | dialog FILE SECONDS\n");
    return 2;
  }
  const QString mode = QString::fromLocal8Bit(argv[1]);
  const QString file = QString::fromLocal8Bit(mode == QLatin1String("pdf") ? argv[3] : argv[2]);
  TFileCode code = fcNONE;
  bool failed = false, hadNul = false;
  const std::u16string text = LoadTextFile(file.toStdString(), code, true, failed, hadNul);
  if (failed) {
    std::fprintf(stderr, "cannot read %s\n", qPrintable(file));
    return 1;
  }
  TwNotePad view;
  const TViewSettings colours = DefaultSettings().View;
  TNotePadOptions o = view.Options();
  for (int e = 0; e < kNotePadElementCount; ++e) {
    o.ElementColor(e) = static_cast<TColor>(colours.TokenColors[static_cast<size_t>(e)]);
    o.ElementStyle(e) = colours.TokenStyles[static_cast<size_t>(e)];
  }
  o.ColorBack = 0x00F4FBFF;
  view.SetOptions(o);
  view.SetModeFromPath(file.toStdU16String());
  view.LoadFromString(text);

  QPrinter printer(QPrinter::HighResolution);
  printer.setPageSize(QPageSize(QPageSize::A4));
  TNotePadPrinter p(nullptr, &printer);
  p.SetNotePad(&view);
  p.SetFileName(file.toStdU16String());
  p.SetPrintMode(pmColorToken);
  p.SetColumnCount(2);
  p.SetColumnSpace(8);
  p.SetLineNumber(true);
  p.SetHeader(u"%F - %p");
  p.SetHeaderAlign(haCenter);
  p.SetFooter(u"%y/%m/%d %t");
  p.SetFooterAlign(haRight);
  for (auto set : {&TNotePadPrinter::SetMarginLeft, &TNotePadPrinter::SetMarginTop,
                   &TNotePadPrinter::SetMarginRight, &TNotePadPrinter::SetMarginBottom})
    (p.*set)(10);
  TFontSpec font = p.Font();
  font.Size = 8;
  p.SetFont(font);

  if (mode == QLatin1String("pdf")) {
    printer.setOutputFileName(QString::fromLocal8Bit(argv[2]));
    return p.PrintExecute() ? 0 : 1;
  }
  const int seconds = QString::fromLocal8Bit(argv[3]).toInt();
  QTimer::singleShot(seconds * 1000, &app, &QApplication::quit);
  if (mode == QLatin1String("dialog")) {
    TPrintDialog d(nullptr, &printer);
    d.SetNotePad(&view);
    d.SetFileName(file.toStdU16String());
    TPrintSettings s;
    s.FontName = font.Name;
    s.FontSize = 8;
    s.PrintMode = 2;
    s.ColumnCount = 2;
    s.LineNumber = true;
    s.Header = u"%F - %p";
    s.HeaderPos = 2;
    s.Footer = u"%y/%m/%d %t";
    s.FooterPos = 3;
    d.ReadOptions(s);
    d.show();
    return app.exec();
  }
  std::unique_ptr<TMetaFileList> pages = p.BuildPages(QString());
  if (!pages) return 1;
  TFormStringsPrinterPreview form(&p, *pages);
  form.resize(1000, 740);
  form.move(10, 10);
  form.show();
  form.SetMetaFileIndex(0);
  form.SetPreviewMode(pmHeight);
  return app.exec();
}
