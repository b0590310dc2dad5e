#include "app/shell/tab_strip.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QPainter>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <QtTest>
#include <memory>
#include <set>
#include <vector>

#include "stub_child.h"

using kelp::TTabStrip;
using kelp_test::TStubChild;

namespace {

// The main window's tab strip in a host that gives it its width and takes
// its height from the strip's rows.
struct TStripHost {
  explicit TStripHost(int width) {
    auto* layout = new QVBoxLayout(&host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    strip = new TTabStrip(&host);
    layout->addWidget(strip);
    layout->addStretch();
    host.resize(width, 600);
  }
  ~TStripHost() { children.clear(); }
  TStubChild* Add(const QString& caption) {
    children.push_back(std::make_unique<TStubChild>(strip, "/home/u/" + caption));
    children.back()->ThisTab()->SetCaption(caption);
    return children.back().get();
  }
  void Show() {
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
  }
  // The first letters of the captions, in tab order.
  QString Order() const {
    QString s;
    for (int i = 0; i < strip->PageCount(); ++i) s += strip->Pages(i)->Caption().left(1);
    return s;
  }
  QPoint Centre(int index) const { return strip->TabRect(index).center(); }

  QWidget host;
  TTabStrip* strip;
  std::vector<std::unique_ptr<TStubChild>> children;
};

void MouseMove(QWidget* w, const QPoint& p, Qt::MouseButtons buttons) {
  QMouseEvent e(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, buttons, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

// Moves a dragged tab's mouse from x0 to x1 along row y, one pixel a step;
// answers how often the order of the tabs changed.
int Sweep(TStripHost& h, int x0, int x1, int y) {
  int changes = 0;
  QString order = h.Order();
  for (int x = x0; x != x1; x += x1 > x0 ? 1 : -1) {
    MouseMove(h.strip, {x, y}, Qt::LeftButton);
    if (h.Order() != order) ++changes;
    order = h.Order();
  }
  return changes;
}

QMimeData* FileData() {
  auto* md = new QMimeData;
  md->setUrls({QUrl::fromLocalFile("/tmp/dropped.txt")});
  return md;
}

void SendDragMove(QWidget* w, const QPoint& p, const QMimeData* md, bool* accepted = nullptr,
                  Qt::DropAction* action = nullptr) {
  QDragMoveEvent e(p, Qt::CopyAction | Qt::LinkAction, md, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
  if (accepted) *accepted = e.isAccepted();
  if (action) *action = e.dropAction();
}

}  // namespace

class TabStripTest : public QObject {
  Q_OBJECT
 private slots:
  void FortyTabsSitOnRowsInsideANarrowStrip() {
    TStripHost h(260);
    for (int i = 0; i < 40; ++i)
      h.Add(i == 17 ? QString(60, QLatin1Char('L')) + ".txt"
                    : QString("f%1").arg(i) + QString(i % 9, QLatin1Char('x')) + ".txt");
    h.Show();
    TTabStrip* s = h.strip;
    std::set<int> rows;
    int bottom = 0;
    for (int i = 0; i < 40; ++i) {
      const QRect r = s->TabRect(i);
      QVERIFY2(s->rect().contains(r), qPrintable(QString("tab %1 leaves the strip").arg(i)));
      rows.insert(r.top());
      bottom = std::max(bottom, r.bottom() + 1);
      if (i == 0) continue;
      const QRect prev = s->TabRect(i - 1);
      if (r.top() == prev.top()) {
        QVERIFY(r.left() > prev.right());  // reading order, no overlap
      } else {
        QVERIFY(r.top() > prev.bottom());
        // A row ends only when the next tab would not fit on it.
        QVERIFY(prev.right() + 1 + r.width() > s->width());
      }
    }
    QCOMPARE(s->TabRect(17).width(), s->width());  // a caption wider than the strip is cut
    QVERIFY(rows.size() > 5);
    QCOMPARE(s->height(), bottom);
    QCOMPARE(s->heightForWidth(s->width()), bottom);

    // More tabs: more rows, and the strip grows with them.
    for (int i = 40; i < 60; ++i) h.Add(QString("g%1.txt").arg(i));
    QTRY_VERIFY(s->height() > bottom);
    QCOMPARE(s->height(), s->TabRect(59).bottom() + 1);
    const int tall = s->height();
    // A wider strip needs fewer rows.
    h.host.resize(1200, 600);
    QTRY_VERIFY(s->height() < tall);
    QCOMPARE(s->height(), s->TabRect(59).bottom() + 1);
  }

  void CloseBoxHitTestAndCrossPixels() {
    TStripHost h(400);
    QPalette pal = h.strip->palette();
    pal.setColor(QPalette::Text, Qt::black);
    pal.setColor(QPalette::ButtonText, Qt::black);
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::Midlight, QColor(0xc0, 0xc0, 0xc0));
    h.strip->setPalette(pal);
    QPixmap red(16, 16);
    red.fill(Qt::red);
    h.strip->SetImages({QIcon(red)});
    h.Add("abc.txt");
    h.Add("def.txt");
    h.Show();
    TTabStrip* s = h.strip;
    const QRect r = s->TabRect(0);
    QVERIFY(r.height() > 10);
    const int R = r.x() + r.width();  // the column just past the tab
    const int T = r.y();

    struct Case {
      QPoint p;
      bool closes;
    };
    const Case cases[] = {
        {{R - 9, T}, true},   {{R - 1, T}, true},       {{R - 9, T + 9}, true},   {{R - 1, T + 9}, true},
        {{R - 10, T}, false}, {{R - 10, T + 9}, false}, {{R - 1, T + 10}, false}, {{R - 5, T + 10}, false},
    };
    for (const Case& c : cases) {
      s->SetActivePageIndex(1);
      QSignalSpy closed(s, &TTabStrip::CloseBoxClicked);
      QSignalSpy changed(s, &TTabStrip::Change);
      QTest::mouseClick(s, Qt::LeftButton, {}, c.p);
      const QString at = QString("(R%1, T+%2)").arg(c.p.x() - R).arg(c.p.y() - T);
      QVERIFY2(closed.size() == (c.closes ? 1 : 0), qPrintable(at));
      if (c.closes) {
        QCOMPARE(closed.first().first().toInt(), 0);
        QCOMPARE(s->ActivePageIndex(), 1);
      } else {
        QVERIFY2(changed.size() == 1 && s->ActivePageIndex() == 0, qPrintable(at));
      }
    }

    s->SetActivePageIndex(1);
    const QImage img = s->grab().toImage();
    auto black = [&](int x, int y) { return QColor(img.pixel(x, y)) == QColor(Qt::black); };
    auto white = [&](int x, int y) { return QColor(img.pixel(x, y)) == QColor(Qt::white); };
    // The X: (R-8, T+2) to (R-2, T+8) and (R-8, T+7) to (R-2, T+1), end points not drawn.
    for (int k = 0; k < 6; ++k) {
      QVERIFY2(black(R - 8 + k, T + 2 + k), qPrintable(QString("stroke 1, step %1").arg(k)));
      QVERIFY2(black(R - 8 + k, T + 7 - k), qPrintable(QString("stroke 2, step %1").arg(k)));
    }
    QVERIFY(white(R - 2, T + 8));
    QVERIFY(white(R - 2, T + 1));
    QVERIFY(white(R - 5, T + 2));
    QVERIFY(white(R - 8, T + 4));
    QVERIFY(white(R - 3, T + 4));
    // The box from (R-10, T) to (R, T+10).
    for (const QPoint& p : {QPoint(R - 10, T), QPoint(R - 1, T), QPoint(R - 10, T + 9), QPoint(R - 1, T + 9),
                            QPoint(R - 5, T), QPoint(R - 10, T + 5), QPoint(R - 5, T + 9)})
      QVERIFY(black(p.x(), p.y()));
    QVERIFY(!black(R - 11, T + 5) || !black(R - 5, T + 10));
    // The image at the tab's top-left corner.
    QCOMPARE(QColor(img.pixel(r.x(), r.y())), QColor(Qt::red));
    QCOMPARE(QColor(img.pixel(r.x() + 15, r.y() + 15)), QColor(Qt::red));
  }

  void DraggedTabsMoveByTheActiveTabsWidth() {
    TStripHost h(800);
    h.Add("wide-caption-for-a-tab-that-is-much-wider.txt");
    h.Add("n");
    h.Show();
    TTabStrip* s = h.strip;
    const int y = h.Centre(0).y();
    const int end = s->width() - 1;
    QVERIFY(s->TabRect(0).width() > 3 * s->TabRect(1).width());

    // The wide tab over the narrow one, to the end and back: one move each way.
    QTest::mousePress(s, Qt::LeftButton, {}, h.Centre(0));
    QVERIFY(s->Dragging());
    QCOMPARE(Sweep(h, h.Centre(0).x(), end, y), 1);
    QCOMPARE(h.Order(), QString("nw"));
    QCOMPARE(s->ActivePageIndex(), 1);
    QCOMPARE(Sweep(h, end, 0, y), 1);
    QCOMPARE(h.Order(), QString("wn"));

    // Outside the strip nothing moves; back inside the comparison starts afresh.
    QCOMPARE(Sweep(h, 0, end, y), 1);
    QCOMPARE(h.Order(), QString("nw"));
    MouseMove(s, {5, s->height() + 30}, Qt::LeftButton);
    MouseMove(s, {5, -30}, Qt::LeftButton);
    QCOMPARE(h.Order(), QString("nw"));
    MouseMove(s, {5, y}, Qt::LeftButton);
    QCOMPARE(h.Order(), QString("wn"));
    QTest::mouseRelease(s, Qt::LeftButton, {}, {5, y});
    QVERIFY(!s->Dragging());
    MouseMove(s, {end - 1, y}, Qt::NoButton);
    QCOMPARE(h.Order(), QString("wn"));

    // The narrow tab over the wide one: it moves only within its own width
    // of the wide tab's left edge, and then stays.
    QSignalSpy changed(s, &TTabStrip::Change);
    QTest::mousePress(s, Qt::LeftButton, {}, h.Centre(1));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(s->ActivePageIndex(), 1);
    const int narrow = s->TabRect(1).width();
    MouseMove(s, {narrow + 5, y}, Qt::LeftButton);  // far from the wide tab's left edge
    QCOMPARE(h.Order(), QString("wn"));
    QCOMPARE(Sweep(h, h.Centre(1).x(), 0, y), 1);
    QCOMPARE(h.Order(), QString("nw"));
    QCOMPARE(Sweep(h, 0, end, y), 1);
    QCOMPARE(h.Order(), QString("wn"));
    QTest::mouseRelease(s, Qt::LeftButton, {}, {end, y});
  }

  void ClicksOnTabsAndEmptySpaceReachTheirSignals() {
    TStripHost h(600);
    h.Add("a.txt");
    h.Add("b.txt");
    h.Show();
    TTabStrip* s = h.strip;
    const QPoint tab = h.Centre(1) - QPoint(8, 0);
    const QPoint empty(s->width() - 5, h.Centre(0).y());
    QCOMPARE(s->IndexOfTabAt(empty), -1);

    QSignalSpy tabDbl(s, &TTabStrip::TabDoubleClicked), emptyDbl(s, &TTabStrip::EmptyDoubleClicked);
    QSignalSpy tabMid(s, &TTabStrip::TabMiddleClicked), emptyMid(s, &TTabStrip::EmptyMiddleClicked);
    QSignalSpy tabMenu(s, &TTabStrip::TabContextMenuRequested);
    QSignalSpy emptyMenu(s, &TTabStrip::EmptyContextMenuRequested);
    QSignalSpy changed(s, &TTabStrip::Change);

    // A double click: a click, then the double click.
    QTest::mouseClick(s, Qt::LeftButton, {}, tab);
    QCOMPARE(changed.size(), 1);
    QTest::mouseDClick(s, Qt::LeftButton, {}, tab);
    QCOMPARE(tabDbl.size(), 1);
    QCOMPARE(tabDbl.first().first().toInt(), 1);
    QTest::mouseClick(s, Qt::LeftButton, {}, empty);
    QTest::mouseDClick(s, Qt::LeftButton, {}, empty);
    QCOMPARE(emptyDbl.size(), 1);
    QCOMPARE(tabDbl.size(), 1);

    QTest::mouseClick(s, Qt::MiddleButton, {}, h.Centre(0));
    QCOMPARE(tabMid.size(), 1);
    QCOMPARE(tabMid.first().first().toInt(), 0);
    QTest::mouseClick(s, Qt::MiddleButton, {}, empty);
    QCOMPARE(emptyMid.size(), 1);

    QTest::mouseClick(s, Qt::RightButton, {}, h.Centre(0));
    QCOMPARE(tabMenu.size(), 1);
    QCOMPARE(tabMenu.first().at(0).toInt(), 0);
    QCOMPARE(tabMenu.first().at(1).toPoint(), s->mapToGlobal(h.Centre(0)));
    QTest::mouseClick(s, Qt::RightButton, {}, empty);
    QCOMPARE(emptyMenu.size(), 1);
    QCOMPARE(emptyMenu.first().first().toPoint(), s->mapToGlobal(empty));

    // Neither the middle nor the right button selects; a left press on empty space does nothing.
    QTest::mouseClick(s, Qt::LeftButton, {}, empty);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(s->ActivePageIndex(), 1);
    QCOMPARE(tabDbl.size() + emptyDbl.size() + tabMid.size() + emptyMid.size(), 4);
  }

  void PathHintShowsAtOnceAndFollowsTheMouse() {
    TStripHost h(600);
    h.Add("a.txt");
    h.Add("b.txt");
    h.Show();
    TTabStrip* s = h.strip;
    MouseMove(s, h.Centre(0), Qt::NoButton);
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QString("/home/u/a.txt"));
    QCOMPARE(s->HotIndex(), 0);
    MouseMove(s, h.Centre(1), Qt::NoButton);
    QCOMPARE(QToolTip::text(), QString("/home/u/b.txt"));
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(s->HotIndex(), 1);
    MouseMove(s, {s->width() - 3, h.Centre(1).y()}, Qt::NoButton);
    QCOMPARE(s->HotIndex(), -1);
    QTRY_VERIFY(!QToolTip::isVisible());
  }

  void AnOutsideDragRestingOnATabActivatesIt() {
    TStripHost h(600);
    h.Add("a.txt");
    h.Add("b.txt");
    h.Add("c.txt");
    h.Show();
    TTabStrip* s = h.strip;
    std::unique_ptr<QMimeData> md(FileData());
    QSignalSpy changed(s, &TTabStrip::Change);
    QCOMPARE(s->DragHoverTimer()->interval(), 300);

    QDragEnterEvent enter(h.Centre(0), Qt::CopyAction, md.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(s, &enter);
    QVERIFY(enter.isAccepted());
    // Passing over tab 1 on the way to tab 2: only the tab it rests on counts.
    SendDragMove(s, h.Centre(1), md.get());
    QVERIFY(s->DragHoverTimer()->isActive());
    SendDragMove(s, h.Centre(2), md.get());
    s->DragHoverTick();
    QCOMPARE(changed.size(), 1);
    QCOMPARE(s->ActivePageIndex(), 2);
    // Resting on the active tab changes nothing.
    s->DragHoverTick();
    QCOMPARE(changed.size(), 1);

    // Moved on to empty space: no tab is remembered.
    SendDragMove(s, h.Centre(0), md.get());
    SendDragMove(s, {s->width() - 3, h.Centre(0).y()}, md.get());
    QVERIFY(!s->DragHoverTimer()->isActive());
    s->DragHoverTick();
    QCOMPARE(s->ActivePageIndex(), 2);

    // Left the strip: forgotten as well.
    SendDragMove(s, h.Centre(0), md.get());
    QDragLeaveEvent leave;
    QApplication::sendEvent(s, &leave);
    QVERIFY(!s->DragHoverTimer()->isActive());
    s->DragHoverTick();
    QCOMPARE(s->ActivePageIndex(), 2);
    QCOMPARE(changed.size(), 1);

    // The timer itself does it when the mouse stays put.
    QApplication::sendEvent(s, &enter);
    SendDragMove(s, h.Centre(1), md.get());
    QVERIFY(changed.wait(3000));
    QCOMPARE(s->ActivePageIndex(), 1);
  }

  void DropsAreRefusedOverTabsAndGoToTheMainWindowElsewhere() {
    TStripHost h(500);
    h.Add("a.txt");
    h.Show();
    TTabStrip* s = h.strip;
    std::unique_ptr<QMimeData> md(FileData());
    const QPoint tab = h.Centre(0);
    const QPoint empty(s->width() - 3, tab.y());
    const Qt::DropActions both = Qt::CopyAction | Qt::LinkAction;

    // Nobody listening: nothing is dropped anywhere on the strip.
    QDragEnterEvent enter(tab, both, md.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(s, &enter);
    QVERIFY(enter.isAccepted());
    bool accepted = true;
    Qt::DropAction action = Qt::CopyAction;
    SendDragMove(s, empty, md.get(), &accepted, &action);
    QVERIFY(!accepted);
    QDropEvent lost(empty, both, md.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(s, &lost);
    QCOMPARE(lost.dropAction(), Qt::IgnoreAction);

    // The main window answers for the empty space, as for the rest of its area.
    int moves = 0, drops = 0;
    QPoint at;
    connect(s, &TTabStrip::EmptyDragMove, s, [&](QDragMoveEvent* e) {
      ++moves;
      at = e->position().toPoint();
      e->setDropAction(Qt::LinkAction);
      e->accept();
    });
    connect(s, &TTabStrip::EmptyDrop, s, [&](QDropEvent* e) {
      ++drops;
      at = e->position().toPoint();
      e->setDropAction(Qt::LinkAction);
      e->accept();
    });
    QDragEnterEvent again(tab, both, md.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(s, &again);  // a new drag
    SendDragMove(s, tab, md.get(), &accepted, &action);
    QVERIFY(!accepted);
    QCOMPARE(moves, 0);
    SendDragMove(s, empty, md.get(), &accepted, &action);
    QCOMPARE(moves, 1);
    QCOMPARE(at, empty);
    QVERIFY(accepted);
    QCOMPARE(action, Qt::LinkAction);

    QDropEvent onTab(tab, both, md.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(s, &onTab);
    QCOMPARE(onTab.dropAction(), Qt::IgnoreAction);
    QCOMPARE(drops, 0);
    QApplication::sendEvent(s, &again);  // a drop ends a drag: the next one
    QDropEvent onEmpty(empty, both, md.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(s, &onEmpty);
    QCOMPARE(drops, 1);
    QCOMPARE(at, empty);
    QCOMPARE(onEmpty.dropAction(), Qt::LinkAction);
  }

  void ClosingAChildRemovesItsTab() {
    TStripHost h(600);
    h.Add("a.txt");
    h.Add("b.txt");
    h.Add("c.txt");
    h.strip->SetActivePageIndex(2);
    h.children.erase(h.children.begin() + 2);
    QCOMPARE(h.strip->PageCount(), 2);
    QCOMPARE(h.Order(), QString("ab"));
    QCOMPARE(h.strip->ActivePageIndex(), 1);
    // A child that outlives the strip has no tab to remove.
    delete h.strip;
    h.children.clear();
  }
};

QTEST_MAIN(TabStripTest)
#include "tab_strip_test.moc"
