// The encoding bar of the document window: shown over files whose encoding
// the reader guessed, with the likely encodings as buttons that reload the
// file; never over files the reader is sure of. The files are the fixtures
// of the candidate tests and texts converted here with iconv.
#include "app/shell/encoding_bar.h"

#include <QAbstractButton>
#include <QFile>
#include <QProcess>
#include <QTextDocument>
#include <QtTest>

#include "app/message_box_answer.h"
#include "app/shell/child_frame.h"
#include "encoding/text_file.h"
#include "shell/fake_kelp_main.h"

using kelp::TChildFrame;
using kelp::TEncodingBar;
using kelp::TFileCode;
using kelp::testing_support::TBoxAnswerer;
using kelp::testing_support::TFakeKelpMain;

namespace {

const QString kTitle = QStringLiteral("Kelp[けるぷ]");

// Joins the fixture folder, fixed at build time by KELP_CANDIDATE_FIXTURES, with a fixture's file
// name.
QString FixturePath(const char* name) {
  return QStringLiteral(KELP_CANDIDATE_FIXTURES "/") + QLatin1String(name);
}

// Returns an empty array when the file cannot be opened; the sure-files test rejects that at once,
// while the other tests fail later on the loaded text.
QByteArray ReadFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  // Truncate replaces whatever an earlier write left at the same path, so the file holds exactly
  // `bytes`.
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

// iconv's conversion of `bytes` from one encoding to another.
QByteArray Iconv(const QByteArray& bytes, const char* from, const char* to) {
  // Runs the iconv program with `bytes` on its standard input and collects its standard output.
  QProcess p;
  p.start(QStringLiteral("iconv"),
          {QStringLiteral("-f"), QLatin1String(from), QStringLiteral("-t"), QLatin1String(to)});
  p.waitForStarted();
  p.write(bytes);
  // Closing the write channel tells iconv its input has ended; without it iconv would wait for
  // more input until waitForFinished gives up.
  p.closeWriteChannel();
  p.waitForFinished();
  // A failed conversion returns a marker instead of an empty array, so the case check in the loop
  // test can tell a broken conversion from a short text.
  return p.exitCode() == 0 ? p.readAllStandardOutput() : QByteArray("<iconv failed>");
}
// Encodes `text` into the named encoding by way of UTF-8.
QByteArray From(const QString& text, const char* to) { return Iconv(text.toUtf8(), "UTF-8", to); }
// Decodes `bytes` from the named encoding; this gives the text the file should show once the right
// encoding is used.
QString ToText(const QByteArray& bytes, const char* from) {
  return QString::fromUtf8(Iconv(bytes, from, "UTF-8"));
}

// A UTF-7 run written by iconv, closed by "-": the rest stays direct.
QByteArray Utf7Run(const QString& text) { return From(text, "UTF-7").replace('\n', "") + '-'; }

// The editor's whole text, as the test compares it.
QString Text(TChildFrame* f) { return QString::fromStdU16String(f->NotePad1()->Text()); }

// isHidden tells whether the bar itself was hidden, so the check works although the fake main
// window is never shown and isVisible would be false throughout.
bool BarShown(TChildFrame* f) { return !f->EncodingBar()->isHidden(); }

// The tooltip is HTML; reading it as plain text lets contains and startsWith match the words
// without tags or entities getting in the way.
QString ToolTipText(QAbstractButton* b) {
  QTextDocument doc;
  doc.setHtml(b->toolTip());
  return doc.toPlainText();
}

// One file the reader has to guess at, with the encoding the bar should put first.
struct TUnsureCase {
  QString name;
  QByteArray bytes;
  const char* iconvName;  // how iconv names the right encoding
  // The code the bar must list first and load on its first button.
  TFileCode right;
  QString button;  // the right encoding's name on its button
};

// For each encoding there is a fixture file and, for most, a short and a longer text converted
// here; the Latin cases expect the ASCII button, read by iconv as CP1252.
std::vector<TUnsureCase> UnsureCases() {
  const QString ko1 = QStringLiteral("안녕하세요. 저는 학생입니다.\n");
  const QString ko2 = QStringLiteral(
      "서울은 한국의 수도이며, 인구는 약 천만 명입니다. 한강이 도시를 가로질러 흐릅니다.\n"
      "지하철과 버스가 잘 되어 있어서 교통이 편리합니다.\n");
  const QString zs1 = QStringLiteral("你好，我是学生。\n");
  const QString zs2 = QStringLiteral(
      "北京是中国的首都，有很多历史悠久的名胜古迹。\n每年都有许多游客来这里参观长城和故宫。\n");
  const QString zt1 = QStringLiteral("你好，我是學生。\n");
  const QString zt2 =
      QStringLiteral("臺北是臺灣最大的城市，有很多好吃的小吃。\n每年都有許多觀光客來這裡參觀故宮博物院。\n");
  const QString ja1 = QStringLiteral("こんにちは、世界。\n");
  const QString ja2 = QStringLiteral(
      "東京は日本の首都です。電車がとても便利で、毎日たくさんの人が利用しています。\n"
      "春には桜が咲き、公園はお花見の人でにぎわいます。\n");
  const QString la1 = QStringLiteral("Café crème à la française.\n");
  const QString la2 = QStringLiteral(
      "Señor García visitó São Paulo y Zürich; después comió paella en Málaga.\n"
      "Þórður og Ævar fóru til Reykjavíkur.\n");
  // UTF-7 with ASCII around the runs, including punctuation such as &, <, ; and @, so the runs sit
  // among direct characters.
  const QByteArray u7a = "To: team; " + Utf7Run(QStringLiteral("よろしくお願いします")) + " (#7)!\n";
  const QByteArray u7b = "Price: $5 & <b>" + Utf7Run(QStringLiteral("特価")) +
                         "</b>; ok?\nNote: " + Utf7Run(QStringLiteral("明日まで")) + " @home\n";
  return {
      {"korean.euckr.txt", ReadFile(FixturePath("korean.euckr.txt")), "CP949", kelp::fcEUCKR, "韓国語(949)"},
      {"ko1.txt", From(ko1, "EUC-KR"), "CP949", kelp::fcEUCKR, "韓国語(949)"},
      {"ko2.txt", From(ko2, "EUC-KR"), "CP949", kelp::fcEUCKR, "韓国語(949)"},
      {"chinese.gbk.txt", ReadFile(FixturePath("chinese.gbk.txt")), "CP936", kelp::fcGB2312,
       "簡体字中国語(936)"},
      {"zs1.txt", From(zs1, "GBK"), "CP936", kelp::fcGB2312, "簡体字中国語(936)"},
      {"zs2.txt", From(zs2, "GBK"), "CP936", kelp::fcGB2312, "簡体字中国語(936)"},
      {"chinese.big5.txt", ReadFile(FixturePath("chinese.big5.txt")), "CP950", kelp::fcBIG5,
       "繁体字中国語(950)"},
      {"zt1.txt", From(zt1, "BIG5"), "CP950", kelp::fcBIG5, "繁体字中国語(950)"},
      {"zt2.txt", From(zt2, "BIG5"), "CP950", kelp::fcBIG5, "繁体字中国語(950)"},
      {"japanese.utf16le.txt", ReadFile(FixturePath("japanese.utf16le.txt")), "UTF-16LE", kelp::fcUNICODE,
       "Unicode"},
      {"ja1le.txt", From(ja1, "UTF-16LE"), "UTF-16LE", kelp::fcUNICODE, "Unicode"},
      {"ja2le.txt", From(ja2, "UTF-16LE"), "UTF-16LE", kelp::fcUNICODE, "Unicode"},
      {"japanese.utf16be.txt", ReadFile(FixturePath("japanese.utf16be.txt")), "UTF-16BE", kelp::fcBIGEND,
       "Unicode(Big Endian)"},
      {"ja1be.txt", From(ja1, "UTF-16BE"), "UTF-16BE", kelp::fcBIGEND, "Unicode(Big Endian)"},
      {"ja2be.txt", From(ja2, "UTF-16BE"), "UTF-16BE", kelp::fcBIGEND, "Unicode(Big Endian)"},
      {"japanese.utf7.txt", ReadFile(FixturePath("japanese.utf7.txt")), "UTF-7", kelp::fcUTF7, "UTF-7"},
      {"u7a.txt", u7a, "UTF-7", kelp::fcUTF7, "UTF-7"},
      {"u7b.txt", u7b, "UTF-7", kelp::fcUTF7, "UTF-7"},
      {"latin1.txt", ReadFile(FixturePath("latin1.txt")), "CP1252", kelp::fcASCII, "ASCII"},
      {"la1.txt", From(la1, "ISO-8859-1"), "CP1252", kelp::fcASCII, "ASCII"},
      {"la2.txt", From(la2, "ISO-8859-1"), "CP1252", kelp::fcASCII, "ASCII"},
      {"russian.cp1251.txt", ReadFile(FixturePath("russian.cp1251.txt")), "CP1251", kelp::fc1251,
       "キリル(1251)"},
  };
}

}  // namespace

// Each slot builds its own fake main window, so every test has a fresh temporary folder, settings
// and history.
class EncodingBarTest : public QObject {
  Q_OBJECT
 private slots:
  void UnsureFilesOpenAsBeforeAndOfferTheRightEncodingFirst() {
    for (const TUnsureCase& c : UnsureCases()) {
      const QByteArray name = c.name.toUtf8();
      // A new main window per case keeps each file in a folder of its own, with no tab left over
      // from the previous case.
      TFakeKelpMain main;
      const QString path = main.TempFolder() + QLatin1Char('/') + c.name;
      WriteFile(path, c.bytes);
      const QString right = ToText(c.bytes, c.iconvName);
      // At least 8 decoded characters and no iconv failure marker, so a broken conversion cannot
      // pass as the right text.
      QVERIFY2(right.size() >= 8 && !right.contains(QStringLiteral("<iconv")), name);

      // The reader alone: what the file opened as before the bar.
      TFileCode readerCode = kelp::fcNONE;
      bool failed = false, hadNul = false;
      // The reader on its own, without the window, gives the code and text that the window must
      // match.
      const std::u16string readerText =
          kelp::LoadTextFile(QFile::encodeName(path).toStdString(), readerCode, true, failed, hadNul);
      QVERIFY2(!failed, name);

      TBoxAnswerer nulNotice({QMessageBox::Ok});  // UTF-16 read as 8-bit text has NUL bytes
      TChildFrame* f = main.Open(path.toStdU16String());
      // The bar does not change how the file first opens: the window's code is the reader's guess.
      QVERIFY2(f->OpenCode() == readerCode, name);
      // The editor keeps lines, not their ends: CR LF and a lone CR end a line as LF does.
      QString readerLines = QString::fromStdU16String(readerText);
      readerLines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
          .replace(QLatin1Char('\r'), QLatin1Char('\n'));
      QVERIFY2(Text(f) == readerLines, qPrintable(Text(f).left(80) + " / " + readerLines.left(80)));
      // The guess is wrong by design, so the opened text must differ from iconv's reading.
      QVERIFY2(Text(f) != right, name);
      QVERIFY2(!f->NotePad1()->Modified(), name);

      TEncodingBar* bar = f->EncodingBar();
      QVERIFY2(BarShown(f), name);
      // The bar offers one to three candidates, and the right encoding comes first.
      QVERIFY2(!bar->Codes().empty() && bar->Codes().size() <= 3, name);
      QVERIFY2(bar->Codes().front() == c.right, name);
      // The message names the encoding that was guessed, in the same display name the bar uses,
      // inside 「」.
      QVERIFY2(bar->MessageText().contains(
                   QStringLiteral("「%1」").arg(TEncodingBar::CodeDisplayName(readerCode))),
               qPrintable(bar->MessageText()));
      QAbstractButton* first = bar->CandidateButton(0);
      QVERIFY2(first != nullptr && first->text() == c.button, name);
      // No candidate repeats the encoding the file is already open in.
      for (size_t i = 0; i < bar->Codes().size(); ++i) QVERIFY2(bar->Codes()[i] != readerCode, name);
      // The tooltip previews the first line as the right encoding reads it.
      const QString firstLine = right.section(QLatin1Char('\n'), 0, 0).left(40);
      QVERIFY2(ToolTipText(first).contains(firstLine), qPrintable(ToolTipText(first) + " / " + firstLine));
      QVERIFY2(ToolTipText(first).startsWith(c.button + QStringLiteral("で開くと:")), name);

      // The button reloads the file with its encoding, and the bar goes.
      TBoxAnswerer none({});
      first->click();
      QVERIFY2(none.Seen().empty(), name);
      QVERIFY2(f->OpenCode() == c.right, name);
      // After the reload the text matches iconv's reading exactly, and the bar is gone.
      QVERIFY2(Text(f) == right, qPrintable(Text(f)));
      QVERIFY2(!BarShown(f), name);
    }
  }

  // Files the reader is sure of open with no bar and no candidates, whatever their size.
  void FilesTheReaderIsSureOfNeverShowTheBar() {
    TFakeKelpMain main;
    std::vector<std::pair<QString, QByteArray>> files;
    for (const char* name :
         {"japanese.sjis.txt", "japanese.euc.txt", "japanese.jis.txt", "japanese.utf8.txt"}) {
      const QByteArray bytes = ReadFile(FixturePath(name));
      QVERIFY(!bytes.isEmpty());
      // left(indexOf('\n') + 1) keeps the first line together with its LF.
      files.emplace_back(QStringLiteral("line.") + QLatin1String(name), bytes.left(bytes.indexOf('\n') + 1));
      files.emplace_back(QLatin1String(name), bytes);
      files.emplace_back(QStringLiteral("x40.") + QLatin1String(name), bytes.repeated(40));
      files.emplace_back(QStringLiteral("x400.") + QLatin1String(name), bytes.repeated(400));  // past 64 KiB
    }
    for (const char* name : {"line14.sjis.txt", "ascii.txt", "korean.utf8bom.txt", "latin1.utf16lebom.txt",
                             "chinese.utf16bebom.txt"}) {
      files.emplace_back(QLatin1String(name), ReadFile(FixturePath(name)));
    }
    // The 14-byte fixture must stay that short, because its size is the case being tested.
    QCOMPARE(ReadFile(FixturePath("line14.sjis.txt")).size(), 14);
    // One answerer stays alive over every open; no box may appear at any point.
    TBoxAnswerer none({});
    for (const auto& [name, bytes] : files) {
      const QString path = main.TempFolder() + QLatin1Char('/') + name;
      WriteFile(path, bytes);
      TChildFrame* f = main.Open(path.toStdU16String());
      QVERIFY2(!BarShown(f), qPrintable(name));
      QVERIFY2(f->EncodingBar()->Codes().empty(), qPrintable(name));
      // A non-empty text shows the file really loaded, so a hidden bar is not due to a failed
      // open.
      QVERIFY2(!Text(f).isEmpty(), qPrintable(name));
    }
    // An encoding the user chose is not questioned, even on a file the reader would guess at.
    const QString korean = main.TempFolder() + QStringLiteral("/korean.txt");
    WriteFile(korean, ReadFile(FixturePath("korean.euckr.txt")));
    // fcANSI is passed as the user's choice, so the bar stays hidden even on the Korean file that
    // is guessed at otherwise.
    TChildFrame* chosen = main.Open(korean.toStdU16String(), kelp::fcANSI);
    QVERIFY(!BarShown(chosen));
    QVERIFY(none.Seen().empty());
  }

  void ACandidateOnAModifiedDocumentAsksFirst() {
    TFakeKelpMain main;
    const QString path = main.TempFolder() + QStringLiteral("/korean.txt");
    const QByteArray bytes = ReadFile(FixturePath("korean.euckr.txt"));
    WriteFile(path, bytes);
    TChildFrame* f = main.Open(path.toStdU16String());
    // Opened without a choice, this Korean file is guessed as EUC, and the bar appears.
    QCOMPARE(f->OpenCode(), kelp::fcEUC);
    QCOMPARE(f->GetOpenCodeText(), QStringLiteral("EUC"));
    QVERIFY(BarShown(f));
    // A plain reload keeps the guess, and the bar.
    f->DocReload(kelp::fcNONE);
    QCOMPARE(f->OpenCode(), kelp::fcEUC);
    QVERIFY(BarShown(f));

    // Inserting text at the start marks the document as modified, which makes the button ask
    // before it reloads.
    f->NotePad1()->SetSelectionStart(0);
    f->NotePad1()->SetSelectedText(u"변경 ");
    const QString edited = Text(f);
    QAbstractButton* korean = f->EncodingBar()->CandidateButton(0);
    QCOMPARE(korean->text(), QStringLiteral("韓国語(949)"));
    {
      // Cancel leaves the edited text, the code, the modified flag and the bar exactly as they
      // were.
      TBoxAnswerer answers({QMessageBox::Cancel});
      korean->click();
      QCOMPARE(answers.Seen().size(), size_t{1});
      // The question box carries the application title as its caption, a question icon and
      // OK/Cancel buttons.
      QCOMPARE(answers.Seen()[0].caption, kTitle);
      QCOMPARE(answers.Seen()[0].text, QStringLiteral("変更を無視して開き直しますか？"));
      QCOMPARE(answers.Seen()[0].icon, QMessageBox::Question);
      QCOMPARE(answers.Seen()[0].buttons, QMessageBox::Ok | QMessageBox::Cancel);
      QCOMPARE(Text(f), edited);
      QCOMPARE(f->OpenCode(), kelp::fcEUC);
      QVERIFY(f->NotePad1()->Modified());
      QVERIFY(BarShown(f));
    }
    {
      // OK lets the reload go ahead; the answerer is closed before the checks on its result.
      TBoxAnswerer answers({QMessageBox::Ok});
      korean->click();
      QCOMPARE(answers.Seen().size(), size_t{1});
      QCOMPARE(answers.Seen()[0].text, QStringLiteral("変更を無視して開き直しますか？"));
    }
    // The reload takes the button's code, throws away the edit, clears the modified flag and hides
    // the bar.
    QCOMPARE(f->OpenCode(), kelp::fcEUCKR);
    QCOMPARE(f->GetOpenCodeText(), QStringLiteral("EUC-KR"));
    QVERIFY(Text(f).startsWith(QStringLiteral("대한민국은 민주공화국이다.")));
    QVERIFY(!f->NotePad1()->Modified());
    QVERIFY(!BarShown(f));
    // The caption starts with the new encoding's name, followed by the file name.
    QVERIFY(f->FrameCaption().startsWith(QStringLiteral("EUC-KR | korean.txt")));
    // The chosen encoding stays through a plain reload, without the bar.
    f->DocReload(kelp::fcNONE);
    QCOMPARE(f->OpenCode(), kelp::fcEUCKR);
    QVERIFY(!BarShown(f));
  }

  // Closing the bar only hides it: the text and the guessed encoding stay as they were.
  void CloseHidesTheBar() {
    TFakeKelpMain main;
    const QString path = main.TempFolder() + QStringLiteral("/big5.txt");
    WriteFile(path, ReadFile(FixturePath("chinese.big5.txt")));
    TChildFrame* f = main.Open(path.toStdU16String());
    QVERIFY(BarShown(f));
    const QString text = Text(f);
    QCOMPARE(f->EncodingBar()->CloseButton()->text(), QStringLiteral("閉じる"));
    f->EncodingBar()->CloseButton()->click();
    QVERIFY(!BarShown(f));
    QCOMPARE(Text(f), text);
    // The Big5 fixture stays open with the reader's guess after the close.
    QCOMPARE(f->OpenCode(), kelp::fcANSI);
  }
};

// Creates the application object and runs every private slot of the test class in order.
QTEST_MAIN(EncodingBarTest)
#include "encoding_bar_test.moc"
