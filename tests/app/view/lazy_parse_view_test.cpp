// The view parses syntax states as far as it paints, parses the rest while
// idle, and a jump to the end or an edit far above still shows the states of
// a parse from the top.
#include <QtTest>
#include <memory>
#include <string>

#include "app/view/wnotepad.h"

using namespace kelp;

class LazyParseViewTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TwNotePad> Make() {
    auto v = std::make_unique<TwNotePad>();
    v->resize(640, 400);
    v->show();
    if (!QTest::qWaitForWindowExposed(v.get())) qWarning("not exposed");
    v->SetEditMode(hmCpp);
    return v;
  }
  // A comment opened on the first line and never closed, then 20,000 lines.
  static std::u16string Text() {
    std::u16string s = u"/* open\n";
    for (int i = 0; i < 20000; ++i) s += u"int x = 1;\n";
    return s;
  }
  static char16_t EndToken(TwNotePad& v, int64_t row) { return v.NotePadString().Items(row).EndToken; }

 private slots:
  void parsesTheShownRowsThenTheRestWhenIdle() {
    auto v = Make();
    v->LoadFromString(Text());
    v->RenderView();
    const int64_t count = v->NotePadString().Count();
    QVERIFY(v->ParsedLines() >= v->VisibleLineCount());
    QVERIFY(v->ParsedLines() < count);
    QTRY_COMPARE_WITH_TIMEOUT(v->ParsedLines(), count, 20000);
    QVERIFY(EndToken(*v, 0) != 0);
    QCOMPARE(EndToken(*v, count - 2), EndToken(*v, 0));  // still in the comment
  }

  void aJumpToTheEndParsesTheWayThere() {
    auto v = Make();
    v->LoadFromString(Text());
    v->RenderView();
    v->VScroll(scBottom);
    v->RenderView();
    const int64_t count = v->NotePadString().Count();
    QCOMPARE(v->ParsedLines(), count);
    QCOMPARE(EndToken(*v, count - 2), EndToken(*v, 0));
  }

  void closingTheCommentAboveReachesTheRowsBelow() {
    auto v = Make();
    v->LoadFromString(Text());
    v->VScroll(scBottom);
    v->RenderView();
    const int64_t count = v->NotePadString().Count();
    v->Select(7, 0);  // after "/* open"
    v->SetSelectedText(u" */");
    v->RenderView();
    QCOMPARE(v->NotePadString().Count(), count);
    QCOMPARE(v->ParsedLines(), count);
    QCOMPARE(EndToken(*v, 0), char16_t(0));
    QCOMPARE(EndToken(*v, count - 2), char16_t(0));
  }
};

QTEST_MAIN(LazyParseViewTest)
#include "lazy_parse_view_test.moc"
