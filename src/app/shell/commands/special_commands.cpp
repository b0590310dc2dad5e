// The special menu "特殊(&C)".

#include <QDesktopServices>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QUrl>
#include <vector>

#include "app/dialogs/ime_change_dialog.h"
#include "app/macro/key_macro.h"
#include "app/shell/child_frame.h"
#include "app/shell/clipboard_history.h"
#include "app/shell/commands/command_set.h"
#include "app/shell/commands/menus.h"
#include "app/shell/kelp22_form.h"
#include "app/shell/path_histories.h"
#include "app/view/wnotepad.h"

namespace kelp {

namespace {

// The group number given to the three line-end rows; the view menu uses 1 and 3 for its groups.
constexpr int kLineEndGroup = 2;

// Rows of the special menu, added by AddAll; the conversion rows get their effect from
// WireConversions, ActionImeDicReg1 from WireInputMethodCommands, and the rest in
// BuildSpecialMenu.
const std::vector<TCommandSpec> kSpecialCommands = {
    {"ActionRun1", u"既定のプログラムで開く(&R)", u"既定のプログラムで開く|文書を既定のプログラムで開きます",
     TCommandImage::Run},
    {"ActionRunAs1", u"別のソフトで開く(&W)...", u"別のソフトで開く|文書を別のソフトで開きます",
     TCommandImage::None, 0, 0, u"別のソフト選択(&O)..."},
    {"OpenDir1", u"フォルダ選択(&O)...", u"フォルダ選択|フォルダを選んで開きます"},
    {"mReturn1", u"折り返しを改行に変換(&W)", u"折り返しを改行に変換|折り返し位置に改行を入れます"},
    {"mSort1", u"行を並べ替え(&S)", u"行を並べ替え|行を並べ替えます"},
    {"menuCRLF1", u"&0) CRLF (メモ帳互換)", u"CRLF|改行コードをCRLFにします", TCommandImage::None,
     kLineEndGroup},
    {"menuLF1", u"&1) LF (Windows以外)", u"LF|改行コードをLFにします", TCommandImage::None, kLineEndGroup},
    {"menuCR1", u"&2) CR (古いMac)", u"CR|改行コードをCRにします", TCommandImage::None, kLineEndGroup},
    {"mHanZen", u"&0) 半角→全角", u"半角→全角|選択範囲の半角文字を全角にします"},
    {"mZenHan", u"&1) 全角→半角", u"全角→半角|選択範囲の全角文字を半角にします"},
    {"mZenKana1", u"&2) 半ｶﾅ→全カナ", u"半ｶﾅ→全カナ|選択範囲の半角カナを全角カナにします"},
    {"mHanKana1", u"&3) 全カナ→半ｶﾅ", u"全カナ→半ｶﾅ|選択範囲の全角カナを半角カナにします"},
    {"mKataKana1", u"&4) 全かな→全カナ", u"全かな→全カナ|選択範囲のひらがなをカタカナにします"},
    {"mHiraKana1", u"&5) 全カナ→全かな", u"全カナ→全かな|選択範囲のカタカナをひらがなにします"},
    {"menuUpper1", u"&6) 小文字→大文字", u"小文字→大文字|選択範囲の小文字を大文字にします"},
    {"menuLower1", u"&7) 大文字→小文字", u"大文字→小文字|選択範囲の大文字を小文字にします"},
    {"menuBase64", u"Base64添付ファイルの抽出(&B)",
     u"Base64添付ファイルの抽出|選択範囲のBase64を復号して保存します"},
    {"ActionImeDicReg1", u"IME単語登録(&I)...", u"IME単語登録|選択文字列を入力メソッドに登録します"},
    {"ActionImeChange1", u"入力言語の切り替え(&K)...", u"入力言語の切り替え|入力言語を切り替えます"},
    {"ActionKeyRec1", u"記録/停止(&R)", u"記録/停止|キーボード操作の記録を始めるか止めます"},
    {"ActionKeyPlay1", u"再生(&P)", u"再生|記録したキーボード操作を再生します"},
    {"DialogKeyConf1", u"ショートカットキーの設定(&E)...",
     u"ショートカットキーの設定|ショートカットキーを設定します"},
};

// The clipboard history submenu, rebuilt on opening: "&0) " and the text;
// the chosen text replaces the active editor's selection.
void RebuildClipMenu(TKelp22Form& f, TClipboardHistory& history, QMenu* menu) {
  // The submenu is rebuilt at each opening, so the old items go first; clear deletes the actions
  // the menu made, and their connections with them.
  menu->clear();
  const auto& entries = history.Entries();
  for (int j = 0; j < history.Count(); ++j) {
    QString caption = TClipboardHistory::Abbreviated(entries[j], 30);
    // A literal "&" is doubled so that it shows as text and does not mark a mnemonic.
    caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
    // Only the prefix is upper-cased, and the index is written in hexadecimal: entry 10 gets "&A)
    // " and keeps its caption's case, while its object name below stays decimal, "CH10".
    QAction* a = menu->addAction(QStringLiteral("&%1) ").arg(j, 0, 16).toUpper() + caption);
    a->setObjectName(QStringLiteral("CH%1").arg(j));
    // The status tip and tooltip show up to 80 characters, longer than the 30 of the caption.
    const QString hint = TClipboardHistory::Abbreviated(entries[j], 80);
    a->setStatusTip(hint);
    a->setToolTip(hint);
    // The text is copied into the lambda when the menu is built, so the item pastes what the
    // history held at that opening.
    QObject::connect(a, &QAction::triggered, menu, [&f, text = entries[j]] {
      if (TwNotePad* e = f.ActiveEditor()) e->SetSelectedText(text);
    });
  }
}

}  // namespace

void BuildSpecialMenu(TKelp22Form& f, TCommandSet& c, QMenuBar* bar) {
  c.AddAll(kSpecialCommands);
  // The conversion and line-end rows get their effect here; the rows must already be added above.
  WireConversions(f, c);
  c.Wire("ActionImeChange1", [&f] { TImeChangeDlg::Run(&f); });
  c.Wire("ActionRun1", [&f] {
    TChildFrame* d = f.ActiveDocument();
    // Nothing is opened without an active document, or when TabCanClose reports false.
    if (!d || !d->TabCanClose()) return;
    const QString path = QString::fromStdU16String(d->DocPath());
    // Only a path that names an existing file goes to the desktop's default program.
    if (QFileInfo(path).isFile()) QDesktopServices::openUrl(QUrl::fromLocalFile(path));
  });

  // Record or stop; playing back goes into the active editor.
  c["ActionKeyRec1"]->setCheckable(true);
  // Recording stops when it runs; otherwise it starts only when no playback runs and an editor is
  // active. KeyMacro1Change follows in every case, even when nothing changed.
  c.Wire("ActionKeyRec1", [&f] {
    TKeyMacro* macro = f.MMGetKeyMacro();
    if (macro->Status() == msRecording) {
      macro->EndRec();
    } else if (macro->Status() != msRunning && f.ActiveEditor() != nullptr) {
      // The macro is bound to the active editor before recording starts, so the keys of that
      // editor are recorded.
      macro->SetControl(f.ActiveEditor());
      macro->BeginRec();
    }
    f.KeyMacro1Change();
  });
  c.Wire("DialogKeyConf1", [&f] { f.KeyConfDialog(); });
  c.Wire("ActionKeyPlay1", [&f] {
    TKeyMacro* macro = f.MMGetKeyMacro();
    // Playback needs the waiting status and an active editor, into which it plays.
    if (macro->Status() != msWaiting || f.ActiveEditor() == nullptr) return;
    macro->SetControl(f.ActiveEditor());
    macro->Execute();
  });

  QMenu* m = bar->addMenu(QStringLiteral("特殊(&C)"));
  m->setObjectName(QStringLiteral("Special1"));
  c.MenuItem(m, "ActionRun1");
  // The item to choose a program comes first; RebuildProgramHistory fills the rest of the submenu
  // at each opening.
  QMenu* with = m->addMenu(QStringLiteral("別のソフトで開く(&W)"));
  with->setObjectName(QStringLiteral("WithHist1"));
  c.MenuItem(with, "ActionRunAs1");
  c.Wire("ActionRunAs1", [&f] { RunWithChosenProgram(f); });
  QObject::connect(with, &QMenu::aboutToShow, with, [&f, with] { RebuildProgramHistory(f, with); });
  // The folder submenu works the same way: the choosing item first, then the history rebuilt by
  // RebuildFolderHistory at each opening.
  QMenu* folders = m->addMenu(QStringLiteral("フォルダ参照(&F)"));
  folders->setObjectName(QStringLiteral("FoldHist1"));
  c.MenuItem(folders, "OpenDir1");
  c.Wire("OpenDir1", [&f] { OpenChosenFolder(f); });
  QObject::connect(folders, &QMenu::aboutToShow, folders,
                   [&f, folders] { RebuildFolderHistory(f, folders); });
  QMenu* clips = m->addMenu(QStringLiteral("クリップボード履歴(&C)"));
  clips->setObjectName(QStringLiteral("menuClipHist1"));
  // The clipboard history is created with the main window and named "ClipList", so it can be found
  // by that name.
  auto* history = new TClipboardHistory(&f);
  history->setObjectName(QStringLiteral("ClipList"));
  // The clipboard submenu is enabled only when the history has entries and an editor is active. It
  // is checked at once, when the history changes, and when the special menu opens, since the
  // active editor can change without the history's signal.
  const auto enableClips = [&f, history, clips] {
    clips->menuAction()->setEnabled(history->Count() > 0 && f.ActiveEditor() != nullptr);
  };
  enableClips();
  QObject::connect(history, &TClipboardHistory::Changed, clips, enableClips);
  QObject::connect(m, &QMenu::aboutToShow, clips, enableClips);
  QObject::connect(clips, &QMenu::aboutToShow, clips,
                   [&f, history, clips] { RebuildClipMenu(f, *history, clips); });
  m->addSeparator();
  c.MenuItem(m, "mReturn1");
  c.MenuItem(m, "mSort1");
  QMenu* ends = m->addMenu(QStringLiteral("改行コードを変更(&L)"));
  ends->setObjectName(QStringLiteral("LineEndParent1"));
  c.MenuItem(ends, "menuCRLF1");
  c.MenuItem(ends, "menuLF1");
  c.MenuItem(ends, "menuCR1");
  QMenu* kana = m->addMenu(QStringLiteral("選択範囲を変換(&O)"));
  kana->setObjectName(QStringLiteral("KanaParent1"));
  // The nine conversions of the selection, Base64 extraction last.
  for (const char* name : {"mHanZen", "mZenHan", "mZenKana1", "mHanKana1", "mKataKana1", "mHiraKana1",
                           "menuUpper1", "menuLower1", "menuBase64"})
    c.MenuItem(kana, name);
  m->addSeparator();
  c.MenuItem(m, "ActionImeDicReg1");
  c.MenuItem(m, "ActionImeChange1");
  QMenu* keys = m->addMenu(QStringLiteral("キーボード操作履歴(&H)"));
  keys->setObjectName(QStringLiteral("N20"));
  c.MenuItem(keys, "ActionKeyRec1");
  c.MenuItem(keys, "ActionKeyPlay1");
  m->addSeparator();
  c.MenuItem(m, "DialogKeyConf1");
}

}  // namespace kelp
