// Printing to PDF files and reading them back: the page geometry, line
// numbers, columns, headers, page ranges and print modes as they come out.
#include <QPageLayout>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "app/print/notepad_printer.h"
#include "app/view/wnotepad.h"
#include "pdf_reader.h"

using namespace kelp;
using namespace kelp::testing_support;

namespace {

// Joins n copies of line with a newline between them and none after, so the text has exactly n
// rows; Repeat(3, u"x") gives "x\nx\nx" and n = 0 gives an empty text.
std::u16string Repeat(int n, std::u16string_view line) {
  std::u16string s;
  for (int i = 0; i < n; ++i) {
    if (i) s += u'\n';
    s += line;
  }
  return s;
}

// Row k reads "line" followed by k, counting from 1, so the first row of a page shows where the
// page break fell.
std::u16string Numbered(int n) {
  std::u16string s;
  for (int i = 1; i <= n; ++i) {
    if (i > 1) s += u'\n';
    s += u"line" + QString::number(i).toStdU16String();
  }
  return s;
}

// Reads a TColor with red in the low byte and blue in bits 16 to 23: 0x000000FF gives qRgb(255, 0,
// 0) and 0x00E0FFFF gives qRgb(255, 255, 224).
QRgb Rgb(TColor c) { return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// Sums the absolute differences of the three channels, from 0 for equal colours to 765 for black
// against white; alpha is ignored.
int Distance(QRgb a, QRgb b) {
  return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

}  // namespace

// A4 portrait at 1200 dpi into a PDF file, the paper without unprintable
// margins, IPAGothic 10 pt: rows 180 dots, the unit 84 dots, U+3000 167
// dots. Qt's A4 is 9917 x 14033 dots; 210 x 297 mm are 9921 x 14031 dots,
// so the paper lies 2 dots outside the page on the left and right.
class PrintPdfTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir;
  std::unique_ptr<QPrinter> printer;
  std::unique_ptr<TwNotePad> view;
  // Declared after printer and view: members are destroyed in reverse order, so p goes first and
  // never outlives the QPrinter and view it was given.
  std::unique_ptr<TNotePadPrinter> p;
  QString pdf;
  // Numbers the output files so each Fresh writes to a new PDF, and a case that calls Fresh twice
  // cannot find the first file when it checks that the second was never written.
  int serial = 0;

  // Builds a new printer, view and printer object for every case, with 20 mm margins on all four
  // sides, so no setting carries over from an earlier print.
  void Fresh(std::u16string_view text, std::u16string_view path = u"a.txt") {
    printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setPageSize(QPageSize(QPageSize::A4));
    // Zero printer margins make the page rectangle the whole sheet, so the margins set on p are
    // the only ones.
    printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    pdf = dir.filePath(QStringLiteral("out%1.pdf").arg(++serial));
    printer->setOutputFileName(pdf);
    view = std::make_unique<TwNotePad>();
    view->SetModeFromPath(path);
    view->LoadFromString(text);
    // p receives the raw pointer, so the QPrinter must stay alive while p is used.
    p = std::make_unique<TNotePadPrinter>(nullptr, printer.get());
    p->SetNotePad(view.get());
    p->SetMarginLeft(20);
    p->SetMarginTop(20);
    p->SetMarginRight(20);
    p->SetMarginBottom(20);
  }
  // Prints, and checks the measures every expected value below is worked out from.
  bool Print() {
    // Fails both when printing fails and when the font measures differ from the 84-dot unit and
    // 180-dot row, so a different font fails here rather than in every derived comparison.
    if (!p->PrintExecute()) return false;
    return p->LastUnit() == 84 && p->LastRowHeight() == 180;
  }

 private slots:
  void pageMeasures() {
    Fresh(u"x");
    // 20 mm at 1200 dpi is 20 * 1200 / 25.4 = 944.88 dots, rounded to 945; 10 mm is 472.44,
    // rounded to 472.
    QCOMPARE(p->PrinterDot(20), 945);
    QCOMPARE(p->PrinterDot(10), 472);
    // Screen dots per printer dot: 96 / 1200 = 0.08.
    QCOMPARE(p->Ratio(), 96.0 / 1200.0);
    QCOMPARE(p->PageSize(), (TDotSize{9917, 14033}));
    QCOMPARE(p->PaperOffset(), (TPaperOffset{2, 0, 2, 0}));
    QVERIFY(Print());
    QCOMPARE(PdfPageCount(pdf), 1);
  }

  void thousandRowsTakeSixUnitsOfNumbers() {
    Fresh(Repeat(1000, u"x"));
    p->SetLineNumber(true);
    QVERIFY(Print());
    // 4 digits + 2: "1000:" right-aligned with one unit spare.
    QCOMPARE(p->LastLayout().Number, (TDotRect{943, 945, 943 + 6 * 84, 13088}));
    // The text starts where the numbers end: 943 + 6 * 84 = 1447, where 943 is the 945-dot margin
    // less the 2 dots by which the paper lies outside the page.
    QCOMPARE(p->LastLayout().Text.Left, 1447);
    // 67 rows a page: 15 pages.
    QCOMPARE(PdfPageCount(pdf), 15);
    // The body runs from 945 to 13088 = 14033 - 945, and 12143 / 180 leaves 67 whole rows, which
    // is where the 15 pages come from.
    const QList<TPdfWord> first = PdfWords(pdf, 1);
    const TPdfWord one = FindWord(first, QStringLiteral("1:x"));
    QCOMPARE(one.text, QStringLiteral("1:x"));
    // "1:" is two units right-aligned against the text's left edge, so the word starts 2 * 84 dots
    // before 1447.
    QVERIFY(std::abs(one.xMin - Pt(1447 - 2 * 84)) < 0.2);
    QVERIFY(std::abs(one.yMin - Pt(945)) < 1.0);
    const TPdfWord last = FindWord(PdfWords(pdf, 15), QStringLiteral("1000:"));
    QCOMPARE(last.text, QStringLiteral("1000:x"));
    // "1000:" takes five of the six units, so it starts at 1447 - 5 * 84 = 1027, one spare unit in
    // from 943.
    QVERIFY(std::abs(last.xMin - Pt(943 + 84)) < 0.2);
    // With 67 rows on page 1, page 2 opens with row 68.
    QCOMPARE(PdfLines(pdf, 2, 2).first().trimmed(), QStringLiteral("68:x"));
  }

  void twoColumnsWithATenMillimetreGap() {
    Fresh(Repeat(70, u"ab"));
    p->SetLineNumber(true);
    p->SetColumnCount(2);
    p->SetColumnSpace(10);
    QVERIFY(Print());
    // (8974 - 1279 - (472 + 336)) / 2 = 3443 dots for each column's text.
    QCOMPARE(p->LastLayout().Number, (TDotRect{943, 945, 1279, 13088}));
    // Seventy has two digits, so the numbers take 2 + 2 = 4 units, 336 dots, from 943 to 1279; 472
    // dots is the 10 mm gap.
    QCOMPARE(p->LastLayout().Text, (TDotRect{1279, 945, 4722, 13088}));
    // The distance from one column's left edge to the next: numbers, text and gap, 336 + 3443 +
    // 472 = 4251 dots.
    QCOMPARE(p->LastLayout().Step, 336 + 3443 + 472);
    // (3443 - 167) / 84 = 39 units to a row.
    QCOMPARE(p->LastLayout().WrapWidth, (3443 - 167) / 84);
    // 67 rows fill column 1 and rows 68 to 70 go into column 2 of the same page.
    QCOMPARE(PdfPageCount(pdf), 1);
    const QList<TPdfWord> words = PdfWords(pdf, 1);
    const TPdfWord left = FindWord(words, QStringLiteral("1:"));
    QVERIFY(std::abs(left.xMin - Pt(1279 - 2 * 84)) < 0.2);
    // Row 68 opens column 2: its number ends where the text area starts, 5530.
    const TPdfWord right = FindWord(words, QStringLiteral("68:"));
    QCOMPARE(right.text, QStringLiteral("68:ab"));
    // Column 2 starts at 943 + 4251 = 5194, its text at 5194 + 336 = 5530, and the three units of
    // "68:" start before that.
    QVERIFY(std::abs(right.xMin - Pt(5530 - 3 * 84)) < 0.2);
    QVERIFY(std::abs(right.yMin - left.yMin) < 0.1);
    const TPdfWord lastRow = FindWord(words, QStringLiteral("70:"));
    // Row 70 lies two rows of 180 dots below row 68, which is level with row 1.
    QVERIFY(std::abs(lastRow.yMin - (left.yMin + Pt(2 * 180))) < 0.2);
  }

  void aWrappedLineIsNumberedLikeTheView() {
    // 90 units to a row: (8974 - 1195 - 167) / 84.
    const std::u16string text = std::u16string(185, u'a') + u"\nz";
    for (const bool countWrap : {true, false}) {
      Fresh(text);
      TNotePadOptions o = view->Options();
      o.LeftBarCountWrap = countWrap;
      view->SetOptions(o);
      // The view is attached again after its options change; Fresh attached it with the earlier
      // ones.
      p->SetNotePad(view.get());
      p->SetLineNumber(true);
      QVERIFY(Print());
      QCOMPARE(p->LastLayout().WrapWidth, 90);
      const QStringList lines = PdfLines(pdf, 1, 1);
      QCOMPARE(lines.size(), 4);
      const QString row = QString(90, QLatin1Char('a'));
      // With wrap rows counted, every printed row gets a number from 1 to 4; otherwise only the
      // two source lines do and the continuation rows get none.
      if (countWrap) {
        QCOMPARE(lines[0].trimmed(), QStringLiteral("1:") + row);
        QCOMPARE(lines[1].trimmed(), QStringLiteral("2:") + row);
        QCOMPARE(lines[2].trimmed(), QStringLiteral("3:aaaaa"));
        QCOMPARE(lines[3].trimmed(), QStringLiteral("4:z"));
      } else {
        QCOMPARE(lines[0].trimmed(), QStringLiteral("1:") + row);
        QCOMPARE(lines[1].trimmed(), row);
        QCOMPARE(lines[2].trimmed(), QStringLiteral("aaaaa"));
        QCOMPARE(lines[3].trimmed(), QStringLiteral("2:z"));
      }
    }
  }

  void headerOnThePageThreeOfAPath() {
    Fresh(Numbered(300));
    p->SetFileName(u"/doc/a.txt");
    p->SetHeader(u"%F - %p");
    p->SetHeaderAlign(haCenter);
    p->SetFooter(u"%f");
    p->SetFooterAlign(haLeft);
    QVERIFY(Print());
    // A header and a footer of one and a half rows each leave 64 rows a page: 5 pages.
    QCOMPARE(PdfPageCount(pdf), 5);
    // A header and a footer of 270 dots each leave 12143 - 540 = 11603 dots, 64 rows, so page 3
    // opens with row 2 * 64 + 1 = 129.
    const QStringList third = PdfLines(pdf, 3, 3);
    // %F prints the name without its folder and %p the page number, while %f in the footer prints
    // the path as it was set.
    QCOMPARE(third.first().trimmed(), QStringLiteral("a.txt - 3"));
    QCOMPARE(third[1].trimmed(), QStringLiteral("line129"));
    QCOMPARE(third.last().trimmed(), QStringLiteral("/doc/a.txt"));
    // Centred over the printable rectangle (943 to 8974).
    const TPdfWord header = FindWord(PdfWords(pdf, 3), QStringLiteral("a.txt"));
    const TPdfWord number = FindWord(PdfWords(pdf, 3), QStringLiteral("3"));
    // The header's first and last words bound it, so their midpoint is compared with (943 + 8974)
    // / 2 = 4958 dots, within a point.
    QVERIFY(std::abs((header.xMin + number.xMax) / 2 - Pt((943 + 8974) / 2)) < 1.0);
  }

  void pagesTwoToThreeOfFive() {
    Fresh(Numbered(300));
    p->SetFileName(u"/doc/a.txt");
    p->SetHeader(u"%F - %p");
    p->SetHeaderAlign(haRight);
    // Only pages 2 and 3 are printed; the PDF holds them as its pages 1 and 2 while the header
    // keeps the document's page numbers.
    p->SetRangeOption(roLimited);
    p->SetStartPage(2);
    p->SetLastPage(3);
    QVERIFY(Print());
    QCOMPARE(PdfPageCount(pdf), 2);
    QCOMPARE(PdfLines(pdf, 1, 1).first().trimmed(), QStringLiteral("a.txt - 2"));
    // With only the 270-dot header, 11873 / 180 leaves 65 rows a page, so page 2 starts at row 66.
    QCOMPARE(PdfLines(pdf, 1, 1)[1].trimmed(), QStringLiteral("line66"));
    QCOMPARE(PdfLines(pdf, 2, 2).first().trimmed(), QStringLiteral("a.txt - 3"));
    // A range past the last page prints nothing and says so.
    Fresh(Numbered(10));
    // Ten rows make one page, so pages 7 to 9 do not exist.
    p->SetRangeOption(roLimited);
    p->SetStartPage(7);
    p->SetLastPage(9);
    // PrintExecute returns false and sets PrintError, and the new file name from Fresh shows that
    // no PDF was written.
    QVERIFY(!p->PrintExecute());
    QCOMPARE(p->PrintError(), QStringLiteral("指定された範囲に印刷するページがありません。"));
    QVERIFY(!QFile::exists(pdf));
  }

  void printModesColourTheKeywordsAndThePage() {
    TNotePadOptions colours;
    colours.ColorBack = 0x00E0FFFF;  // light yellow
    colours.ColorFore = 0x00404040;
    colours.ColorReserve = 0x000000FF;  // red
    colours.StyleReserve = fsBold;
    colours.ColorComment = 0x00008000;
    const struct {
      TStringsPrinterPrintMode mode;
      QRgb page;
      QRgb keyword;
    } cases[] = {
        {pmBW, qRgb(255, 255, 255), qRgb(0, 0, 0)},
        {pmBWFontStyle, qRgb(255, 255, 255), qRgb(0, 0, 0)},
        {pmColorToken, Rgb(colours.ColorBack), Rgb(colours.ColorReserve)},
    };
    // Set in the pmBW case and read in the pmBWFontStyle case, so pmBW must stay ahead of it in
    // cases.
    int inkOfPlain = 0;
    for (const auto& c : cases) {
      // The .cpp path sets the view's mode, under which "int" is expected in the reserved-word
      // colour and "note" in the comment colour.
      Fresh(Repeat(3, u"int value; // note"), u"a.cpp");
      TNotePadOptions o = view->Options();
      o.ColorBack = colours.ColorBack;
      o.ColorFore = colours.ColorFore;
      o.ColorReserve = colours.ColorReserve;
      o.StyleReserve = colours.StyleReserve;
      o.ColorComment = colours.ColorComment;
      view->SetOptions(o);
      p->SetNotePad(view.get());
      p->SetPrintMode(c.mode);
      QVERIFY(Print());
      // Renders page 1 at 300 dpi, so a PDF point is 300 / 72 pixels.
      const QImage page = PdfPageImage(pdf, 1, 300);
      QVERIFY(!page.isNull());
      // The page: white, or the background colour in colour mode.
      QVERIFY2(Distance(page.pixel(page.width() - 10, page.height() - 10), c.page) < 6,
               qPrintable(QString::number(page.pixel(page.width() - 10, page.height() - 10), 16)));
      QVERIFY(Distance(page.pixel(10, 10), c.page) < 6);
      // The keyword's ink: its darkest pixel, and how much of it there is.
      const TPdfWord kw = FindWord(PdfWords(pdf, 1), QStringLiteral("int"));
      const QRect box(int(kw.xMin * 300 / 72), int(kw.yMin * 300 / 72), int((kw.xMax - kw.xMin) * 300 / 72),
                      int((kw.yMax - kw.yMin) * 300 / 72));
      // Starts at the page colour, so a box with no ink leaves darkest at the background and the
      // keyword check fails.
      QRgb darkest = c.page;
      int ink = 0;
      for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
          const QRgb px = page.pixel(x, y);
          if (qGray(px) < qGray(darkest)) darkest = px;
          // Only a distance over 200 from the background counts as ink, which leaves out
          // anti-aliased edges near the background.
          if (Distance(px, c.page) > 200) ++ink;
        }
      QVERIFY2(Distance(darkest, c.keyword) < 120, qPrintable(QString::number(darkest, 16)));
      // Bold strokes are wider, so the bold keyword must have over 15 % more ink pixels than the
      // plain one.
      if (c.mode == pmBW) {
        inkOfPlain = ink;
      } else if (c.mode == pmBWFontStyle) {
        // Bold but black.
        QVERIFY2(ink > inkOfPlain * 1.15, qPrintable(QStringLiteral("%1 %2").arg(ink).arg(inkOfPlain)));
      }
      // The comment: black but in colour mode.
      const TPdfWord note = FindWord(PdfWords(pdf, 1), QStringLiteral("note"));
      const QRect nb(int(note.xMin * 300 / 72), int(note.yMin * 300 / 72),
                     int((note.xMax - note.xMin) * 300 / 72), int((note.yMax - note.yMin) * 300 / 72));
      QRgb noteInk = c.page;
      for (int y = nb.top(); y <= nb.bottom(); ++y)
        for (int x = nb.left(); x <= nb.right(); ++x)
          if (qGray(page.pixel(x, y)) < qGray(noteInk)) noteInk = page.pixel(x, y);
      // Only colour mode keeps the comment colour; both black-and-white modes expect black.
      const QRgb expected = c.mode == pmColorToken ? Rgb(colours.ColorComment) : qRgb(0, 0, 0);
      QVERIFY2(Distance(noteInk, expected) < 120, qPrintable(QString::number(noteInk, 16)));
    }
  }

  void rowsTooTallForTheBodyTakeAPageEach() {
    Fresh(u"first\nsecond\nthird");
    // 100 mm is 100 * 1200 / 25.4 = 4724 dots, and 14033 - 2 * 4724 leaves the 4585-dot body.
    p->SetMarginTop(100);
    p->SetMarginBottom(100);
    p->SetMarginLine(100);  // each row with its gap is taller than the 4585 dots of the body
    QVERIFY(Print());
    // No row fits with its gap, yet each still gets a page of its own rather than none being
    // printed.
    QCOMPARE(PdfPageCount(pdf), 3);
    QCOMPARE(PdfLines(pdf, 1, 1).join(QString()).trimmed(), QStringLiteral("first"));
    QCOMPARE(PdfLines(pdf, 2, 2).join(QString()).trimmed(), QStringLiteral("second"));
    QCOMPARE(PdfLines(pdf, 3, 3).join(QString()).trimmed(), QStringLiteral("third"));
  }
};

// Creates the application and runs the private slots in their declaration order.
QTEST_MAIN(PrintPdfTest)
#include "print_pdf_test.moc"
