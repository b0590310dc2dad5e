#include "app/shell/client_area.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStackedLayout>
#include <QtTest>
#include <algorithm>

#include "stub_child.h"

using kelp::TClientArea;
using kelp::TKelpChild;
using kelp_test::TStubChild;

namespace {

// A shown client area with `n` children a.txt, b.txt, ...; the last one
// added is the active one.
struct TArea {
  explicit TArea(int n) {
    area.resize(640, 480);
    for (int i = 0; i < n; ++i) Add();
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
  }
  TStubChild* Add() {
    const int n = static_cast<int>(children.size());
    const QString name = n < 26 ? QString(QChar(char16_t(u'a' + n))) + ".txt" : QString("z%1.txt").arg(n);
    auto* c = new TStubChild(nullptr, "/home/u/" + name, &area);
    children.append(c);
    area.AddChild(c);
    return c;
  }
  QMdiSubWindow* Frame(int i) const { return area.FrameOf(children[i]); }
  // Every child in its own frame, and shown there.
  bool InFrames() const {
    return std::all_of(children.begin(), children.end(), [this](TKelpChild* c) {
      return area.FrameOf(c)->widget() == c && c->isVisible() && area.FrameOf(c)->isVisible();
    });
  }
  // Only the active child is shown, filling the area; no frame is seen.
  bool InTabs() const {
    for (TKelpChild* c : children) {
      if (area.FrameOf(c)->widget() != nullptr || area.FrameOf(c)->isVisible()) return false;
      if (c->isVisible() != (c == area.ActiveChild())) return false;
    }
    TKelpChild* a = area.ActiveChild();
    return a && a->mapTo(&area, QPoint(0, 0)) == QPoint(0, 0) && a->size() == area.size();
  }

  TClientArea area;
  QList<TKelpChild*> children;
};

}  // namespace

class ClientAreaTest : public QObject {
  Q_OBJECT
 private slots:
  void TabsByDefaultAndFramesAfterTiling() {
    TArea t(3);
    TClientArea& a = t.area;
    QCOMPARE(a.ActiveChild(), t.children[2]);
    QVERIFY(!a.FrameArrangement());
    QTRY_VERIFY(t.InTabs());
    QCOMPARE(a.Children(), t.children);

    QSignalSpy switched(&a, &TClientArea::ArrangementChanged);
    a.TileHorizontal();
    QCOMPARE(switched.size(), 1);
    QVERIFY(a.FrameArrangement());
    QVERIFY(t.InFrames());
    const QRect view = a.MdiArea()->viewport()->rect();
    // Frames above one another: full width, top to bottom, no gaps.
    int y = 0;
    for (int i = 0; i < 3; ++i) {
      const QRect r = t.Frame(i)->geometry();
      QVERIFY2(view.contains(r), qPrintable(QString("frame %1").arg(i)));
      QCOMPARE(r.left(), 0);
      QCOMPARE(r.width(), view.width());
      QCOMPARE(r.top(), y);
      QVERIFY(!t.Frame(i)->isMaximized());
      y = r.bottom() + 1;
    }
    QCOMPARE(y, view.height());
    QCOMPARE(t.Frame(0)->windowTitle(), QString("a.txt (/home/u/a.txt)"));

    // Side by side: full height, left to right.
    a.TileVertical();
    QCOMPARE(switched.size(), 1);  // already in frames
    int x = 0;
    for (int i = 0; i < 3; ++i) {
      const QRect r = t.Frame(i)->geometry();
      QVERIFY(view.contains(r));
      QCOMPARE(r.top(), 0);
      QCOMPARE(r.height(), view.height());
      QCOMPARE(r.left(), x);
      x = r.right() + 1;
    }
    QCOMPARE(x, view.width());

    // Cascade: overlapping frames stepping down to the right.
    a.Cascade();
    QVERIFY(t.InFrames());
    for (int i = 1; i < 3; ++i) {
      const QRect prev = t.Frame(i - 1)->geometry(), r = t.Frame(i)->geometry();
      QVERIFY(view.contains(r));
      QVERIFY(r.left() > prev.left() && r.top() > prev.top());
      QVERIFY(r.intersects(prev));
    }
    QCOMPARE(a.ActiveChild(), t.children[2]);
  }

  void MaximizingTheActiveFrameReturnsToTabs() {
    TArea t(3);
    TClientArea& a = t.area;
    a.Cascade();
    QVERIFY(a.FrameArrangement());
    // A new frame among normal frames opens normal.
    TStubChild* d = t.Add();
    QVERIFY(a.FrameArrangement());
    QVERIFY(!a.FrameOf(d)->isMaximized());
    QVERIFY(t.InFrames());

    QSignalSpy switched(&a, &TClientArea::ArrangementChanged);
    a.FrameOf(a.ActiveChild())->showMaximized();
    QTRY_VERIFY(!a.FrameArrangement());
    QCOMPARE(switched.size(), 1);
    QTRY_VERIFY(t.InTabs());
    // The tab change shows another child, alone.
    a.ShowChild(t.children[0]);
    QCOMPARE(a.ActiveChild(), t.children[0]);
    QTRY_VERIFY(t.InTabs());
    QVERIFY(a.FrameOf(t.children[0])->isMaximized());
    // A new frame while the active one is maximized opens maximized: still tabs.
    TStubChild* e = t.Add();
    QVERIFY(a.FrameOf(e)->isMaximized());
    QVERIFY(!a.FrameArrangement());
    QTRY_VERIFY(t.InTabs());
    QCOMPARE(switched.size(), 1);
  }

  void TheUserActivatesAFrame() {
    TArea t(3);
    TClientArea& a = t.area;
    a.TileVertical();
    QSignalSpy activated(&a, &TClientArea::ActiveChildChanged);
    a.ShowChild(t.children[1]);  // the tab change: not the user
    QCOMPARE(a.ActiveChild(), t.children[1]);
    QCOMPARE(a.MdiArea()->currentSubWindow(), t.Frame(1));
    QCOMPARE(activated.size(), 0);
    a.MdiArea()->setActiveSubWindow(t.Frame(0));  // as a click on the frame
    QCOMPARE(activated.size(), 1);
    QCOMPARE(activated.first().first().value<TKelpChild*>(), t.children[0]);
    QCOMPARE(a.ActiveChild(), t.children[0]);
    QVERIFY(a.FrameArrangement());
  }

  void TheFrameCloseBoxAsksAndTheFrameGoesWithItsChild() {
    TArea t(2);
    TClientArea& a = t.area;
    a.TileHorizontal();
    QSignalSpy asked(&a, &TClientArea::FrameCloseRequested);
    QPointer<QMdiSubWindow> frame = t.Frame(0);
    QPointer<TKelpChild> child = t.children[0];
    QVERIFY(!frame->close());
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().first().value<TKelpChild*>(), t.children[0]);
    QCoreApplication::processEvents();
    QVERIFY(child && frame);  // nothing closed by itself
    QVERIFY(frame->isVisible());
    QCOMPARE(frame->widget(), child.data());
    QCOMPARE(a.Children().size(), 2);

    // The main window closes the child: the frame goes with it.
    delete child.data();
    QTRY_VERIFY(!frame);
    QCOMPARE(a.Children(), QList<TKelpChild*>{t.children[1]});
    t.children.removeFirst();
    // A child that closes by RemoveChild leaves its frame too.
    QPointer<QMdiSubWindow> last = t.Frame(0);
    a.RemoveChild(t.children[0]);
    QTRY_VERIFY(!last);
    QVERIFY(a.Children().isEmpty());
    QVERIFY(t.children[0]->isHidden());
    delete t.children.takeFirst();
    // No frame left: the next one opens maximized, in tabs.
    TStubChild* n = t.Add();
    QVERIFY(a.FrameOf(n)->isMaximized());
    QVERIFY(!a.FrameArrangement());
    QTRY_VERIFY(t.InTabs());
  }

  void ManyFramesTileInSeveralLines() {
    TArea t(30);
    TClientArea& a = t.area;
    a.TileHorizontal();
    const QRect view = a.MdiArea()->viewport()->rect();
    const int minHeight = t.Frame(0)->minimumSizeHint().height();
    QRegion covered;
    for (int i = 0; i < 30; ++i) {
      const QRect r = t.Frame(i)->geometry();
      QVERIFY(view.contains(r));
      QVERIFY(r.height() >= minHeight);
      QVERIFY2(!covered.intersects(r), qPrintable(QString("frame %1 overlaps").arg(i)));
      covered += r;
    }
    QCOMPARE(covered, QRegion(view));
  }
};

QTEST_MAIN(ClientAreaTest)
#include "client_area_test.moc"
