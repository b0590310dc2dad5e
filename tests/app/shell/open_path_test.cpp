/*
 * Tests CheckOpenPath, which takes a path by reference and answers whether it may be opened. Each
 * case works in a temporary folder made current, so relative names resolve inside it. TBoxAnswerer
 * answers message boxes in order from its list and records every box shown. An existing file is
 * accepted with no box and its name made absolute. A folder, or a name in a missing folder, is
 * refused with no box. A missing file brings a question and is created empty only after Ok. An
 * unwritable folder brings a second, informational box after the Ok.
 */
#include "app/shell/open_path.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "app/message_box_answer.h"

using kelp::testing_support::TBoxAnswerer;

class OpenPathTest : public QObject {
  Q_OBJECT
 private slots:
  void ExistingFilesAndRefusalsAskNothing() {
    QTemporaryDir dir;
    QFile(dir.filePath("a.txt")).open(QIODevice::WriteOnly);
    // Relative names such as "a.txt" resolve against the temporary folder from here on.
    QDir::setCurrent(dir.path());
    // No answers are given; any box shown would appear in Seen().
    TBoxAnswerer answers({});
    std::u16string path = u"a.txt";
    QVERIFY(kelp::CheckOpenPath(path, nullptr));
    QCOMPARE(QString::fromStdU16String(path), dir.filePath("a.txt"));
    path = u".";
    QVERIFY(!kelp::CheckOpenPath(path, nullptr));
    path = u"nofolder/b.txt";
    QVERIFY(!kelp::CheckOpenPath(path, nullptr));
    QVERIFY(answers.Seen().empty());
  }

  void AMissingFileIsCreatedOnlyAfterOk() {
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    {
      TBoxAnswerer answers({QMessageBox::Cancel});
      std::u16string path = u"new file.txt";
      QVERIFY(!kelp::CheckOpenPath(path, nullptr));
      QCOMPARE(answers.Seen().size(), size_t{1});
      const auto& box = answers.Seen()[0];
      QCOMPARE(box.caption, QStringLiteral("ファイルが見つかりません"));
      QCOMPARE(box.text, dir.filePath("new file.txt") + QStringLiteral("\n新しく作成しますか？"));
      QCOMPARE(box.icon, QMessageBox::Question);
      QCOMPARE(box.buttons, QMessageBox::Ok | QMessageBox::Cancel);
      QVERIFY(!QFile::exists(dir.filePath("new file.txt")));
    }
    TBoxAnswerer answers({QMessageBox::Ok});
    std::u16string path = u"new file.txt";
    QVERIFY(kelp::CheckOpenPath(path, nullptr));
    QCOMPARE(answers.Seen().size(), size_t{1});
    QFileInfo created(dir.filePath("new file.txt"));
    QVERIFY(created.exists());
    QCOMPARE(created.size(), qint64{0});
  }

  void AFolderThatCannotBeWrittenGivesTheCreateMessage() {
    // /proc takes no new files, not even from root.
    TBoxAnswerer answers({QMessageBox::Ok, QMessageBox::Ok});
    // Two Ok answers: the first for the create question, the second for the box that follows the
    // failed creation.
    std::u16string path = u"/proc/kelp-new.txt";
    QVERIFY(!kelp::CheckOpenPath(path, nullptr));
    QCOMPARE(answers.Seen().size(), size_t{2});
    QCOMPARE(answers.Seen()[1].caption, QStringLiteral("ファイルが作成できません！"));
    QCOMPARE(answers.Seen()[1].text,
             QStringLiteral(
                 "ディスクがいっぱいだったり壊れてたり、\nまたは書き込みできない場所だったりのようです。"));
    QCOMPARE(answers.Seen()[1].icon, QMessageBox::Information);
  }
};

QTEST_MAIN(OpenPathTest)
#include "open_path_test.moc"
