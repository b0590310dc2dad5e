// The preview window, the progress window, and the screen's views while
// pages are built.
#include <QApplication>
#include <QLabel>
#include <QPageLayout>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <memory>

#include "app/print/notepad_printer.h"
#include "app/print/preview_form.h"
#include "app/print/printer_progress.h"
#include "app/view/wnotepad.h"

using namespace kelp;

namespace {

// Row k is a fixed marker, the number k, a tab and a five-character tail, so every row carries a
// tab and characters outside ASCII.
std::u16string Numbered(int n) {
  std::u16string s;
  for (int i = 1; i <= n; ++i) {
    if (i > 1) s += u'\n';
    s += u"行";
    s += QString::number(i).toStdU16String();
    s += u"\tあいうえお";
  }
  return s;
}

// Sends a move with the left button in the held-buttons field and no triggering button, as a drag
// delivers it.
void MoveWithLeft(QWidget* w, QPoint at) {
  QMouseEvent e(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

// The same move with no button held, for checking the hover cursor.
void MoveWithout(QWidget* w, QPoint at) {
  QMouseEvent e(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

}  // namespace

// A4 portrait at 600 dpi with Qt's margins of 10 points, on a 96 dpi screen.
class PrintPreviewTest : public QObject {
  Q_OBJECT

  std::unique_ptr<QPrinter> printer;
  std::unique_ptr<TwNotePad> view;
  std::unique_ptr<TNotePadPrinter> p;

  // Replaces printer, view and p on each call, A4 at 600 dpi with QPrinter's default margins, and
  // returns the built pages, which the caller owns and which may be null.
  std::unique_ptr<TMetaFileList> Pages(int lines) {
    printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setResolution(600);
    printer->setPageSize(QPageSize(QPageSize::A4));
    view = std::make_unique<TwNotePad>();
    view->LoadFromString(Numbered(lines));
    p = std::make_unique<TNotePadPrinter>(nullptr, printer.get());
    p->SetNotePad(view.get());
    return p->BuildPages(QString());
  }
  // Starts on page 1 at 100 % and waits until the window is exposed, since the fit modes and
  // centring depend on the scroll area's real size.
  std::unique_ptr<TFormStringsPrinterPreview> Form(TMetaFileList& pages) {
    auto f = std::make_unique<TFormStringsPrinterPreview>(p.get(), pages);
    f->resize(900, 700);
    f->SetMetaFileIndex(0);
    f->SetPreviewMode(pmHundred);
    f->show();
    if (!QTest::qWaitForWindowExposed(f.get())) qWarning("not exposed");
    return f;
  }
  // The thickness of a scroll bar in the widget's style, which the fit modes leave room for.
  static int ScrollBarExtent(QWidget* w) { return w->style()->pixelMetric(QStyle::PM_ScrollBarExtent); }

 private slots:
  // Runs before every other case; the 794 x 1123 picture and the 13-pixel margin below hold only
  // at 96 dpi.
  void initTestCase() { QCOMPARE(TNotePadPrinter::ScreenDpi(), 96); }

  void aSinglePageDisablesThePaging() {
    auto pages = Pages(3);
    QVERIFY(pages);
    QCOMPARE(pages->Count(), 1);
    auto f = Form(*pages);
    QCOMPARE(f->windowTitle(), QStringLiteral("印刷プレビュー"));
    // Current page and page count, each padded to three characters.
    QCOMPARE(f->Label1->text(), QStringLiteral("  1 /   1"));
    // With a single page all four paging buttons are disabled.
    for (QToolButton* b : {f->SpeedButton1, f->SpeedButton2, f->SpeedButton3, f->SpeedButton4})
      QVERIFY(!b->isEnabled());
    QCOMPARE(f->SpeedButton5->text(), QStringLiteral("Adjust Height"));
    QCOMPARE(f->SpeedButton6->text(), QStringLiteral("Adjust Width"));
    QCOMPARE(f->SpeedButton7->text(), QStringLiteral("100%"));
    QCOMPARE(f->SpeedButton8->text(), QStringLiteral("Close"));
    QVERIFY(!f->SpeedButton1->icon().isNull());
  }

  void pagingButtonsAndTheirLimits() {
    auto pages = Pages(200);
    QVERIFY(pages);
    QCOMPARE(pages->Count(), 3);
    auto f = Form(*pages);
    // The label followed by the enabled flags of buttons 1 to 4; "0011" on page 1 means only
    // buttons 3 and 4 can be used.
    auto state = [&] {
      return QStringLiteral("%1 %2%3%4%5")
          .arg(f->Label1->text())
          .arg(int(f->SpeedButton1->isEnabled()))
          .arg(int(f->SpeedButton2->isEnabled()))
          .arg(int(f->SpeedButton3->isEnabled()))
          .arg(int(f->SpeedButton4->isEnabled()));
    };
    QCOMPARE(state(), QStringLiteral("  1 /   3 0011"));
    // Button 3 moves one page on and button 4 to the last page, button 2 one page back, and each
    // pair is disabled at its end.
    f->SpeedButton3->click();
    QCOMPARE(state(), QStringLiteral("  2 /   3 1111"));
    f->SpeedButton4->click();
    QCOMPARE(state(), QStringLiteral("  3 /   3 1100"));
    f->SpeedButton2->click();
    QCOMPARE(state(), QStringLiteral("  2 /   3 1111"));
    f->SpeedButton1->click();
    QCOMPARE(state(), QStringLiteral("  1 /   3 0011"));
    // Out-of-range indexes are clamped to 0 to Count - 1: 99 becomes 2 and -5 becomes 0.
    f->SetMetaFileIndex(99);
    QCOMPARE(f->MetaFileIndex(), 2);
    f->SetMetaFileIndex(-5);
    QCOMPARE(f->MetaFileIndex(), 0);
  }

  void fitModes() {
    auto pages = Pages(3);
    auto f = Form(*pages);
    // 100 %: the paper at its size on the screen, 4961 x 7016 dots at 0.16.
    QCOMPARE(f->Picture().size(), QSize(794, 1123));
    // At 600 dpi the ratio is 96 / 600 = 0.16: 4961 * 0.16 = 793.76 rounds to 794 and 7016 * 0.16
    // = 1122.56 rounds to 1123.
    const int fw = ScrollBarExtent(f->ScrollBox1);
    f->SpeedButton6->click();
    QCOMPARE(f->PreviewMode(), pmWidth);
    const QSize w = f->Picture().size();
    // Fitted to the width, the tall page still scrolls vertically, so its width is the area's less
    // one vertical bar and its height keeps A4's ratio of 297 / 210, about 1.414.
    QCOMPARE(w.width(), f->ScrollBox1->width() - fw);
    QVERIFY(std::abs(double(w.height()) / w.width() - 1.414) < 0.005);
    f->SpeedButton5->click();
    QCOMPARE(f->PreviewMode(), pmHeight);
    const QSize h = f->Picture().size();
    // Fitted to the height, one horizontal bar's thickness is left out of the area's height.
    QCOMPARE(h.height(), f->ScrollBox1->height() - ScrollBarExtent(f->ScrollBox1));
    // Narrower than the area: centred across it, and as low as the area less a bar.
    QCOMPARE(f->Image1->x(), (f->ScrollBox1->width() - h.width()) / 2);
    // Both offsets are half the space left; vertically that is half a bar's thickness.
    QCOMPARE(f->Image1->y(), (f->ScrollBox1->height() - h.height()) / 2);
    f->SpeedButton7->click();
    QCOMPARE(f->PreviewMode(), pmHundred);
    QCOMPARE(f->Picture().size(), QSize(794, 1123));
    // At 100 % the page is taller than the area, so it starts at the top.
    QCOMPARE(f->Image1->y(), 0);
  }

  void thePaperMarginsStayWhiteAndThePageIsDrawn() {
    auto pages = Pages(3);
    auto f = Form(*pages);
    const QImage img = f->Picture().toImage();
    // Qt's 10 point margins: about 13 pixels of white paper at 100 %.
    for (int x = 0; x < 12; ++x) QCOMPARE(img.pixel(x, 40) & 0xFFFFFF, 0xFFFFFFu);
    int ink = 0;
    // Counts pixels darker than mid-grey in a band just inside the margins; more than 30 shows the
    // page's text was drawn.
    for (int y = 14; y < 60; ++y)
      for (int x = 14; x < 200; ++x) ink += qGray(img.pixel(x, y)) < 128;
    QVERIFY2(ink > 30, qPrintable(QString::number(ink)));
  }

  void draggingScrollsOnlyAPageLargerThanTheArea() {
    auto pages = Pages(3);
    auto f = Form(*pages);
    QScrollBar* v = f->ScrollBox1->verticalScrollBar();
    QCOMPARE(v->value(), 0);
    // Pressing at 300 and moving to 200 drags up by 100 pixels, which scrolls down by 100.
    QTest::mousePress(f->Image1, Qt::LeftButton, {}, QPoint(100, 300));
    MoveWithLeft(f->Image1, QPoint(100, 200));
    QCOMPARE(v->value(), 100);
    // The picture moved up with the pointer: the point under it is again the first one.
    MoveWithLeft(f->Image1, QPoint(100, 250));
    QCOMPARE(v->value(), 150);
    QTest::mouseRelease(f->Image1, Qt::LeftButton, {}, QPoint(100, 250));
    MoveWithout(f->Image1, QPoint(120, 260));
    // After release, hovering over a page that can scroll shows an open hand.
    QCOMPARE(f->Image1->cursor().shape(), Qt::OpenHandCursor);
    // Fitted to the height the page fits: no scrolling, the usual cursor.
    f->SpeedButton5->click();
    // The page now fits the height, so the scroll position resets to 0.
    QCOMPARE(v->value(), 0);
    MoveWithout(f->Image1, QPoint(20, 20));
    QCOMPARE(f->Image1->cursor().shape(), Qt::ArrowCursor);
    QTest::mousePress(f->Image1, Qt::LeftButton, {}, QPoint(20, 200));
    MoveWithLeft(f->Image1, QPoint(20, 100));
    // There is nothing to scroll, so the drag leaves the value at 0.
    QCOMPARE(v->value(), 0);
    QTest::mouseRelease(f->Image1, Qt::LeftButton, {}, QPoint(20, 100));
  }

  void previewExecuteShowsPageOneModally() {
    // Called only to set up p; the returned pages are discarded.
    Pages(3);
    QString seen;
    QTimer poll;
    poll.setInterval(5);
    // The preview runs modally, so this timer fires inside its loop, records the window and ends
    // it with button 8.
    connect(&poll, &QTimer::timeout, [&] {
      auto* f = qobject_cast<TFormStringsPrinterPreview*>(QApplication::activeModalWidget());
      if (!f || !f->isVisible()) return;
      seen = f->windowTitle() + QLatin1Char('|') + f->Label1->text() + QLatin1Char('|') +
             QString::number(f->Picture().width());
      f->SpeedButton8->click();
    });
    poll.start();
    QVERIFY(p->PreviewExecute());
    // A width of 794 shows the preview opens at 100 %.
    QCOMPARE(seen, QStringLiteral("印刷プレビュー|  1 /   1|794"));
  }

  void cancelInTheProgressWindowGivesNoPreview() {
    // Pages(1) only prepares p; the 30000 rows loaded next make the build long enough for the
    // progress window to show.
    Pages(1);
    view->LoadFromString(Numbered(30000));
    p->SetNotePad(view.get());
    bool previewShown = false;
    QString caption;
    QTimer poll;
    poll.setInterval(1);
    connect(&poll, &QTimer::timeout, [&] {
      // A preview that opens is rejected so the case can still end, and the flag then fails the
      // check below.
      if (auto* f = qobject_cast<TFormStringsPrinterPreview*>(QApplication::activeModalWidget())) {
        previewShown = true;
        f->reject();
        return;
      }
      TFormStringsPrinterProgress* w = p->ProgressWindow();
      // !CanNotProgress keeps Cancel from being clicked again, since CanNotProgress turns true
      // once the window is cancelled.
      if (w && w->isVisible() && !w->CanNotProgress()) {
        caption = w->windowTitle() + QLatin1Char('|') + w->Button1->text();
        w->Button1->click();
      }
    });
    poll.start();
    // Cancelling makes PreviewExecute return false without a preview, and the progress window is
    // gone afterwards.
    QVERIFY(!p->PreviewExecute());
    poll.stop();
    QVERIFY(!previewShown);
    QCOMPARE(caption, QStringLiteral("Kelp[けるぷ]|Cancel"));
    QVERIFY(!p->ProgressWindow());
  }

  void progressArithmetic() {
    // Percent(total, done) rounds to the nearest whole percent: 1 of 3 gives 33, 2 of 3 gives 67,
    // 999 of 1000 gives 100, 994 of 1000 gives 99, and a total of 0 gives 100.
    const int cases[][3] = {{0, 0, 100}, {200, 50, 25},    {3, 1, 33},
                            {3, 2, 67},  {1000, 999, 100}, {1000, 994, 99}};
    for (const auto& c : cases) QCOMPARE(TFormStringsPrinterProgress::Percent(c[0], c[1]), c[2]);
    // Execute returns the window, which this unique_ptr owns.
    std::unique_ptr<TFormStringsPrinterProgress> w(
        TFormStringsPrinterProgress::Execute(nullptr, QStringLiteral("a")));
    QCOMPARE(w->Label1->text(), QStringLiteral("a"));
    QCOMPARE(w->ProgressBar1->value(), 0);
    QCOMPARE(w->ProgressBar1->maximum(), 100);
    // Progress takes the new label, a total and a done count: 2 of 8 is 25.
    w->Progress(QStringLiteral("b"), 8, 2);
    QCOMPARE(w->Label1->text(), QStringLiteral("b"));
    QCOMPARE(w->ProgressBar1->value(), 25);
    QVERIFY(!w->CanNotProgress());
    w->close();
    QVERIFY(w->CanNotProgress());  // closing the window cancels too
  }

  // The page build measures with its own width table: a view repainted in the
  // middle of it keeps its columns, its rows and its picture.
  void aViewRepaintedDuringABuildKeepsItsColumns() {
    Pages(1);
    // A separate view on screen, with wrapping, whose render, caret position, row count and width
    // unit are recorded before the build.
    auto screen = std::make_unique<TwNotePad>();
    screen->resize(640, 400);
    screen->show();
    QVERIFY(QTest::qWaitForWindowExposed(screen.get()));
    screen->SetWordWrap(wwRight);
    screen->LoadFromString(Numbered(400));
    const QImage before = screen->RenderView();
    const int64_t caretX = screen->NotePadString().GetCaretX(5, 0);
    const int64_t rows = screen->NotePadString().Count();
    const int64_t unit = screen->NotePadString().CharWidths().WidthUnit();
    // 20000 rows keep the build running long enough for the timer to fire during it.
    view->LoadFromString(Numbered(20000));
    p->SetNotePad(view.get());
    int during = 0;
    bool same = true;
    QTimer repaint;
    repaint.setInterval(0);
    // A zero-interval timer fires whenever the event loop runs; it only counts while the progress
    // window exists, that is during the build.
    connect(&repaint, &QTimer::timeout, [&] {
      if (!p->ProgressWindow()) return;
      ++during;
      same = same && screen->RenderView() == before && screen->NotePadString().GetCaretX(5, 0) == caretX &&
             screen->NotePadString().Count() == rows &&
             screen->NotePadString().CharWidths().WidthUnit() == unit;
    });
    repaint.start();
    auto pages = p->BuildPages(QString());
    repaint.stop();
    QVERIFY(pages);
    // during > 0 shows the build let the event loop run, so the comparisons really ran in the
    // middle of it.
    QVERIFY(during > 0);
    QVERIFY(same);
    // The page's unit is the print font's, far wider than the screen's.
    QVERIFY(p->LastUnit() > 5 * unit);
    // The view also renders as before once the build has finished.
    QCOMPARE(screen->RenderView(), before);
  }
};

// Creates the application and runs the private slots in their declaration order.
QTEST_MAIN(PrintPreviewTest)
#include "print_preview_test.moc"
