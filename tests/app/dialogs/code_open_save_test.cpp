/*
 * Tests the open and save dialog that has an encoding row. TFileDialogAnswerer answers the modal
 * file dialog with a path and, if given, an encoding index, and records what the dialog showed.
 * The open test checks the title, accept mode, start directory, the 14 encoding names and the code
 * page that comes back, and that cancelling sets it to -1. The save test reads the row's label
 * with a polling timer, then turns the row off and checks the filter index and the default
 * extension.
 */
#include "app/dialogs/code_open_save.h"

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

#include "app/file_dialog_answer.h"

using kelp::TCodeOpenSave;
using kelp::testing_support::TFileDialogAnswerer;

class CodeOpenSaveTest : public QObject {
  Q_OBJECT
 private slots:
  void OpenAnswersTheFileAndTheChosenEncoding() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.txt"));
    QFile(path).open(QIODevice::WriteOnly);
    TCodeOpenSave dlg;
    QCOMPARE(dlg.CodePage(), -1);
    dlg.SetInitialDir(dir.path());
    dlg.SetCaption(QStringLiteral("開く"));
    {
      // Answers with index 7, whose name is "EUC". CodePage() afterwards equals that index.
      TFileDialogAnswerer answer(path, 7);
      QVERIFY(dlg.OpenExcute(nullptr));
      QCOMPARE(answer.Seen().title, QStringLiteral("開く"));
      QCOMPARE(answer.Seen().mode, QFileDialog::AcceptOpen);
      QCOMPARE(answer.Seen().directory, dir.path());
      QCOMPARE(answer.Seen().codeNames.size(), 14);
      QCOMPARE(answer.Seen().codeNames[7], QStringLiteral("EUC"));
      QCOMPARE(answer.Seen().codeIndex, 0);
    }
    QCOMPARE(dlg.PathName(), path);
    QCOMPARE(dlg.CodePage(), 7);
    QCOMPARE(dlg.FilterIndex(), 1);
    {
      // Untouched, the list answers 0 ("自動選択"); the last path is kept.
      TFileDialogAnswerer answer(path);
      QVERIFY(dlg.OpenExcute(nullptr));
      QCOMPARE(answer.Seen().fileNameText, QStringLiteral("a.txt"));
      QCOMPARE(dlg.CodePage(), 0);
    }
    // An empty path cancels: OpenExcute returns false and the code page goes back to -1.
    TFileDialogAnswerer cancel(QString{});
    QVERIFY(!dlg.OpenExcute(nullptr));
    QVERIFY(cancel.Seen().seen);
    QCOMPARE(dlg.CodePage(), -1);
  }

  void TheRowHasItsLabelAndCanBeLeftOut() {
    QTemporaryDir dir;
    TCodeOpenSave dlg;
    dlg.SetInitialDir(dir.path());
    QString label;
    // SaveExcute blocks in a modal loop, so a timer firing every 5 ms looks for the active file
    // dialog. It reads the label once, while `label` is still null, then rejects the dialog.
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] {
      auto* fd = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (fd == nullptr || !label.isNull()) return;
      auto* l = fd->findChild<QLabel*>(QLatin1String(TCodeOpenSave::kCodeLabelName));
      label = l != nullptr ? l->text() : QStringLiteral("none");
      fd->reject();
    });
    probe.start(5);
    QVERIFY(!dlg.SaveExcute(nullptr));
    QCOMPARE(label, QStringLiteral("文字コード(&E):"));

    dlg.SetUseCode(false);
    dlg.SetFilter(QStringLiteral("画像ファイル (*.bmp *.png);;すべてのファイル (*)"));
    dlg.SetFilterIndex(2);
    const QString target = dir.filePath(QStringLiteral("b"));
    dlg.SetDefExt(QStringLiteral("png"));
    // The probe is stopped first so it cannot reject the second dialog before the answerer fills
    // it in.
    probe.stop();
    TFileDialogAnswerer answer(target);
    QVERIFY(dlg.SaveExcute(nullptr));
    QVERIFY(answer.Seen().codeNames.isEmpty());
    QCOMPARE(answer.Seen().mode, QFileDialog::AcceptSave);
    QCOMPARE(dlg.FilterIndex(), 2);
    // The typed name "b" has no extension, so the default "png" is appended.
    QCOMPARE(dlg.PathName(), target + QStringLiteral(".png"));
  }
};

QTEST_MAIN(CodeOpenSaveTest)
#include "code_open_save_test.moc"
