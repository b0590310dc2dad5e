/*
 * Drives TChildFrame, the frame holding one tab's document, through a TFakeKelpMain. The tests
 * cover opening in several encodings, saving and save-as with the encoding questions they raise,
 * reloading, noticing writes by other programs, closing with unsaved edits, captions, the tab
 * menu, the remembered caret and marks, and reads that fail, are too large or run on a worker
 * behind a load bar. Each test builds its own fake main, writes files into that main's temporary
 * folder and answers boxes and file dialogs through answerer objects. Those objects reply with
 * queued buttons or a chosen path and record what was shown. TBoxProbe takes their place where a
 * check must run while a box is still open.
 */
#include "app/shell/child_frame.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>
#include <functional>

#include "app/dialogs/code_open_save.h"
#include "app/file_dialog_answer.h"
#include "app/message_box_answer.h"
#include "app/shell/load_bar.h"
#include "app/shell/url_opener.h"
#include "encoding/code_page_mask.h"
#include "document/line_ends.h"
#include "encoding/text_file.h"
#include "shell/fake_kelp_main.h"

using kelp::TChildFrame;
using kelp::TFileCode;
using kelp::testing_support::TBoxAnswerer;
using kelp::testing_support::TFakeKelpMain;
using kelp::testing_support::TFileDialogAnswerer;
using kelp::testing_support::TSeenBox;

namespace {

// Caption expected on the application's own message boxes; file-close questions use the file name
// instead, as TabCanCloseSavesDiscardsOrKeeps shows.
const QString kTitle = QStringLiteral("Kelp[けるぷ]");
// Expected text of the Critical box that follows a write that could not happen, whether from
// saving on close or from save-as.
const QString kWriteFailed = QStringLiteral(
    "書き込み失敗！\n考えられる原因:\n○このファイルまたは保存先が保護されている。\n○ディスクが満タン。");
// Asked on the first save of a file that had no encoding yet; Yes, No and Cancel lead to fcANSI,
// fcUTF8U and no write, per APureAsciiFileThatReceivesJapaneseAsks.
const QString kJapaneseQuestion = QStringLiteral(
    "日本語文字コードの確認：\nWindows標準設定を使用しますか？\n\nはい: Windows標準(S-JIS)で保存。\n"
    "いいえ: ホームページ等の標準(UTF-8)で保存。");
// Asked when the target encoding cannot hold some characters; No keeps the file as it was, Yes
// writes with those characters replaced.
const QString kLossQuestion = QStringLiteral(
    "指定した文字コードで保存できないUnicode文字が含まれています。\nこのまま保存しますか？\n\n"
    "はい: 保存できないUnicode文字は失われてしまいます。\n"
    "いいえ: 保存を中止します。別の文字コードを指定して保存してください。");
// Asked by CheckFileTime when the file's stamp on disk differs from the one the frame remembers.
const QString kChangedQuestion =
    QStringLiteral("Kelp以外のソフトでこのファイルが更新されました。\n再読込を行いますか？");

// Takes plain ints so bytes above 0x7F can be listed in braces without narrowing errors; the cast
// keeps each value's low 8 bits.
QByteArray Bytes(std::initializer_list<int> bytes) {
  QByteArray out;
  for (int b : bytes) out.append(static_cast<char>(b));
  return out;
}

// Opens with Truncate, so a file longer than the new bytes does not keep a stale tail.
void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

QByteArray ReadFile(const QString& path) {
  QFile f(path);
  // A readable sentinel instead of an empty array, so a file that should exist but does not fails
  // the comparison visibly rather than matching an empty expectation.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void SetFileTime(const QString& path, long seconds, long nanoseconds) {
  // The first timespec is the access time and the second the modification time; both get the same
  // stamp so the nanosecond part can be set exactly.
  const struct timespec times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
  // AT_FDCWD resolves a relative path from the working directory, and flag 0 follows symbolic
  // links.
  QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

// Converts the editor's UTF-16 text so QCOMPARE can print both sides on failure.
QString Text(TChildFrame* f) { return QString::fromStdU16String(f->NotePad1()->Text()); }

void Append(TChildFrame* f, const std::u16string& text) {
  // Starting the selection at the text length and replacing it appends the text, which also marks
  // the document modified as the tests rely on.
  f->NotePad1()->SetSelectionStart(f->NotePad1()->TextLength());
  f->NotePad1()->SetSelectedText(text);
}

// Compares all four recorded properties of one box, so a different icon or button set fails as
// surely as a different text.
void CheckBox(const TSeenBox& box, const QString& caption, const QString& text, QMessageBox::Icon icon,
              QMessageBox::StandardButtons buttons) {
  QCOMPARE(box.caption, caption);
  QCOMPARE(box.text, text);
  QCOMPARE(box.icon, icon);
  QCOMPARE(box.buttons, buttons);
}

// Answers the next message box with `answer` after running `atBox` while the
// box is on screen.
class TBoxProbe {
 public:
  // The timer starts at once with a 5 ms interval; a modal box runs its own event loop, so the
  // timer keeps firing while the code under test waits for an answer.
  TBoxProbe(std::function<void()> atBox, QMessageBox::StandardButton answer)
      : atBox_(std::move(atBox)), answer_(answer) {
    // The lambda captures this; the QTimer member makes the class neither copyable nor movable, so
    // the pointer stays valid.
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start(5);
  }
  int Boxes() const { return boxes_; }

 private:
  void Poll() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // Waits until a box is both modal and shown, and boxes_ > 0 makes the probe act on the first
    // such box only.
    if (box == nullptr || !box->isVisible() || boxes_ > 0) return;
    ++boxes_;
    // Runs the caller's check before answering, so it sees the frame's state in the middle of the
    // question.
    atBox_();
    // Clicking the chosen standard button ends the box's exec with that answer and returns control
    // to the frame.
    box->button(answer_)->click();
  }
  std::function<void()> atBox_;
  QMessageBox::StandardButton answer_;
  int boxes_ = 0;
  // Declared last, so it is destroyed first and stops polling before atBox_ and answer_ go away.
  QTimer timer_;
};

}  // namespace

// QtTest runs each private slot as a separate test; every one builds its own fake main, so no
// state carries over between slots.
class ChildFrameTest : public QObject {
  Q_OBJECT
 private slots:
  void OpenEditSaveAndReopenInFourEncodings() {
    struct Case {
      const char* name;
      QByteArray bytes;
      TFileCode code;
      QByteArray appended;  // "漢字"
    };
    // The first three files store the same text with CRLF ends; the last starts with the FF FE
    // little-endian byte order mark. appended holds the two added characters in the case's own
    // encoding.
    const Case cases[] = {
        {"sjis.txt", "abc\r\n" + Bytes({0x82, 0xA0, 0x82, 0xA2, 0x82, 0xA4, 0x82, 0xA6, 0x82, 0xA8}) + "\r\n",
         kelp::fcANSI, Bytes({0x8A, 0xBF, 0x8E, 0x9A})},
        {"euc.txt", "abc\r\n" + Bytes({0xA4, 0xA2, 0xA4, 0xA4, 0xA4, 0xA6, 0xA4, 0xA8, 0xA4, 0xAA}) + "\r\n",
         kelp::fcEUC, Bytes({0xB4, 0xC1, 0xBB, 0xFA})},
        {"utf8.txt",
         "abc\r\n" +
             Bytes(
                 {0xE3, 0x81, 0x82, 0xE3, 0x81, 0x84, 0xE3, 0x81, 0x86, 0xE3, 0x81, 0x88, 0xE3, 0x81, 0x8A}) +
             "\r\n",
         kelp::fcUTF8U, Bytes({0xE6, 0xBC, 0xA2, 0xE5, 0xAD, 0x97})},
        {"utf16.txt", Bytes({0xFF, 0xFE, 'a',  0,    'b',  0,    'c',  0,    0x0D, 0,    0x0A, 0,    0x42,
                             0x30, 0x44, 0x30, 0x46, 0x30, 0x48, 0x30, 0x4A, 0x30, 0x0D, 0,    0x0A, 0}),
         kelp::fcUNICODE, Bytes({0x22, 0x6F, 0x57, 0x5B})},
    };
    for (const Case& c : cases) {
      // A new fake main per case keeps temporary folders, open tabs and LoggedPaths separate
      // between encodings.
      TFakeKelpMain main;
      const QString path = main.TempFolder() + QLatin1Char('/') + QLatin1String(c.name);
      WriteFile(path, c.bytes);
      // No answers are queued, so the Seen() check at the end proves the whole round trip showed
      // no box.
      TBoxAnswerer answers({});
      TChildFrame* f = main.Open(path.toStdU16String());
      QCOMPARE(f->OpenCode(), c.code);
      // The editor holds LF line ends even though three of the files use CRLF.
      QCOMPARE(Text(f), QStringLiteral("abc\nあいうえお\n"));
      QVERIFY(!f->NotePad1()->Modified());

      Append(f, u"漢字");
      QVERIFY(f->NotePad1()->Modified());
      QVERIFY(f->TabSaved());
      // The saved file equals the original bytes plus the appended ones, so the CRLF ends, the
      // byte order mark and the encoding all survived; the added text has no newline, so it
      // follows the last CRLF directly.
      QCOMPARE(ReadFile(path), c.bytes + c.appended);
      QVERIFY(!f->NotePad1()->Modified());
      QCOMPARE(f->OpenCode(), c.code);

      // The document was just saved, so closing asks nothing and reports that the tab closed.
      QVERIFY(f->Closed(false));
      TChildFrame* again = main.Open(path.toStdU16String());
      QCOMPARE(again->OpenCode(), c.code);
      QCOMPARE(Text(again), QStringLiteral("abc\nあいうえお\n漢字"));
      QVERIFY(answers.Seen().empty());
      // The reopen is the last path logged by the fake main.
      QCOMPARE(main.LoggedPaths.back(), path.toStdU16String());
    }
  }

  // A new document starts as fcANSI, which the caption tests show as S-JIS, so saving Japanese
  // needs no encoding question.
  void AnUntitledDocumentTakesShiftJisWithoutAQuestion() {
    TFakeKelpMain main;
    // RecentSaved chooses the folder the save dialog opens in, checked at the end, and is replaced
    // by the new path once the save succeeds.
    main.MMSettings().RecentSaved = (main.TempFolder() + QStringLiteral("/earlier.txt")).toStdU16String();
    TChildFrame* f = main.Open(u"");
    QCOMPARE(f->OpenCode(), kelp::fcANSI);
    Append(f, u"日本");
    const QString path = main.TempFolder() + QStringLiteral("/new.txt");
    TBoxAnswerer answers({});
    // Answers the save dialog with this path and records how the dialog was set up.
    TFileDialogAnswerer dialog(path);
    QVERIFY(f->TabSaved());
    QVERIFY(answers.Seen().empty());
    QCOMPARE(ReadFile(path), Bytes({0x93, 0xFA, 0x96, 0x7B}));
    // After the first save the untitled frame takes the chosen path as its document.
    QCOMPARE(f->DocPath(), path.toStdU16String());
    QCOMPARE(main.MMSettings().RecentSaved, path.toStdU16String());

    // The save dialog: in the folder of the last saved file, the plain
    // mode's default extension, the encoding list on "自動選択".
    const auto& seen = dialog.Seen();
    QVERIFY(seen.seen);
    QCOMPARE(seen.mode, QFileDialog::AcceptSave);
    QCOMPARE(seen.directory, main.TempFolder());
    QCOMPARE(seen.defaultSuffix, QStringLiteral("txt"));
    QCOMPARE(seen.codeNames.size(), 14);
    QCOMPARE(seen.codeNames.first(), QStringLiteral("自動選択"));
    QCOMPARE(seen.codeNames.last(), QStringLiteral("韓国語(949)"));
    // Index 0 is the automatic choice, so the frame's own rule picks the encoding.
    QCOMPARE(seen.codeIndex, 0);
  }

  // A file of plain ASCII opens with fcNONE; the first save after Japanese is added must choose an
  // encoding.
  void APureAsciiFileThatReceivesJapaneseAsks() {
    struct Case {
      QMessageBox::StandardButton answer;
      QByteArray expected;
      TFileCode code;
    };
    // Cancel writes nothing, leaves the encoding undecided and keeps the document modified; the
    // other two answers write and fix the encoding.
    const Case cases[] = {
        {QMessageBox::Yes, "abc\n" + Bytes({0x82, 0xA0}), kelp::fcANSI},
        {QMessageBox::No, "abc\n" + Bytes({0xE3, 0x81, 0x82}), kelp::fcUTF8U},
        {QMessageBox::Cancel, "abc\n", kelp::fcNONE},
    };
    for (const Case& c : cases) {
      TFakeKelpMain main;
      const QString path = main.TempFolder() + QStringLiteral("/ascii.txt");
      WriteFile(path, "abc\n");
      TChildFrame* f = main.Open(path.toStdU16String());
      QCOMPARE(f->OpenCode(), kelp::fcNONE);
      Append(f, u"あ");
      // Created after Append, so its single answer goes to the save's question.
      TBoxAnswerer answers({c.answer});
      // TabSaved reports false only for the Cancel case.
      QCOMPARE(f->TabSaved(), c.answer != QMessageBox::Cancel);
      QCOMPARE(answers.Seen().size(), size_t{1});
      CheckBox(answers.Seen()[0], kTitle, kJapaneseQuestion, QMessageBox::Question,
               QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      QCOMPARE(ReadFile(path), c.expected);
      QCOMPARE(f->OpenCode(), c.code);
      QCOMPARE(f->NotePad1()->Modified(), c.answer == QMessageBox::Cancel);
    }
  }

  // The Korean character cannot be written in code page 932, so the frame goes to UTF-8 without
  // asking.
  void ACharacterOutsideCodePage932MeansUtf8WithoutAQuestion() {
    TFakeKelpMain main;
    const QString path = main.TempFolder() + QStringLiteral("/ascii.txt");
    WriteFile(path, "abc\n");
    TChildFrame* f = main.Open(path.toStdU16String());
    Append(f, u"あ한");
    TBoxAnswerer answers({});
    QVERIFY(f->TabSaved());
    QVERIFY(answers.Seen().empty());
    QCOMPARE(ReadFile(path), "abc\n" + Bytes({0xE3, 0x81, 0x82, 0xED, 0x95, 0x9C}));
    // The choice sticks: the frame's encoding is now UTF-8 for later saves.
    QCOMPARE(f->OpenCode(), kelp::fcUTF8U);
  }

  void TheLossQuestionAnsweredNoLeavesTheFileAlone() {
    TFakeKelpMain main;
    const QString path = main.TempFolder() + QStringLiteral("/sjis.txt");
    const QByteArray original = "x" + Bytes({0x82, 0xA0, 0x82, 0xA2, 0x82, 0xA4, 0x82, 0xA6}) + "\n";
    WriteFile(path, original);
    TChildFrame* f = main.Open(path.toStdU16String());
    QCOMPARE(f->OpenCode(), kelp::fcANSI);
    // Shift_JIS has no place for this character, which triggers the loss question on save.
    Append(f, u"한");
    {
      // Scoped, so this answerer and its queue are gone before the Yes answerer is made.
      TBoxAnswerer answers({QMessageBox::No});
      QVERIFY(!f->TabSaved());
      QCOMPARE(answers.Seen().size(), size_t{1});
      CheckBox(answers.Seen()[0], kTitle, kLossQuestion, QMessageBox::Question,
               QMessageBox::Yes | QMessageBox::No);
      // After No, the file is byte for byte as before, and the frame stays modified with its
      // encoding unchanged.
      QCOMPARE(ReadFile(path), original);
      QVERIFY(f->NotePad1()->Modified());
      QCOMPARE(f->OpenCode(), kelp::fcANSI);
    }
    // Yes writes, and the character is lost.
    TBoxAnswerer answers({QMessageBox::Yes});
    QVERIFY(f->TabSaved());
    QCOMPARE(answers.Seen().size(), size_t{1});
    // The character that could not be encoded is written as "?" after the original bytes, and the
    // save clears the modified flag.
    QCOMPARE(ReadFile(path), original + "?");
    QVERIFY(!f->NotePad1()->Modified());
  }

  // During save-as the editor's code-page mask switches to the target encoding while the loss
  // question is open, and returns to the old mask when the answer is No.
  void TheMarkSetShowsTheRequestedEncodingWhileAsking() {
    TFakeKelpMain main;
    const QString path = main.TempFolder() + QStringLiteral("/sjis.txt");
    WriteFile(path, "x" + Bytes({0x82, 0xA0, 0x82, 0xA2, 0x82, 0xA4, 0x82, 0xA6}) + "\n");
    TChildFrame* f = main.Open(path.toStdU16String());
    QCOMPARE(f->NotePad1()->CodePage(), uint8_t{kelp::kMaskShiftJis});
    // Save as ASCII (code page 1252), which has no kana.
    const QString target = main.TempFolder() + QStringLiteral("/ascii.txt");
    // Starts at -1, so an unchanged value would show the probe never ran.
    int whileAsking = -1;
    QString text;
    // A probe rather than a TBoxAnswerer, because CodePage must be read while the box is still on
    // screen.
    TBoxProbe probe(
        [&] {
          whileAsking = f->NotePad1()->CodePage();
          text = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())->text();
        },
        QMessageBox::No);
    TFileDialogAnswerer dialog(target, kelp::fcASCII);
    // No aborts the save-as: nothing is created at the target, the mask returns to Shift_JIS and
    // the document keeps its old path.
    QVERIFY(!f->TabSavedAs());
    QCOMPARE(probe.Boxes(), 1);
    QCOMPARE(text, kLossQuestion);
    QCOMPARE(whileAsking, int{kelp::kMask1252});
    QCOMPARE(f->NotePad1()->CodePage(), uint8_t{kelp::kMaskShiftJis});
    QVERIFY(!QFile::exists(target));
    QCOMPARE(f->DocPath(), path.toStdU16String());
  }

  // A save-as onto a path that another tab already has open is refused after the dialog, so the
  // other file is untouched.
  void SaveAsOntoAnotherTabsPathIsRefused() {
    TFakeKelpMain main;
    const QString a = main.TempFolder() + QStringLiteral("/a.txt");
    const QString b = main.TempFolder() + QStringLiteral("/b.txt");
    WriteFile(a, "aaa\n");
    WriteFile(b, "bbb\n");
    TChildFrame* fa = main.Open(a.toStdU16String());
    main.Open(b.toStdU16String());
    {
      // Qt's dialog asks before replacing a file; then the refusal.
      TFileDialogAnswerer dialog(b);
      // Yes goes to Qt's replace confirmation and Ok to the refusal, which is the second box seen.
      TBoxAnswerer answers({QMessageBox::Yes, QMessageBox::Ok});
      QVERIFY(!fa->TabSavedAs());
      QCOMPARE(answers.Seen().size(), size_t{2});
      CheckBox(answers.Seen()[1], kTitle, QStringLiteral("既に開いているファイルへの上書きはできません！"),
               QMessageBox::Information, QMessageBox::Ok);
      QCOMPARE(ReadFile(b), QByteArray("bbb\n"));
      QCOMPARE(fa->DocPath(), a.toStdU16String());
    }
    // Onto its own path it writes; the dialog starts at the full path.
    Append(fa, u"z");
    // Saving onto the frame's own path is not refused; the only box is Qt's replace confirmation.
    TFileDialogAnswerer dialog(a);
    TBoxAnswerer answers({QMessageBox::Yes});
    QVERIFY(fa->TabSavedAs());
    QCOMPARE(answers.Seen().size(), size_t{1});
    QCOMPARE(ReadFile(a), QByteArray("aaa\nz"));
    // Save-as starts in the document's folder with its file name filled in.
    QCOMPARE(dialog.Seen().directory, main.TempFolder());
    QCOMPARE(dialog.Seen().fileNameText, QStringLiteral("a.txt"));
    QVERIFY(!fa->NotePad1()->Modified());
  }

  // An encoding picked in the dialog replaces the file's own, here big-endian UTF-16.
  void SaveAsWithAnEncodingChosenInTheDialog() {
    TFakeKelpMain main;
    const QString a = main.TempFolder() + QStringLiteral("/a.txt");
    WriteFile(a, "x" + Bytes({0x82, 0xA0}) + "\n");
    TChildFrame* f = main.Open(a.toStdU16String());
    const QString target = main.TempFolder() + QStringLiteral("/b.txt");
    TFileDialogAnswerer dialog(target, kelp::fcBIGEND);
    TBoxAnswerer answers({});
    QVERIFY(f->TabSavedAs());
    QVERIFY(answers.Seen().empty());
    // FE FF is the big-endian byte order mark; the LF line end of the original file is kept, not
    // turned into CRLF.
    QCOMPARE(ReadFile(target), Bytes({0xFE, 0xFF, 0, 'x', 0x30, 0x42, 0, 0x0A}));
    QCOMPARE(f->OpenCode(), kelp::fcBIGEND);
    QCOMPARE(f->DocPath(), target.toStdU16String());
    // The fake main now finds the frame under the new path only, so the old path could be opened
    // as a separate tab.
    QCOMPARE(main.MMTabExists(target.toStdU16String()), f);
    QCOMPARE(main.MMTabExists(a.toStdU16String()), nullptr);
    // Cancelled, nothing changes.
    TFileDialogAnswerer cancel(QString{});
    QVERIFY(!f->TabSavedAs());
    QVERIFY(cancel.Seen().seen);
    QCOMPARE(f->DocPath(), target.toStdU16String());
  }

  // The default suffix follows the file's mode: a .cpp file gets the first extension of its mode.
  void TheProposedExtensionFollowsTheModeAndAddTxt() {
    TFakeKelpMain main;
    const QString path = main.TempFolder() + QStringLiteral("/main.cpp");
    WriteFile(path, "int x;\n");
    TChildFrame* f = main.Open(path.toStdU16String());
    {
      TFileDialogAnswerer cancel(QString{});
      QVERIFY(!f->TabSavedAs());
      QCOMPARE(cancel.Seen().defaultSuffix, QStringLiteral("c"));  // the first of ".c;.cpp;.h;.hpp"
    }
    // With AddTxt off the dialog gets no default suffix, even for a file whose mode has
    // extensions.
    main.MMSettings().AddTxt = false;
    TFileDialogAnswerer cancel(QString{});
    QVERIFY(!f->TabSavedAs());
    QVERIFY(cancel.Seen().seen);
    QCOMPARE(cancel.Seen().defaultSuffix, QString());
  }

  void ReloadWithAnExplicitEncoding() {
    TFakeKelpMain main;
    const QString path = main.TempFolder() + QStringLiteral("/euc.txt");
    // "あいう" in EUC-JP, which reads as half-width katakana in Shift_JIS.
    WriteFile(path, Bytes({0xA4, 0xA2, 0xA4, 0xA4, 0xA4, 0xA6}));
    TChildFrame* f = main.Open(path.toStdU16String());
    QCOMPARE(f->OpenCode(), kelp::fcEUC);
    QCOMPARE(Text(f), QStringLiteral("あいう"));
    TBoxAnswerer answers({});
    // An unmodified document reloads without a question, decoding the same bytes with the
    // requested encoding.
    f->DocReload(kelp::fcANSI);
    QCOMPARE(f->OpenCode(), kelp::fcANSI);
    QCOMPARE(Text(f), QStringLiteral("､｢､､､ｦ"));
    // fcNONE keeps the encoding now chosen.
    f->DocReload(kelp::fcNONE);
    QCOMPARE(f->OpenCode(), kelp::fcANSI);
    QCOMPARE(Text(f), QStringLiteral("､｢､､､ｦ"));
    QVERIFY(answers.Seen().empty());
    // The frame caption shows the encoding the reload switched to, not the one detected at open.
    QVERIFY(f->FrameCaption().startsWith(QStringLiteral("S-JIS | euc.txt")));
  }

  // Reload checks for unsaved edits first and for the file's existence after, each with its own
  // box.
  void ReloadAsksBeforeDroppingChangesAndNeedsTheFile() {
    TFakeKelpMain main;
    const QString path = main.TempFolder() + QStringLiteral("/a.txt");
    WriteFile(path, "one\n");
    TChildFrame* f = main.Open(path.toStdU16String());
    Append(f, u"two");
    {
      // Cancel leaves the edits in place; the question offers only Ok and Cancel.
      TBoxAnswerer answers({QMessageBox::Cancel});
      f->DocReload(kelp::fcNONE);
      QCOMPARE(answers.Seen().size(), size_t{1});
      CheckBox(answers.Seen()[0], kTitle, QStringLiteral("変更を無視して開き直しますか？"),
               QMessageBox::Question, QMessageBox::Ok | QMessageBox::Cancel);
      QCOMPARE(Text(f), QStringLiteral("one\ntwo"));
    }
    {
      TBoxAnswerer answers({QMessageBox::Ok});
      // Ok drops the edits and rereads the file, which clears the modified flag.
      f->DocReload(kelp::fcNONE);
      QCOMPARE(Text(f), QStringLiteral("one\n"));
      QVERIFY(!f->NotePad1()->Modified());
    }
    QFile::remove(path);
    TBoxAnswerer answers({QMessageBox::Ok});
    // The document is unmodified now, so the only box is the missing-file notice, and the text
    // stays as last read.
    f->DocReload(kelp::fcNONE);
    QCOMPARE(answers.Seen().size(), size_t{1});
    CheckBox(answers.Seen()[0], kTitle, QStringLiteral("ファイルが存在しません！"), QMessageBox::Information,
             QMessageBox::Ok);
    QCOMPARE(Text(f), QStringLiteral("one\n"));
  }

  // CheckFileTime returns true when it found a change and asked about it, and false when the stamp
  // matches what it remembers.
  void CheckFileTimeAsksOncePerChange() {
    TFakeKelpMain main;
    const QString path = main.TempFolder() + QStringLiteral("/a.txt");
    WriteFile(path, "abc\n");
    // A fixed stamp with a sub-second part, so the second write below can differ from it by
    // nanoseconds alone.
    SetFileTime(path, 1700000000, 100);
    TChildFrame* f = main.Open(path.toStdU16String());
    {
      TBoxAnswerer answers({});
      QVERIFY(!f->CheckFileTime());
      QVERIFY(answers.Seen().empty());
    }
    // Another program writes within the same second, same size, same inode.
    WriteFile(path, "xyz\n");
    // Same second and the same 4-byte size as before, only 100 nanoseconds later, so detection has
    // to compare the sub-second part.
    SetFileTime(path, 1700000000, 200);
    {
      TBoxAnswerer answers({QMessageBox::No});
      // No keeps the old text in the editor, yet the frame takes the new stamp as known, so the
      // next check stays quiet.
      QVERIFY(f->CheckFileTime());
      QCOMPARE(answers.Seen().size(), size_t{1});
      CheckBox(answers.Seen()[0], kTitle, kChangedQuestion, QMessageBox::Question,
               QMessageBox::Yes | QMessageBox::No);
      QCOMPARE(Text(f), QStringLiteral("abc\n"));
    }
    {
      TBoxAnswerer answers({});
      QVERIFY(!f->CheckFileTime());
      QVERIFY(answers.Seen().empty());
    }
    // The next change, answered Yes, reloads.
    WriteFile(path, "new text\n");
    // This write carries the current time and a new size; Yes reloads the new contents.
    TBoxAnswerer answers({QMessageBox::Yes});
    QVERIFY(f->CheckFileTime());
    QCOMPARE(answers.Seen().size(), size_t{1});
    QCOMPARE(Text(f), QStringLiteral("new text\n"));
    // The reload took the new stamp, so an immediate check finds nothing.
    QVERIFY(!f->CheckFileTime());
    // Our own save is no change by another program.
    Append(f, u"more");
    // The frame's own save records the stamp it wrote, so the following check asks nothing and the
    // answer count stays at one.
    QVERIFY(f->TabSaved());
    QVERIFY(!f->CheckFileTime());
    QCOMPARE(answers.Seen().size(), size_t{1});
  }

  // Closing a modified tab asks to save: Yes writes and closes, No closes without writing, Cancel
  // keeps the tab.
  void TabCanCloseSavesDiscardsOrKeeps() {
    struct Case {
      QMessageBox::StandardButton answer;
      bool canClose;
      QByteArray onDisk;
    };
    const Case cases[] = {
        {QMessageBox::Yes, true, "abc\nnew"},
        {QMessageBox::No, true, "abc\n"},
        {QMessageBox::Cancel, false, "abc\n"},
    };
    for (const Case& c : cases) {
      TFakeKelpMain main;
      // The "&" shows that the question's caption is the plain file name, while tab captions
      // double it.
      const QString path = main.TempFolder() + QStringLiteral("/doc&1.txt");
      WriteFile(path, "abc\n");
      TChildFrame* f = main.Open(path.toStdU16String());
      {
        TBoxAnswerer none({});
        // An unmodified tab can close without any box.
        QVERIFY(f->TabCanClose());  // unmodified: no question
        QVERIFY(none.Seen().empty());
      }
      Append(f, u"new");
      // A second close request while the question is open is refused.
      int secondAnswer = -1;
      bool waiting = false;
      TSeenBox seen;
      TBoxProbe probe(
          [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            seen = {box->windowTitle(), box->text(), box->icon(), box->standardButtons()};
            // Waiting is true while the save question is open.
            waiting = f->Waiting();
            // A nested close request made from inside the box's event loop is refused rather than
            // asking a second time.
            secondAnswer = f->TabCanClose() ? 1 : 0;
          },
          c.answer);
      QCOMPARE(f->TabCanClose(), c.canClose);
      QCOMPARE(probe.Boxes(), 1);
      QVERIFY(waiting);
      QCOMPARE(secondAnswer, 0);
      // Waiting is cleared once the question has been answered.
      QVERIFY(!f->Waiting());
      CheckBox(seen, QStringLiteral("doc&1.txt"), QStringLiteral("変更を保存しますか？"),
               QMessageBox::Question, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      QCOMPARE(ReadFile(path), c.onDisk);
    }
  }

  void AFailedWriteKeepsTheDocumentModifiedAndTheTabOpen() {
    TFakeKelpMain main;
    const QString path = main.TempFolder() + QStringLiteral("/locked.txt");
    WriteFile(path, "abc\n");
    TChildFrame* f = main.Open(path.toStdU16String());
    // No write permission at all: refused even to root.
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    Append(f, u"new");
    {
      // Yes answers the save question and Ok the write-failure box; the failed write keeps the tab
      // from closing.
      TBoxAnswerer answers({QMessageBox::Yes, QMessageBox::Ok});
      QVERIFY(!f->TabCanClose());
      QCOMPARE(answers.Seen().size(), size_t{2});
      CheckBox(answers.Seen()[1], kTitle, kWriteFailed, QMessageBox::Critical, QMessageBox::Ok);
      // The edits stay marked unsaved and the file is unchanged.
      QVERIFY(f->NotePad1()->Modified());
      QCOMPARE(ReadFile(path), QByteArray("abc\n"));
    }
    // Closing asks again; a second failure keeps the tab.
    TBoxAnswerer again({QMessageBox::Yes, QMessageBox::Ok});
    // Closed(false) goes through the same question, and another failure leaves the tab visible and
    // its page still owned by this frame.
    QVERIFY(!f->Closed(false));
    QCOMPARE(again.Seen().size(), size_t{2});
    QCOMPARE(main.MMGetPageControl()->PageCount(), 1);
    QVERIFY(!f->isHidden());
    QCOMPARE(main.MMGetPageControl()->Pages(0)->Owner(), f);
  }

  // A regular file used as a folder makes creating the target fail.
  void AFailedSaveAsIntoAFolderThatIsAFile() {
    TFakeKelpMain main;
    const QString notAFolder = main.TempFolder() + QStringLiteral("/plain");
    WriteFile(notAFolder, "x");
    TChildFrame* f = main.Open(u"");
    Append(f, u"abc");
    TFileDialogAnswerer dialog(notAFolder + QStringLiteral("/child.txt"));
    TBoxAnswerer answers({QMessageBox::Ok});
    QVERIFY(!f->TabSavedAs());
    QVERIFY(dialog.Seen().seen);
    QCOMPARE(answers.Seen().size(), size_t{1});
    CheckBox(answers.Seen()[0], kTitle, kWriteFailed, QMessageBox::Critical, QMessageBox::Ok);
    QVERIFY(f->NotePad1()->Modified());
    // The untitled document keeps no path after the failed save-as and stays modified.
    QVERIFY(f->DocPath().empty());
  }

  void CaptionsOfTabsAndFrames() {
    TFakeKelpMain main;
    const QString folder = main.TempFolder();
    QVERIFY(folder.toUtf8().size() <= 42);  // shown whole in the long name
    const QString path = folder + QStringLiteral("/abcdefghijk.txt");
    WriteFile(path, "x" + Bytes({0x82, 0xA0, 0x82, 0xA2, 0x82, 0xA4, 0x82, 0xA6}) + "\n");
    TChildFrame* f = main.Open(path.toStdU16String());
    kelp::TTabSheet* tab = f->ThisTab();
    // The 11-letter base "abcdefghijk" is cut to 9 letters plus "~" before the extension, giving
    // "abcdefghi~.txt".
    QCOMPARE(tab->Caption(), QStringLiteral("abcdefghi~.txt"));
    // Image index 0 marks a clean tab and 1 a modified one; a modified tab's caption also starts
    // with "*".
    QCOMPARE(tab->ImageIndex(), 0);
    QCOMPARE(f->GetOpenCodeText(), QStringLiteral("S-JIS"));
    // The frame caption is encoding name, " | ", file name, a space and tab, then the folder in
    // parentheses, with "*" in front when modified.
    QCOMPARE(f->FrameCaption(), QStringLiteral("S-JIS | abcdefghijk.txt \t(") + folder + QStringLiteral(")"));
    QCOMPARE(f->LongCaption(), QStringLiteral("abcdefghijk.txt \t(") + folder + QStringLiteral(")"));
    QCOMPARE(f->TabHint(), path);
    Append(f, u"y");
    QCOMPARE(tab->Caption(), QStringLiteral("*abcdefghi~.txt"));
    QCOMPARE(tab->ImageIndex(), 1);
    QCOMPARE(f->FrameCaption(),
             QStringLiteral("*S-JIS | abcdefghijk.txt \t(") + folder + QStringLiteral(")"));
    // Saving clears the "*" and returns the tab's image to 0.
    QVERIFY(f->TabSaved());
    QCOMPARE(tab->Caption(), QStringLiteral("abcdefghi~.txt"));
    QCOMPARE(tab->ImageIndex(), 0);

    // A pure-ASCII file has no encoding yet; "&" shows as itself.
    const QString ascii = folder + QStringLiteral("/a&b.txt");
    WriteFile(ascii, "abc\n");
    TChildFrame* g = main.Open(ascii.toStdU16String());
    QCOMPARE(g->OpenCode(), kelp::fcNONE);
    // Qt menus and tabs read "&" as a mnemonic marker, so it is doubled to show literally; with no
    // encoding yet, no encoding name leads the frame caption.
    QCOMPARE(g->ThisTab()->Caption(), QStringLiteral("a&&b.txt"));
    QCOMPARE(g->FrameCaption(), QStringLiteral("a&&b.txt \t(") + folder + QStringLiteral(")"));

    TChildFrame* u = main.Open(u"");
    // An untitled document has fixed captions and a hint in place of a path.
    QCOMPARE(u->ThisTab()->Caption(), QStringLiteral("新規テキスト"));
    QCOMPARE(u->FrameCaption(), QStringLiteral("S-JIS | 未保存の新規テキスト"));
    QCOMPARE(u->TabHint(), QStringLiteral("未保存の新規テキスト"));
    Append(u, u"a");
    QCOMPARE(u->ThisTab()->Caption(), QStringLiteral("*新規テキスト"));
  }

  void TheTabMenu() {
    TFakeKelpMain main;
    std::vector<QUrl> opened;
    // Replaces the URL opener so "open parent folder" records the URL instead of launching
    // anything.
    kelp::SetUrlOpener([&](const QUrl& url) {
      opened.push_back(url);
      return true;
    });
    const QString path = main.TempFolder() + QStringLiteral("/a.txt");
    WriteFile(path, "abc\n");
    TChildFrame* f = main.Open(path.toStdU16String());
    TChildFrame* u = main.Open(u"");
    QStringList texts;
    for (QAction* a : f->PopupMenu1()->actions()) texts << a->text();
    // Six entries with an empty-text separator after "close"; each menu text carries its "&"
    // mnemonic.
    QCOMPARE(texts, QStringList({QStringLiteral("閉じる(&C)"), QString(), QStringLiteral("開き直す(&R)"),
                                 QStringLiteral("上書き保存(&S)"), QStringLiteral("親フォルダを開く(&P)"),
                                 QStringLiteral("フルパスをクリップボードへ(&F)")}));
    QCOMPARE(f->PopupMenu1()->defaultAction(), f->Reload1());
    // UpdateTabMenu enables entries for the document: an untitled one has no file to reload, no
    // parent folder and no path to copy.
    f->UpdateTabMenu();
    u->UpdateTabMenu();
    QVERIFY(f->Reload1()->isEnabled() && f->Parent1()->isEnabled() && f->CopyDocPath()->isEnabled());
    QVERIFY(!u->Reload1()->isEnabled() && !u->Parent1()->isEnabled() && !u->CopyDocPath()->isEnabled());
    QVERIFY(u->Save1()->isEnabled() && u->Close1()->isEnabled());

    f->Parent1()->trigger();
    QCOMPARE(opened.size(), size_t{1});
    // The parent entry opens the document's folder as a local-file URL.
    QCOMPARE(opened[0], QUrl::fromLocalFile(main.TempFolder()));
    f->CopyDocPath()->trigger();
    QCOMPARE(QApplication::clipboard()->text(), path);
    // Clears the capturing opener before the vector it captures by reference goes out of scope.
    kelp::SetUrlOpener({});

    // Closing the last tab leaves one untitled document.
    u->Close1()->trigger();
    // Closing the untitled tab while another tab exists leaves just that tab.
    QCOMPARE(main.MMGetPageControl()->PageCount(), 1);
    QPointer<TChildFrame> last = f;
    // Closing the last tab deletes its frame through a posted deferred delete, which
    // sendPostedEvents runs here, and an untitled document takes its place.
    f->Close1()->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(last.isNull());
    QCOMPARE(main.MMGetPageControl()->PageCount(), 1);
    QVERIFY(main.Frame(0)->DocPath().empty());
  }

  void CaretAndMarksSurviveClosing() {
    TFakeKelpMain main;
    const QString path = main.TempFolder() + QStringLiteral("/a.txt");
    WriteFile(path, "line one\nline two\nline three\n");
    TChildFrame* f = main.Open(path.toStdU16String());
    // Offset 9 starts "line two" after the 9 characters of "line one\n", and 18 starts "line
    // three"; caret 14 falls inside the second line.
    f->NotePad1()->AddMark(9);
    f->NotePad1()->AddMark(18);
    f->NotePad1()->SetSelectionStart(14);
    // Closing stores the caret and the marks for this path, and the next open of the path restores
    // them.
    QVERIFY(f->Closed(false));
    TChildFrame* again = main.Open(path.toStdU16String());
    QCOMPARE(again->NotePad1()->SelectionStart(), 14);
    QCOMPARE(again->NotePad1()->MarkCount(), 2);
    QCOMPARE(again->NotePad1()->GetMarks(0), 9);
    QCOMPARE(again->NotePad1()->GetMarks(1), 18);
    // Marks deleted in the editor stay deleted.
    again->NotePad1()->DeleteMark(1);
    // Deleting index 1 before 0 keeps the remaining index valid after each removal.
    again->NotePad1()->DeleteMark(0);
    QVERIFY(again->Closed(false));
    TChildFrame* third = main.Open(path.toStdU16String());
    // The empty mark list was stored on close, so the deleted marks do not come back from the
    // earlier state.
    QCOMPARE(third->NotePad1()->MarkCount(), 0);
  }

  void NulBytesAndReadErrors() {
    TFakeKelpMain main;
    const QString path = main.TempFolder() + QStringLiteral("/nul.txt");
    // The explicit length 14 keeps the NUL in the array; the const char* constructor alone would
    // stop at it.
    WriteFile(path, QByteArray("abcdef\0ghijkl\n", 14));
    {
      TBoxAnswerer answers({QMessageBox::Ok});
      TChildFrame* f = main.Open(path.toStdU16String());
      QCOMPARE(answers.Seen().size(), size_t{1});
      CheckBox(answers.Seen()[0], kTitle,
               QStringLiteral("不正なデータが含まれています！\nむりやり開きましたが、安全のため、上書き保存し"
                              "ないでください。"),
               QMessageBox::Information, QMessageBox::Ok);
      // The file is opened anyway after the warning, with the NUL shown as a space.
      QCOMPARE(Text(f), QStringLiteral("abcdef ghijkl\n"));
    }
    // A named pipe is not read (nothing blocks).
    const QString fifo = main.TempFolder() + QStringLiteral("/pipe");
    // A FIFO with no writer would block an ordinary read, so opening one must not read it.
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    TBoxAnswerer answers({});
    TChildFrame* g = main.Open(fifo.toStdU16String());
    // The frame shows the read-error text in place of the contents and knows no file time.
    QCOMPARE(Text(g), QStringLiteral("！！読み込みエラー！！"));
    QVERIFY(!g->FileTime().Known);
    QVERIFY(answers.Seen().empty());
  }

  // A file past the reader's limit (sparse: it takes no room) is not read: a
  // box tells its size, and the tab shows the read error as for any failed read.
  void AFilePastTheLimitIsRefusedWithItsSize() {
    TFakeKelpMain main;
    const QString path = main.TempFolder() + QStringLiteral("/huge.log");
    WriteFile(path, "");
    // truncate makes a sparse file of 3 << 30 = 3,221,225,472 bytes, the size the box reports.
    QCOMPARE(::truncate(QFile::encodeName(path).constData(), off_t{3} << 30), 0);
    for (bool reload : {false, true}) {
      // Two answers are queued but only one box may appear; the checks below hold both for opening
      // the large file and for reloading a small file that grew.
      TBoxAnswerer answers({QMessageBox::Ok, QMessageBox::Ok});
      TChildFrame* f = nullptr;
      if (reload) {
        const QString small = main.TempFolder() + QStringLiteral("/grows.log");
        WriteFile(small, "abc");
        f = main.Open(small.toStdU16String());
        QCOMPARE(Text(f), QStringLiteral("abc"));
        // (2 << 30) + 1 = 2,147,483,649 bytes, one past the 2,147,483,647 limit named in the box,
        // so reload refuses it.
        QCOMPARE(::truncate(QFile::encodeName(small).constData(), (off_t{2} << 30) + 1), 0);
        f->DocReload(kelp::fcNONE);
      } else {
        f = main.Open(path.toStdU16String());
      }
      QCOMPARE(answers.Seen().size(), size_t{1});
      CheckBox(answers.Seen()[0], kTitle,
               reload ? QStringLiteral("ファイルが大きすぎるため開けません！\nサイズ: 2,147,483,649 バイト"
                                       "（上限 2,147,483,647 バイト）")
                      : QStringLiteral("ファイルが大きすぎるため開けません！\nサイズ: 3,221,225,472 バイト"
                                       "（上限 2,147,483,647 バイト）"),
               QMessageBox::Warning, QMessageBox::Ok);
      QCOMPARE(Text(f), QStringLiteral("！！読み込みエラー！！"));
      // The load bar stays hidden when the size check stops the read.
      QVERIFY(f->LoadBar()->isHidden());
    }
  }

  // A large file is read on a worker with the load bar at the foot of the
  // window; meanwhile the event loop runs (a timer fires and sees the bar)
  // and a key typed into the editor waits. What comes in is what the reader
  // gives in one go.
  void ALargeFileIsReadOnAWorkerWithTheLoadBar() {
    TFakeKelpMain main;
    const QString path = main.TempFolder() + QStringLiteral("/large.txt");
    QByteArray bytes;
    while (bytes.size() < 300000) bytes += Bytes({0x93, 0xFA, 0x96, 0x7B, 0x8C, 0xEA}) + " line\r\n";
    // Each chunk is 13 bytes and chunks are added until the file holds at least 300000 bytes, well
    // above the worker threshold set below.
    WriteFile(path, bytes);
    const uint64_t oldLimit = TChildFrame::WorkerLoadBytes();
    // Lowers the static worker threshold so a file this size is read on a worker; the old value is
    // saved to be put back.
    TChildFrame::SetWorkerLoadBytes(100000);
    int ticks = 0;
    bool barSeen = false;
    QTimer watch;
    // A 1 ms timer proves the event loop runs during the load: it counts ticks, notes a visible
    // load bar and types into the editor of the frame that owns the bar.
    QObject::connect(&watch, &QTimer::timeout, [&] {
      ++ticks;
      for (auto* bar : QApplication::allWidgets()) {
        auto* b = qobject_cast<kelp::TLoadBar*>(bar);
        if (b == nullptr || b->isHidden()) continue;
        barSeen = true;
        if (auto* frame = qobject_cast<TChildFrame*>(b->parentWidget()))
          QTest::keyClick(frame->NotePad1(), Qt::Key_X);
      }
    });
    watch.start(1);
    TChildFrame* f = main.Open(path.toStdU16String());
    watch.stop();
    // Restored before any check, since a failing QVERIFY returns early and would leave the lowered
    // threshold for later tests.
    TChildFrame::SetWorkerLoadBytes(oldLimit);
    TFileCode code = kelp::fcNONE;
    bool failed = true, hadNul = true;
    // A one-shot read of the same file gives the expected text; failed and hadNul start true so
    // their false values show the call set them.
    const std::u16string whole = kelp::LoadTextFile(QFile::encodeName(path).toStdString(), code, true, failed, hadNul);
    QVERIFY(!failed);
    // The worker's result equals the one-shot read after line-end normalization, so the typed key
    // did not land in the text.
    QVERIFY(f->NotePad1()->Text() == kelp::NormalizeLineEnds(whole, nullptr));
    QCOMPARE(f->OpenCode(), kelp::fcANSI);
    QVERIFY(f->LoadBar()->isHidden());
    QVERIFY(!f->NotePad1()->Modified());
    QVERIFY(ticks > 0);
    QVERIFY(barSeen);
  }

  // "キャンセル" on the load bar closes the half-opened document, and the
  // file's stored caret stays as it was.
  void CancelClosesTheHalfOpenedDocument() {
    TFakeKelpMain main;
    const QString path = main.TempFolder() + QStringLiteral("/cancel.txt");
    QByteArray bytes;
    while (bytes.size() < 300000) bytes += "a line of text\n";
    WriteFile(path, bytes);
    // The caret and a mark stored when the file was last closed.
    main.MMFileHistory().StoreFileState(path.toStdU16String(), 42, {7});
    const uint64_t oldLimit = TChildFrame::WorkerLoadBytes();
    // A low threshold again puts the load on a worker so the load bar appears with its cancel
    // button.
    TChildFrame::SetWorkerLoadBytes(100000);
    QTimer press;
    QObject::connect(&press, &QTimer::timeout, [&] {
      for (auto* w : QApplication::allWidgets()) {
        auto* b = qobject_cast<kelp::TLoadBar*>(w);
        if (b == nullptr || b->isHidden()) continue;
        QCOMPARE(b->CancelButton()->text(), QStringLiteral("キャンセル"));
        QTest::mouseClick(b->CancelButton(), Qt::LeftButton);
        // Stops after one click so the cancel is pressed once.
        press.stop();
      }
    });
    // A zero-interval timer fires whenever the event loop is idle, which includes the time the
    // load is running.
    press.start(0);
    QPointer<TChildFrame> f = main.Open(path.toStdU16String());
    TChildFrame::SetWorkerLoadBytes(oldLimit);
    QVERIFY(!press.isActive());
    // Open returns while the cancelled frame still exists, empty; its deletion is deferred, which
    // QTRY_VERIFY waits for.
    QVERIFY(!f.isNull());
    QVERIFY(f->NotePad1()->Text().empty());
    QTRY_VERIFY(f.isNull());
    // The cancelled, empty document did not overwrite the caret and mark stored for the file.
    QCOMPARE(main.MMFileHistory().RestoreFileState(path.toStdU16String()), (kelp::TFileState{42, {7}}));
  }
};

// Creates the application object the widgets need and runs every slot; the moc include is required
// because the Q_OBJECT class lives in this .cpp file.
QTEST_MAIN(ChildFrameTest)
#include "child_frame_test.moc"
