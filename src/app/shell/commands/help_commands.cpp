// The help menu "ヘルプ(&H)".

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QUrl>
#include <vector>

#include "app/shell/commands/command_set.h"
#include "app/shell/commands/menus.h"
#include "app/shell/data_folder.h"
#include "app/shell/kelp22_form.h"
#include "app/shell/message_box.h"
#include "app/shell/url_opener.h"
#include "base/version.h"
#include "search/regex_notice.h"

namespace kelp {

namespace {

const std::vector<TCommandSpec> kHelpCommands = {
    {"Readme1", u"&Readme.txt", u"Readme.txt|Readme.txtを開きます"},
    {"History1", u"変更履歴(&C)", u"変更履歴|変更履歴を開きます"},
    {"HomePage1", u"作者ホームページ(&W)", u"作者ホームページ|作者のホームページを開きます"},
    {"About1", u"バージョン情報(&A)...", u"バージョン情報|バージョン情報を表示します"},
    {"ActionHelp1", u"Kelp[けるぷ]のヘルプ(&H)", u"ヘルプ|ヘルプを表示します"},
};

// Opens a file of the program's data folder as a document when it exists.
void OpenFromDataFolder(TKelp22Form& f, const QString& name) {
  const QString path = QDir(ProgramDataFolder()).filePath(name);
  if (QFileInfo(path).isFile()) f.MMAcceptFile(path.toStdU16String(), fcNONE);
}

// The about box: the title, the icon, the version and the notice of the
// regular-expression library.
void ShowAbout(TKelp22Form& f) {
  QMessageBox box(&f);
  box.setWindowTitle(AppTitle());
  QIcon icon = QApplication::windowIcon();
  if (icon.isNull()) icon = QIcon::fromTheme(QStringLiteral("org.kelp.Kelp"));
  if (!icon.isNull()) box.setIconPixmap(icon.pixmap(48, 48));
  box.setText(AppTitle() + QStringLiteral("\nバージョン ") + QString::fromStdString(KelpVersion()));
  box.setInformativeText(QString::fromStdU16String(RegexLibraryNotice()));
  box.setStandardButtons(QMessageBox::Ok);
  box.exec();
}

}  // namespace

void BuildHelpMenu(TKelp22Form& f, TCommandSet& c, QMenuBar* bar) {
  c.AddAll(kHelpCommands);
  c.Wire("Readme1", [&f] { OpenFromDataFolder(f, QStringLiteral("Readme.txt")); });
  c.Wire("History1", [&f] { OpenFromDataFolder(f, QStringLiteral("履歴.txt")); });
  c.Wire("HomePage1", [] { OpenUrlWithDesktop(QUrl(QString::fromStdU16String(kKelpHomePage))); });
  c.Wire("About1", [&f] { ShowAbout(f); });
  c.Wire("ActionHelp1", [] {
    const QString guide = QDir(ProgramDataFolder()).filePath(QStringLiteral("help/index.html"));
    if (QFileInfo(guide).isFile()) OpenUrlWithDesktop(QUrl::fromLocalFile(guide));
  });

  QMenu* m = bar->addMenu(QStringLiteral("ヘルプ(&H)"));
  m->setObjectName(QStringLiteral("Help1"));
  // The user guide ships with the program, so its item is shown.
  c.MenuItem(m, "ActionHelp1");
  c.MenuItem(m, "Readme1");
  c.MenuItem(m, "History1");
  m->addSeparator();
  c.MenuItem(m, "HomePage1");
  c.MenuItem(m, "About1");
}

}  // namespace kelp
