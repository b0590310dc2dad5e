// The main window: first show, closing, settings across a restart, the open
// history, command states, shortcuts, drops and the line option.

#include <signal.h>
#include <sys/resource.h>

#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPrinter>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>
#include <memory>

#include "app/dialogs/picture_file.h"
#include "app/macro/key_macro.h"
#include "app/message_box_answer.h"
#include "app/print/notepad_printer.h"
#include "app/print/pdf_reader.h"
#include "app/print/print_dialog.h"
#include "app/shell/child_frame.h"
#include "app/shell/client_area.h"
#include "app/shell/commands/command_set.h"
#include "app/shell/kelp22_form.h"
#include "app/shell/main_form_support.h"
#include "app/shell/message_box.h"
#include "app/shell/tab_strip.h"
#include "app/view/wnotepad.h"
#include "settings/mem_ini_file.h"

using kelp::TChildFrame;
using kelp::TKelp22Form;
using kelp::TKelp22Start;
using kelp::testing_support::MakeFile;
using kelp::testing_support::TBoxAnswerer;

namespace {

// Turns the UTF-16 strings that the editor and settings return into QString, so QCOMPARE can
// compare them with Qt paths and print both sides when they differ.
QString Q(const std::u16string& s) { return QString::fromStdU16String(s); }

// A document whose close question is the one a user answers: "変更を保存
// しますか？" with Yes, No and Cancel; Yes saves. It records who was asked.
class TAskingFrame : public TChildFrame {
 public:
  // The frame has an empty document path and fcNONE, and it sits on the form's own tab strip and
  // client area. The list it writes to is only pointed at, so the caller's list must outlive every
  // frame made with it.
  TAskingFrame(TKelp22Form& f, const QString& name, QStringList* asked)
      : TChildFrame(f.MMGetPageControl(), f.ClientArea(), std::u16string(), kelp::fcNONE),
        FName(name),
        FAsked(asked) {}
  // An unmodified document closes without a question and is not recorded. A modified one records
  // its name first and then asks. Yes returns whatever TabSaved reports, so a failed save keeps
  // the tab. No lets it close. Cancel, or any other answer, refuses the close.
  bool TabCanClose() override {
    if (!NotePad1()->Modified()) return true;
    FAsked->push_back(FName);
    switch (kelp::KelpMessageBox(this, QStringLiteral("変更を保存しますか？"), FName, QMessageBox::Question,
                                 QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
      case QMessageBox::Yes:
        return TabSaved();
      case QMessageBox::No:
        return true;
      default:
        return false;
    }
  }
  // Shown as the caption of the question and recorded in the shared list, so a test can check
  // which documents were asked, and in what order.
  QString FName;
  QStringList* FAsked;
};

// Owns one form through a unique_ptr, so the form is destroyed where the fixture goes out of
// scope. Two fixtures given the same folder, one after the other, show what the first one left
// behind.
class TFormFixture {
 public:
  explicit TFormFixture(const QString& settingsDir, QStringList args = {})
      : form(kelp::testing_support::MakeForm(settingsDir, std::move(args))) {}
  // Lets a test write f->Member and *f as if the fixture were the form itself.
  TKelp22Form& operator*() { return *form; }
  TKelp22Form* operator->() { return form.get(); }
  std::unique_ptr<TKelp22Form> form;
};

// Looks the action up in the form's command set by its object name and reads its enabled state.
// Used with both the enabled and the disabled lists of the command-state rows.
bool Enabled(TKelp22Form& f, const char* name) { return f.Commands()[name]->isEnabled(); }

}  // namespace

// The data folder lives as long as the test object, so every test function shares the same
// recent-documents location. Each function makes its own folder for files and settings.
class MainWindowTest : public QObject {
  Q_OBJECT
  QTemporaryDir data;

 private slots:
  // Runs once before every other slot. pathsCompareExactlyAndTheRecentListIsWritten later reads
  // data/recently-used.xbel from here, and anUnwritableRecentListIsSkippedSilently points the
  // variable elsewhere and then sets it back to this folder.
  void initTestCase() {
    // The desktop's recent-documents list goes to a folder of the test.
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
  }

  // The same folder serves two forms in turn: first with no arguments, then with a line option and
  // a file. Before show the form has no tab; the first show is what opens documents.
  void firstShowOpensTheArgumentsWithTheLineOptionOrOneUntitledDocument() {
    QTemporaryDir dir;
    const QString a = MakeFile(dir, "a.txt", "one\ntwo\nthree\nfour\n");
    {
      TFormFixture f(dir.path());
      QCOMPARE(f->ChildCount(), 0);
      f->show();
      QCOMPARE(f->ChildCount(), 1);
      QVERIFY(f->ActiveDocument()->DocPath().empty());
      // The application title; the active document's frame, maximized in the
      // tab arrangement, adds its own caption after it.
      QVERIFY(f->windowTitle().startsWith(QStringLiteral("Kelp[けるぷ]")));
      // The application icon: transparent corners, the sea at the edge, the
      // page in the upper middle.
      const QImage icon = f->windowIcon().pixmap(128, 128).toImage();
      QCOMPARE(icon.size(), QSize(128, 128));
      QCOMPARE(qAlpha(icon.pixel(1, 1)), 0);
      // At the left edge, halfway down, blue must exceed red by more than 60; for example blue 200
      // and red 120 pass.
      QCOMPARE(icon.pixelColor(14, 64).blue() > icon.pixelColor(14, 64).red() + 60, true);
      QCOMPARE(icon.pixelColor(40, 26), QColor(0xfb, 0xfa, 0xf3));
      // The status bar is exactly eight pixels taller than a line of its font, so a 17-pixel font
      // gives a bar 25 pixels high.
      QCOMPARE(f->statusBar()->height(), f->statusBar()->fontMetrics().height() + 8);
    }
    {
      TFormFixture f(dir.path(), {"/j3", a});
      f->show();
      QCOMPARE(f->ChildCount(), 1);
      QCOMPARE(Q(f->ActiveDocument()->DocPath()), a);
      // "/j3" puts the caret on line index 2, the third line "three", so the option counts from
      // one while CaretLine counts from zero. Once the file has used it, the pending line goes
      // back to 0.
      QCOMPARE(f->ActiveEditor()->CaretLine(), 2);
      QCOMPARE(f->NextOpenLine(), 0);
      // "/je": the last line; a line option with no file after it is cleared.
      f->MMAcceptFile(u"/je", kelp::fcNONE);
      // A pending line of -1 stands for the last line.
      QCOMPARE(f->NextOpenLine(), -1);
      // A path ending in "/x" and then an empty name both go through MMAcceptFile; after the two
      // calls the pending -1 is gone and 0 is back.
      f->MMAcceptFile(dir.filePath("b.txt").toStdU16String() + u"/x", kelp::fcNONE);
      f->MMAcceptFile(u"", kelp::fcNONE);
      QCOMPARE(f->NextOpenLine(), 0);
      // A path already open re-opens its tab rather than adding one.
      QVERIFY(f->MMAcceptFile(a.toStdU16String(), kelp::fcNONE) == f->ActiveEditor());
      QCOMPARE(f->ChildCount(), 1);
    }
  }

  // Paths are compared case-sensitively. OpenLog puts the newest entry first, so upper, opened
  // second, is at index 0. DirList entries end with a slash. Each opened file also reaches the
  // desktop's recent-documents list.
  void pathsCompareExactlyAndTheRecentListIsWritten() {
    QTemporaryDir dir;
    const QString lower = MakeFile(dir, "a.txt", "x");
    const QString upper = MakeFile(dir, "A.txt", "y");
    TFormFixture f(dir.path());
    f->show();
    f->MMAcceptFile(lower.toStdU16String(), kelp::fcNONE);
    f->MMAcceptFile(upper.toStdU16String(), kelp::fcNONE);
    // Two files that differ by case are two documents and two history entries.
    QVERIFY(f->MMTabExists(lower.toStdU16String()) != f->MMTabExists(upper.toStdU16String()));
    QCOMPARE(f->MMSettings().History.OpenLog.size(), size_t{2});
    QCOMPARE(Q(f->MMSettings().History.OpenLog[0]), upper);
    QCOMPARE(Q(f->MMSettings().History.DirList[0]), dir.path() + "/");
    // An empty name matches no tab, even though the untitled document's own path is empty.
    QVERIFY(f->MMTabExists(u"") == nullptr);
    // The freedesktop recent-files list lives at XDG_DATA_HOME/recently-used.xbel, which
    // initTestCase pointed at the test's data folder.
    QFile xbel(data.filePath("recently-used.xbel"));
    QVERIFY(xbel.open(QIODevice::ReadOnly));
    const QByteArray list = xbel.readAll();
    QVERIFY(list.contains(QUrl::fromLocalFile(lower).toEncoded()));
    QVERIFY(list.contains(QUrl::fromLocalFile(upper).toEncoded()));
    // Each entry names the application that opened it, so the list must hold both the bookmark
    // element and the name Kelp.
    QVERIFY(list.contains("<bookmark:application "));
    QVERIFY(list.contains("name=\"Kelp\""));
  }

  // With no answers queued, any message box would be recorded by the answerer, so an empty Seen
  // list shows that the failed write to the recent list showed nothing, while the file itself
  // still opened.
  void anUnwritableRecentListIsSkippedSilently() {
    QTemporaryDir dir;
    const QString a = MakeFile(dir, "a.txt", "x");
    // XDG_DATA_HOME names a file: the list cannot be written there.
    const QString blocker = MakeFile(dir, "blocker", "");
    qputenv("XDG_DATA_HOME", blocker.toLocal8Bit());
    TFormFixture f(dir.path());
    f->show();
    TBoxAnswerer answers({});
    QVERIFY(f->MMAcceptFile(a.toStdU16String(), kelp::fcNONE) != nullptr);
    QVERIFY(answers.Seen().empty());
    // Points the variable back at the shared data folder, so later tests write their recent lists
    // where the xbel check expects them.
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
  }

  // The name is made relative to the working directory and prefixed with "./x/../". x does not
  // exist, yet the name resolves. The document path then comes out absolute and still names the
  // link, not its target, and the history records it the same way.
  void aSymbolicLinkOpensUnderTheNameItWasGiven() {
    QTemporaryDir dir;
    const QString target = MakeFile(dir, "target.txt", "t");
    const QString link = dir.filePath("link.txt");
    QVERIFY(QFile::link(target, link));
    TFormFixture f(dir.path());
    f->show();
    QVERIFY(f->MMAcceptFile(u"./x/../" + QDir(QDir::currentPath()).relativeFilePath(link).toStdU16String(),
                            kelp::fcNONE));
    QCOMPARE(Q(f->ActiveDocument()->DocPath()), link);
    QCOMPARE(Q(f->MMSettings().History.OpenLog[0]), link);
  }

  // The image is saved as PNG under an upper-case extension, then copied under the extensions .jpg
  // and .tif. Only the .PNG copy loads, so the decoder is picked by the extension without regard
  // to case, and the bytes must match it.
  void theBackgroundPictureIsDecodedByItsExtension() {
    QTemporaryDir dir;
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString png = dir.filePath("back.PNG");
    QVERIFY(image.save(png, "PNG"));
    const QString misnamed = dir.filePath("back.jpg");
    QVERIFY(QFile::copy(png, misnamed));
    const QString other = dir.filePath("back.tif");
    QVERIFY(QFile::copy(png, other));
    QVERIFY(!kelp::LoadPictureFile(png).isNull());
    QVERIFY(kelp::LoadPictureFile(misnamed).isNull());  // PNG bytes are no JPEG
    QVERIFY(kelp::LoadPictureFile(other).isNull());
    QVERIFY(kelp::LoadPictureFile(dir.filePath("none.png")).isNull());
    // The settings name it; the editors get it only when it loads.
    for (const auto& [path, shown] : {std::pair{png, true}, std::pair{misnamed, false}}) {
      QFile ini(dir.filePath("kelp.ini"));
      QVERIFY(ini.open(QIODevice::WriteOnly));
      ini.write("[BITMAP]\r\nPATH=" + path.toUtf8() + "\r\n");
      ini.close();
      TFormFixture f(dir.path());
      QCOMPARE(Q(f->MMGetSubEditor()->Options().BackGroundBMP), shown ? path : QString());
      f->show();
      QCOMPARE(Q(f->ActiveEditor()->Options().BackGroundBMP), shown ? path : QString());
    }
  }

  // Four tabs: the untitled one from the first show and three modified asking frames. Closing the
  // window asks the tabs in order and stops at the first Cancel. Closing all through the command
  // afterwards asks again from the first tab that is left.
  void closeAllAsksTheFirstTabAndCancelKeepsTheRest() {
    QTemporaryDir dir;
    TFormFixture f(dir.path());
    f->show();
    QStringList asked;
    TAskingFrame* docs[3];
    const char* names[] = {"one", "two", "three"};
    for (int i = 0; i < 3; ++i) {
      // Each frame is added as its own tab, and an insert makes it modified so that its close
      // question fires. The QPointer copies below become null if a frame is deleted.
      docs[i] = new TAskingFrame(*f, names[i], &asked);
      f->AddChildWindow(docs[i]);
      docs[i]->NotePad1()->SetSelectedText(u"text");
      QVERIFY(docs[i]->NotePad1()->Modified());
    }
    // Tabs: the untitled first document (unmodified), one, two, three.
    QCOMPARE(f->ChildCount(), 4);
    QPointer<TAskingFrame> one = docs[0], two = docs[1], three = docs[2];
    {
      // The answerer is scoped to this block: it answers the boxes in queue order, No then Cancel,
      // and records caption, text, icon and buttons for each box it sees.
      TBoxAnswerer answers({QMessageBox::No, QMessageBox::Cancel});
      QVERIFY(!f->close());
      // "three" was never asked: the Cancel given to "two" stopped the close before it.
      QCOMPARE(asked, QStringList({"one", "two"}));
      QCOMPARE(answers.Seen().size(), size_t{2});
      QCOMPARE(answers.Seen()[0].caption, QStringLiteral("one"));
      QCOMPARE(answers.Seen()[0].text, QStringLiteral("変更を保存しますか？"));
      QCOMPARE(answers.Seen()[0].icon, QMessageBox::Question);
      QCOMPARE(answers.Seen()[0].buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    }
    // The unmodified document closed without a question, the first modified
    // one was discarded, the other two stay with their text.
    QCOMPARE(f->ChildCount(), 2);
    // Child returns the base TKelpChild pointer, so the frames are cast to it for the comparison.
    QCOMPARE(f->Child(0), static_cast<kelp::TKelpChild*>(two.data()));
    QCOMPARE(f->Child(1), static_cast<kelp::TKelpChild*>(three.data()));
    QVERIFY(two->NotePad1()->Modified() && three->NotePad1()->Modified());
    QVERIFY(f->isVisible());
    // Closing all through the command asks again from the first tab.
    TBoxAnswerer more({QMessageBox::No, QMessageBox::No});
    f->Commands()["ActionAllClose1"]->trigger();
    // "two" is asked a second time because the first close left it open. With both answered No,
    // the list ends with one fresh untitled tab.
    QCOMPARE(asked, QStringList({"one", "two", "two", "three"}));
    QCOMPARE(f->ChildCount(), 1);
    QVERIFY(f->ActiveDocument()->DocPath().empty());
  }

  // Closing the only document still leaves one tab: a new untitled frame replaces it, which is a
  // different object from the one closed.
  void theLastTabClosedLeavesOneUntitledTab() {
    QTemporaryDir dir;
    const QString a = MakeFile(dir, "a.txt", "abc");
    TFormFixture f(dir.path(), {a});
    f->show();
    QCOMPARE(f->ChildCount(), 1);
    QPointer<TChildFrame> first = f->ActiveDocument();
    f->Commands()["FileClose1"]->trigger();
    QCOMPARE(f->ChildCount(), 1);
    QVERIFY(f->ActiveDocument() != first.data());
    QVERIFY(f->ActiveDocument()->DocPath().empty());
    // The close box of the tab closes at the next idle moment.
    QPointer<TChildFrame> untitled = f->ActiveDocument();
    // The close box signal does not close at once: right after the emit the same frame is still
    // active, and only QTRY, which spins the event loop, sees the replacement.
    emit f->MMGetPageControl()->CloseBoxClicked(0);
    QCOMPARE(f->ActiveDocument(), untitled.data());
    QTRY_VERIFY(f->ActiveDocument() != untitled.data());
    QCOMPARE(f->ChildCount(), 1);
  }

  // The editor text grows beyond the old content, so that saving must write more bytes than the
  // limit allows. Permissions and the limit are put back before the checks, so a failing check
  // cannot leave them in place for the rest of the run.
  void aFailedWriteRefusesTheExit() {
    QTemporaryDir dir;
    const QString folder = dir.filePath("locked");
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + "/a.txt";
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("original");
    file.close();
    TFormFixture f(dir.path(), {path});
    f->show();
    f->ActiveEditor()->SelectAll();
    f->ActiveEditor()->SetSelectedText(u"a longer text that does not fit under the limit");
    // A read-only folder and file; root writes anyway, so the size of any
    // file written is limited too.
    QFile::setPermissions(path, QFile::ReadOwner);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    ::signal(SIGXFSZ, SIG_IGN);
    // Zeroed first, so old holds defined values even before getrlimit fills it.
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    rlimit limit = old;
    // A soft limit of 4 bytes is under the 8 bytes of "original" and far under the new text, so
    // any save attempt fails.
    limit.rlim_cur = 4;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    bool closed = true;
    {
      // Yes answers the save question; Ok is queued for the box that reports the failed save.
      TBoxAnswerer answers({QMessageBox::Yes, QMessageBox::Ok});
      closed = f->close();
    }
    ::setrlimit(RLIMIT_FSIZE, &old);
    // Write permission is restored so the temporary folder can be removed when the test ends.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(!closed);
    QVERIFY(f->isVisible());
    QCOMPARE(f->ChildCount(), 1);
    QVERIFY(f->ActiveEditor()->Modified());
    QFile back(path);
    QVERIFY(back.open(QIODevice::ReadOnly));
    QCOMPARE(back.readAll(), QByteArray("original"));
    // A refused exit writes no file history at all; settingsSurviveARestart shows that one
    // successful close writes it once.
    QCOMPARE(f->FileHistoryWrites(), 0);
  }

  // The first form changes the geometry, wrap mode, drawing option, font size, toolbar visibility
  // and a file state, then closes. The second form reads them back before it is shown; a third
  // form checks that the maximized state is remembered.
  void settingsSurviveARestart() {
    QTemporaryDir dir;
    const QString a = MakeFile(dir, "a.txt", "0123456789\nabc\n");
    const QString b = MakeFile(dir, "b.txt", "b");
    int32_t fontHeight = 0;
    {
      TFormFixture f(dir.path(), {a, b});
      f->show();
      f->setGeometry(120, 90, 640, 480);
      fontHeight = f->MMSettings().View.FontHeight;
      f->Commands()["ActionWrapRight1"]->trigger();
      f->Commands()["DrawNot1"]->trigger();
      f->Commands()["ActionFontUP1"]->trigger();
      f->Commands()["ViewBar1"]->trigger();  // the first toolbar hidden
      // The caret and marks of a.txt, kept as its document keeps them.
      f->ActivateTab(0);
      kelp::TwNotePad* e = f->ActiveEditor();
      e->AddMark(0);
      e->AddMark(11);
      // The marks sit at offsets 0 and 11; 11 is where "abc" starts, after the 10 digits and their
      // line break. The caret is moved to offset 4.
      e->Select(4, 0);
      // The file state is stored directly with the same caret and marks, so what is read back
      // after the restart does not depend on when the form takes it from the editor.
      f->MMFileHistory().StoreFileState(a.toStdU16String(), 4, {0, 11});
      QVERIFY(f->close());
      QCOMPARE(f->FileHistoryWrites(), 1);
    }
    TFormFixture g(dir.path());
    QCOMPARE(g->geometry(), QRect(120, 90, 640, 480));
    const kelp::TKelpSettings& s = g->MMSettings();
    // "ActionWrapRight1" is stored as WrapType 2; the wrap-menu test shows WrapType 1 for wrap at
    // a width.
    QCOMPARE(s.View.WrapType, 2);
    QVERIFY(g->Commands()["ActionWrapRight1"]->isChecked());
    QCOMPARE(g->MMGetSubEditor()->WordWrap(), kelp::wwRight);
    QVERIFY(s.View.DrawNot);
    QVERIFY(g->MMGetSubEditor()->Options().DrawNot);
    QVERIFY(g->Commands()["DrawNot1"]->isChecked());
    QCOMPARE(s.View.FontHeight, fontHeight + 1);
    QVERIFY(!s.ToolBars.Visible[0]);
    QVERIFY(!g->Commands()["ViewBar1"]->isChecked());
    QCOMPARE(s.History.OpenLog.size(), size_t{2});
    QCOMPARE(Q(s.History.OpenLog[0]), b);
    QCOMPARE(Q(s.History.OpenLog[1]), a);
    QCOMPARE(Q(s.History.DirList[0]), dir.path() + "/");
    const kelp::TFileState state = g->MMFileHistory().RestoreFileState(a.toStdU16String());
    QCOMPARE(state.Caret, 4);
    QCOMPARE(state.Marks, (kelp::AInteger{0, 11}));
    g->show();
    // Visible[0] maps to ToolBar(1), so the toolbars are counted from one while the settings array
    // counts from zero; ToolBar(2) stays visible.
    QVERIFY(!g->ToolBar(1)->isVisible());
    QVERIFY(g->ToolBar(2)->isVisible());
    // A maximized window is remembered as such.
    g->showMaximized();
    QVERIFY(g->close());
    TFormFixture h(dir.path());
    QVERIFY(h->MMSettings().Window.Maximized);
    h->show();
    QVERIFY(h->isMaximized());
  }

  // Opens 31 files, one more than the menu shows. Each item's accelerator runs from &0 to &9 and
  // then through the letters: 10 digits plus A to T, 20 letters, make 30, so the last item is
  // "&T)".
  void theThirtyFirstFilePushesOutTheOldest() {
    QTemporaryDir dir;
    QStringList files;
    for (int i = 1; i <= 31; ++i) files.push_back(MakeFile(dir, QStringLiteral("f%1.txt").arg(i), "x"));
    {
      TFormFixture f(dir.path());
      f->show();
      for (const QString& file : files) f->MMAcceptFile(file.toStdU16String(), kelp::fcNONE);
      QMenu menu;
      f->RebuildOpenHistory(&menu);
      QCOMPARE(menu.actions().size(), 30);
      QCOMPARE(menu.actions()[0]->text(), QStringLiteral("&0) f31.txt \t(") + dir.path() + ")");
      QCOMPARE(menu.actions()[0]->statusTip(), files[30]);
      // The icon marks an entry whose file is open in a tab, and every file here is open.
      QVERIFY(!menu.actions()[0]->icon().isNull());  // open in a tab
      QCOMPARE(menu.actions()[29]->text().left(4), QStringLiteral("&T) "));
      QCOMPARE(menu.actions()[29]->statusTip(), files[1]);
      // A deleted file leaves the submenu when it opens again.
      QVERIFY(QFile::remove(files[30]));
      f->RebuildOpenHistory(&menu);
      // f31 is skipped because it no longer exists, f30 moves to the top, and the count stays 30,
      // so the menu drew on one more entry beyond those first 30.
      QCOMPARE(menu.actions()[0]->statusTip(), files[29]);
      QCOMPARE(menu.actions().size(), 30);
      QVERIFY(f->close());
    }
    TFormFixture g(dir.path());
    // Only the first 30 entries were written; the entry of the deleted file
    // stays in the file until the history is written again.
    const auto& log = g->MMSettings().History.OpenLog;
    QCOMPARE(log.size(), size_t{30});
    QCOMPARE(Q(log.front()), files[30]);
    QCOMPARE(Q(log.back()), files[1]);
  }

  // Each row loads text, sets a selection and says whether the text came from a file. It lists the
  // status panel text expected and the commands that must be on or off. "always" holds the
  // commands that are on in each of the first four rows.
  void commandStatesFollowTheEditor_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<bool>("withPath");
    QTest::addColumn<QString>("panel1");
    QTest::addColumn<QStringList>("enabled");
    QTest::addColumn<QStringList>("disabled");
    const QStringList always{"FileNew1",       "FileOpen1",       "ActionAddMark1",  "ActionPrint1",
                             "ActionWrapNone1", "ActionSaved1",   "ActionSavedAs1",  "ActionExit1",
                             "ActionAllClose1", "ActionSearch1",  "ActionReplace1",  "ActionFindNext1"};
    // An empty untitled document: the caret is at the end of the text, so panel 1 shows "EOF", and
    // with nothing typed and no file, the edit, reload and parent-folder commands are off.
    QTest::newRow("empty untitled") << "" << 0 << 0 << false << "EOF" << always
                                    << QStringList{"ActionCut1",    "ActionCopy1",   "ActionDelete1",
                                                   "ActionSelAll1", "ActionUndo1",   "ActionReload1",
                                                   "ReloadCode13",  "ActionParent1", "ActionMarkJump1",
                                                   "ActionClearFindString1"};
    // The caret at offset 1 stands before the tab, whose code, 9, panel 1 shows in hex as
    // "0x0009". Because the text came from a file, reload and the parent folder are on.
    QTest::newRow("caret before a tab")
        << "a\tb" << 1 << 0 << true << "0x0009"
        << always + QStringList{"ActionSelAll1", "ActionReload1", "ReloadCode1", "ActionParent1"}
        << QStringList{"ActionCut1", "ActionCopy1", "ActionDelete1"};
    // Offset 2 is the line end after "ab", which panel 1 names as a line break. With no selection,
    // copy is off.
    QTest::newRow("caret at a line end")
        << "ab\ncd" << 2 << 0 << true << "改行" << always << QStringList{"ActionCopy1"};
    // Offset 1 with length 3 selects "bcd", so panel 1 counts 3 characters. Without a file, reload
    // and the parent folder stay off.
    QTest::newRow("selection in a line") << "abcdef\ngh" << 1 << 3 << false << "3文字選択"
                                         << always + QStringList{"ActionCut1", "ActionCopy1", "ActionDelete1"}
                                         << QStringList{"ActionReload1", "ActionParent1"};
    // Offsets 1 to 5 cover "bc", the line break and "d", so 4 characters: the line break counts as
    // one.
    QTest::newRow("selection over a line end")
        << "abc\ndef" << 1 << 4 << false << "4文字選択" << QStringList{"ActionCut1", "ActionCopy1"}
        << QStringList{"ActionReload1"};
  }

  // The form is told of the view change by hand after the selection is set, so the states checked
  // are the ones it works out from the editor. The undo check afterwards relies on no such call.
  void commandStatesFollowTheEditor() {
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(bool, withPath);
    QFETCH(QString, panel1);
    QFETCH(QStringList, enabled);
    QFETCH(QStringList, disabled);
    QTemporaryDir dir;
    QStringList args;
    // The text is written as UTF-8, and the document opens it through the arguments, so it gets a
    // path.
    if (withPath) args.push_back(MakeFile(dir, "doc.txt", text.toUtf8()));
    TFormFixture f(dir.path(), args);
    f->show();
    kelp::TwNotePad* e = f->ActiveEditor();
    // Loading from a string leaves the document untitled, with an empty path.
    if (!withPath) e->LoadFromString(text.toStdU16String());
    e->Select(selStart, selLength);
    f->MMNotePadViewChanged(e);
    for (const QString& name : enabled)
      QVERIFY2(Enabled(*f, name.toLatin1()), qPrintable(name + " disabled"));
    for (const QString& name : disabled)
      QVERIFY2(!Enabled(*f, name.toLatin1()), qPrintable(name + " enabled"));
    QCOMPARE(f->StatusPanel(1)->text(), panel1);
    // Undo follows the editor.
    QVERIFY(!Enabled(*f, "ActionUndo1"));
    e->SetSelectedText(u"z");
    QVERIFY(Enabled(*f, "ActionUndo1"));
  }

  // Before the first show there is no editor, so a null view change must turn the text commands
  // off and clear both status panels, while the file and exit commands stay on.
  void withoutAnEditorTheTextCommandsAreOff() {
    QTemporaryDir dir;
    TFormFixture f(dir.path());
    // Before the first show there is no tab.
    QCOMPARE(f->ChildCount(), 0);
    f->MMNotePadViewChanged(nullptr);
    for (const char* name : {"ActionUndo1", "ActionCopy1", "ActionPaste1", "ActionSelAll1", "ActionSaved1",
                             "ActionPrint1", "ActionAddMark1", "ActionWrapCount1", "ActionReload1"})
      QVERIFY2(!Enabled(*f, name), name);
    for (const char* name : {"FileNew1", "FileOpen1", "ActionExit1"}) QVERIFY2(Enabled(*f, name), name);
    QVERIFY(f->StatusPanel(1)->text().isEmpty());
    QVERIFY(f->StatusPanel(2)->text().isEmpty());
    // Every command of the menus is made, with its shortcut from the list.
    QCOMPARE(f->Commands()["ActionSelAll1"]->shortcut(), QKeySequence("Ctrl+A"));
    QCOMPARE(f->Commands()["ActionAllClose1"]->shortcut(), QKeySequence("Shift+Ctrl+W"));
    QCOMPARE(f->Commands()["ActionNext1"]->shortcut(), QKeySequence("Ctrl+Tab"));
    // The font command sits on the keypad plus, so the keypad modifier is part of the expected key
    // sequence.
    QCOMPARE(f->Commands()["ActionFontUP1"]->shortcut(),
             QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Plus)));
    QCOMPARE(f->Commands()["ActionFindPrev1"]->shortcut(), QKeySequence("Shift+F3"));
    QCOMPARE(f->Commands()["FileOpen1"]->text(), QStringLiteral("開く(&O)..."));
    QCOMPARE(f->Commands()["FileOpen1"]->statusTip(), QStringLiteral("ファイルを選んで開きます"));
    QCOMPARE(f->Commands()["FileOpen1"]->toolTip(), QStringLiteral("開く"));
  }

  // "印刷(&P)..." prints the active document with its path for the header,
  // keeps the print settings and writes them.
  void printingTheActiveDocument() {
    // The shared process printer is pointed at a PDF, so printing writes a file that can be read
    // back. It is reset after the check, so later tests do not print into this folder.
    QTemporaryDir dir;
    const QString a = MakeFile(dir, "report.txt", "first line\nsecond line\n");
    const QString pdf = dir.filePath("out.pdf");
    kelp::TNotePadPrinter::ProcessPrinter().setOutputFileName(pdf);
    TFormFixture f(dir.path(), {a});
    f->show();
    QTimer poll;
    // The print dialog is modal, so the 5-ms timer fires inside the trigger call, waits until the
    // dialog is visible, stops itself, then fills in the header "%F" and the second alignment and
    // prints.
    connect(&poll, &QTimer::timeout, [&] {
      auto* d = qobject_cast<kelp::TPrintDialog*>(QApplication::activeModalWidget());
      if (!d || !d->isVisible()) return;
      poll.stop();
      d->Edit_Header->setText(QStringLiteral("%F"));
      d->ComboBox_HeaderAlign->setCurrentIndex(1);
      d->Button_Print->click();
    });
    poll.start(5);
    f->Commands()["ActionPrint1"]->trigger();
    QCOMPARE(kelp::testing_support::PdfPageCount(pdf), 1);
    const QString page = kelp::testing_support::PdfLines(pdf, 1, 1).join(QLatin1Char('\n'));
    // The header "%F" came out as the document's path, so the file name is on the page; the body
    // line is there as well.
    QVERIFY2(page.contains(QStringLiteral("report.txt")), qPrintable(page));
    QVERIFY(page.contains(QStringLiteral("second line")));
    QCOMPARE(f->MMSettings().Print.Header, u"%F");
    kelp::TNotePadPrinter::ProcessPrinter().setOutputFileName(QString());
    QVERIFY(f->close());
    // Closing writes the print header into the PRINT section of kelp.ini, where a new ini reader
    // finds it.
    QCOMPARE(kelp::TMemIniFileW(dir.filePath("kelp.ini").toStdString()).ReadStringW(u"PRINT", u"HEADER", u""),
             u"%F");
  }

  // The keyboard macro commands drive the component on the active editor.
  void keyboardMacrosRecordAndPlayInTheActiveEditor() {
    // Recording is a checkable command that toggles on each trigger. Stopping a recording, even an
    // empty one, enables playback. A recording follows the active editor across tab switches and
    // ends when its document closes.
    QTemporaryDir dir;
    const QString a = MakeFile(dir, "a.txt", "");
    const QString b = MakeFile(dir, "b.txt", "");
    TFormFixture f(dir.path(), {a, b});
    f->show();
    // Key clicks only reach the editor once the window is active and the editor has focus.
    QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
    kelp::TKeyMacro* macro = f->MMGetKeyMacro();
    QVERIFY(macro != nullptr);
    QAction* rec = f->Commands()["ActionKeyRec1"];
    QAction* play = f->Commands()["ActionKeyPlay1"];
    QVERIFY(rec->isEnabled());
    QVERIFY(!play->isEnabled());

    // An empty recording still enables "再生(&P)" and plays nothing.
    rec->trigger();
    QVERIFY(rec->isChecked());
    rec->trigger();
    QVERIFY(!rec->isChecked());
    QVERIFY(play->isEnabled());
    kelp::TwNotePad* e = f->ActiveEditor();
    play->trigger();
    QCOMPARE(Q(e->Text()), QString());

    // "abc", Enter and Ctrl+Z: playing it back types abc and a line break,
    // then the window's undo takes the line break away again.
    QTRY_VERIFY(e->hasFocus());
    rec->trigger();
    QTest::keyClicks(e, "abc");
    QTest::keyClick(e, Qt::Key_Return);
    QTest::keyClick(e, Qt::Key_Z, Qt::ControlModifier);
    rec->trigger();
    // The Ctrl+Z typed while recording already took the line break away, so only "abc" is left.
    QCOMPARE(Q(e->Text()), QStringLiteral("abc"));
    e->SelectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QCOMPARE(Q(e->Text()), QString());
    play->trigger();
    QCOMPARE(Q(e->Text()), QStringLiteral("abc"));
    // The replay typed the line break and then undid it through the window, which leaves a redo
    // step behind.
    QVERIFY(e->CanRedo());  // the line break was typed and undone

    // A recording follows a tab switch, and ends when its document closes.
    rec->trigger();
    QTest::keyClicks(e, "x");
    f->ActivateTab(0);
    kelp::TwNotePad* first = f->ActiveEditor();
    QVERIFY(first != e);
    QTRY_VERIFY(first->hasFocus());
    QTest::keyClicks(first, "y");
    QCOMPARE(macro->Status(), kelp::msRecording);
    // After the switch the macro works on the editor of tab 0, where "y" was typed.
    QCOMPARE(macro->Control(), static_cast<QWidget*>(first));
    // Marked unmodified, so closing asks nothing, since no answerer is set up here.
    first->SetModified(false);
    QVERIFY(f->CloseChild(f->ActiveChild()));
    QCOMPARE(macro->Status(), kelp::msNone);
    QVERIFY(!rec->isChecked());
    QVERIFY(!play->isEnabled());
    f->ActiveEditor()->SetModified(false);
    QVERIFY(f->close());
  }

  // The last file opened, b, is active on tab 1. The keys go through the form's commands; after
  // that, an ini with SelAll set to 0 takes Ctrl+A away, while the editor's own Ctrl+Insert keeps
  // copying.
  void keysGoThroughTheConfigurableShortcuts() {
    QTemporaryDir dir;
    const QString a = MakeFile(dir, "a.txt", "abc");
    const QString b = MakeFile(dir, "b.txt", "def");
    {
      TFormFixture f(dir.path(), {a, b});
      f->show();
      QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
      kelp::TwNotePad* e = f->ActiveEditor();
      QTRY_VERIFY(e->hasFocus());
      QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
      QCOMPARE(e->SelectionLength(), 3);
      // The selection enabled copy; Ctrl+C reaches it.
      QTest::keyClick(e, Qt::Key_C, Qt::ControlModifier);
      QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("def"));
      // Ctrl+Z with nothing to undo does nothing; after a cut it undoes.
      QTest::keyClick(e, Qt::Key_X, Qt::ControlModifier);
      QCOMPARE(Q(e->Text()), QString());
      QTest::keyClick(e, Qt::Key_Z, Qt::ControlModifier);
      QCOMPARE(Q(e->Text()), QStringLiteral("def"));
      // The cut and the undo left the document modified; clearing the flag lets the window close
      // without a question.
      e->SetModified(false);
      // Ctrl+Tab wraps from the last tab to the first, Shift+Ctrl+Tab back.
      QCOMPARE(f->MMGetPageControl()->ActivePageIndex(), 1);
      // The key goes to whatever holds focus, so the command's shortcut is tried from there. Going
      // from the last tab, index 1, gives index 0.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
      QCOMPARE(f->MMGetPageControl()->ActivePageIndex(), 0);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
      QCOMPARE(f->MMGetPageControl()->ActivePageIndex(), 1);
      QVERIFY(f->close());
    }
    // A user who took Ctrl+A away finds that the key does nothing.
    QFile ini(dir.filePath("kelp.ini"));
    // Append keeps what the first form saved and adds a SHORTCUT section after it.
    QVERIFY(ini.open(QIODevice::Append));
    ini.write("[SHORTCUT]\r\nSelAll=0\r\n");
    ini.close();
    TFormFixture g(dir.path(), {a});
    g->show();
    QVERIFY(QTest::qWaitForWindowActive(g.form.get()));
    kelp::TwNotePad* e = g->ActiveEditor();
    QTRY_VERIFY(e->hasFocus());
    QVERIFY(g->Commands()["ActionSelAll1"]->shortcut().isEmpty());
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(e->SelectionLength(), 0);
    QCOMPARE(Q(e->Text()), QStringLiteral("abc"));
    // The view's own keys stay: Ctrl+Insert copies.
    e->SelectAll();
    QTest::keyClick(e, Qt::Key_Insert, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("abc"));
  }

  // A drop reaches the window as a user's would: entering, then dropping.
  static void Drop(QWidget* w, const QMimeData* data, Qt::DropAction action) {
    // Both events are sent directly at point (10,10) and share the caller's mime data, which must
    // outlive the call; the enter event comes first, as in a real drag.
    QDragEnterEvent enter(QPoint(10, 10), action, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &enter);
    QDropEvent drop(QPointF(10, 10), action, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &drop);
  }

  // Neither shortcut from the file is applied in the first form, although Print alone is taken in
  // the second. A single clash between two commands therefore drops the whole list, and every
  // command keeps its default.
  void duplicateShortcutsAreNotApplied() {
    QTemporaryDir dir;
    QFile ini(dir.filePath("kelp.ini"));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    // Select all on Ctrl+C, which copy has too; and print on F12.
    ini.write("[SHORTCUT]\r\nSelAll=16451\r\nPrint=123\r\n");
    ini.close();
    {
      TFormFixture f(dir.path());
      QCOMPARE(f->Commands()["ActionSelAll1"]->shortcut(), QKeySequence("Ctrl+A"));
      QCOMPARE(f->Commands()["ActionPrint1"]->shortcut(), QKeySequence("Ctrl+P"));
    }
    // Opening with WriteOnly truncates the file, so only the Print entry is left.
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write("[SHORTCUT]\r\nPrint=123\r\n");
    ini.close();
    TFormFixture g(dir.path());
    QCOMPARE(g->Commands()["ActionPrint1"]->shortcut(), QKeySequence("F12"));
    QCOMPARE(g->Commands()["ActionSelAll1"]->shortcut(), QKeySequence("Ctrl+A"));
  }

  // The signals are emitted directly, as the strip would emit them on a click. A double click on
  // empty space or on the panel adds an untitled document at once; middle clicks close at the next
  // idle moment.
  void clicksOnTheStripAndItsPanel() {
    QTemporaryDir dir;
    const QString a = MakeFile(dir, "a.txt", "A");
    TFormFixture f(dir.path(), {a});
    f->show();
    kelp::TTabStrip* strip = f->MMGetPageControl();
    emit strip->EmptyDoubleClicked();
    QCOMPARE(f->ChildCount(), 2);
    QVERIFY(f->ActiveDocument()->DocPath().empty());
    // A double click on the panel around the strip does the same.
    QWidget* panel = f->findChild<QWidget*>("ClientPanel");
    // The panel is found by its object name "ClientPanel" and gets a real double click near its
    // corner.
    QTest::mouseDClick(panel, Qt::LeftButton, {}, QPoint(1, 1));
    QCOMPARE(f->ChildCount(), 3);
    // The middle button closes the tab under it at the next idle moment.
    emit strip->TabMiddleClicked(0);
    QCOMPARE(f->ChildCount(), 3);
    // a.txt was on tab 0 and unmodified, so it closes without a question once the event loop runs.
    QTRY_COMPARE(f->ChildCount(), 2);
    QVERIFY(!f->MMTabExists(a.toStdU16String()));
    // On empty space it closes all, and one untitled document is left.
    emit strip->EmptyMiddleClicked();
    QTRY_COMPARE(f->ChildCount(), 1);
    QVERIFY(f->ActiveDocument()->DocPath().empty());
  }

  // Both URLs open in their order after the first untitled tab, and the last file becomes active
  // and leads the history. Plain text opens an untitled document holding it. A link that is not a
  // local file becomes a document holding the URL text.
  void dropsOpenFilesInOrderAndTextAsANewDocument() {
    QTemporaryDir dir;
    const QString a = MakeFile(dir, "a.txt", "A");
    const QString b = MakeFile(dir, "b.txt", "B");
    TFormFixture f(dir.path());
    f->show();
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(a), QUrl::fromLocalFile(b)});
    Drop(f.form.get(), &files, Qt::CopyAction);
    QCOMPARE(f->ChildCount(), 3);
    QCOMPARE(Q(static_cast<TChildFrame*>(f->Child(1))->DocPath()), a);
    QCOMPARE(Q(static_cast<TChildFrame*>(f->Child(2))->DocPath()), b);
    QCOMPARE(f->ActiveDocument(), f->Child(2));
    QCOMPARE(Q(f->MMSettings().History.OpenLog[0]), b);
    QMimeData text;
    text.setText(QStringLiteral("落とした文字"));
    Drop(f.form.get(), &text, Qt::CopyAction);
    QCOMPARE(f->ChildCount(), 4);
    QVERIFY(f->ActiveDocument()->DocPath().empty());
    QCOMPARE(Q(f->ActiveEditor()->Text()), QStringLiteral("落とした文字"));
    QMimeData link;
    link.setUrls({QUrl(QStringLiteral("https://example.org/a?b=1"))});
    Drop(f.form.get(), &link, Qt::LinkAction);
    QCOMPARE(f->ChildCount(), 5);
    QCOMPARE(Q(f->ActiveEditor()->Text()), QStringLiteral("https://example.org/a?b=1"));
  }

  // The wrap item of the menu has its own text, which differs in kana from the command's, yet it
  // stays checked together with the command. Triggering it twice leaves it on rather than toggling
  // it off. The ruler drag sets a width and saves it.
  void theWrapItemsOfTheMenuFollowTheirCommands() {
    QTemporaryDir dir;
    TFormFixture f(dir.path());
    f->show();
    QMenu* wrap = f->findChild<QMenu*>("W5");
    QVERIFY(wrap);
    QAction* atWidth = wrap->actions()[0];
    QCOMPARE(atWidth->text(), QStringLiteral("指定幅で折り返し(&C)"));
    QCOMPARE(f->Commands()["ActionWrapCount1"]->text(), QStringLiteral("指定幅で折返し(&C)"));
    for (int i = 0; i < 2; ++i) {
      atWidth->trigger();
      QVERIFY(atWidth->isChecked());
      QVERIFY(f->Commands()["ActionWrapCount1"]->isChecked());
      QCOMPARE(f->MMSettings().View.WrapType, 1);
      QCOMPARE(f->ActiveEditor()->WordWrap(), kelp::wwCount);
    }
    wrap->actions()[2]->trigger();  // "折り返さない(&N)"
    QVERIFY(!atWidth->isChecked());
    QCOMPARE(f->ActiveEditor()->WordWrap(), kelp::wwNone);
    // The ruler drag sets the width and wraps at it; releasing saves.
    f->MMNotePadRulerDown(f->ActiveEditor(), 10);
    // Pressing on the ruler at 10 changes nothing while wrapping is off; the press at 64 follows.
    QCOMPARE(f->MMSettings().View.WrapType, 0);
    f->MMNotePadRulerDown(f->ActiveEditor(), 64);
    f->MMNotePadRulerMove(f->ActiveEditor(), 5000);
    // A move to 5000 is held at 4000.
    QCOMPARE(f->MMSettings().View.WrapCount, 4000);
    f->MMNotePadRulerUp(f->ActiveEditor(), 72);
    // Releasing at 72 sets the width to 72, turns on wrapping at that width and writes it, so a
    // new form built on the same folder reads 72.
    QCOMPARE(f->ActiveEditor()->WordWrapCount(), 72);
    QVERIFY(atWidth->isChecked());
    TFormFixture g(dir.path());
    QCOMPARE(g->MMSettings().View.WrapCount, 72);
  }

  // The menu is filled when it is about to show, so the signal is emitted by hand. It has six
  // items: the three arrangements first, and the frames at indexes 4 and 5. The active frame, tab
  // 1, is the checked one.
  void theWindowMenuListsTheFramesAndTiles() {
    QTemporaryDir dir;
    const QString a = MakeFile(dir, "a.txt", "A");
    const QString b = MakeFile(dir, "b.txt", "B");
    TFormFixture f(dir.path(), {a, b});
    f->show();
    QMenu* window = f->findChild<QMenu*>("Window1");
    QVERIFY(window);
    emit window->aboutToShow();
    QStringList captions;
    QAction* checked = nullptr;
    for (QAction* item : window->actions()) {
      captions.push_back(item->text());
      if (item->isCheckable() && item->isChecked()) checked = item;
    }
    QCOMPARE(captions.mid(0, 3),
             QStringList({"重ねて表示(&C)", "上下に並べて表示(&H)", "左右に並べて表示(&T)"}));
    QCOMPARE(captions.size(), 6);
    QCOMPARE(captions[4], f->Child(0)->LongCaption());
    QVERIFY(checked && checked->text() == f->Child(1)->LongCaption());
    // Choosing the first frame makes its tab active.
    window->actions()[4]->trigger();
    QCOMPARE(f->MMGetPageControl()->ActivePageIndex(), 0);
  }
};

// QTEST_MAIN makes the application object and runs each private slot. The moc include is needed
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
