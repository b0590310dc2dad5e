// The search menu "検索(&S)".

#include <QMenu>
#include <QMenuBar>
#include <vector>

#include "app/shell/commands/command_set.h"
#include "app/shell/commands/menus.h"
#include "app/shell/kelp22_form.h"
#include "app/view/wnotepad.h"

namespace kelp {

namespace {

const std::vector<TCommandSpec> kSearchCommands = {
    {"ActionSearch1", u"検索(&F)...", u"検索|文字列を検索します", TCommandImage::Search},
    {"ActionFindPrev1", u"上を検索(&P)", u"上を検索|検索文字列を上へ検索します", TCommandImage::FindPrev},
    {"ActionFindNext1", u"下を検索(&N)", u"下を検索|検索文字列を下へ検索します", TCommandImage::FindNext},
    {"ActionReplace1", u"置換(&R)...", u"置換|文字列を置換します", TCommandImage::Replace},
    {"ActionClearFindString1", u"検索ハイライト解除(&H)",
     u"検索ハイライト解除|検索文字列の強調表示を消します"},
    {"ActionAddMark1", u"しおりを設置(&M)", u"しおりを設置|カーソル行にしおりを付け外しします"},
    {"ActionMarkJump1", u"しおり行へ移動(&J)...", u"しおり行へ移動|しおりを付けた行へ移動します"},
    {"ActionMarkDelete1", u"しおりを削除(&D)...", u"しおりを削除|選んだしおりを削除します"},
    {"ActionGoogle1", u"Google 日本語(&G)", u"Google 日本語|選択文字列を日本語のページから検索します",
     TCommandImage::Google},
    {"ActionWebAll1", u"Google ウェブ全体(&W)", u"Google ウェブ全体|選択文字列をウェブ全体から検索します"},
    {"ActionYahoo1", u"Yahoo! 辞書(&Y)", u"Yahoo! 辞書|選択文字列を辞書で調べます", TCommandImage::Yahoo},
    {"ActionGrep1", u"テキストファイル検索(&I)...",
     u"テキストファイル検索|フォルダのファイルから文字列を検索します", TCommandImage::Grep},
};

}  // namespace

void BuildSearchMenu(TKelp22Form& f, TCommandSet& c, QMenuBar* bar) {
  c.AddAll(kSearchCommands);
  c.Wire("ActionAddMark1", [&f] {
    if (TwNotePad* e = f.ActiveEditor()) {
      e->AddMark();
      e->ScrollToCaret();
    }
  });

  QMenu* m = bar->addMenu(QStringLiteral("検索(&S)"));
  m->setObjectName(QStringLiteral("Search1"));
  c.MenuItem(m, "ActionSearch1");
  c.MenuItem(m, "ActionFindPrev1");
  c.MenuItem(m, "ActionFindNext1");
  c.MenuItem(m, "ActionReplace1");
  c.MenuItem(m, "ActionClearFindString1");
  m->addSeparator();
  c.MenuItem(m, "ActionAddMark1");
  c.MenuItem(m, "ActionMarkJump1");
  c.MenuItem(m, "ActionMarkDelete1");
  m->addSeparator();
  c.MenuItem(m, "ActionGoogle1");
  c.MenuItem(m, "ActionWebAll1");
  c.MenuItem(m, "ActionYahoo1");
  m->addSeparator();
  c.MenuItem(m, "ActionGrep1");
}

}  // namespace kelp
