// The monkey: a main window with three documents under random user actions
// (keys with modifiers, typing, input-method commits, clicks and drags, box
// selections, copy and paste, undo and redo, wrap and mode changes, search
// and replace with random patterns, tab switches). After every action the
// documents must hold together; at the end undoing everything must give each
// document its text as it was read.
//
// KELP_MONKEY_SECONDS sets how long it runs (default 60), KELP_MONKEY_SEED
// the seed (default: from the clock); the seed is printed so that a failing
// run can be repeated.
#include <QApplication>
#include <QDialog>
#include <QInputMethodEvent>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <chrono>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "app/clipboard/clipboard_text.h"
#include "app/shell/child_frame.h"
#include "app/shell/kelp22_form.h"
#include "app/shell/main_form_support.h"
#include "app/view/wnotepad.h"
#include "document/notepad_string.h"
#include "search/oni_regexp2.h"
#include "search/search_bm.h"

using kelp::TChildFrame;
using kelp::TwNotePad;

namespace {

// What is wrong with the document, or empty: the display lines tile the
// text, hard breaks stand on LF, the last line alone ends the text, the
// selection's ends lie inside the text on their display lines.
QString DocumentFault(kelp::TNotePadString& d) {
  int64_t next = 0;
  // Even an empty text must keep one display line, so zero lines is a fault.
  if (d.Count() < 1) return QStringLiteral("no display line");
  for (int64_t i = 0; i < d.Count(); ++i) {
    const kelp::TLineData& l = d.Items(i);
    if (l.Start != next || l.Length < 0)
      return QStringLiteral("line %1 starts at %2, expected %3").arg(i).arg(l.Start).arg(next);
    // Only the last line may have leNone. A break on the last line, or leNone on any earlier line,
    // fails.
    if ((l.LineEnd == kelp::leNone) != (i == d.Count() - 1))
      return QStringLiteral("line %1 of %2 has end %3").arg(i).arg(d.Count()).arg(l.LineEnd);
    // The character just past a line's content must be the LF its leLF break names.
    if (l.LineEnd == kelp::leLF && d.CharAt(l.Start + l.Length) != u'\n')
      return QStringLiteral("line %1 ends without LF").arg(i);
    // Break kinds other than leLF add nothing, so the following line starts right after this
    // line's content.
    next = l.Start + l.Length + (l.LineEnd == kelp::leLF ? 1 : 0);
  }
  // The last line must end exactly at the text's end, so no text lies outside the display lines.
  if (next != d.TextLength()) return QStringLiteral("lines end at %1, text at %2").arg(next).arg(d.TextLength());
  // Both ends of the selection (anchor and caret, in either order) lie in
  // the text, on the display line they name.
  for (const kelp::TCaretPosition* c : {&d.StartCaret(), &d.EndCaret()}) {
    // The range is checked first, so Items(c->Y) below is only reached with a valid line index.
    if (c->Position < 0 || c->Position > d.TextLength() || c->Y < 0 || c->Y >= d.Count())
      return QStringLiteral("caret %1 on line %2 of a text of %3 in %4 lines")
          .arg(c->Position)
          .arg(c->Y)
          .arg(d.TextLength())
          .arg(d.Count());
    const kelp::TLineData& l = d.Items(c->Y);
    // Position may equal Start + Length: a caret after the line's last character.
    if (c->Position < l.Start || c->Position > l.Start + l.Length)
      return QStringLiteral("caret %1 outside its line %2 (%3..%4)")
          .arg(c->Position)
          .arg(c->Y)
          .arg(l.Start)
          .arg(l.Start + l.Length);
  }
  // An empty string means no fault; callers test isEmpty().
  return {};
}

// Drives random user actions against the main window. Every choice comes from FRng, so a seed
// gives the same sequence of choices.
class TMonkey {
 public:
  TMonkey(kelp::TKelp22Form& form, uint64_t seed) : FForm(form), FRng(seed) {}

  // One random action on the active document; answers its name.
  QString Act() {
    TwNotePad* e = FForm.ActiveEditor();
    if (e == nullptr) return QStringLiteral("none");
    // Cases 0, 1 and 15 (default) all press a key, so keys get 3 chances in 16.
    switch (Below(16)) {
      case 0:
      case 1:
        return Key(e);
      case 2:
        return Typed(e);
      case 3:
        return Commit(e);
      case 4:
        return Click(e);
      case 5:
        return Drag(e);
      case 6:
        return BoxKeys(e);
      case 7:
        return Paste(e);
      case 8:
        return CopyOrCut(e);
      case 9:
        return UndoRedo(e);
      case 10:
        // Wrap modes 0 to 2 are picked at random.
        FForm.SetWrapMode(Below(3));
        return QStringLiteral("wrap");
      case 11:
        // Below keeps the cast value in 0..kHighlightModeCount-1.
        e->SetEditMode(static_cast<kelp::THighlightMode>(Below(kelp::kHighlightModeCount)));
        return QStringLiteral("mode %1").arg(e->EditMode());
      case 12:
        return Search(e);
      case 13:
        return Replace(e);
      case 14:
        return SwitchTab();
      default:
        return Key(e);
    }
  }

 private:
  // n must be positive, since the modulus is n. Callers pass std::max(..., 1) where n could be
  // zero.
  int Below(int n) { return static_cast<int>(FRng() % static_cast<uint64_t>(n)); }

  // Shift comes with a 1 in 3 chance, Ctrl 1 in 4, Alt 1 in 6, each independently.
  Qt::KeyboardModifiers Mods() {
    Qt::KeyboardModifiers m;
    if (Below(3) == 0) m |= Qt::ShiftModifier;
    if (Below(4) == 0) m |= Qt::ControlModifier;
    if (Below(6) == 0) m |= Qt::AltModifier;
    return m;
  }

  // Keys that edit or move, never ones that open a file, a dialog or a menu.
  QString Key(TwNotePad* e) {
    static const Qt::Key kKeys[] = {Qt::Key_Left,     Qt::Key_Right,  Qt::Key_Up,       Qt::Key_Down,
                                    Qt::Key_Home,     Qt::Key_End,    Qt::Key_PageUp,   Qt::Key_PageDown,
                                    Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Return, Qt::Key_Tab,
                                    Qt::Key_Space,    Qt::Key_Insert};
    // Each key in the table is equally likely.
    const Qt::Key key = kKeys[Below(static_cast<int>(std::size(kKeys)))];
    Qt::KeyboardModifiers m = Mods();
    // Ctrl+Tab switches tabs; the tab switch has its own action.
    if (key == Qt::Key_Tab) m &= ~Qt::ControlModifier;
    QTest::keyClick(e, key, m);
    // The key code and the modifier bits are printed in hexadecimal.
    return QStringLiteral("key %1 mods %2").arg(key, 0, 16).arg(m.toInt(), 0, 16);
  }

  QString Typed(TwNotePad* e) {
    static const char* kWords[] = {"abc", "int x;", "/* ", "*/", "\"q\"", "<p>", "# ", "x = 1", "\t", "{"};
    const char* w = kWords[Below(static_cast<int>(std::size(kWords)))];
    // keyClicks sends one key press per character, so "int x;" arrives as six keys.
    QTest::keyClicks(e, QString::fromLatin1(w));
    return QStringLiteral("typed %1").arg(QString::fromLatin1(w));
  }

  // Japanese through the input method: a preedit, then its commit.
  QString Commit(TwNotePad* e) {
    // The list covers kana, kanji, punctuation, halfwidth katakana, and 𠮷, which takes two UTF-16
    // units as a surrogate pair.
    static const char16_t* kWords[] = {u"日本語", u"かな", u"カタカナ", u"漢字変換", u"、。", u"ｱｲｳ", u"𠮷"};
    const QString word = QString::fromUtf16(kWords[Below(static_cast<int>(std::size(kWords)))]);
    // First the word is shown as an uncommitted preedit with no attributes. Then a second event
    // commits the same word.
    QInputMethodEvent preedit(word, {});
    QApplication::sendEvent(e, &preedit);
    QInputMethodEvent commit;
    commit.setCommitString(word);
    QApplication::sendEvent(e, &commit);
    return QStringLiteral("commit %1").arg(word);
  }

  QPoint Point(TwNotePad* e) {
    const QSize s = e->viewport()->size();
    // std::max keeps the modulus at least 1 when the viewport has no size yet.
    return QPoint(Below(std::max(s.width(), 1)), Below(std::max(s.height(), 1)));
  }

  QString Click(TwNotePad* e) {
    const QPoint p = Point(e);
    const Qt::KeyboardModifiers m = Mods() & ~Qt::ControlModifier;
    // One click in five is a double click.
    if (Below(5) == 0) {
      QTest::mouseDClick(e->viewport(), Qt::LeftButton, m, p);
    } else {
      QTest::mouseClick(e->viewport(), Qt::LeftButton, m, p);
    }
    return QStringLiteral("click %1,%2").arg(p.x()).arg(p.y());
  }

  // A drag selects; with Alt it selects a box.
  QString Drag(TwNotePad* e) {
    const QPoint a = Point(e), b = Point(e);
    const Qt::KeyboardModifiers m = Below(2) == 0 ? Qt::AltModifier : Qt::NoModifier;
    QTest::mousePress(e->viewport(), Qt::LeftButton, m, a);
    // A move to the midpoint comes before the move to the end, so the drag passes through an
    // intermediate point.
    QTest::mouseMove(e->viewport(), (a + b) / 2);
    QTest::mouseMove(e->viewport(), b);
    QTest::mouseRelease(e->viewport(), Qt::LeftButton, m, b);
    return QStringLiteral("drag %1,%2 %3,%4 alt %5").arg(a.x()).arg(a.y()).arg(b.x()).arg(b.y()).arg(m != 0);
  }

  // Shift+Alt with arrows selects a box.
  QString BoxKeys(TwNotePad* e) {
    // Between 1 and 4 presses, each Down or Right at random.
    for (int i = 1 + Below(4); i > 0; --i)
      QTest::keyClick(e, Below(2) ? Qt::Key_Down : Qt::Key_Right, Qt::ShiftModifier | Qt::AltModifier);
    return QStringLiteral("box keys");
  }

  QString Paste(TwNotePad* e) {
    // Texts with LF, CRLF, tabs, non-ASCII characters and only-blank lines.
    static const char16_t* kTexts[] = {u"x", u"ab\ncd\nef", u"あい\r\nう", u"\tz\n", u"長い行の\n短", u"\n\n"};
    // Half the pastes set a new clipboard text, with the box flag set half the time. The rest
    // paste whatever an earlier copy or cut left.
    if (Below(2) == 0) {
      const bool box = Below(2) == 0;
      kelp::ClipboardSetText(kTexts[Below(static_cast<int>(std::size(kTexts)))], box);
    }
    QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
    return QStringLiteral("paste");
  }

  QString CopyOrCut(TwNotePad* e) {
    const bool cut = Below(2) == 0;
    QTest::keyClick(e, cut ? Qt::Key_X : Qt::Key_C, Qt::ControlModifier);
    return cut ? QStringLiteral("cut") : QStringLiteral("copy");
  }

  QString UndoRedo(TwNotePad* e) {
    // Undo is picked two times in three, redo one time in three.
    const bool undo = Below(3) != 0;
    // Half go through Ctrl+Z / Ctrl+Y, half call Undo()/Redo() directly.
    if (Below(2) == 0) {
      QTest::keyClick(e, undo ? Qt::Key_Z : Qt::Key_Y, Qt::ControlModifier);
    } else if (undo) {
      e->Undo();
    } else {
      e->Redo();
    }
    return undo ? QStringLiteral("undo") : QStringLiteral("redo");
  }

  std::u16string Pattern(bool regex) {
    // The literal alphabet is 8 characters. The - 1 below keeps the terminating NUL out of the
    // choices.
    static const char16_t kLiteral[] = u"abxあ日 \n;";
    // Some entries, such as "*" and "(", are not complete expressions on their own. Up to three
    // pieces are concatenated.
    static const char16_t* kRegex[] = {u"a", u".", u"^", u"$", u"\\s+", u"[a-z]*", u"(x)", u"あ|日",
                                       u"\\n",  u"*", u"(", u"b?",  u"\\w+$", u"."};
    std::u16string p;
    // Between 1 and 3 pieces.
    for (int i = 1 + Below(3); i > 0; --i) {
      if (regex) {
        p += kRegex[Below(static_cast<int>(std::size(kRegex)))];
      } else {
        p += kLiteral[Below(static_cast<int>(std::size(kLiteral)) - 1)];
      }
    }
    return p;
  }

  // Finds a literal pattern after the caret and selects it, as "下を検索" does.
  QString Search(TwNotePad* e) {
    kelp::TSearchBM bm;
    bm.SetIgCase(Below(2) == 0);
    const std::u16string pattern = Pattern(false);
    bm.SetSubStr(pattern);
    const std::u16string text = e->Text();
    // The search begins at the end of the current selection.
    const int64_t from = e->SelectionStart() + e->SelectionLength();
    const int64_t at = bm.Search(text.data(), static_cast<int64_t>(text.size()), from,
                                 static_cast<int64_t>(text.size()), true);
    // Search's answer is treated as one-based, with zero or less meaning no match; hence at - 1
    // for Select.
    if (at > 0) e->Select(at - 1, static_cast<int64_t>(pattern.size()));
    return QStringLiteral("search %1 at %2").arg(QString::fromStdU16String(pattern)).arg(at);
  }

  // Replaces the next match of a random expression with a random
  // replacement, as one edit, as "置換" does.
  QString Replace(TwNotePad* e) {
    kelp::TOniRegexp2 re;
    const std::u16string pattern = Pattern(true);
    re.Compile(pattern, Below(2) == 0);
    const std::u16string text = e->Text();
    re.SetInputString(text.c_str());
    const int64_t n = static_cast<int64_t>(text.size());
    // Exec is given a one-based start: the caret plus one, at most n + 1 (just past the end).
    const int64_t from = std::min(e->SelectionStart() + 1, n + 1);
    // With no match the document is left as it is.
    if (!re.Exec(from, n, n, true, true)) return QStringLiteral("replace %1: none").arg(QString::fromStdU16String(pattern));
    static const char16_t* kWith[] = {u"", u"Z", u"\\1\\1", u"$0$0", u"改\\n行", u"\\t"};
    // The replacement template goes through PreSubstitute and is then filled in from the current
    // match.
    const std::u16string with = re.Substitute(kelp::TOniRegexp2::PreSubstitute(kWith[Below(6)]));
    // MatchPos is one-based as well. The match is selected and then replaced by SetSelectedText.
    e->Select(re.MatchPos() - 1, re.MatchLen());
    e->SetSelectedText(with);
    return QStringLiteral("replace %1 at %2").arg(QString::fromStdU16String(pattern)).arg(re.MatchPos());
  }

  QString SwitchTab() {
    // The tab count is read before switching. ActivateTab gets an index in 0..count-1, and
    // std::max keeps the modulus nonzero.
    const int count = FForm.ChildCount();
    if (Below(2) == 0) {
      // Moves one tab forward or back.
      FForm.NextTab(Below(2) ? 1 : -1);
    } else {
      FForm.ActivateTab(Below(std::max(count, 1)));
    }
    return QStringLiteral("tab");
  }

  kelp::TKelp22Form& FForm;
  // Seeded once in the constructor with the run's seed.
  std::mt19937_64 FRng;
};

uint64_t EnvNumber(const char* name, uint64_t fallback) {
  bool ok = false;
  // An unset or unparsable variable gives the fallback. "0" parses, so KELP_MONKEY_SECONDS=0 runs
  // no actions.
  const qulonglong v = qEnvironmentVariable(name).toULongLong(&ok);
  return ok ? v : fallback;
}

}  // namespace

class TMonkeyTest : public QObject {
  Q_OBJECT

 private slots:
  void RandomActionsKeepTheDocumentsAndUndoToTheStart();
};

void TMonkeyTest::RandomActionsKeepTheDocumentsAndUndoToTheStart() {
  // Without a set seed, the clock's tick count is used, so each run differs unless the seed is
  // given.
  const uint64_t seed =
      EnvNumber("KELP_MONKEY_SEED", static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
  const auto seconds = static_cast<double>(EnvNumber("KELP_MONKEY_SECONDS", 60));
  std::printf("monkey: seed %llu, %.0f s (KELP_MONKEY_SEED=%llu repeats it)\n",
              static_cast<unsigned long long>(seed), seconds, static_cast<unsigned long long>(seed));
  // Flushed so the seed is on stdout even if the run then crashes.
  std::fflush(stdout);

  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  const QString files[] = {
      kelp::testing_support::MakeFile(dir, QStringLiteral("japanese.txt"),
                                      QStringLiteral("吾輩は猫である。名前はまだ無い。\r\nどこで生れたかとんと見当がつかぬ。"
                                                     "\r\n\tタブ\tと ascii words\r\n\r\n最後の行")
                                          .toUtf8()),
      kelp::testing_support::MakeFile(dir, QStringLiteral("code.cpp"),
                                      "#include <x>\n/* comment\n spans */\nint main() {\n  return \"s\\\"\"[0]; // end\n}\n"),
      kelp::testing_support::MakeFile(dir, QStringLiteral("page.html"),
                                      "<html><!-- c\n--><body class=\"a\">text &amp; more\n<?php echo $x; ?></body></html>"),
  };
  auto form = kelp::testing_support::MakeForm(dir.path());
  form->resize(800, 500);
  form->show();
  QApplication::processEvents();
  std::map<TChildFrame*, std::u16string> originals;
  for (const QString& f : files) {
    // Each file is opened in its own document, and its editor is returned.
    TwNotePad* e = form->MMAcceptFile(f.toStdU16String(), kelp::fcNONE);
    QVERIFY(e != nullptr);
    // Documents are keyed by the frame holding the editor; later loops reach the editor through
    // frame->NotePad1().
    originals[qobject_cast<TChildFrame*>(e->parentWidget())] = e->Text();
  }
  for (const auto& [frame, text] : originals) {
    QVERIFY(frame != nullptr);
    QVERIFY(!text.empty());
  }
  // Every action must leave this count unchanged, so no action may open or close a document.
  const int tabs = form->ChildCount();

  // A box or menu that a key happened to open is closed again, and told.
  int closedWindows = 0;
  // A modal dialog opened by a key runs its own event loop inside the action. The timer still
  // fires there every 50 ms and ends it, so the action returns.
  QTimer watchdog;
  QObject::connect(&watchdog, &QTimer::timeout, [&] {
    if (QWidget* popup = QApplication::activePopupWidget()) {
      popup->close();
      ++closedWindows;
    }
    if (QWidget* modal = QApplication::activeModalWidget()) {
      std::printf("monkey: closed %s \"%s\"\n", modal->metaObject()->className(),
                  qPrintable(modal->windowTitle()));
      if (auto* d = qobject_cast<QDialog*>(modal)) {
        // A QDialog is rejected so its exec() returns; other modal windows are closed.
        d->reject();
      } else {
        modal->close();
      }
      ++closedWindows;
    }
  });
  watchdog.start(50);

  TMonkey monkey(*form, seed);
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  int actions = 0;
  QStringList last;
  // The loop is bounded by time, so the number of actions depends on the machine. The seed repeats
  // the choices, not necessarily the count.
  while (std::chrono::steady_clock::now() < end) {
    const QString what = monkey.Act();
    // Posted events are handled before the documents are checked.
    QApplication::processEvents();
    ++actions;
    last.append(what);
    // Only the last 8 action names are kept for the failure message.
    if (last.size() > 8) last.removeFirst();
    for (const auto& [frame, text] : originals) {
      // Every document is checked after each action, not just the active one.
      const QString fault = DocumentFault(frame->NotePad1()->NotePadString());
      if (!fault.isEmpty())
        QFAIL(qPrintable(QStringLiteral("seed %1, action %2 (%3): %4; last actions: %5")
                             .arg(seed)
                             .arg(actions)
                             .arg(what, fault, last.join(QStringLiteral(" | ")))));
    }
    QCOMPARE(form->ChildCount(), tabs);
  }
  watchdog.stop();
  std::printf("monkey: %d actions, %d windows closed\n", actions, closedWindows);

  // The actions changed the documents: the undo below has work to do.
  int changed = 0;
  for (const auto& [frame, text] : originals) changed += frame->NotePad1()->Text() != text ? 1 : 0;
  std::printf("monkey: %d of %zu documents changed\n", changed, originals.size());
  // A run of fewer than 50 actions may leave all documents unchanged. Longer runs must have
  // changed at least one.
  QVERIFY(actions < 50 || changed > 0);
  for (const auto& [frame, text] : originals) {
    TwNotePad* e = frame->NotePad1();
    e->SetBoxSelectMode(false);
    while (e->CanUndo()) e->Undo();
    QVERIFY2(e->Text() == text, qPrintable(QStringLiteral("seed %1: %2 does not undo to its start")
                                               .arg(seed)
                                               .arg(QString::fromStdU16String(frame->DocPath()))));
    QVERIFY(DocumentFault(e->NotePadString()).isEmpty());
    e->SetModified(false);
  }
}

QTEST_MAIN(TMonkeyTest)
#include "monkey_test.moc"
