// The print dialog: its controls, the remembered settings, the printer line,
// the printer setup, the help message, printing; the printer's papers and
// the rules when no printer can be asked.
#include "app/print/print_dialog.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "app/print/notepad_printer.h"
#include "app/view/wnotepad.h"
#include "message_box_answer.h"
#include "pdf_reader.h"
#include "settings/settings_store.h"

using namespace kelp;
using namespace kelp::testing_support;

namespace {

// Lists every item text of a combo box, in order, so a whole list can be compared at once.
QStringList Items(QComboBox* c) {
  QStringList items;
  for (int i = 0; i < c->count(); ++i) items << c->itemText(i);
  return items;
}

// Collects the text of every label under the widget, at any depth, so captions can be checked
// without naming each label.
QStringList LabelTexts(QWidget* w) {
  QStringList texts;
  for (QLabel* l : w->findChildren<QLabel*>()) texts << l->text();
  return texts;
}

// Presses the button of the next modal dialog of type T while it lives.
template <class T>
class TModalCloser {
 public:
  // Polls every 5 ms for the active modal widget; a modal exec blocks the test, but its nested
  // event loop still runs this timer. No dialog, or a dialog of another type, is left alone.
  explicit TModalCloser(bool accept) {
    QObject::connect(&timer_, &QTimer::timeout, [this, accept] {
      auto* d = qobject_cast<T*>(QApplication::activeModalWidget());
      if (!d || !d->isVisible()) return;
      ++seen;
      // Accepts or rejects according to the constructor argument; seen counts the dialogs closed.
      accept ? d->accept() : d->reject();
    });
    timer_.start(5);
  }
  int seen = 0;

 private:
  QTimer timer_;
};

}  // namespace

class PrintDialogTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir;

  // A high-resolution A4 printer that writes PDF to `file`; an empty name leaves it with no output
  // file, and printingToPdfWithoutAFileAsksForOne relies on that.
  std::unique_ptr<QPrinter> PdfPrinter(const QString& file) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setOutputFileName(file);
    return printer;
  }

 private slots:
  void controlsAndCaptions() {
    auto printer = PdfPrinter(QString());
    TPrintDialog d(nullptr, printer.get());
    QCOMPARE(d.windowTitle(), QStringLiteral("印刷"));
    QCOMPARE(d.Button_Setup->text(), QStringLiteral("プリンターの設定..."));
    // Fifteen font sizes, from 6 to 20.
    QCOMPARE(Items(d.ComboBox_FontSize).size(), 15);
    QCOMPARE(Items(d.ComboBox_FontSize).first(), QStringLiteral("6"));
    QCOMPARE(Items(d.ComboBox_FontSize).last(), QStringLiteral("20"));
    QCOMPARE(Items(d.ComboBox_PrintMode), (QStringList{QStringLiteral("モノクロ(シンプル)"),
                                                       QStringLiteral("モノクロ(太字・斜体・下線あり)"),
                                                       QStringLiteral("カラー・太字・斜体・下線")}));
    QCOMPARE(d.CheckBox_LineNumber->text(), QStringLiteral("行番号を付加(&G)"));
    QCOMPARE(d.GroupBox_Range->title(), QStringLiteral("印刷範囲"));
    QCOMPARE(d.CheckBox_PageLimit->text(), QStringLiteral("ページ範囲指定(&P)"));
    QCOMPARE(d.GroupBox_Column->title(), QStringLiteral("段組(&D)"));
    QCOMPARE(d.RadioButton_Column1->text(), QStringLiteral("なし"));
    QCOMPARE(d.RadioButton_Column2->text(), QStringLiteral("2段"));
    QCOMPARE(d.RadioButton_Column3->text(), QStringLiteral("3段"));
    QCOMPARE(d.GroupBox_Margin->title(), QStringLiteral("余白(ミリ)"));
    QCOMPARE(d.GroupBox_Header->title(), QStringLiteral("ヘッダー/フッター"));
    const QStringList aligns{QStringLiteral("なし"), QStringLiteral("左端"), QStringLiteral("中央"),
                             QStringLiteral("右端")};
    QCOMPARE(Items(d.ComboBox_HeaderAlign), aligns);
    QCOMPARE(Items(d.ComboBox_FooterAlign), aligns);
    QCOMPARE(d.Button3->text(), QStringLiteral("ヘッダー/フッターの書き方..."));
    QCOMPARE(d.Button_Print->text(), QStringLiteral("印刷開始"));
    QVERIFY(d.Button_Print->isDefault());
    QCOMPARE(d.Button_Preview->text(), QStringLiteral("プレビュー..."));
    QCOMPARE(d.CancelBtn->text(), QStringLiteral("キャンセル"));
    const QStringList labels = LabelTexts(&d);
    for (const char* text : {"フォント名(&N):", "フォントサイズ(&S):", "印刷スタイル(&Y):", "開始(&A)",
                             "終了(&Z)", "間隔(ミリ)(&M):", "左", "右", "上", "下", "行間", "ヘッダー(&H)",
                             "フッター(&F)", "ヘッダー編集(&C):", "フッター編集(&E):"})
      QVERIFY2(labels.contains(QString::fromUtf8(text)), text);
    // All six spacing fields, for column spacing and margins, accept 0 to 100.
    for (QSpinBox* s : {d.SpinEdit_ColumnSpace, d.SpinEdit_MarginLeft, d.SpinEdit_MarginRight,
                        d.SpinEdit_MarginTop, d.SpinEdit_MarginBottom, d.SpinEdit_MarginLine}) {
      QCOMPARE(s->minimum(), 0);
      QCOMPARE(s->maximum(), 100);
    }
    QCOMPARE(d.SpinEdit_ColumnSpace->value(), 10);
    // The page fields follow their check box.
    QVERIFY(!d.SpinEdit_StartPage->isEnabled());
    QVERIFY(!d.SpinEdit_LastPage->isEnabled());
    d.CheckBox_PageLimit->setChecked(true);
    QVERIFY(d.SpinEdit_StartPage->isEnabled());
    QVERIFY(d.SpinEdit_LastPage->isEnabled());
    d.CheckBox_PageLimit->setChecked(false);
    QVERIFY(!d.SpinEdit_StartPage->isEnabled());
    // The default font is the editor's Japanese face.
    QCOMPARE(d.ComboBox_Font->currentText(), QStringLiteral("IPAGothic"));
  }

  void theFontListShowsSamples() {
    auto printer = PdfPrinter(QString());
    TPrintDialog d(nullptr, printer.get());
    const int japanese = d.ComboBox_Font->findText(QStringLiteral("IPAGothic"));
    const int latin = d.ComboBox_Font->findText(QStringLiteral("DejaVu Sans"));
    QVERIFY(japanese >= 0);
    QVERIFY(latin >= 0);
    // Each font item stores a sample string under Qt::UserRole + 1: a kana for the Japanese face
    // and "Aa" for the Latin one.
    QCOMPARE(d.ComboBox_Font->itemData(japanese, Qt::UserRole + 1).toString(), QStringLiteral("あ"));
    QCOMPARE(d.ComboBox_Font->itemData(latin, Qt::UserRole + 1).toString(), QStringLiteral("Aa"));
    // The item draws the sample in the first 25 pixels and the name after them.
    QImage img(240, 20, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
      QPainter painter(&img);
      QStyleOptionViewItem o;
      o.rect = img.rect();
      o.palette = d.palette();
      o.font = d.font();
      o.state = QStyle::State_Enabled;
      o.widget = d.ComboBox_Font->view();
      // Paints the Japanese item with the combo box's own delegate onto a white 240×20 image.
      d.ComboBox_Font->itemDelegate()->paint(&painter, o, d.ComboBox_Font->model()->index(japanese, 0));
    }
    int sample = 0, name = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if (qGray(img.pixel(x, y)) < 128) (x < 25 ? sample : name)++;
    QVERIFY(sample > 10);
    QVERIFY(name > 30);
  }

  void rememberedSettingsRoundTrip() {
    auto printer = PdfPrinter(QString());
    TPrintDialog d(nullptr, printer.get());
    TPrintSettings s;
    s.FontName = u"IPAMincho";
    s.FontSize = 12;
    s.LineNumber = true;
    s.PrintMode = 2;
    s.ColumnCount = 3;
    s.ColumnSpace = 7;
    s.MarginLeft = 11;
    s.MarginTop = 12;
    s.MarginRight = 13;
    s.MarginBottom = 14;
    s.MarginLine = 2;
    s.Header = u"%F - %p";
    s.Footer = u"%y/%m/%d";
    s.HeaderPos = 2;
    s.FooterPos = 3;
    // ReadOptions fills the controls from the settings and WriteOptions reads them back, so one
    // round trip must give equal settings.
    d.ReadOptions(s);
    QCOMPARE(d.ComboBox_Font->currentText(), QStringLiteral("IPAMincho"));
    QVERIFY(d.RadioButton_Column3->isChecked());
    TPrintSettings back;
    d.WriteOptions(back);
    QCOMPARE(back, s);
    // A size outside the list stays as typed.
    s.FontSize = 24;
    // Size 24 is past the list's last item, 20, yet WriteOptions gives it back unchanged.
    d.ReadOptions(s);
    d.WriteOptions(back);
    QCOMPARE(back.FontSize, 24);
    // The controls go to the printer component.
    d.CheckBox_PageLimit->setChecked(true);
    d.SpinEdit_StartPage->setValue(2);
    d.SpinEdit_LastPage->setValue(4);
    // ApplyToPrinter copies the controls into the dialog's TNotePadPrinter, including the page
    // range, which the settings do not hold.
    d.ApplyToPrinter();
    TNotePadPrinter& p = d.Printer();
    QCOMPARE(p.Font().Name, u"IPAMincho");
    QCOMPARE(p.Font().Size, 24);
    QCOMPARE(p.Font().Charset, 128);
    // Style index 2, the colour item, becomes pmColorToken; header and footer positions 2 and 3
    // become center and right, following the none/left/center/right list.
    QCOMPARE(p.PrintMode(), pmColorToken);
    QVERIFY(p.LineNumber());
    QCOMPARE(p.ColumnCount(), 3);
    QCOMPARE(p.ColumnSpace(), 7);
    QCOMPARE(p.MarginLeft(), 11);
    QCOMPARE(p.MarginTop(), 12);
    QCOMPARE(p.MarginRight(), 13);
    QCOMPARE(p.MarginBottom(), 14);
    QCOMPARE(p.MarginLine(), 2);
    QCOMPARE(p.Header(), u"%F - %p");
    QCOMPARE(p.HeaderAlign(), haCenter);
    QCOMPARE(p.FooterAlign(), haRight);
    QCOMPARE(p.RangeOption(), roLimited);
    QCOMPARE(p.StartPage(), 2);
    QCOMPARE(p.LastPage(), 4);
  }

  void thePrinterLine() {
    auto printer = PdfPrinter(QString());
    TPrintDialog d(nullptr, printer.get());
    // PDF output has no printer name.
    QCOMPARE(d.Label_PrinterInfo->text(), QStringLiteral("不明\nA4 縦"));
    // The label holds the printer name, a line break, then the paper name and orientation.
    printer->setPageSize(QPageSize(QPageSize::A3));
    printer->setPageOrientation(QPageLayout::Landscape);
    // Changing the printer directly does not refresh the label; UpdatePrinterInfo has to be
    // called.
    d.UpdatePrinterInfo();
    QCOMPARE(d.Label_PrinterInfo->text(), QStringLiteral("不明\nA3 横"));
  }

  void printerSetupOpensTheToolkitsDialog() {
    auto printer = PdfPrinter(QString());
    TPrintDialog d(nullptr, printer.get());
    // Letter is set before the setup dialog opens, so the label afterwards shows what the setup
    // left on the printer.
    printer->setPageSize(QPageSize(QPageSize::Letter));
    // Accepts the toolkit's print dialog, which the setup button opens modally.
    TModalCloser<QPrintDialog> closer(true);
    d.Button_Setup->click();
    QCOMPARE(closer.seen, 1);
    // The line shows the printer as it is after the setup.
    QCOMPARE(d.Label_PrinterInfo->text(), QStringLiteral("不明\nLetter / ANSI A 縦"));
  }

  void theHeaderHelp() {
    auto printer = PdfPrinter(QString());
    TPrintDialog d(nullptr, printer.get());
    // The help is a modal message box; the answerer presses Ok so that click returns.
    TBoxAnswerer answers({QMessageBox::Ok});
    d.Button3->click();
    QCOMPARE(answers.Seen().size(), size_t(1));
    const TSeenBox& box = answers.Seen()[0];
    QCOMPARE(box.caption, QStringLiteral("Kelp[けるぷ]"));
    QCOMPARE(box.icon, QMessageBox::Information);
    QCOMPARE(box.text, QStringLiteral(
                           "ヘッダー/フッターに利用出来るキーワードは以下の通りです。\n\n%p  ページ番号\n%f  "
                           "ファイル名パス付き\n%F  ファイル名パス無し\n%y  年\n%m  月\n%d  日\n%t  時間"));
  }

  void printingClosesTheDialogWithOk() {
    const QString pdf = dir.filePath(QStringLiteral("dialog.pdf"));
    auto printer = PdfPrinter(pdf);
    TwNotePad view;
    view.LoadFromString(u"first line\nsecond line");
    TPrintDialog d(nullptr, printer.get());
    d.SetNotePad(&view);
    d.SetFileName(u"/doc/memo.txt");
    d.Edit_Header->setText(QStringLiteral("%F"));
    // Header %F with alignment index 1, left, prints the file name without its path.
    d.ComboBox_HeaderAlign->setCurrentIndex(1);
    // With an output file set, printing writes the PDF before click returns and accepts the
    // dialog.
    d.Button_Print->click();
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(PdfPageCount(pdf), 1);
    // pdftotext's lines with the blank ones removed: the header first, then the text.
    const QStringList lines = PdfLines(pdf, 1, 1);
    QCOMPARE(lines.value(0).trimmed(), QStringLiteral("memo.txt"));
    QCOMPARE(lines.value(1).trimmed(), QStringLiteral("first line"));
  }

  void printingToPdfWithoutAFileAsksForOne() {
    auto printer = PdfPrinter(QString());
    TwNotePad view;
    view.LoadFromString(u"x");
    TPrintDialog d(nullptr, printer.get());
    d.SetNotePad(&view);
    d.SetFileName(u"/doc/memo.txt");
    // open shows the dialog without blocking, so the click below runs at once and isVisible can be
    // checked afterwards.
    d.open();
    // Rejects the file dialog that the print button opens for a PDF printer with no file name.
    TModalCloser<QPrintDialog> closer(false);
    d.Button_Print->click();
    QCOMPARE(closer.seen, 1);
    // Cancelled: nothing printed, the dialog stays.
    QVERIFY(d.isVisible());
    QVERIFY(printer->outputFileName().isEmpty());
    d.reject();
  }

  void aPrintThatCannotStartSaysSo() {
    // A file in a folder that does not exist cannot be created, so the print cannot start.
    auto printer = PdfPrinter(QStringLiteral("/nonexistent/folder/x.pdf"));
    TwNotePad view;
    view.LoadFromString(u"x");
    TPrintDialog d(nullptr, printer.get());
    d.SetNotePad(&view);
    d.open();
    TBoxAnswerer answers({QMessageBox::Ok});
    d.Button_Print->click();
    QCOMPARE(answers.Seen().size(), size_t(1));
    // The warning gives the output file on a second line.
    QCOMPARE(answers.Seen()[0].text,
             QStringLiteral("印刷を開始できませんでした。\n/nonexistent/folder/x.pdf"));
    QCOMPARE(answers.Seen()[0].icon, QMessageBox::Warning);
    QVERIFY(d.isVisible());
    d.reject();
  }

  // The main window's command: on OK the settings are kept and the file
  // written; on cancel neither.
  void runPrintDialogKeepsAndSavesTheSettings() {
    const QString ini = dir.filePath(QStringLiteral("kelp.ini"));
    const QString pdf = dir.filePath(QStringLiteral("command.pdf"));
    // RunPrintDialog prints with the process-wide printer, so its output goes to a file here and
    // is reset at the end for later tests.
    TNotePadPrinter::ProcessPrinter().setOutputFileName(pdf);
    TwNotePad view;
    view.LoadFromString(u"text");
    TKelpSettings settings = DefaultSettings();
    TSettingsStore store(ini.toStdString());
    QTimer poll;
    int step = 0;
    // RunPrintDialog shows the dialog modally, so this timer drives it: the first run changes
    // settings and prints, the second changes the footer and cancels.
    connect(&poll, &QTimer::timeout, [&] {
      auto* d = qobject_cast<TPrintDialog*>(QApplication::activeModalWidget());
      if (!d || !d->isVisible()) return;
      if (step == 0) {
        d->CheckBox_LineNumber->setChecked(true);
        d->Edit_Footer->setText(QStringLiteral("- %p -"));
        d->ComboBox_FooterAlign->setCurrentIndex(2);
        d->Button_Print->click();
      } else {
        d->Edit_Footer->setText(QStringLiteral("changed"));
        d->CancelBtn->click();
      }
      ++step;
    });
    poll.start(5);
    QVERIFY(RunPrintDialog(nullptr, &view, u"/doc/x.txt", settings, store));
    QVERIFY(settings.Print.LineNumber);
    QCOMPARE(settings.Print.Footer, u"- %p -");
    QCOMPARE(settings.Print.FooterPos, 2);
    QCOMPARE(PdfPageCount(pdf), 1);
    // Reads the ini file again from disk: line numbers as 1, the footer and its position as set,
    // and the default font.
    const TMemIniFileW written(ini.toStdString());
    QCOMPARE(written.ReadInteger(u"PRINT", u"NUMBERED", -1), 1);
    QCOMPARE(written.ReadStringW(u"PRINT", u"FOOTER", u""), u"- %p -");
    QCOMPARE(written.ReadInteger(u"PRINT", u"FOOTERPOS", -1), 2);
    QCOMPARE(written.ReadStringW(u"PRINT", u"FONTNAME", u""), u"IPAGothic");
    // Cancelled: the settings and the file stay as they were.
    QVERIFY(!RunPrintDialog(nullptr, &view, u"/doc/x.txt", settings, store));
    QCOMPARE(settings.Print.Footer, u"- %p -");
    QCOMPARE(TMemIniFileW(ini.toStdString()).ReadStringW(u"PRINT", u"FOOTER", u""), u"- %p -");
    // Two dialogs were handled, one for each run.
    QCOMPARE(step, 2);
    TNotePadPrinter::ProcessPrinter().setOutputFileName(QString());
  }

  void thePapersOfAPdfPrinter() {
    auto printer = PdfPrinter(QString());
    // TStringsPrinterInfo reads the printer each time it is asked, so page size changes show up
    // without a new instance.
    TStringsPrinterInfo info(printer.get());
    QCOMPARE(info.PaperIndex(), 9);
    QCOMPARE(info.PaperName(), u"A4");
    // Paper sizes are in whole millimetres; Letter's 215.9 × 279.4 mm becomes 216 × 279.
    QCOMPARE(info.PaperSize(), (TDotSize{210, 297}));
    QCOMPARE(info.PrinterName(), u"不明");
    bool a4 = false;
    // A4 must also appear among the papers, with the same index and size.
    for (const TPaperItem& item : info.PaperItems())
      a4 = a4 || (item.SizeIndex == 9 && item.Size == TDotSize{210, 297});
    QVERIFY(a4);
    printer->setPageSize(QPageSize(QPageSize::Letter));
    QCOMPARE(info.PaperIndex(), 1);
    QCOMPARE(info.PaperName(), u"Letter / ANSI A");
    QCOMPARE(info.PaperSize(), (TDotSize{216, 279}));
    printer->setPageSize(QPageSize(QPageSize::A3));
    QCOMPARE(info.PaperIndex(), 8);
    QCOMPARE(info.PaperSize(), (TDotSize{297, 420}));
    QVERIFY(!info.Landscape());
  }

  // A printer that cannot be asked: offsets 0, ratio 1, the screen's
  // resolution, A4 and "不明"; the preview still works, printing says why not.
  void withoutAPrinter() {
    TwNotePad view;
    view.LoadFromString(u"x");
    TNotePadPrinter p;
    p.SetPrinter(nullptr);
    p.SetNotePad(&view);
    QCOMPARE(TNotePadPrinter::ScreenDpi(), 96);
    // 25 mm at 96 dpi: 25 / 25.4 × 96 ≈ 94.5, which gives 94.
    QCOMPARE(p.PrinterDot(25), 94);
    QCOMPARE(p.Ratio(), 1.0);
    QCOMPARE(p.PaperOffset(), TPaperOffset{});
    // A4 at 96 dpi: 210 mm ≈ 793.7, giving 794 dots, and 297 mm ≈ 1122.5, giving 1123 dots.
    QCOMPARE(p.PageSize(), (TDotSize{794, 1123}));
    QCOMPARE(p.PrinterInfo().PaperIndex(), 9);
    // With no printer, the paper name is "DMPAPER_A4", not the "A4" that a PDF printer reports.
    QCOMPARE(p.PrinterInfo().PaperName(), u"DMPAPER_A4");
    QCOMPARE(p.PrinterInfo().PrinterName(), u"不明");
    // BuildPages with an empty file name still gives a first page at the fallback page size,
    // holding the text.
    auto pages = p.BuildPages(QString());
    QVERIFY(pages);
    QCOMPARE((*pages)[0].Size(), QSize(794, 1123));
    QCOMPARE((*pages)[0].Characters(), u"x");
    QVERIFY(!p.PrintExecute());
    QCOMPARE(p.PrintError(), QStringLiteral("プリンターが見つかりません。"));
  }
};

// QTEST_MAIN creates the QApplication that the dialogs and timers need.
QTEST_MAIN(PrintDialogTest)
#include "print_dialog_test.moc"
