/*
 * Tests kelp::AcceptedFileArguments in a temporary folder holding a.txt and b.txt, with
 * TBoxAnswerer giving message box answers and recording the boxes shown. No arguments, one name,
 * or an option before one name pass through with no box. For two names whose space-joined file is
 * missing, one box asks; Cancel keeps the names, Ok creates the file and returns its full name.
 * Once that file exists, the joined name is returned without asking.
 */
#include "app/shell/startup.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "app/message_box_answer.h"

using kelp::testing_support::TBoxAnswerer;

class StartupTest : public QObject {
  Q_OBJECT
 private slots:
  void TheWindowsOwnArgumentsFollowTheJoinedNameRule() {
    QTemporaryDir dir;
    for (const char* name : {"a.txt", "b.txt"}) QFile(dir.filePath(name)).open(QIODevice::WriteOnly);
    // The relative names below resolve against this folder, as the expected texts built with
    // dir.filePath show.
    QDir::setCurrent(dir.path());
    QWidget owner;
    {
      TBoxAnswerer answers({});
      QCOMPARE(kelp::AcceptedFileArguments({}, &owner), QStringList());
      QCOMPARE(kelp::AcceptedFileArguments({"a.txt"}, &owner), QStringList({"a.txt"}));
      QCOMPARE(kelp::AcceptedFileArguments({"/j10", "a.txt"}, &owner), QStringList({"/j10", "a.txt"}));
      QVERIFY(answers.Seen().empty());
    }
    {
      // No file "a.txt b.txt": asked, owned by the window; Cancel keeps the two.
      TBoxAnswerer answers({QMessageBox::Cancel});
      QCOMPARE(kelp::AcceptedFileArguments({"a.txt", "b.txt"}, &owner), QStringList({"a.txt", "b.txt"}));
      QCOMPARE(answers.Seen().size(), size_t{1});
      QCOMPARE(answers.Seen()[0].caption, QStringLiteral("ファイルが見つかりません"));
      QCOMPARE(answers.Seen()[0].text,
               dir.filePath("a.txt b.txt") + QStringLiteral("\n新しく作成しますか？"));
    }
    {
      // Ok makes the file, which is then the one entry, as a full name.
      TBoxAnswerer answers({QMessageBox::Ok});
      QCOMPARE(kelp::AcceptedFileArguments({"a.txt", "b.txt"}, &owner),
               QStringList({dir.filePath("a.txt b.txt")}));
      QVERIFY(QFile::exists(dir.filePath("a.txt b.txt")));
    }
    {
      // The file made after Ok now exists, so the same two names give its full name with no box.
      TBoxAnswerer answers({});
      QCOMPARE(kelp::AcceptedFileArguments({"a.txt", "b.txt"}, &owner),
               QStringList({dir.filePath("a.txt b.txt")}));
      QVERIFY(answers.Seen().empty());
    }
  }
};

QTEST_MAIN(StartupTest)
#include "startup_test.moc"
