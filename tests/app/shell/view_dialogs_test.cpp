// The view menu's dialogs on the main window, answered as a user answers
// them: the view options with the background picture, the extension lists,
// the editor font and the font history submenu.

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>

#include "app/dialogs/collapse_panel.h"
#include "app/dialogs/extension_dialog.h"
#include "app/dialogs/font_sel_dialog.h"
#include "app/dialogs/option_dialog.h"
#include "app/shell/child_frame.h"
#include "app/shell/commands/command_set.h"
#include "app/shell/kelp22_form.h"
#include "app/shell/main_form_support.h"
#include "app/view/wnotepad.h"

using kelp::TKelp22Form;
using kelp::TKelp22Start;
using kelp::testing_support::MakeFile;
using kelp::testing_support::MakeForm;

namespace {

QString Q(const std::u16string& s) { return QString::fromStdU16String(s); }

// Runs `command` and answers the modal dialog of type D it opens with
// `answer`; false when no such dialog came up.
template <typename D>
bool Answer(TKelp22Form& f, const char* command, const std::function<void(D*)>& answer) {
  bool answered = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
    if (!d || !d->isVisible()) return;
    poll.stop();
    answered = true;
    answer(d);
  });
  poll.start(5);
  f.Commands()[command]->trigger();
  return answered;
}

// Opens the collapsed section of the options dialog that holds `w`, as a
// click on its header does.
void OpenSectionOf(QWidget* w) {
  for (QWidget* p = w; p; p = p->parentWidget())
    if (auto* panel = qobject_cast<kelp::TTKCollapsePanel*>(p)) panel->SetCollapse(false);
}

void PressOk(QDialogButtonBox* buttons) { buttons->button(QDialogButtonBox::Ok)->click(); }
void PressCancel(QDialogButtonBox* buttons) { buttons->button(QDialogButtonBox::Cancel)->click(); }

QList<kelp::TwNotePad*> AllEditors(TKelp22Form& f) {
  QList<kelp::TwNotePad*> editors{f.MMGetSubEditor()};
  for (int i = 0; i < f.ChildCount(); ++i)
    if (auto* d = qobject_cast<kelp::TChildFrame*>(f.Child(i))) editors.push_back(d->NotePad1());
  return editors;
}

// The font history items of the submenu "フォント(&F)", opened.
QStringList FontHistoryCaptions(TKelp22Form& f) {
  QMenu* fonts = f.findChild<QMenu*>("FontHist1");
  emit fonts->aboutToShow();
  QStringList captions;
  for (QAction* a : fonts->actions())
    if (a->objectName().startsWith(QStringLiteral("fo"))) captions.push_back(a->text());
  return captions;
}

}  // namespace

class ViewDialogsTest : public QObject {
  Q_OBJECT
  QTemporaryDir data;

 private slots:
  void initTestCase() { qputenv("XDG_DATA_HOME", data.path().toLocal8Bit()); }

  // "Kelp[けるぷ]の設定(&O)...": OK applies the options and the picture to
  // every document and the sub-editor and writes them; Cancel changes nothing.
  void theOptionsReachEveryEditorAndTheSettingsFile() {
    QTemporaryDir dir;
    const QString a = MakeFile(dir, "a.txt", "a\tb\n");
    const QString b = MakeFile(dir, "b.txt", "c\td\n");
    const QString picture = dir.filePath("wall.png");
    {
      auto f = MakeForm(dir.path(), {a, b});
      f->show();
      QCOMPARE(f->ChildCount(), 2);
      for (kelp::TwNotePad* e : AllEditors(*f)) QVERIFY(!e->Options().ShowTab);
      QVERIFY(f->Commands()["DialogAll1"]->isEnabled());
      QVERIFY(Answer<kelp::TOptionDialog>(*f, "DialogAll1", [&](kelp::TOptionDialog* d) {
        OpenSectionOf(d->Tab_CheckBox1);
        QVERIFY(!d->Tab_CheckBox1->isChecked());
        d->Tab_CheckBox1->click();
        // The picture is chosen before its file exists: it cannot load yet.
        d->SetPictureChooser([&](QWidget*, const QString&) { return picture; });
        OpenSectionOf(d->Button_BMP);
        d->Button_BMP->click();
        PressOk(d->Buttons);
      }));
      for (kelp::TwNotePad* e : AllEditors(*f)) {
        QVERIFY(e->Options().ShowTab);
        QVERIFY(e->Options().BackGroundBMP.empty());
      }
      QCOMPARE(Q(f->MMSettings().View.BackGroundBMP), picture);
      // Now the file exists; the next OK reads it even though the path is
      // the same.
      QImage image(8, 8, QImage::Format_RGB32);
      image.fill(Qt::red);
      QVERIFY(image.save(picture));
      QVERIFY(Answer<kelp::TOptionDialog>(*f, "DialogAll1", [&](kelp::TOptionDialog* d) {
        QVERIFY(d->Tab_CheckBox1->isChecked());
        QCOMPARE(d->BitmapPath(), picture);
        PressOk(d->Buttons);
      }));
      for (kelp::TwNotePad* e : AllEditors(*f)) QCOMPARE(Q(e->Options().BackGroundBMP), picture);
      // A file that no longer decodes gives no picture at the next OK.
      MakeFile(dir, "wall.png", "not a picture");
      QVERIFY(Answer<kelp::TOptionDialog>(*f, "DialogAll1",
                                          [&](kelp::TOptionDialog* d) { PressOk(d->Buttons); }));
      for (kelp::TwNotePad* e : AllEditors(*f)) QVERIFY(e->Options().BackGroundBMP.empty());
      QCOMPARE(Q(f->MMSettings().View.BackGroundBMP), picture);
      // Cancel leaves everything as it was.
      QVERIFY(Answer<kelp::TOptionDialog>(*f, "DialogAll1", [&](kelp::TOptionDialog* d) {
        OpenSectionOf(d->Tab_CheckBox1);
        d->Tab_CheckBox1->click();
        QVERIFY(!d->Tab_CheckBox1->isChecked());
        PressCancel(d->Buttons);
      }));
      for (kelp::TwNotePad* e : AllEditors(*f)) QVERIFY(e->Options().ShowTab);
    }
    // The settings file holds them: a new window starts with them.
    auto g = MakeForm(dir.path());
    QVERIFY(g->MMSettings().View.ShowTab);
    QCOMPARE(Q(g->MMSettings().View.BackGroundBMP), picture);
    QVERIFY(g->MMGetSubEditor()->Options().ShowTab);
  }

  // "拡張子の設定(&X)...": an emptied list takes the extension from its mode,
  // so a ".css" file opens in the default mode; the lists are saved.
  void anEmptiedExtensionCellLeavesItsFilesInTheDefaultMode() {
    QTemporaryDir dir;
    const QString first = MakeFile(dir, "first.css", "p { color: red; }\n");
    const QString second = MakeFile(dir, "second.css", "p { color: blue; }\n");
    const std::u16string cssExts = kelp::TNotePad::GetModeExt(kelp::hmCss);
    const std::u16string pythonExts = kelp::TNotePad::GetModeExt(kelp::hmPython);
    {
      auto f = MakeForm(dir.path(), {first});
      f->show();
      QCOMPARE(f->ActiveEditor()->EditMode(), kelp::hmCss);
      QVERIFY(f->Commands()["DialogExt1"]->isEnabled());
      const bool addTxt = f->MMSettings().AddTxt;
      QVERIFY(Answer<kelp::TExtentionDialog>(*f, "DialogExt1", [&](kelp::TExtentionDialog* d) {
        QTableWidget* grid = d->StringGrid1;
        const QList<QTableWidgetItem*> rows = grid->findItems(QStringLiteral("CSS"), Qt::MatchExactly);
        QCOMPARE(rows.size(), 1);
        QTableWidgetItem* cell = grid->item(rows[0]->row(), 1);
        QCOMPARE(cell->text(), Q(cssExts));
        cell->setText(QString());
        // A list typed without dots and in capitals is kept as the mode reads it.
        const QList<QTableWidgetItem*> python = grid->findItems(QStringLiteral("Python"), Qt::MatchExactly);
        QCOMPARE(python.size(), 1);
        grid->item(python[0]->row(), 1)->setText(QStringLiteral("PY;pyw"));
        d->AddExt_CheckBox->setChecked(!addTxt);
        PressOk(d->Buttons);
      }));
      QVERIFY(kelp::TNotePad::GetModeExt(kelp::hmCss).empty());
      QVERIFY(f->MMAcceptFile(second.toStdU16String(), kelp::fcNONE));
      QCOMPARE(Q(f->ActiveDocument()->DocPath()), second);
      QCOMPARE(f->ActiveEditor()->EditMode(), kelp::hmDefault);
      QCOMPARE(f->MMSettings().AddTxt, !addTxt);
      QCOMPARE(f->MMSettings().ModeExt[kelp::hmPython - 1], u".py;.pyw");
      QVERIFY(f->close());
      // A new window reads the emptied list back.
      kelp::TNotePad::SetModeExt(kelp::hmCss, cssExts);
      auto g = MakeForm(dir.path());
      QVERIFY(g->MMSettings().ModeExt[kelp::hmCss - 1].empty());
      QVERIFY(kelp::TNotePad::GetModeExt(kelp::hmCss).empty());
      QCOMPARE(g->MMSettings().AddTxt, !addTxt);
    }
    kelp::TNotePad::SetModeExt(kelp::hmCss, cssExts);
    kelp::TNotePad::SetModeExt(kelp::hmPython, pythonExts);
  }

  // "フォント変更(&F)...": the face and height chosen reach every editor and
  // the front of the font history; the submenu shows the history with the
  // current size in points on its first item, and its items choose a face.
  void theChosenFontReachesEveryEditorAndTheHistory() {
    QTemporaryDir dir;
    const QString a = MakeFile(dir, "a.txt", "a\n");
    const QString b = MakeFile(dir, "b.txt", "b\n");
    auto f = MakeForm(dir.path(), {a, b});
    f->show();
    const QString before = Q(f->MMSettings().View.FontName);
    QVERIFY(!before.isEmpty());
    QVERIFY(f->MMSettings().History.FontList.empty());
    // Opening the submenu puts the current font first.
    QCOMPARE(FontHistoryCaptions(*f).size(), 1);
    QCOMPARE(Q(f->MMSettings().History.FontList.front()), before);

    const QString face =
        before == QStringLiteral("IPAMincho") ? QStringLiteral("IPAGothic") : QStringLiteral("IPAMincho");
    QVERIFY(Answer<kelp::TFontSelDialog>(*f, "DialogFont1", [&](kelp::TFontSelDialog* d) {
      if (!d->CheckBox_Variable1->isChecked()) d->CheckBox_Variable1->click();
      if (!d->CheckBox_Forreign1->isChecked()) d->CheckBox_Forreign1->click();
      const QList<QListWidgetItem*> found = d->ListBox_FontName->findItems(face, Qt::MatchExactly);
      QCOMPARE(found.size(), 1);
      d->ListBox_FontName->setCurrentItem(found[0]);
      d->ListBox_FontSize->setCurrentRow(14 - kelp::TFontSelDialog::kMinHeight);  // 14 pixels
      PressOk(d->Buttons);
    }));
    QCOMPARE(Q(f->MMSettings().View.FontName), face);
    QCOMPARE(f->MMSettings().View.FontHeight, 14);
    QCOMPARE(Q(f->MMSettings().History.FontList.front()), face);
    // 14 pixels are 10.5 points; the editors keep whole points.
    for (kelp::TwNotePad* e : AllEditors(*f)) {
      QCOMPARE(Q(e->Options().Font.Name), face);
      QCOMPARE(e->Options().Font.Size, 11);
    }
    // 14 pixels: 21 half points, "10.5pt"; the earlier font second.
    QCOMPARE(FontHistoryCaptions(*f), QStringList({"&0) " + face + ",10.5pt", "&1) " + before}));
    // 13 pixels: 19.5 half points go to the even 20, "10pt".
    f->Commands()["ActionFontDown1"]->trigger();
    QCOMPARE(FontHistoryCaptions(*f), QStringList({"&0) " + face + ",10pt", "&1) " + before}));

    // Choosing the second item brings the earlier face back to the front.
    QMenu* fonts = f->findChild<QMenu*>("FontHist1");
    emit fonts->aboutToShow();
    QAction* second = nullptr;
    for (QAction* item : fonts->actions())
      if (item->objectName() == QStringLiteral("fo2")) second = item;
    QVERIFY(second);
    second->trigger();
    QCOMPARE(Q(f->MMSettings().View.FontName), before);
    QCOMPARE(f->MMSettings().View.FontHeight, 13);
    for (kelp::TwNotePad* e : AllEditors(*f)) QCOMPARE(Q(e->Options().Font.Name), before);
    QCOMPARE(FontHistoryCaptions(*f), QStringList({"&0) " + before + ",10pt", "&1) " + face}));

    // Settings and history were written at once.
    auto g = MakeForm(dir.path());
    QCOMPARE(Q(g->MMSettings().View.FontName), before);
    QCOMPARE(g->MMSettings().View.FontHeight, 13);
    QCOMPARE(g->MMSettings().History.FontList.size(), size_t{2});
    QCOMPARE(Q(g->MMSettings().History.FontList[0]), before);
    QCOMPARE(Q(g->MMSettings().History.FontList[1]), face);
  }

  // Sixteen faces at most are offered, numbered "0" ... "F".
  void theFontHistoryShowsSixteenEntries() {
    QTemporaryDir dir;
    auto f = MakeForm(dir.path());
    f->show();
    auto& list = f->MMSettings().History.FontList;
    for (int i = 0; i < 20; ++i) list.push_back(u"Face " + QString::number(i).toStdU16String());
    const QStringList captions = FontHistoryCaptions(*f);
    QCOMPARE(captions.size(), 16);
    QVERIFY(captions[0].startsWith(QStringLiteral("&0) ")));
    QCOMPARE(captions[1], QStringLiteral("&1) Face 0"));
    QCOMPARE(captions[15], QStringLiteral("&F) Face 14"));
  }

  // Without an editor the font submenu is off with its dialog; the two
  // settings dialogs stay on. With one it comes on.
  void theFontSubmenuNeedsAnEditor() {
    QTemporaryDir dir;
    auto f = MakeForm(dir.path());
    // Before the first show there is no tab.
    QCOMPARE(f->ChildCount(), 0);
    f->MMNotePadViewChanged(nullptr);
    QMenu* fonts = f->findChild<QMenu*>("FontHist1");
    QVERIFY(!f->Commands()["DialogFont1"]->isEnabled());
    QVERIFY(!fonts->menuAction()->isEnabled());
    QVERIFY(f->Commands()["DialogAll1"]->isEnabled());
    QVERIFY(f->Commands()["DialogExt1"]->isEnabled());
    f->show();
    QCOMPARE(f->ChildCount(), 1);
    QVERIFY(f->Commands()["DialogFont1"]->isEnabled());
    QVERIFY(fonts->menuAction()->isEnabled());
  }
};

QTEST_MAIN(ViewDialogsTest)
#include "view_dialogs_test.moc"
