// The options dialog: the accordion and its keys, every option to and from
// the controls, the coupled check boxes, the token list, the colour buttons,
// the background picture and the picture loader.
#include "app/dialogs/option_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>
#include <vector>

#include "app/dialogs/collapse_panel.h"
#include "app/dialogs/color_button.h"
#include "app/dialogs/picture_file.h"
#include "app/dialogs/token_list.h"

using namespace kelp;

namespace {

// Answers the colour chooser: records the colour it was opened with and
// gives `answer`, or cancels when it is clNone.
struct TChooserScript {
  TColor answer = clNone;
  std::vector<TColor> openedWith;
  TColorChooser Chooser() {
    return [this](QWidget*, TColor& c) {
      openedWith.push_back(c);
      if (answer == clNone) return false;
      c = answer;
      return true;
    };
  }
};

void ClickHeader(TTKCollapsePanel* p) { QTest::mouseClick(p, Qt::LeftButton, Qt::NoModifier, QPoint(40, 9)); }

std::vector<bool> OpenSections(const TOptionDialog& d) {
  return {!d.Collapse2->Collapse(), !d.Collapse3->Collapse(), !d.Collapse5->Collapse()};
}

QColor PixelOf(QWidget* w, QPoint at) { return w->grab().toImage().pixelColor(at); }

}  // namespace

class OptionDialogTest : public QObject {
  Q_OBJECT

  QTemporaryDir dir;

  QString SavePicture(const QString& name, const char* format, QSize size = QSize(64, 32)) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(10, 200, 30));
    const QString path = dir.filePath(name);
    if (!image.save(path, format)) qFatal("cannot write %s", qPrintable(path));
    return path;
  }

 private slots:
  // Runs first: the remembered section lives as long as the process.
  void accordionRemembersTheSectionOpenedLast() {
    {
      TOptionDialog d;
      d.show();
      QCOMPARE(OpenSections(d), (std::vector<bool>{false, false, false}));
      QCOMPARE(TOptionDialog::LastOpenedSection(), 0);
      QCOMPARE(d.Collapse5->Caption(),
               QStringLiteral("その他(行間・タブ幅・オートインデント・カーソル上下移動)"));
      QCOMPARE(d.Collapse2->height(), TTKCollapsePanel::kHeaderHeight);

      ClickHeader(d.Collapse2);
      QCOMPARE(OpenSections(d), (std::vector<bool>{true, false, false}));
      QVERIFY(d.Collapse2->height() >= 268);
      QVERIFY(d.DefFGSpeedButton1->isEnabled());
      QVERIFY(!d.SpinEdit_MarginLine->isEnabled());

      // Opening another closes the open one; the last one opened is remembered.
      ClickHeader(d.Collapse5);
      QCOMPARE(OpenSections(d), (std::vector<bool>{false, false, true}));
      QCOMPARE(TOptionDialog::LastOpenedSection(), 5);
      QVERIFY(d.SpinEdit_MarginLine->isEnabled());
      QVERIFY(!d.DefFGSpeedButton1->isEnabled());
      // A click below the header toggles nothing.
      QTest::mouseClick(d.Collapse5, Qt::LeftButton, Qt::NoModifier, QPoint(40, 60));
      QVERIFY(!d.Collapse5->Collapse());
      // The middle button toggles too.
      QTest::mouseClick(d.Collapse5, Qt::MiddleButton, Qt::NoModifier, QPoint(40, 9));
      QVERIFY(d.Collapse5->Collapse());
      QTest::mouseClick(d.Collapse5, Qt::MiddleButton, Qt::NoModifier, QPoint(40, 9));
      QVERIFY(!d.Collapse5->Collapse());
    }
    TOptionDialog again;
    again.show();
    QCOMPARE(OpenSections(again), (std::vector<bool>{false, false, true}));
    QVERIFY(again.Collapse5->height() >= 168);
  }

  void headerKeys() {
    TOptionDialog d;
    d.show();
    QApplication::setActiveWindow(&d);
    d.Collapse3->setFocus();
    QTest::keyClick(d.Collapse3, Qt::Key_Right);
    QCOMPARE(OpenSections(d), (std::vector<bool>{false, true, false}));
    QCOMPARE(TOptionDialog::LastOpenedSection(), 3);
    QTest::keyClick(d.Collapse3, Qt::Key_Left);
    QCOMPARE(OpenSections(d), (std::vector<bool>{false, false, false}));
    QTest::keyClick(d.Collapse3, Qt::Key_Return);
    QCOMPARE(OpenSections(d), (std::vector<bool>{false, true, false}));
    QTest::keyClick(d.Collapse3, Qt::Key_Return);
    QCOMPARE(OpenSections(d), (std::vector<bool>{false, false, false}));
    // On closed headers Tab and Shift+Tab go from header to header.
    d.Collapse2->setFocus();
    QTest::keyClick(d.Collapse2, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), d.Collapse3);
    QTest::keyClick(d.Collapse3, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), d.Collapse5);
    QTest::keyClick(d.Collapse5, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), d.Collapse3);
    // On an open header Tab goes into its body.
    QTest::keyClick(d.Collapse3, Qt::Key_Right);
    QTest::keyClick(d.Collapse3, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), d.Ruler_CheckBox1);
  }

  void captionsOfTheControls() {
    TOptionDialog d;
    QCOMPARE(d.windowTitle(), QStringLiteral("Kelp[けるぷ]の設定"));
    QCOMPARE(d.Collapse2->Caption(), QStringLiteral("カラフル1(文字色・背景色・壁紙)"));
    QCOMPARE(d.Collapse3->Caption(), QStringLiteral("カラフル2(行番号・ルーラー・特殊文字)"));
    QCOMPARE(d.GroupBox_Token->title(), QStringLiteral("文字種別(&T)"));
    QCOMPARE(d.UL_CheckBox1->text(), QStringLiteral("キャレット（文字入力）行にアンダーラインをつける(&U)"));
    QCOMPARE(d.Panel_Image->text(), QStringLiteral("壁紙なし"));
    QStringList labels;
    for (QLabel* l : d.findChildren<QLabel*>()) labels << l->text();
    for (const char* text : {"基本文字色(&L):", "基本背景色(&G):", "壁紙に基本背景色をブレンドする割合(&A):",
                             "％(0-100)", "しおり（行番号エリア背景色）(&M)", "行間(&M):", "タブ文字数(&T):"})
      QVERIFY2(labels.contains(QString::fromUtf8(text)), text);
    QStringList tokens;
    for (int row = 0; row < d.ListBox_Token1->count(); ++row) tokens << d.ListBox_Token1->item(row)->text();
    QCOMPARE(tokens.size(), 23);
    QCOMPARE(tokens.front(), QStringLiteral("リンク"));
    QCOMPARE(tokens[7], QStringLiteral("半角ｶﾅ"));
    QCOMPARE(tokens.back(), QStringLiteral("その他の文字"));
  }

  // Every option the controls own goes in and comes out again; the others
  // pass through.
  void everyOptionRoundTrips() {
    TNotePadOptions o;
    o.ColorFore = 0x00102030;
    o.ColorBack = 0x00F0E0D0;
    o.ColorWideChar = 0x00445566;
    o.ColorCaretLine = 0x00778899;
    o.ColorRuler = 0x00010101, o.ColorLeftBar = 0x00020202, o.ColorMark = 0x00030303;
    o.ColorSBSpace = 0x00040404, o.ColorDBSpace = 0x00050505, o.ColorTab = 0x00060606;
    o.ColorLineEnd = 0x00070707, o.ColorEOF = 0x00080808, o.ColorWrap = 0x00090909;
    o.ColorWrapLine = 0x000A0A0A;
    o.ShowRuler = false, o.ShowLeftBar = false, o.LeftBarCountWrap = false, o.ShowSBSpace = true;
    o.ShowDBSpace = true, o.ShowTab = true, o.ShowLineEnd = false, o.ShowEOF = true, o.ShowWrap = true;
    o.ShowWrapLine = false, o.RulerEnabled = false, o.KeepCol = true;
    o.LineMargin = 7, o.TabCount = 4, o.AutoIndent = 0, o.AlphaBlend = 51;
    o.Font.Name = u"IPAMincho";
    o.BackGroundBMP = u"/somewhere/pic.png";
    o.DrawNot = true;
    o.ColorComment = 0x00123456, o.StyleReserve = fsBold | fsUnderline;
    TOptionDialog d;
    d.SetOptions(o);
    QVERIFY(d.Options() == o);
    QVERIFY(d.CountWrap_CheckBox1->isChecked());  // counts logical lines
    QVERIFY(!d.AutoIndent_CheckBox1->isChecked());
    QCOMPARE(d.SpinEdit_MarginLine->value(), 7);
    QCOMPARE(d.TabCount_ComboBox1->currentText(), QStringLiteral("4"));
    QCOMPARE(d.SpinEdit_AlphaBlend->value(), 80);

    // The box edits its option; AutoIndent other than 1 shows unchecked.
    d.KeepCol_CheckBox1->click();
    d.Ret_CheckBox1->click();
    QCOMPARE(d.Options().KeepCol, false);
    QCOMPARE(d.Options().ShowLineEnd, true);
    o.AutoIndent = 2;
    d.SetOptions(o);
    QVERIFY(!d.AutoIndent_CheckBox1->isChecked());
    d.AutoIndent_CheckBox1->click();
    QCOMPARE(d.Options().AutoIndent, 1);
  }

  void alphaBlendPercentage_data() {
    QTest::addColumn<int>("alpha");
    QTest::addColumn<int>("percent");
    QTest::newRow("204 shows 20") << 204 << 20;
    QTest::newRow("70 shows 73") << 70 << 73;  // 27.45 rounds to 27
    QTest::newRow("255 shows 0") << 255 << 0;
    QTest::newRow("0 shows 100") << 0 << 100;
  }
  void alphaBlendPercentage() {
    QFETCH(int, alpha);
    QFETCH(int, percent);
    TOptionDialog d;
    TNotePadOptions o;
    o.AlphaBlend = alpha;
    d.SetOptions(o);
    QCOMPARE(d.SpinEdit_AlphaBlend->value(), percent);
  }

  void percentageToAlphaBlend() {
    TOptionDialog d;
    QCOMPARE(d.SpinEdit_AlphaBlend->singleStep(), 5);
    QCOMPARE(d.SpinEdit_AlphaBlend->maximum(), 100);
    // 50 % is 127.5, which rounds to the even 128: 255 - 128; 30 % is 76.5: 255 - 76.
    const std::pair<int, int> cases[] = {{50, 127}, {30, 179}, {10, 229}, {0, 255}, {100, 0}};
    for (auto [percent, alpha] : cases) {
      d.SpinEdit_AlphaBlend->setValue(percent);
      QCOMPARE(d.Options().AlphaBlend, alpha);
    }
  }

  void tabCountList() {
    TOptionDialog d;
    QCOMPARE(d.TabCount_ComboBox1->count(), 4);
    QVERIFY(!d.TabCount_ComboBox1->isEditable());
    const std::pair<int, const char*> cases[] = {{2, "2"}, {4, "4"}, {6, "6"}, {8, "8"}, {3, "8"}, {0, "8"}};
    for (auto [count, shown] : cases) {
      TNotePadOptions o;
      o.TabCount = count;
      d.SetOptions(o);
      QCOMPARE(d.TabCount_ComboBox1->currentText(), QLatin1String(shown));
      QCOMPARE(d.Options().TabCount, QByteArray(shown).toInt());
    }
  }

  void lineMarginByTheArrowsOnly() {
    TOptionDialog d;
    TNotePadOptions o;
    o.LineMargin = 40;
    d.SetOptions(o);
    QCOMPARE(d.SpinEdit_MarginLine->value(), 16);
    o.LineMargin = 3;
    d.SetOptions(o);
    d.show();
    d.Collapse5->SetCollapse(false);
    d.SpinEdit_MarginLine->setFocus();
    QTest::keyClicks(d.SpinEdit_MarginLine, "9");
    QCOMPARE(d.SpinEdit_MarginLine->value(), 3);
    QTest::keyClick(d.SpinEdit_MarginLine, Qt::Key_Up);
    QCOMPARE(d.Options().LineMargin, 4);
    QCOMPARE(d.SpinEdit_MarginLine->minimum(), 0);
  }

  void caretLineBoxFollowsItsColour() {
    TChooserScript chooser;
    TOptionDialog d;
    d.SetColorChooser(chooser.Chooser());
    TNotePadOptions o;
    o.ColorFore = 0x00336699;
    o.ColorBack = 0x00EEDDCC;
    o.ColorCaretLine = clNone;
    d.SetOptions(o);
    d.show();
    d.Collapse3->SetCollapse(false);
    QVERIFY(!d.UL_CheckBox1->isChecked());
    QCOMPARE(d.ULSpeedButton1->Color(), clNone);
    // Checking gives the basic text colour, unchecking none.
    QTest::mouseClick(d.UL_CheckBox1, Qt::LeftButton, Qt::NoModifier,
                      QPoint(6, d.UL_CheckBox1->height() / 2));
    QVERIFY(d.UL_CheckBox1->isChecked());
    QCOMPARE(d.Options().ColorCaretLine, TColor{0x00336699});
    d.UL_CheckBox1->click();
    QCOMPARE(d.Options().ColorCaretLine, clNone);
    // Choosing with the button sets the colour and checks the box; a cancel
    // changes nothing.
    chooser.answer = 0x00ABCDEF;
    d.ULSpeedButton1->click();
    QCOMPARE(chooser.openedWith, std::vector<TColor>{clNone});
    QVERIFY(d.UL_CheckBox1->isChecked());
    QCOMPARE(d.Options().ColorCaretLine, TColor{0x00ABCDEF});
    chooser.answer = clNone;
    d.ULSpeedButton1->click();
    QCOMPARE(d.Options().ColorCaretLine, TColor{0x00ABCDEF});
    // Writing the options sets the box without its handler: the colour stays.
    o.ColorCaretLine = 0x00FF0000;
    d.SetOptions(o);
    QVERIFY(d.UL_CheckBox1->isChecked());
    QCOMPARE(d.Options().ColorCaretLine, TColor{0x00FF0000});
    // The other coupled pair gives the basic background colour.
    d.Collapse2->SetCollapse(false);
    QVERIFY(!d.SJIS_CheckBox1->isChecked());
    d.SJIS_CheckBox1->click();
    QCOMPARE(d.Options().ColorWideChar, TColor{0x00EEDDCC});
  }

  void plainColourButtons() {
    TChooserScript chooser;
    TOptionDialog d;
    d.SetColorChooser(chooser.Chooser());
    TNotePadOptions o;
    o.ColorEOF = 0x00C0C0C0;
    d.SetOptions(o);
    chooser.answer = 0x00010203;
    d.EOFSpeedButton1->click();
    QCOMPARE(chooser.openedWith, std::vector<TColor>{0x00C0C0C0});
    QCOMPARE(d.Options().ColorEOF, TColor{0x00010203});
    chooser.answer = clNone;
    d.DefBGSpeedButton1->click();
    QCOMPARE(d.Options().ColorBack, o.ColorBack);
  }

  void tokenColourBoxWithTheChooserCancelled() {
    TChooserScript chooser;  // cancels
    TOptionDialog d;
    d.SetColorChooser(chooser.Chooser());
    TNotePadOptions o;
    o.ColorFore = 0x00204060;
    o.ColorDBAlph = clNone;
    o.ColorLink = 0x00FF0000;
    o.StyleLink = fsUnderline;
    d.SetOptions(o);
    // Writing the options selects row 0 and shows it.
    QCOMPARE(d.ListBox_Token1->currentRow(), 0);
    QVERIFY(d.TokenFG_CheckBox1->isChecked());
    QCOMPARE(d.TokenFGSpeedButton1->Color(), TColor{0x00FF0000});
    QVERIFY(d.TokenUL_CheckBox1->isChecked());
    QVERIFY(!d.TokenBold_CheckBox1->isChecked());

    d.ListBox_Token1->setCurrentRow(3);  // "全角英字"
    QCOMPARE(d.ListBox_Token1->currentItem()->text(), QStringLiteral("全角英字"));
    QVERIFY(!d.TokenFG_CheckBox1->isChecked());
    QVERIFY(!d.TokenUL_CheckBox1->isChecked());
    d.TokenFG_CheckBox1->click();
    // The chooser opened with the basic text colour and was cancelled: the
    // row keeps the basic text colour.
    QCOMPARE(chooser.openedWith, std::vector<TColor>{0x00204060});
    QVERIFY(d.TokenFG_CheckBox1->isChecked());
    QCOMPARE(d.TokenFGSpeedButton1->Color(), TColor{0x00204060});
    QCOMPARE(d.Options().ColorDBAlph, TColor{0x00204060});
    // Unchecked: none again.
    d.TokenFG_CheckBox1->click();
    QCOMPARE(d.Options().ColorDBAlph, clNone);
    QCOMPARE(d.TokenFGSpeedButton1->Color(), clNone);
    // The button with a chosen colour sets the row and checks the box.
    chooser.answer = 0x000000FF;
    d.TokenFGSpeedButton1->click();
    QVERIFY(d.TokenFG_CheckBox1->isChecked());
    QCOMPARE(d.Options().ColorDBAlph, TColor{0x000000FF});
    // Styles set and clear their bits of the selected row only.
    d.TokenBold_CheckBox1->click();
    d.TokenItalyCheckBox1->click();
    QCOMPARE(d.Options().StyleDBAlph, TFontStyles(fsBold | fsItalic));
    d.TokenBold_CheckBox1->click();
    QCOMPARE(d.Options().StyleDBAlph, TFontStyles(fsItalic));
    QCOMPARE(d.Options().StyleLink, TFontStyles(fsUnderline));
    d.ListBox_Token1->setCurrentRow(22);  // "その他の文字"
    d.TokenUL_CheckBox1->click();
    QCOMPARE(d.Options().StyleUnicode, TFontStyles(fsUnderline));
  }

  // Rows are drawn on the basic background colour, captions in the row's
  // colour, or the basic text colour when it has none.
  void tokenRowsDrawnInTheBasicColours() {
    TOptionDialog d;
    TNotePadOptions o;
    o.ColorBack = 0x00203040;  // dark blue-grey
    o.ColorFore = 0x0000FFFF;  // yellow
    for (int e = 0; e < kNotePadElementCount; ++e) o.ElementColor(e) = clNone;
    o.ColorDBKana = 0x00FF00FF;  // row 1, fuchsia
    d.SetOptions(o);
    d.show();
    d.Collapse2->SetCollapse(false);
    QApplication::processEvents();
    const QImage shot = d.ListBox_Token1->viewport()->grab().toImage();
    // Whether the area has a pixel near the colour (glyph edges are smoothed).
    auto has = [&](QRect area, QRgb want) {
      for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
          const QRgb p = shot.pixel(x, y);
          if (std::abs(qRed(p) - qRed(want)) < 40 && std::abs(qGreen(p) - qGreen(want)) < 40 &&
              std::abs(qBlue(p) - qBlue(want)) < 40)
            return true;
        }
      return false;
    };
    auto caption = [&](int row) {
      const QRect r = d.ListBox_Token1->visualItemRect(d.ListBox_Token1->item(row));
      return QRect(r.left() + 17, r.top(), 60, r.height());
    };
    const QRgb yellow = qRgb(0xFF, 0xFF, 0), fuchsia = qRgb(0xFF, 0, 0xFF);
    QCOMPARE(QColor(shot.pixel(d.ListBox_Token1->viewport()->width() - 3, 20)), QColor(0x40, 0x30, 0x20));
    QVERIFY(has(caption(1), fuchsia));
    QVERIFY(!has(caption(1), yellow));
    QVERIFY(has(caption(2), yellow));
    QVERIFY(!has(caption(2), fuchsia));
    // Only the selected row 0 has its "*" in the first 17 pixels.
    QVERIFY(has(QRect(0, 0, 17, 17), yellow));
    QVERIFY(!has(QRect(0, 17, 17, 17), yellow));
  }

  void colourButtonSwatch() {
    TColorButton b;
    b.resize(48, 24);
    b.SetColor(clNone);
    const QRect s = b.SwatchRect();
    QCOMPARE(s, QRect(4, 4, 48 - 9, 24 - 9));
    QCOMPARE(PixelOf(&b, s.topLeft() + QPoint(1, 1)), QColor(Qt::white));
    QCOMPARE(PixelOf(&b, s.topRight()), QColor(Qt::red));
    QCOMPARE(PixelOf(&b, s.bottomLeft()), QColor(Qt::red));
    b.SetColor(0x00FF8000);  // 0x00BBGGRR: blue FF, green 80
    QCOMPARE(PixelOf(&b, s.center()), QColor(0x00, 0x80, 0xFF));
    QCOMPARE(PixelOf(&b, s.topRight()), QColor(0x00, 0x80, 0xFF));
  }

  void pictureFileByItsExtension() {
    QVERIFY(dir.isValid());
    QVERIFY(!LoadPictureFile(SavePicture("capital.JPG", "JPEG")).isNull());
    QCOMPARE(LoadPictureFile(SavePicture("capital.JPG", "JPEG")).format(), QImage::Format_RGB32);
    for (const char* name : {"a.bmp", "b.gif", "c.png", "d.jpeg"}) {
      const QByteArray ext = QByteArray(name).mid(2);
      // Qt writes no GIF: a GIF file is made of a PNG's picture by hand below.
      if (ext == "gif") continue;
      QVERIFY2(!LoadPictureFile(SavePicture(QLatin1String(name), ext.constData())).isNull(), name);
    }
    // The smallest GIF: one white pixel.
    const QByteArray gif = QByteArray::fromHex(
        "47494638396101000100800000ffffff00000021f90401000000002c00000000010001000002024401003b");
    QFile g(dir.filePath("b.gif"));
    QVERIFY(g.open(QIODevice::WriteOnly));
    g.write(gif);
    g.close();
    QCOMPARE(LoadPictureFile(g.fileName()).size(), QSize(1, 1));
    // Other extensions, files that do not decode as their extension, and
    // missing files give no picture.
    QVERIFY(LoadPictureFile(SavePicture("e.tif", "PNG")).isNull());
    QVERIFY(LoadPictureFile(SavePicture("f.png", "JPEG")).isNull());
    QVERIFY(LoadPictureFile(dir.filePath("missing.png")).isNull());
    QVERIFY(LoadPictureFile(dir.path()).isNull());
    QVERIFY(LoadPictureFile(QString()).isNull());
  }

  void backgroundPicturePreview() {
    TOptionDialog d;
    QString start = QStringLiteral("unset");
    QString answer;
    d.SetPictureChooser([&](QWidget*, const QString& s) {
      start = s;
      return answer;
    });
    QVERIFY(d.Graphic().isNull());
    QVERIFY(d.Image1->isHidden());
    const QString big = SavePicture("big.JPG", "JPEG", QSize(800, 200));
    d.SetBitmapPath(big);
    QCOMPARE(d.BitmapPath(), big);
    QCOMPARE(d.Graphic().size(), QSize(800, 200));
    QVERIFY(!d.Image1->isHidden());
    // Reduced with its proportions kept.
    const QSize shown = d.Image1->pixmap().size();
    QVERIFY(shown.width() <= d.Image1->width() && shown.height() <= d.Image1->height());
    QCOMPARE(shown.width(), 4 * shown.height());
    // A small picture is shown as it is.
    d.SetBitmapPath(SavePicture("small.png", "PNG", QSize(20, 10)));
    QCOMPARE(d.Image1->pixmap().size(), QSize(20, 10));

    // "壁紙を選ぶ(&P)..." starts at the current file; a cancel keeps it.
    answer.clear();
    d.Button_BMP->click();
    QCOMPARE(start, dir.filePath("small.png"));
    QCOMPARE(d.BitmapPath(), dir.filePath("small.png"));
    answer = big;
    d.Button_BMP->click();
    QCOMPARE(d.BitmapPath(), big);
    // "壁紙なし(&R)" clears the path and the preview shows its caption.
    d.Button_BMPClear->click();
    QCOMPARE(d.BitmapPath(), QString());
    QVERIFY(d.Graphic().isNull());
    QVERIFY(d.Image1->isHidden());
    // A tif, or a missing file, is kept as the path but shows nothing.
    d.SetBitmapPath(SavePicture("g.tif", "PNG"));
    QVERIFY(d.Graphic().isNull());
    QVERIFY(d.Image1->isHidden());
    d.SetBitmapPath(dir.filePath("gone.png"));
    QCOMPARE(d.BitmapPath(), dir.filePath("gone.png"));
    answer.clear();
    d.Button_BMP->click();
    QCOMPARE(start, QString());
  }

  void okAndCancel() {
    TOptionDialog d;
    QVERIFY(d.Buttons->button(QDialogButtonBox::Ok));
    QVERIFY(d.Buttons->button(QDialogButtonBox::Cancel));
    QTimer::singleShot(0, &d, [&] { d.Buttons->button(QDialogButtonBox::Cancel)->click(); });
    QCOMPARE(d.exec(), int(QDialog::Rejected));
    QTimer::singleShot(0, &d, [&] { d.Buttons->button(QDialogButtonBox::Ok)->click(); });
    QCOMPARE(d.exec(), int(QDialog::Accepted));
  }
};

QTEST_MAIN(OptionDialogTest)
#include "option_dialog_test.moc"
