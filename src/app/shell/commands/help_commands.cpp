// The help menu "ヘルプ(&H)".

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <vector>

#include "app/shell/commands/command_set.h"
#include "app/shell/commands/menus.h"
#include "app/shell/kelp22_form.h"

namespace kelp {

namespace {

const std::vector<TCommandSpec> kHelpCommands = {
    {"Readme1", u"&Readme.txt", u"Readme.txt|Readme.txtを開きます"},
    {"History1", u"変更履歴(&C)", u"変更履歴|変更履歴を開きます"},
    {"HomePage1", u"作者ホームページ(&W)", u"作者ホームページ|作者のホームページを開きます"},
    {"About1", u"バージョン情報(&A)...", u"バージョン情報|バージョン情報を表示します"},
    {"ActionHelp1", u"Kelp[けるぷ]のヘルプ(&H)", u"ヘルプ|ヘルプを表示します"},
};

// Opens a file of the program's folder as a document when it exists.
void OpenBeside(TKelp22Form& f, const QString& name) {
  const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(name);
  if (QFileInfo(path).isFile()) f.MMAcceptFile(path.toStdU16String(), fcNONE);
}

}  // namespace

void BuildHelpMenu(TKelp22Form& f, TCommandSet& c, QMenuBar* bar) {
  c.AddAll(kHelpCommands);
  c.Wire("Readme1", [&f] { OpenBeside(f, QStringLiteral("Readme.txt")); });
  c.Wire("History1", [&f] { OpenBeside(f, QStringLiteral("履歴.txt")); });
  c["ActionHelp1"]->setVisible(false);

  QMenu* m = bar->addMenu(QStringLiteral("ヘルプ(&H)"));
  m->setObjectName(QStringLiteral("Help1"));
  c.MenuItem(m, "ActionHelp1");
  c.MenuItem(m, "Readme1");
  c.MenuItem(m, "History1");
  m->addSeparator();
  c.MenuItem(m, "HomePage1");
  c.MenuItem(m, "About1");
}

}  // namespace kelp
