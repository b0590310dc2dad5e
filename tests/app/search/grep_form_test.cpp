// The grep window over a small tree made by each test: the rows it lists,
// its encodings, masks and subfolders, a stop, the histories in the settings
// file, opening a hit and the result log.
#include <sys/stat.h>
#include <unistd.h>

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTableView>
#include <memory>
#include <string>

#include "app/search/grep_command.h"
#include "app/search/grep_form.h"
#include "app/search/grep_result_model.h"
#include "app/shell/child_frame.h"
#include "app/shell/commands/command_set.h"
#include "app/shell/kelp22_form.h"
#include "app/shell/tab_strip.h"
#include "app/shell/main_form_support.h"
#include "app/view/wnotepad.h"
#include "encoding/text_file.h"
#include "settings/settings_store.h"

using kelp::TGrepForm;
using kelp::TGrepResultModel;
using kelp::testing_support::MakeForm;

namespace {

QByteArray Bytes(const std::u16string& text, kelp::TFileCode code) {
  return QByteArray::fromStdString(kelp::EncodeText(text, code));
}

void Put(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
  const QString path = dir.filePath(name);
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// The list as "path below the folder:line:text", the way the user reads it.
QStringList Shown(const TGrepForm& g, const QString& root);
QStringList ShownRows(const TGrepForm& g, const QString& root) {
  QStringList rows;
  const TGrepResultModel& m = *g.Results();
  for (int r = 0; r < m.rowCount(); ++r) {
    const QString path = m.index(r, TGrepResultModel::ColPath).data().toString();
    const QString file = m.index(r, TGrepResultModel::ColFile).data().toString();
    if (!path.endsWith(QStringLiteral("/") + file)) rows << QStringLiteral("file column ") + file;
    rows << path.mid(root.size() + 1) + ":" + m.index(r, TGrepResultModel::ColLine).data().toString() + ":" +
                m.index(r, TGrepResultModel::ColText).data().toString();
  }
  return rows;
}

// Printed when a comparison fails.
QStringList Shown(const TGrepForm& g, const QString& root) {
  const QStringList rows = ShownRows(g, root);
  qDebug().noquote() << rows.join(QStringLiteral(" | "));
  return rows;
}

// Fills the boxes and runs one search to its end.
void Search(TGrepForm& g, const QString& dir, const QString& text, const QString& mask, bool subDir,
            int code = 0) {
  g.DirBox()->setEditText(dir);
  g.TextBox()->setEditText(text);
  g.MaskBox()->setEditText(mask);
  g.CodeBox()->setCurrentIndex(code);
  g.SubDirCheck()->setChecked(subDir);
  QSignalSpy ended(&g, &TGrepForm::GrepEnded);
  g.StartGrep();
  QVERIFY(g.Running());
  QCOMPARE(g.StartButton()->text(), QStringLiteral("停止"));
  QVERIFY(ended.wait(10000));
  QVERIFY(!g.Running());
  QCOMPARE(g.StartButton()->text(), QStringLiteral("実行(&R)"));
}

// The tree of most tests: a last line without a line break, two matches in
// one line, Shift_JIS, EUC-JP and UTF-16 files in subfolders, a file that is
// not "*.txt", a file with a control byte near its start, a link back to the
// top folder and a pipe.
void MakeTree(const QTemporaryDir& dir) {
  Put(dir, "a.txt", Bytes(u"一行目\n検索と検索の行\n最後の行に検索", kelp::fcUTF8U));
  Put(dir, "b.dat", Bytes(u"検索\n", kelp::fcUTF8U));
  Put(dir, "c.txt", QByteArray("\x01\x02", 2) + Bytes(u"制御文字の後の検索\n", kelp::fcUTF8U));
  Put(dir, "sub/d.txt", Bytes(u"シフトJIS\r\nここで検索\r\n", kelp::fcANSI));
  Put(dir, "sub/deeper/e.txt", Bytes(u"EUC-JPの検索\n", kelp::fcEUC));
  Put(dir, "sub2/f.txt", Bytes(u"\uFEFFUTF-16\r\n\r\n検索です", kelp::fcUNICODE));
  QVERIFY(QFile::link(dir.path(), dir.filePath("sub/loop")));
  QCOMPARE(mkfifo(dir.filePath("pipe.txt").toLocal8Bit().constData(), 0600), 0);
}

}  // namespace

class GrepFormTest : public QObject {
  Q_OBJECT
  QTemporaryDir data;

 private slots:
  void initTestCase() { qputenv("XDG_DATA_HOME", data.path().toLocal8Bit()); }

  void everyControlHasItsCaptionAndChoices() {
    kelp::TGrepForm g(nullptr, nullptr, nullptr);
    QCOMPARE(g.windowTitle(), QStringLiteral("ファイル検索"));
    QStringList labels;
    for (const QLabel* l : g.findChildren<QLabel*>()) labels << l->text();
    labels.sort();
    QCOMPARE(labels, (QStringList{"ファイル名(&N):", "文字コード(&G):", "検索場所(&D):", "検索語句(&X):"}));
    QCOMPARE(g.BrowseButton()->text(), QStringLiteral("参照(&O)"));
    QCOMPARE(g.StartButton()->text(), QStringLiteral("実行(&R)"));
    QCOMPARE(g.LogButton()->text(), QStringLiteral("結果ログ(&L)"));
    QCOMPARE(g.SubDirCheck()->text(), QStringLiteral("子フォルダ内も探す(&U)"));
    QCOMPARE(g.CaseCheck()->text(), QStringLiteral("大/小文字を区別(&A)"));
    QCOMPARE(g.RegExCheck()->text(), QStringLiteral("Perl風検索(&P)"));
    QCOMPARE(g.MaskBox()->count(), 2);
    QCOMPARE(g.MaskBox()->itemText(0), QStringLiteral("*.*"));
    QCOMPARE(g.MaskBox()->itemText(1), QStringLiteral("*.txt"));
    QCOMPARE(g.MaskBox()->currentText(), QStringLiteral("*.*"));
    QStringList codes;
    for (int i = 0; i < g.CodeBox()->count(); ++i) codes << g.CodeBox()->itemText(i);
    QCOMPARE(codes, (QStringList{"自動選択", "S-JIS", "Unicode", "Big Endian", "UTF8(BOM)", "UTF7", "UTF8", "EUC",
                                 "JIS", "ASCII", "キリル(1251)", "BIG5", "GB2312", "EUC-KR"}));
    QCOMPARE(g.CodeBox()->currentIndex(), 0);
    QStringList columns;
    for (int c = 0; c < g.Results()->columnCount(); ++c)
      columns << g.Results()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    QCOMPARE(columns, (QStringList{"ファイル", "行", "内容", "フルパス"}));
    QCOMPARE(g.ResultList()->selectionBehavior(), QAbstractItemView::SelectRows);
    QCOMPARE(g.Open1()->text(), QStringLiteral("開く(&O)"));
    QCOMPARE(g.Close1()->text(), QStringLiteral("閉じる(&C)"));
  }

  // One row per line, each file's own encoding, the mask with and without
  // subfolders, a link loop walked once and a pipe never opened.
  void rowsOfTheTreeInTheOrderOfTheWalk() {
    QTemporaryDir dir;
    MakeTree(dir);
    kelp::TGrepForm g(nullptr, nullptr, nullptr);
    const QString root = dir.path();
    Search(g, root, QStringLiteral("検索"), QStringLiteral("*.txt"), true);
    QCOMPARE(Shown(g, root), (QStringList{"a.txt:2:検索と検索の行", "a.txt:3:最後の行に検索",
                                          "sub/d.txt:2:ここで検索", "sub/deeper/e.txt:1:EUC-JPの検索",
                                          "sub2/f.txt:3:検索です"}));
    // Without subfolders, "*.*" takes the other file too.
    Search(g, root, QStringLiteral("検索"), QStringLiteral("*.*"), false);
    QCOMPARE(Shown(g, root), (QStringList{"a.txt:2:検索と検索の行", "a.txt:3:最後の行に検索", "b.dat:1:検索"}));
    // A fixed encoding reads the file with the control byte, and reads every
    // file in it: the Shift_JIS, EUC-JP and UTF-16 files no longer match.
    Search(g, root, QStringLiteral("検索"), QStringLiteral("*.txt"), true, kelp::fcUTF8U);
    QCOMPARE(Shown(g, root), (QStringList{"a.txt:2:検索と検索の行", "a.txt:3:最後の行に検索",
                                          QString::fromUtf8("c.txt:1:\x01\x02制御文字の後の検索")}));
  }

  void aBadFolderOrAnEmptyBoxStartsNothing() {
    QTemporaryDir dir;
    kelp::TGrepForm g(nullptr, nullptr, nullptr);
    const struct {
      QString folder, text, mask;
    } cases[] = {{dir.filePath("missing"), "a", "*.*"}, {dir.path(), "", "*.*"}, {dir.path(), "a", ""}};
    for (const auto& c : cases) {
      g.DirBox()->setEditText(c.folder);
      g.TextBox()->setEditText(c.text);
      g.MaskBox()->setEditText(c.mask);
      g.StartGrep();
      QVERIFY2(!g.Running(), qPrintable(c.folder + "|" + c.text + "|" + c.mask));
      QCOMPARE(g.DirBox()->count(), 0);
    }
  }

  // Enter in a box starts a search; Enter in any box while it runs stops it
  // (the end of a worker reaches the window only through its event loop).
  void enterInABoxStartsAndStops() {
    QTemporaryDir dir;
    Put(dir, "a.txt", Bytes(u"エンター\n", kelp::fcUTF8U));
    kelp::TGrepForm g(nullptr, nullptr, nullptr);
    g.DirBox()->setEditText(dir.path());
    g.TextBox()->setEditText(QStringLiteral("エンター"));
    QTest::keyClick(g.TextBox()->lineEdit(), Qt::Key_Return);
    QVERIFY(g.Running());
    QCOMPARE(g.StartButton()->text(), QStringLiteral("停止"));
    QTest::keyClick(g.CodeBox(), Qt::Key_Enter);
    QVERIFY(!g.Running());
    QCOMPARE(g.StartButton()->text(), QStringLiteral("実行(&R)"));
    QTest::keyClick(g.MaskBox()->lineEdit(), Qt::Key_Return);
    QVERIFY(g.Running());
    QSignalSpy ended(&g, &TGrepForm::GrepEnded);
    QVERIFY(ended.wait(10000));
    QCOMPARE(Shown(g, dir.path()), QStringList{"a.txt:1:エンター"});
  }

  // The stop comes as the first rows arrive: the rows found before it stay,
  // in the order of the walk, and none comes after it; a new search clears
  // them.
  void aStopKeepsTheRowsFoundAndANewSearchClearsThem() {
    QTemporaryDir dir;
    QStringList all;
    for (int i = 0; i < 3000; ++i) {
      const QString name = QStringLiteral("f%1.txt").arg(i, 4, 10, QLatin1Char('0'));
      Put(dir, name, Bytes(u"前\n止める行\n", kelp::fcUTF8U));
      all << name + ":2:止める行";
    }
    Put(dir, "zz/last.txt", Bytes(u"一つだけ\n", kelp::fcUTF8U));
    kelp::TGrepForm g(nullptr, nullptr, nullptr);
    g.DirBox()->setEditText(dir.path());
    g.TextBox()->setEditText(QStringLiteral("止める"));
    g.SubDirCheck()->setChecked(true);
    QSignalSpy ended(&g, &TGrepForm::GrepEnded);
    int keptAtStop = -1;
    QMetaObject::Connection c =
        connect(g.Results(), &QAbstractItemModel::rowsInserted, this, [&] {
          if (keptAtStop >= 0) return;
          keptAtStop = 0;
          g.StopGrep();
          keptAtStop = g.Results()->rowCount();
        });
    g.StartGrep();
    QCOMPARE(g.StartButton()->text(), QStringLiteral("停止"));
    QTRY_VERIFY(keptAtStop > 0);
    disconnect(c);
    QVERIFY(!g.Running());
    QCOMPARE(g.StartButton()->text(), QStringLiteral("実行(&R)"));
    QTest::qWait(500);
    QCOMPARE(ended.count(), 0);
    const QStringList kept = Shown(g, dir.path());
    QCOMPARE(kept.size(), keptAtStop);
    QVERIFY(kept.size() < all.size());
    QCOMPARE(kept, all.mid(0, kept.size()));

    Search(g, dir.path(), QStringLiteral("一つだけ"), QStringLiteral("*.*"), true);
    QCOMPARE(Shown(g, dir.path()), QStringList{"zz/last.txt:1:一つだけ"});
  }

  // Written when a search starts and when a folder is chosen, read by the
  // next window; after a failed write none is tried again.
  void historiesAndFlagsInTheSettingsFile() {
    QTemporaryDir settings, a, b;
    const std::string ini = settings.filePath("kelp.ini").toStdString();
    kelp::TSettingsStore store(ini);
    {
      kelp::TGrepForm g(nullptr, nullptr, &store);
      g.CaseCheck()->setChecked(true);
      Search(g, a.path(), QStringLiteral("一"), QStringLiteral("*.*"), true);
      Search(g, b.path(), QStringLiteral("二"), QStringLiteral("*.*"), false);
      g.RegExCheck()->setChecked(true);
      Search(g, a.path(), QStringLiteral("三"), QStringLiteral("*.*"), false);
      g.FolderChosen(b.path());
    }
    const kelp::TGrepSettings saved = store.LoadGrep();
    QCOMPARE(saved.Dirs, (std::vector<std::u16string>{b.path().toStdU16String(), a.path().toStdU16String()}));
    QCOMPARE(saved.Patterns, (std::vector<std::u16string>{u"三", u"二", u"一"}));
    QCOMPARE(saved.SubDir, false);
    QCOMPARE(saved.Case, true);
    QCOMPARE(saved.Short, true);

    kelp::TGrepForm next(nullptr, nullptr, &store);
    QCOMPARE(next.DirBox()->count(), 2);
    QCOMPARE(next.DirBox()->currentText(), b.path());
    QCOMPARE(next.TextBox()->itemText(2), QStringLiteral("一"));
    QCOMPARE(next.TextBox()->currentText(), QStringLiteral("三"));
    QVERIFY(next.CaseCheck()->isChecked());
    QVERIFY(next.RegExCheck()->isChecked());
    QVERIFY(!next.SubDirCheck()->isChecked());

    // The settings file's folder is missing: the first write fails, and once
    // the folder is there no write is tried again.
    const QString lockedIni = settings.filePath("later/kelp.ini");
    kelp::TSettingsStore lockedStore(lockedIni.toStdString());
    kelp::TGrepForm g(nullptr, nullptr, &lockedStore);
    Search(g, a.path(), QStringLiteral("一"), QStringLiteral("*.*"), false);
    QVERIFY(lockedStore.WriteLocked());
    QVERIFY(QDir().mkpath(settings.filePath("later")));
    Search(g, a.path(), QStringLiteral("二"), QStringLiteral("*.*"), false);
    g.FolderChosen(b.path());
    QVERIFY(!QFile::exists(lockedIni));
  }

  // In the main window: the command makes the window, a double click opens
  // the file at the line with the text highlighted, the list's menu, the
  // result log and the tab's menu.
  void aHitOpensAtItsLineHighlightedAndTheLogIsANewDocument() {
    QTemporaryDir settings, dir;
    MakeTree(dir);
    auto form = MakeForm(settings.path());
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    const int tabsBefore = form->ChildCount();
    form->Commands()["ActionGrep1"]->trigger();
    QCOMPARE(form->ChildCount(), tabsBefore + 1);
    auto* g = qobject_cast<TGrepForm*>(form->ActiveChild());
    QVERIFY(g != nullptr);
    QCOMPARE(g->ThisTab()->Caption(), QStringLiteral("ファイル検索"));
    g->CaseCheck()->setChecked(false);
    g->RegExCheck()->setChecked(true);
    Search(*g, dir.path(), QStringLiteral("検.$"), QStringLiteral("*.txt"), true);
    QCOMPARE(g->ThisTab()->Caption(), QStringLiteral("検.$"));
    QCOMPARE(Shown(*g, dir.path()),
             (QStringList{"a.txt:3:最後の行に検索", "sub/d.txt:2:ここで検索", "sub/deeper/e.txt:1:EUC-JPの検索"}));

    // No row selected: the list's menu does not show.
    QVERIFY(!g->ShowListMenu(QPoint(5, 5)));
    QVERIFY(!g->Open1()->isVisible());

    QTableView* list = g->ResultList();
    const QModelIndex hit = g->Results()->index(1, TGrepResultModel::ColText);
    list->scrollTo(hit);
    const QPoint at = list->visualRect(hit).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    kelp::TChildFrame* doc = form->ActiveDocument();
    QVERIFY(doc != nullptr);
    QCOMPARE(QString::fromStdU16String(doc->DocPath()), dir.filePath("sub/d.txt"));
    QCOMPARE(doc->OpenCode(), kelp::fcANSI);
    kelp::TwNotePad* e = doc->NotePad1();
    QCOMPARE(e->CaretLine(), 1);
    QCOMPARE(e->SearchText(), u"検.$");
    QVERIFY(e->SearchIgCase());
    QVERIFY(e->SearchWithRegEx());
    QCOMPARE(form->MMGetSubEditor()->SearchText(), u"検.$");

    // Back in the grep tab, the selected row's menu opens the other hit.
    form->ActivateTab(g->ThisTab()->PageIndex());
    list->setCurrentIndex(g->Results()->index(0, 0));
    QVERIFY(g->ShowListMenu(QPoint(5, 5)));
    QVERIFY(g->Open1()->isVisible());
    QVERIFY(g->Open1()->isEnabled());
    g->ListMenu()->close();
    g->Open1()->trigger();
    QCOMPARE(QString::fromStdU16String(form->ActiveDocument()->DocPath()), dir.filePath("a.txt"));
    QCOMPARE(form->ActiveEditor()->CaretLine(), 2);

    // The log: the description of the search, then two lines per row.
    form->ActivateTab(g->ThisTab()->PageIndex());
    const int tabs = form->ChildCount();
    g->ResultLog();
    QCOMPARE(form->ChildCount(), tabs + 1);
    const QString d = dir.path();
    QCOMPARE(QString::fromStdU16String(form->ActiveEditor()->Text()),
             "ファイル名:" + d + "\n検索語句:検.$\nファイル名:*.txt\n文字コード:自動選択\n子フォルダ内も探す:1\n"
             "大/小文字を区別する:0\nPerl風検索:1\nfile://" + d + "/a.txt\n3:最後の行に検索\nfile://" + d +
             "/sub/d.txt\n2:ここで検索\nfile://" + d + "/sub/deeper/e.txt\n1:EUC-JPの検索\n");

    // "閉じる(&C)" of the tab's menu.
    g->Close1()->trigger();
    QCOMPARE(form->ChildCount(), tabs);
    for (int i = 0; i < form->ChildCount(); ++i) QVERIFY(qobject_cast<TGrepForm*>(form->Child(i)) == nullptr);
  }

  // The last tab closed from its menu leaves an untitled document; the
  // command takes the search text and the active document's folder.
  void closingTheLastTabLeavesADocument() {
    QTemporaryDir settings, dir;
    Put(dir, "x.txt", Bytes(u"x\n", kelp::fcUTF8U));
    auto form = MakeForm(settings.path(), {dir.filePath("x.txt")});
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    form->MMGetSubEditor()->SetSearchText(u"探す");
    TGrepForm* g = kelp::NewGrepForm(*form);
    QCOMPARE(g->TextBox()->currentText(), QStringLiteral("探す"));
    QCOMPARE(g->DirBox()->currentText(), dir.path());
    while (form->ChildCount() > 1) form->Child(0)->Closed(true);
    QCOMPARE(form->Child(0), g);
    g->Close1()->trigger();
    QCOMPARE(form->ChildCount(), 1);
    QVERIFY(form->ActiveDocument() != nullptr);
    QVERIFY(form->ActiveDocument()->DocPath().empty());
  }
};

QTEST_MAIN(GrepFormTest)
#include "grep_form_test.moc"
