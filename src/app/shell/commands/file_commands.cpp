// The file menu "ファイル(&F)".

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <vector>

#include "app/shell/child_frame.h"
#include "app/shell/commands/command_set.h"
#include "app/shell/commands/menus.h"
#include "app/shell/kelp22_form.h"

namespace kelp {

namespace {

// FileOpen1 and ActionReload1 carry a menu caption, so MenuItem gives each of them a mirror item
// under that caption. The ReloadCode rows follow their numbers, 1 to 13.
const std::vector<TCommandSpec> kFileCommands = {
    {"FileNew1", u"新規作成(&N)", u"新規作成|新しい文書を作ります", TCommandImage::New},
    {"FileOpen1", u"開く(&O)...", u"開く|ファイルを選んで開きます", TCommandImage::Open, 0, 0,
     u"ファイル選択(&O)..."},
    {"ActionReload1", u"同じ文字コード(&R)", u"開き直す|同じ文字コードでファイルを開き直します",
     TCommandImage::None, 0, 0, u"同じ文字コードで開き直す(&R)"},
    {"ReloadCode1", u"&0) シフトJIS", u"シフトJIS|シフトJISで開き直します"},
    {"ReloadCode2", u"&1) Unicode", u"Unicode|Unicodeで開き直します"},
    {"ReloadCode3", u"&2) Unicode(Big Endian)", u"Unicode(Big Endian)|Unicode(Big Endian)で開き直します"},
    {"ReloadCode4", u"&3) UTF-8(BOM)", u"UTF-8(BOM)|UTF-8(BOM)で開き直します"},
    {"ReloadCode5", u"&4) UTF-7", u"UTF-7|UTF-7で開き直します"},
    {"ReloadCode6", u"&5) UTF-8", u"UTF-8|UTF-8で開き直します"},
    {"ReloadCode7", u"&6) EUC", u"EUC|EUCで開き直します"},
    {"ReloadCode8", u"&7) JIS(ISO-2022-JP)", u"JIS|JIS(ISO-2022-JP)で開き直します"},
    {"ReloadCode9", u"&8) ASCII", u"ASCII|ASCIIで開き直します"},
    {"ReloadCode10", u"&9) キリル(1251)", u"キリル(1251)|キリル文字(1251)で開き直します"},
    {"ReloadCode11", u"&A) 繁体字中国語(950)", u"繁体字中国語(950)|繁体字中国語(950)で開き直します"},
    {"ReloadCode12", u"&B) 簡体字中国語(936)", u"簡体字中国語(936)|簡体字中国語(936)で開き直します"},
    {"ReloadCode13", u"&C) 韓国語(949)", u"韓国語(949)|韓国語(949)で開き直します"},
    {"ActionParent1", u"ファイルの場所を開く(&E)", u"ファイルの場所を開く|ファイルのあるフォルダを開きます",
     TCommandImage::Location},
    {"ActionSaved1", u"上書き保存(&S)", u"上書き保存|文書をファイルに保存します", TCommandImage::Save},
    {"ActionSavedAs1", u"名前をつけて保存(&A)...", u"名前をつけて保存|文書に名前をつけて保存します"},
    {"FileClose1", u"閉じる(&C)", u"閉じる|文書を閉じます"},
    {"ActionClose1", u"閉じる(&C)", u"閉じる|文書を閉じます", TCommandImage::Close},
    {"ActionAllClose1", u"全部閉じる(&L)", u"全部閉じる|すべての文書を閉じます", TCommandImage::CloseAll},
    {"ActionPrint1", u"印刷(&P)...", u"印刷|文書を印刷します", TCommandImage::Print},
    {"ActionExit1", u"終了(&X)", u"終了|Kelp[けるぷ]を終了します"},
};

}  // namespace

void BuildFileMenu(TKelp22Form& f, TCommandSet& c, QMenuBar* bar) {
  c.AddAll(kFileCommands);
  c.Wire("FileNew1", [&f] { f.NewDocument(); });
  c.Wire("FileOpen1", [&f] { f.FileOpenDialog(); });
  c.Wire("ActionReload1", [&f] { f.ReloadActive(fcNONE); });
  // ReloadCodeN reloads with the TFileCode whose value is N, so ReloadCode3 passes value 3;
  // ActionReload1 passes fcNONE.
  for (int i = 1; i <= kReloadCodeCount; ++i) {
    const QByteArray name = "ReloadCode" + QByteArray::number(i);
    c.Wire(name.constData(), [&f, i] { f.ReloadActive(static_cast<TFileCode>(i)); });
  }
  c.Wire("ActionParent1", [&f] { f.OpenActiveLocation(); });
  // Saving acts only when a document is active.
  c.Wire("ActionSaved1", [&f] {
    if (TChildFrame* d = f.ActiveDocument()) d->TabSaved();
  });
  c.Wire("ActionSavedAs1", [&f] {
    if (TChildFrame* d = f.ActiveDocument()) d->TabSavedAs();
  });
  // FileClose1 and ActionClose1 share one effect; only FileClose1 goes into this menu, while
  // ActionClose1 carries the Close image.
  c.Wire("FileClose1", [&f] { f.CloseActiveTab(); });
  c.Wire("ActionClose1", [&f] { f.CloseActiveTab(); });
  c.Wire("ActionAllClose1", [&f] { f.CloseAllTabs(); });
  c.Wire("ActionPrint1", [&f] { f.PrintActive(); });
  // Closing the main window, rather than quitting outright, lets the window's own close handling
  // run.
  c.Wire("ActionExit1", [&f] { f.close(); });

  QMenu* m = bar->addMenu(QStringLiteral("ファイル(&F)"));
  m->setObjectName(QStringLiteral("File1"));
  c.MenuItem(m, "FileNew1");
  QMenu* open = m->addMenu(QStringLiteral("開く(&O)"));
  open->setObjectName(QStringLiteral("OpenParent1"));
  c.MenuItem(open, "FileOpen1");
  open->addSeparator();
  // The history part of the submenu is rebuilt every time just before it shows, below the fixed
  // FileOpen1 item and separator.
  QObject::connect(open, &QMenu::aboutToShow, &f, [&f, open] { f.RebuildOpenHistory(open); });
  QMenu* reload = m->addMenu(QStringLiteral("開き直す(&R)"));
  reload->setObjectName(QStringLiteral("ReloadParent1"));
  c.MenuItem(reload, "ActionReload1");
  reload->addSeparator();
  for (int i = 1; i <= kReloadCodeCount; ++i)
    c.MenuItem(reload, ("ReloadCode" + QByteArray::number(i)).constData());
  // The submenu follows the reload command's state.
  QAction* reloadItem = reload->menuAction();
  // The entry copies the command's enabled state only when that action signals a change; until
  // then it keeps its own initial state.
  QObject::connect(c["ActionReload1"], &QAction::changed, reloadItem,
                   [reloadItem, a = c["ActionReload1"]] { reloadItem->setEnabled(a->isEnabled()); });
  c.MenuItem(m, "ActionParent1");
  m->addSeparator();
  c.MenuItem(m, "ActionSaved1");
  c.MenuItem(m, "ActionSavedAs1");
  m->addSeparator();
  c.MenuItem(m, "FileClose1");
  c.MenuItem(m, "ActionAllClose1");
  m->addSeparator();
  c.MenuItem(m, "ActionPrint1");
  m->addSeparator();
  c.MenuItem(m, "ActionExit1");
}

}  // namespace kelp
