// The font dialog: the measured pitch and character set of the installed
// faces, the filtered face list with the current face first, the process-wide
// check boxes, the row drawing, the size list and the result.
#include "app/dialogs/font_sel_dialog.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QLabel>
#include <QListWidget>
#include <QtTest>

#include "app/dialogs/font_faces.h"

using namespace kelp;

namespace {

// Returns the face names in list order, so the first entry is the face shown at the top.
QStringList Faces(const TFontSelDialog& d) {
  QStringList faces;
  for (int row = 0; row < d.ListBox_FontName->count(); ++row) faces << d.ListBox_FontName->item(row)->text();
  return faces;
}

// The size is set in pixels, not points, so Options().pixelSize() can be compared with the value
// given here.
QFont PixelFont(const QString& face, int pixels) {
  QFont f(face);
  f.setPixelSize(pixels);
  return f;
}

}  // namespace

// The slots share the process-wide ShowForeignFaces and ShowVariableFaces flags. Qt runs the slots
// in declaration order, and each slot that clicks a box clicks it back off before it ends.
class FontSelDialogTest : public QObject {
  Q_OBJECT

 private slots:
  // The expected pitch, charset and filter results all depend on these five faces, so a missing
  // face fails the whole run up front rather than giving misleading results later.
  void initTestCase() {
    for (const char* face : {"IPAGothic", "IPAMincho", "IPAPGothic", "DejaVu Sans Mono", "DejaVu Sans"})
      if (!QFontDatabase::families().contains(QLatin1String(face)))
        QFAIL(
            qPrintable(QStringLiteral("font %1 is not installed (fonts-ipafont-gothic, fonts-ipafont-mincho, "
                                      "fonts-dejavu-core)")
                           .arg(QLatin1String(face))));
  }

  void pitchAndCharsetMeasured_data() {
    QTest::addColumn<QString>("face");
    QTest::addColumn<bool>("fixed");
    QTest::addColumn<bool>("japanese");
    QTest::newRow("IPAGothic") << "IPAGothic" << true << true;
    QTest::newRow("IPAMincho") << "IPAMincho" << true << true;
    QTest::newRow("IPAPGothic") << "IPAPGothic" << false << true;
    QTest::newRow("DejaVu Sans Mono") << "DejaVu Sans Mono" << true << false;
    QTest::newRow("DejaVu Sans") << "DejaVu Sans" << false << false;
  }
  // FaceInfoOf measures the installed face. "Japanese" here means that the measured charset is
  // kCharsetShiftJis; for example, IPAPGothic is Japanese but not fixed-pitch.
  void pitchAndCharsetMeasured() {
    QFETCH(QString, face);
    QFETCH(bool, fixed);
    QFETCH(bool, japanese);
    const TFaceInfo info = FaceInfoOf(face);
    QCOMPARE(info.FixedPitch, fixed);
    QCOMPARE(info.Charset == kCharsetShiftJis, japanese);
  }

  // With both boxes off a proportional Japanese face and a fixed Western face
  // are missing, and the current face is first even when it is one of them.
  void filterWithBothBoxesOff() {
    // Both flags start off, and the new dialog's check boxes mirror them.
    QVERIFY(!TFontSelDialog::ShowForeignFaces());
    QVERIFY(!TFontSelDialog::ShowVariableFaces());
    TFontSelDialog d;
    QVERIFY(!d.CheckBox_Forreign1->isChecked());
    QVERIFY(!d.CheckBox_Variable1->isChecked());
    d.SetOptions(PixelFont(QStringLiteral("IPAMincho"), 16));
    QStringList faces = Faces(d);
    // IPAMincho comes first because it is the current face, not because of its place in the sort.
    QCOMPARE(faces.front(), QStringLiteral("IPAMincho"));
    QVERIFY(faces.contains(QStringLiteral("IPAGothic")));
    QVERIFY(!faces.contains(QStringLiteral("IPAPGothic")));
    QVERIFY(!faces.contains(QStringLiteral("DejaVu Sans Mono")));
    QVERIFY(!faces.contains(QStringLiteral("DejaVu Sans")));
    QCOMPARE(d.ListBox_FontName->currentRow(), 0);
    // The rest is sorted by name.
    QStringList rest = faces.mid(1);
    QStringList sorted = rest;
    sorted.sort(Qt::CaseInsensitive);
    QCOMPARE(rest, sorted);

    // A face the filter would hide is still put first, and only once, so selecting it does not add
    // a second copy further down.
    for (const QString& hidden : {QStringLiteral("IPAPGothic"), QStringLiteral("DejaVu Sans Mono")}) {
      d.SetOptions(PixelFont(hidden, 16));
      faces = Faces(d);
      QCOMPARE(faces.front(), hidden);
      QCOMPARE(faces.count(hidden), 1);
      QCOMPARE(d.ListBox_FontName->currentItem()->text(), hidden);
      QVERIFY(faces.contains(QStringLiteral("IPAMincho")));
    }
    // A face that is not installed (a settings file from elsewhere) is still
    // offered first and selected, and is the answer.
    d.SetOptions(PixelFont(QStringLiteral("MS Gothic"), 16));
    QCOMPARE(Faces(d).front(), QStringLiteral("MS Gothic"));
    QCOMPARE(d.ListBox_FontName->currentRow(), 0);
    QCOMPARE(d.Options().family(), QStringLiteral("MS Gothic"));
    d.SetOptions(PixelFont(QStringLiteral("DejaVu Sans Mono"), 16));
    // Showing fills the list again and keeps the current face first.
    d.show();
    QCOMPARE(Faces(d).front(), QStringLiteral("DejaVu Sans Mono"));
    QCOMPARE(d.Options().family(), QStringLiteral("DejaVu Sans Mono"));
  }

  // The foreign box alone adds fixed-pitch Western faces such as DejaVu Sans Mono; proportional
  // faces of either script need the variable box as well.
  void boxesWidenTheListForTheRun() {
    {
      TFontSelDialog d;
      d.SetOptions(PixelFont(QStringLiteral("IPAGothic"), 16));
      d.CheckBox_Forreign1->click();
      QVERIFY(TFontSelDialog::ShowForeignFaces());
      QStringList faces = Faces(d);
      QVERIFY(faces.contains(QStringLiteral("DejaVu Sans Mono")));
      QVERIFY(!faces.contains(QStringLiteral("DejaVu Sans")));
      QVERIFY(!faces.contains(QStringLiteral("IPAPGothic")));
      d.CheckBox_Variable1->click();
      faces = Faces(d);
      QVERIFY(faces.contains(QStringLiteral("DejaVu Sans")));
      QVERIFY(faces.contains(QStringLiteral("IPAPGothic")));
      QCOMPARE(faces.front(), QStringLiteral("IPAGothic"));
      QCOMPARE(d.ListBox_FontName->currentRow(), 0);
    }
    // The flags outlive the dialog.
    TFontSelDialog next;
    QVERIFY(next.CheckBox_Forreign1->isChecked());
    QVERIFY(next.CheckBox_Variable1->isChecked());
    next.CheckBox_Forreign1->click();
    QVERIFY(!TFontSelDialog::ShowForeignFaces());
    QStringList faces = Faces(next);
    QVERIFY(faces.contains(QStringLiteral("IPAPGothic")));
    QVERIFY(!faces.contains(QStringLiteral("DejaVu Sans")));
    next.CheckBox_Variable1->click();
    QVERIFY(!TFontSelDialog::ShowVariableFaces());
  }

  // FilterFaces is given a fake measuring function. With both flags on and "ipagothic" current,
  // the current name comes first, IPAGothic is not repeated, "@IPAGothic" and the symbol face are
  // dropped, and "alpha" and "Zeta" follow, sorted without regard to case. With both flags off and
  // "@IPAGothic" current, the "@" name is not listed even though it is current, and Zeta, a
  // default-charset face, is dropped.
  void atFacesNeverListed() {
    const QStringList families{QStringLiteral("@IPAGothic"), QStringLiteral("IPAGothic"),
                               QStringLiteral("Zeta"), QStringLiteral("alpha"), QStringLiteral("Symbolic")};
    // Stands in for FaceInfoOf: the symbol charset for Symbolic, the default charset for Zeta, and
    // fixed-pitch Shift-JIS for everything else.
    auto info = [](const QString& f) {
      if (f == QLatin1String("Symbolic")) return TFaceInfo{kCharsetSymbol, true};
      if (f == QLatin1String("Zeta")) return TFaceInfo{kCharsetDefault, true};
      return TFaceInfo{kCharsetShiftJis, true};
    };
    QCOMPARE(FilterFaces(families, true, true, QStringLiteral("ipagothic"), info),
             (QStringList{"ipagothic", "alpha", "Zeta"}));
    QCOMPARE(FilterFaces(families, false, false, QStringLiteral("@IPAGothic"), info),
             (QStringList{"alpha", "IPAGothic"}));
    TFontSelDialog d;
    d.SetOptions(PixelFont(QStringLiteral("IPAGothic"), 16));
    for (const QString& face : Faces(d)) QVERIFY2(!face.startsWith(QLatin1Char('@')), qPrintable(face));
  }

  // Variable-pitch rows are grey on the button face, fixed-pitch rows on the
  // window colour.
  void rowsDrawnByPitch() {
    TFontSelDialog d;
    // The variable box is turned on so that IPAPGothic gets a row, and it is clicked off again at
    // the end.
    d.CheckBox_Variable1->click();
    d.SetOptions(PixelFont(QStringLiteral("IPAGothic"), 16));
    d.show();
    QApplication::processEvents();
    // Samples the pixel two points in from the row's right edge at its vertical centre, past any
    // text. An unlisted face gives an invalid QColor, which matches no palette colour.
    auto rowBackground = [&](const QString& face) {
      const QList<QListWidgetItem*> found = d.ListBox_FontName->findItems(face, Qt::MatchExactly);
      if (found.isEmpty()) return QColor();
      d.ListBox_FontName->scrollToItem(found.front());
      const QRect r = d.ListBox_FontName->visualItemRect(found.front());
      const QImage shot = d.ListBox_FontName->viewport()->grab().toImage();
      return QColor(shot.pixel(r.right() - 2, r.center().y()));
    };
    const QPalette pal = d.ListBox_FontName->palette();
    QCOMPARE(rowBackground(QStringLiteral("IPAPGothic")), pal.color(QPalette::Button));
    QCOMPARE(rowBackground(QStringLiteral("IPAMincho")), pal.color(QPalette::Base));
    // IPAGothic is the selected row, so the selection colour covers its pitch colour.
    QCOMPARE(rowBackground(QStringLiteral("IPAGothic")), pal.color(QPalette::Highlight));
    d.CheckBox_Variable1->click();
  }

  // Row n holds n + 8 pixels. The text shows points as pixels × 1.5 half points, and the row names
  // record that 13.5 goes to 14 and 16.5 to 16; 100 px is 150 half points, shown as "75".
  void sizeList_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pixels");
    QTest::newRow("row 0") << 0 << "6" << 8;
    QTest::newRow("row 1, 13.5 half points round to 14") << 1 << "7" << 9;
    QTest::newRow("row 2") << 2 << "7.5" << 10;
    QTest::newRow("row 3, 16.5 round to 16") << 3 << "8" << 11;
    QTest::newRow("row 5") << 5 << "10" << 13;
    QTest::newRow("row 6") << 6 << "10.5" << 14;
    QTest::newRow("last row") << 92 << "75" << 100;
  }
  void sizeList() {
    QFETCH(int, row);
    QFETCH(QString, text);
    QFETCH(int, pixels);
    TFontSelDialog d;
    // There are 93 rows for 8 through 100 pixels.
    QCOMPARE(d.ListBox_FontSize->count(), 93);
    QCOMPARE(d.ListBox_FontSize->item(row)->text(), text);
    d.SetOptions(PixelFont(QStringLiteral("IPAGothic"), 16));
    d.ListBox_FontSize->setCurrentRow(row);
    // Choosing a row changes both the result and the preview label's font.
    QCOMPARE(d.Options().pixelSize(), pixels);
    QCOMPARE(d.Label1->font().pixelSize(), pixels);
  }

  // Sizes are clamped to the range 8 to 100 px: 120 opens at 100 on row 92, 5 opens at 8 on row 0,
  // and 16 is kept on row 8.
  void heightLimitedWhenOpened() {
    const std::pair<int, int> cases[] = {{120, 100}, {16, 16}, {5, 8}, {100, 100}};
    for (auto [given, shown] : cases) {
      TFontSelDialog d;
      d.SetOptions(PixelFont(QStringLiteral("IPAGothic"), given));
      QCOMPARE(d.PreviewHeight(), shown);
      QCOMPARE(d.ListBox_FontSize->currentRow(), shown - 8);
      QCOMPARE(d.Options().pixelSize(), shown);
    }
  }

  void choosingAFaceAndSizeGivesTheResult() {
    TFontSelDialog d;
    QCOMPARE(d.windowTitle(), QStringLiteral("フォント変更"));
    d.SetOptions(PixelFont(QStringLiteral("IPAGothic"), 20));
    const QList<QListWidgetItem*> mincho =
        d.ListBox_FontName->findItems(QStringLiteral("IPAMincho"), Qt::MatchExactly);
    QCOMPARE(mincho.size(), 1);
    d.ListBox_FontName->setCurrentItem(mincho.front());
    // Row 4 is 4 + 8 = 12 pixels.
    d.ListBox_FontSize->setCurrentRow(4);
    QCOMPARE(d.Options().family(), QStringLiteral("IPAMincho"));
    QCOMPARE(d.Options().pixelSize(), 12);
    QCOMPARE(d.Label1->font().family(), QStringLiteral("IPAMincho"));
    QCOMPARE(
        d.Label1->text().split(QLatin1Char('\n')),
        (QStringList{"abcdefghijklmnopqrstuvwxyz", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "いろはにほへとちりぬるをよ",
                     "イロハニホヘトチルヌルヲヨ", "0123456789①②③④⑤⑥⑦⑧", "ｲﾛﾊﾆﾎﾍﾄﾁﾘﾇﾙｦﾜｶﾖﾀﾚｿﾂﾈﾅﾗﾑ"}));
    // A font given in points opens at its realised pixel height.
    QFont points(QStringLiteral("IPAGothic"));
    points.setPointSize(12);
    d.SetOptions(points);
    // A font given in points has its realised pixel height, which depends on the screen's DPI, so
    // the expected value is read from QFontInfo instead of being written as a number.
    QCOMPARE(d.PreviewHeight(), QFontInfo(points).pixelSize());
  }
};

QTEST_MAIN(FontSelDialogTest)
#include "font_sel_dialog_test.moc"
