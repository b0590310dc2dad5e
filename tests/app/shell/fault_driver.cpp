// fault_driver: a main window doing one thing over and over, for the tests
// that kill it or starve it of disk space from outside.
//   fault_driver save FILE SETTINGS        opens FILE and saves it again and
//       again, each time with its first line "version NNNNNN" one higher;
//       prints "saving N" before and "saved N" after each save.
//   fault_driver type SETTINGS SEED IDLE LONGEST   types into an untitled
//       document through key events, with pauses; the recovery journal waits
//       IDLE ms for a pause and LONGEST ms at most; prints "typed COUNT MS"
//       (MS on the monotonic clock) after each key.
//   fault_driver recover SETTINGS OUT      starts as the program does after a
//       crash, answers "はい" to every recovery question and writes the text
//       of the restored documents (UTF-8, in tab order, each followed by a
//       form feed) to OUT; prints "restored N".
//   fault_driver full FILE SETTINGS        changes FILE's document, saves it
//       and saves the settings; prints each message box and whether the
//       document is still modified, and the settings file's bytes (hex)
//       before the save.
// Recovery copies go to $XDG_STATE_HOME/kelp/recovery as in the program.
#include <QApplication>
#include <QTimer>
#include <QtTest>
#include <chrono>
#include <cstdio>
#include <random>

#include "app/message_box_answer.h"
#include "app/shell/child_frame.h"
#include "app/shell/kelp22_form.h"
#include "app/shell/qt_translation.h"
#include "app/shell/recovery_journal.h"
#include "app/shell/type_text.h"
#include "app/view/wnotepad.h"
#include "base/utf.h"

namespace {

using kelp::TChildFrame;
using kelp::TKelp22Form;

int64_t MonotonicMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void Say(const QString& line) {
  std::printf("%s\n", line.toUtf8().constData());
  std::fflush(stdout);
}

std::unique_ptr<TKelp22Form> MakeForm(const QString& settings, QStringList args, bool recovery) {
  kelp::TKelp22Start start;
  start.Args = std::move(args);
  start.UseProgramPaths = false;
  start.Paths.IniPath = (settings + "/kelp.ini").toStdString();
  start.Paths.HisPath = (settings + "/kelp.his").toStdString();
  start.Recovery = recovery;
  return std::make_unique<TKelp22Form>(start);
}

// The version in the first line "version NNNNNN", or 0.
int VersionOf(kelp::TwNotePad* e) {
  const std::u16string head =
      e->NotePadString().GetString(0, std::min<int64_t>(14, e->NotePadString().TextLength()));
  if (head.size() < 14 || head.compare(0, 8, u"version ") != 0) return 0;
  return QString::fromStdU16String(head.substr(8)).toInt();
}

int SaveLoop(const QString& file, const QString& settings) {
  auto form = MakeForm(settings, {file}, false);
  form->show();
  TChildFrame* doc = form->ActiveDocument();
  if (doc == nullptr || doc->DocPath().empty()) return 2;
  kelp::TwNotePad* e = doc->NotePad1();
  kelp::TNotePadString& text = e->NotePadString();
  for (int n = VersionOf(e) + 1;; ++n) {
    text.SetSelStart(0);
    text.SetSelEnd(14);
    text.SetSelText(QStringLiteral("version %1").arg(n, 6, 10, QLatin1Char('0')).toStdU16String());
    e->SetModified(true);
    Say(QStringLiteral("saving %1 %2").arg(n).arg(MonotonicMs()));
    if (!doc->TabSaved()) return 3;
    Say(QStringLiteral("saved %1 %2").arg(n).arg(MonotonicMs()));
    // The undo steps of earlier versions are of no use here.
    text.ClearUndo();
  }
}

int Type(const QString& settings, unsigned seed, int idleMs, int longestMs) {
  kelp::TRecoveryJournal::SetIntervals(idleMs, longestMs);
  auto form = MakeForm(settings, {}, true);
  form->show();
  kelp::TwNotePad* e = form->ActiveEditor();
  if (e == nullptr) return 2;
  e->setFocus();
  std::mt19937 rng(seed);
  // No blank: a line that began with one would be indented after Return.
  const QString keys = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCあいうえお漢字");
  int64_t count = 0;
  auto said = [&](QChar c) {
    ++count;
    Say(QStringLiteral("typed %1 %2 %3").arg(count).arg(MonotonicMs()).arg(c.unicode(), 0, 16));
  };
  while (true) {
    // A word, then a short or, now and then, a long pause.
    const int word = 1 + static_cast<int>(rng() % 8);
    for (int i = 0; i < word; ++i) {
      const QChar c = keys[static_cast<int>(rng() % keys.size())];
      kelp::testing_support::TypeText(e, QString(c));
      said(c);
      QTest::qWait(5 + static_cast<int>(rng() % 30));
    }
    QTest::keyClick(e, Qt::Key_Return);
    said(QLatin1Char('\n'));
    QTest::qWait(rng() % 6 == 0 ? idleMs + 100 + static_cast<int>(rng() % 300) : 20);
  }
}

int Recover(const QString& settings, const QString& out) {
  std::vector<QMessageBox::StandardButton> yes(64, QMessageBox::Yes);
  kelp::testing_support::TBoxAnswerer answers(yes);
  auto form = MakeForm(settings, {}, true);
  form->show();
  QByteArray bytes;
  int restored = 0;
  for (int i = 0; i < form->ChildCount(); ++i) {
    auto* d = qobject_cast<TChildFrame*>(form->Child(i));
    if (d == nullptr || !d->NotePad1()->Modified()) continue;
    bytes += QString::fromStdU16String(d->NotePad1()->NotePadString().GetText()).toUtf8() + '\f';
    ++restored;
  }
  QFile f(out);
  if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) return 2;
  f.close();
  for (const auto& seen : answers.Seen())
    Say(QStringLiteral("asked %1").arg(seen.text.count(QLatin1Char('\n'))));
  Say(QStringLiteral("restored %1").arg(restored));
  std::fflush(stdout);
  // Gone without closing the documents: their copies stay, as after a crash.
  std::_Exit(0);
}

int Full(const QString& file, const QString& settings) {
  std::vector<QMessageBox::StandardButton> ok(8, QMessageBox::Ok);
  kelp::testing_support::TBoxAnswerer answers(ok);
  auto form = MakeForm(settings, {file}, false);
  form->show();
  TChildFrame* doc = form->ActiveDocument();
  if (doc == nullptr || doc->DocPath().empty()) return 2;
  // The settings file as it is before the disk fills up (opening the file
  // wrote its history there).
  QFile ini(settings + "/kelp.ini");
  if (ini.open(QIODevice::ReadOnly))
    Say(QStringLiteral("ini %1").arg(QString::fromLatin1(ini.readAll().toHex())));
  ini.close();
  doc->NotePad1()->SetSelectionStart(0);
  doc->NotePad1()->SetSelectedText(u"a change that does not fit\n");
  const bool saved = doc->TabSaved();
  form->SaveSettingsNow();
  for (const auto& seen : answers.Seen())
    Say(QStringLiteral("box %1|%2")
            .arg(seen.caption,
                 QString(seen.text).replace(QLatin1String("\r\n"), "\\n").replace(QLatin1Char('\n'), "\\n")));
  Say(QStringLiteral("saved %1 modified %2").arg(saved).arg(doc->NotePad1()->Modified()));
  std::fflush(stdout);
  std::_Exit(0);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  kelp::InstallQtTranslation();
  QStringList args = QApplication::arguments();
  args.removeFirst();
  const QString mode = args.value(0);
  if (mode == QLatin1String("save") && args.size() == 3) return SaveLoop(args[1], args[2]);
  if (mode == QLatin1String("type") && args.size() == 5)
    return Type(args[1], args[2].toUInt(), args[3].toInt(), args[4].toInt());
  if (mode == QLatin1String("recover") && args.size() == 3) return Recover(args[1], args[2]);
  if (mode == QLatin1String("full") && args.size() == 3) return Full(args[1], args[2]);
  std::fprintf(stderr, "usage: fault_driver save|type|recover|full ...\n");
  return 1;
}
