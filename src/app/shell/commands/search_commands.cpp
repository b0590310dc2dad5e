// The search menu "検索(&S)".

#include <QMenu>
#include <QMenuBar>
#include <QUrl>
#include <vector>

#include "app/dialogs/mark_dialog.h"
#include "app/search/grep_command.h"
#include "app/search/search_state.h"
#include "app/shell/commands/command_set.h"
#include "app/shell/commands/menus.h"
#include "app/shell/kelp22_form.h"
#include "app/shell/url_opener.h"
#include "app/view/wnotepad.h"
#include "convert/web_search.h"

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

// The caret's line gets a mark, or loses the one it has. A mark lies at the
// start of its line, so the line's mark is the last one at or before the caret.
void ToggleMark(TwNotePad& e) {
  const int64_t before = e.MarkCount();
  e.AddMark();
  if (e.MarkCount() != before) return;
  const int64_t caret = e.NotePadString().SelEnd();
  int64_t i = e.MarkCount() - 1;
  while (i > 0 && e.GetMarks(i) > caret) --i;
  e.DeleteMark(i);
}

// The chosen mark's position becomes the caret.
void MarkJump(TKelp22Form& f, TwNotePad& e) {
  TMarkDialog dialog(&f, QStringLiteral("しおり行へ移動"), MarkRows(e), false);
  if (dialog.exec() != QDialog::Accepted) return;
  const int row = dialog.Chosen();
  if (row < 0 || row >= e.MarkCount()) return;
  e.Select(e.GetMarks(row), 0);
  e.ScrollToCaret();
}

// The checked marks are deleted, the last first so that the indexes hold.
void MarkDelete(TKelp22Form& f, TwNotePad& e) {
  TMarkDialog dialog(&f, QStringLiteral("しおりを削除"), MarkRows(e), true);
  if (dialog.exec() != QDialog::Accepted) return;
  const std::vector<int> rows = dialog.Checked();
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) e.DeleteMark(*it);
  f.MMNotePadViewChanged(&e);
}

// Runs `op` on the active document's editor when there is one.
template <typename Op>
std::function<void()> OnEditor(TKelp22Form& f, Op op) {
  return [&f, op] {
    if (TwNotePad* e = f.ActiveEditor()) op(*e);
  };
}

}  // namespace

void SearchTheWeb(TwNotePad& e, TWebSearch search) {
  if (e.SelectionLength() == 0) return;
  // encodeURI keeps "#", "&" and "+", which would cut the search words short
  // or turn them into other parameters: they are encoded in the words.
  const std::u16string address = WebSearchUrl(search, u"");
  std::u16string words = WebSearchUrl(search, e.SelectedText()).substr(address.size());
  std::u16string url = address;
  for (char16_t ch : words) {
    switch (ch) {
      case u'#':
        url += u"%23";
        break;
      case u'&':
        url += u"%26";
        break;
      case u'+':
        url += u"%2B";
        break;
      default:
        url += ch;
    }
  }
  OpenUrlWithDesktop(QUrl::fromEncoded(QString::fromStdU16String(url).toLatin1()));
}

void BuildSearchMenu(TKelp22Form& f, TCommandSet& c, QMenuBar* bar) {
  c.AddAll(kSearchCommands);
  // The program's search state lives as long as the main window.
  auto* search = new TSearchState(f);
  c.Wire("ActionSearch1", [search] { search->OpenSearchDialog(); });
  c.Wire("ActionFindPrev1", [search] { search->FindPrev(); });
  c.Wire("ActionFindNext1", [search] { search->FindNext(); });
  c.Wire("ActionReplace1", [search] { search->OpenReplaceDialog(); });
  c.Wire("ActionClearFindString1", [search] { search->ClearHighlight(); });
  c.Wire("ActionAddMark1", [&f] {
    if (TwNotePad* e = f.ActiveEditor()) {
      ToggleMark(*e);
      e->ScrollToCaret();
      f.MMNotePadViewChanged(e);
    }
  });
  c.Wire("ActionMarkJump1", [&f] {
    if (TwNotePad* e = f.ActiveEditor(); e && e->MarkCount() > 0) MarkJump(f, *e);
  });
  c.Wire("ActionMarkDelete1", [&f] {
    if (TwNotePad* e = f.ActiveEditor(); e && e->MarkCount() > 0) MarkDelete(f, *e);
  });
  c.Wire("ActionGoogle1", OnEditor(f, [](TwNotePad& e) { SearchTheWeb(e, TWebSearch::GoogleJapanese); }));
  c.Wire("ActionWebAll1", OnEditor(f, [](TwNotePad& e) { SearchTheWeb(e, TWebSearch::GoogleWeb); }));
  c.Wire("ActionYahoo1", OnEditor(f, [](TwNotePad& e) { SearchTheWeb(e, TWebSearch::YahooDictionary); }));
  c.Wire("ActionGrep1", [&f] { NewGrepForm(f); });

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
