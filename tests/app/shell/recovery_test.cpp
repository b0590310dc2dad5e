// Recovery copies in a running main window: written after a pause while a
// document is modified, removed when it is saved or its changes are given
// up, offered back at the next start and answered both ways.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "app/message_box_answer.h"
#include "app/shell/child_frame.h"
#include "app/shell/kelp22_form.h"
#include "app/shell/main_form_support.h"
#include "app/shell/message_box.h"
#include "app/shell/recovery_journal.h"
#include "app/shell/type_text.h"
#include "app/view/wnotepad.h"
#include "recovery/recovery_file.h"
#include "recovery/recovery_folder.h"
#include "settings/mem_ini_file.h"

using kelp::TChildFrame;
using kelp::TKelp22Form;
using kelp::TRecoveryInfo;
using kelp::TRecoveryJournal;
using kelp::TRecoveryStore;
using kelp::testing_support::MakeFile;
using kelp::testing_support::TBoxAnswerer;

namespace {

QString Q(const std::u16string& s) { return QString::fromStdU16String(s); }

// A main window that keeps recovery copies, as the program's does.
std::unique_ptr<TKelp22Form> MakeRecoveringForm(const QString& settingsDir, QStringList args = {}) {
  // UseProgramPaths is false, so the ini and history files live in settingsDir. Recovery is
  // requested from the start.
  kelp::TKelp22Start start;
  start.Args = std::move(args);
  start.UseProgramPaths = false;
  start.Paths.IniPath = (settingsDir + "/kelp.ini").toStdString();
  start.Paths.HisPath = (settingsDir + "/kelp.his").toStdString();
  start.Recovery = true;
  return std::make_unique<TKelp22Form>(start);
}

// The copy of a document as it is on disk after the worker is done.
bool ReadCopy(TChildFrame* frame, TRecoveryInfo& info, std::u16string& text) {
  // Flush lets queued store work finish before the copy is read from its serial's path.
  TRecoveryStore::Instance().Flush();
  return kelp::ReadRecoveryFile(TRecoveryStore::Instance().CopyPath(frame->Journal()->Serial()), info, text);
}

bool CopyExists(TChildFrame* frame) {
  // Flush first, so a queued write or removal is done before existence is tested.
  TRecoveryStore::Instance().Flush();
  return QFile::exists(
      QString::fromStdString(TRecoveryStore::Instance().CopyPath(frame->Journal()->Serial())));
}

// Copies left in `root` by an instance that has ended.
void LeaveCopies(const std::string& root,
                 const std::vector<std::pair<TRecoveryInfo, std::u16string>>& copies) {
  // The folder is claimed under root and filled directly, as an earlier instance would have left
  // it. Copy serials start at 1.
  kelp::TRecoveryFolder ended;
  std::string error;
  QVERIFY2(ended.Claim(root, error), error.c_str());
  uint64_t serial = 1;
  for (const auto& [info, text] : copies)
    QVERIFY(kelp::WriteRecoveryFile(ended.CopyPath(serial++), info, text, u""));
}

}  // namespace

class RecoveryTest : public QObject {
  Q_OBJECT
  QTemporaryDir state;
  QTemporaryDir data;

  // The recovery root lies under the state temporary folder, apart from the data folder.
  std::string Root() const { return (state.path() + "/kelp/recovery").toStdString(); }

 private slots:
  void initTestCase() {
    // Per XDG, data files go to a temporary folder rather than the user's.
    qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
    TRecoveryStore::Instance().SetRoot(Root());
    // A pause of 100 ms and a limit of 400 ms, as the typing case below relies on.
    TRecoveryJournal::SetIntervals(100, 400);
  }

  void aModifiedDocumentsCopyComesAfterThePauseAndGoesWhenSaved() {
    QTemporaryDir dir;
    const QString path = MakeFile(dir, "memo.txt", "first\r\nsecond\r\n");
    auto f = MakeRecoveringForm(dir.path(), {path});
    f->show();
    TChildFrame* doc = f->ActiveDocument();
    QVERIFY(doc != nullptr);
    QVERIFY(!CopyExists(doc));

    doc->NotePad1()->setFocus();
    QTest::keyClicks(doc->NotePad1(), QStringLiteral("abc"));
    QVERIFY(doc->NotePad1()->Modified());
    // Nothing before the pause is over.
    QVERIFY(!CopyExists(doc));
    // The copy appears only after the pause; wait up to 3 s.
    QTRY_VERIFY_WITH_TIMEOUT(CopyExists(doc), 3000);
    TRecoveryInfo info;
    std::u16string text;
    QVERIFY(ReadCopy(doc, info, text));
    QCOMPARE(Q(text), Q(doc->NotePad1()->NotePadString().GetText()));
    QVERIFY(Q(text).contains(QStringLiteral("abc")));
    QCOMPARE(Q(info.Path), path);
    // The copy records the path, the encoding the file was opened with, CRLF line ends and the
    // caret.
    QCOMPARE(int(info.Code), int(doc->OpenCode()));
    QCOMPARE(int(info.LineEnds), int(kelp::lsCRLF));
    QCOMPARE(info.Caret, doc->NotePad1()->SelectionStart());

    // Saving removes the copy.
    QVERIFY(doc->TabSaved());
    QVERIFY(!CopyExists(doc));
    f->close();
  }

  void typingWithoutAPauseIsWrittenAtTheLongestInterval() {
    QTemporaryDir dir;
    auto f = MakeRecoveringForm(dir.path());
    f->show();
    TChildFrame* doc = f->ActiveDocument();
    doc->NotePad1()->setFocus();
    // A key every 50 ms never leaves the 100 ms pause; the 400 ms limit writes anyway.
    QElapsedTimer clock;
    clock.start();
    bool written = false;
    // A key every 50 ms for up to 1.5 s. The copy must come before 1 s: the 400 ms limit plus
    // slack.
    while (clock.elapsed() < 1500 && !written) {
      QTest::keyClicks(doc->NotePad1(), QStringLiteral("x"));
      QTest::qWait(50);
      written = CopyExists(doc);
    }
    QVERIFY(written);
    QVERIFY(clock.elapsed() < 1000);
    // No to the save question, so the document closes unsaved.
    TBoxAnswerer answers({QMessageBox::No});
    QVERIFY(doc->Closed(false));
    f->close();
  }

  void aCopyGoesWhenTheChangesAreGivenUp() {
    QTemporaryDir dir;
    auto f = MakeRecoveringForm(dir.path());
    f->show();
    QPointer<TChildFrame> doc = f->ActiveDocument();
    doc->NotePad1()->setFocus();
    kelp::testing_support::TypeText(doc->NotePad1(), QStringLiteral("捨てる文"));
    // WriteNow writes at once instead of waiting for the pause.
    doc->Journal()->WriteNow();
    QVERIFY(CopyExists(doc));
    // The path is taken while the frame exists; doc is a QPointer because closing may destroy the
    // frame.
    const QString copy =
        QString::fromStdString(TRecoveryStore::Instance().CopyPath(doc->Journal()->Serial()));
    TBoxAnswerer answers({QMessageBox::No});
    QVERIFY(doc->Closed(false));
    QCOMPARE(answers.Seen().size(), size_t(1));
    QCOMPARE(answers.Seen()[0].text, QStringLiteral("変更を保存しますか？"));
    TRecoveryStore::Instance().Flush();
    QVERIFY(!QFile::exists(copy));
    f->close();
  }

  void theSettingTurnsRecoveryOff() {
    QTemporaryDir dir;
    {
      kelp::TMemIniFileW ini((dir.path() + "/kelp.ini").toStdString());
      // RECOVERY false in the ini turns recovery off for the next form.
      ini.WriteBool(u"OPTION", u"RECOVERY", false);
      QVERIFY(ini.UpdateFile());
    }
    auto f = MakeRecoveringForm(dir.path());
    f->show();
    QVERIFY(!f->MMSettings().Recovery);
    TChildFrame* doc = f->ActiveDocument();
    doc->NotePad1()->setFocus();
    QTest::keyClicks(doc->NotePad1(), QStringLiteral("no copy"));
    // Even a forced write leaves no copy. The 300 ms wait covers the 100 ms pause.
    doc->Journal()->WriteNow();
    QTest::qWait(300);
    QVERIFY(!CopyExists(doc));
    TBoxAnswerer answers({QMessageBox::No});
    QVERIFY(doc->Closed(false));
    f->close();
    // The store is a single shared instance, so it is enabled again for the later cases.
    TRecoveryStore::Instance().SetEnabled(true);
  }

  // The question after a crash, answered "はい" for the first copy and
  // "いいえ" for the second.
  void theCopiesOfAnEndedRunAreOfferedAndAnsweredBothWays() {
    QTemporaryDir dir;
    const QString path = MakeFile(dir, "report.txt", "old line\r\n");
    // The first copy has a path, UTF-8, CRLF, caret 5 and a 14-character text ("new
    // line\nmore\n"). The second is untitled, with the 13-character "untitled text".
    LeaveCopies(Root(), {{{path.toStdU16String(), kelp::fcUTF8U, kelp::lsCRLF, 5}, u"new line\nmore\n"},
                         {{u"", kelp::fcANSI, kelp::lsCRLF, 0}, u"untitled text"}});
    // Yes for the first question, No for the second.
    TBoxAnswerer answers({QMessageBox::Yes, QMessageBox::No});
    auto f = MakeRecoveringForm(dir.path());
    f->show();
    // The questions come after the window shows, so this waits until both are seen.
    QTRY_COMPARE(answers.Seen().size(), size_t(2));
    for (const auto& seen : answers.Seen()) {
      QCOMPARE(seen.caption, kelp::AppTitle());
      QCOMPARE(seen.icon, QMessageBox::Question);
      QCOMPARE(seen.buttons, QMessageBox::Yes | QMessageBox::No);
      // Each question lists both copies with their character counts.
      QVERIFY(seen.text.contains(path + QStringLiteral("（14 文字）")));
      QVERIFY(seen.text.contains(QStringLiteral("未保存の新規テキスト（13 文字）")));
    }
    QVERIFY(answers.Seen()[0].text.contains(QStringLiteral("→ ") + path));
    QVERIFY(answers.Seen()[0].text.contains(QStringLiteral("「%1」を復元しますか？").arg(path)));
    QVERIFY(answers.Seen()[1].text.contains(QStringLiteral("→ 未保存の新規テキスト")));

    // One document, the restored one: modified, with its path, encoding, line ends and caret.
    QCOMPARE(f->ChildCount(), 1);
    TChildFrame* doc = f->ActiveDocument();
    QCOMPARE(Q(doc->DocPath()), path);
    QVERIFY(doc->NotePad1()->Modified());
    QCOMPARE(Q(doc->NotePad1()->NotePadString().GetText()), QStringLiteral("new line\nmore\n"));
    QCOMPARE(int(doc->OpenCode()), int(kelp::fcUTF8U));
    QCOMPARE(int(doc->NotePad1()->NotePadString().LineEnds()), int(kelp::lsCRLF));
    QCOMPARE(doc->NotePad1()->SelectionStart(), int64_t(5));
    QVERIFY(doc->FrameCaption().startsWith(QStringLiteral("*")));
    // The file itself is untouched until it is saved.
    QFile before(path);
    QVERIFY(before.open(QIODevice::ReadOnly));
    QCOMPARE(before.readAll(), QByteArray("old line\r\n"));
    before.close();

    // The restored copy is this run's now; the discarded one is gone, and
    // nothing is left to offer.
    QVERIFY(CopyExists(doc));
    QVERIFY(kelp::TOrphanCopies(Root()).Copies().empty());
    // Only this run's own folder remains under root.
    QCOMPARE(QDir(QString::fromStdString(Root())).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);

    // Saving writes the original file with its own line ends, and the copy goes.
    QVERIFY(doc->TabSaved());
    QFile after(path);
    QVERIFY(after.open(QIODevice::ReadOnly));
    // The text held LF, but the saved file has CRLF, the line ends recorded in the copy.
    QCOMPARE(after.readAll(), QByteArray("new line\r\nmore\r\n"));
    QVERIFY(!CopyExists(doc));
    f->close();
  }

  void aRunningInstancesCopiesAreNotOffered() {
    QTemporaryDir dir;
    // This folder is claimed as a still-running instance would hold it; its copy must not be
    // offered.
    kelp::TRecoveryFolder running;
    std::string error;
    QVERIFY(running.Claim(Root(), error));
    QVERIFY(kelp::WriteRecoveryFile(running.CopyPath(1), {u"/x.txt", kelp::fcUTF8U, kelp::lsLF, 0}, u"mine",
                                    u""));
    TBoxAnswerer answers({});
    auto f = MakeRecoveringForm(dir.path());
    f->show();
    // Give a question 100 ms to appear; none may.
    QTest::qWait(100);
    QVERIFY(answers.Seen().empty());
    QCOMPARE(f->ChildCount(), 1);
    QVERIFY(f->ActiveDocument()->DocPath().empty());
    QVERIFY(QFile::exists(QString::fromStdString(running.CopyPath(1))));
    f->close();
  }
};

QTEST_MAIN(RecoveryTest)
#include "recovery_test.moc"
