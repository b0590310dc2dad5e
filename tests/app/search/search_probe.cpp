// search_probe: the main window with a Japanese document whose matches of
// "検索" are highlighted, and the replace dialog open over it, for a picture
// on a virtual display. The settings live in a temporary folder; the window
// stays until killed.
#include <QApplication>
#include <QComboBox>
#include <QTemporaryDir>
#include <QTimer>

#include "app/search/search_forms.h"
#include "app/search/search_state.h"
#include "app/shell/commands/command_set.h"
#include "app/shell/kelp22_form.h"
#include "app/shell/qt_translation.h"
#include "app/view/wnotepad.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  kelp::InstallQtTranslation();
  QTemporaryDir settings;
  kelp::TKelp22Start start;
  start.UseProgramPaths = false;
  start.Paths.IniPath = settings.filePath("kelp.ini").toStdString();
  start.Paths.HisPath = settings.filePath("kelp.his").toStdString();
  kelp::TKelp22Form form(start);
  form.setGeometry(0, 0, 1000, 700);
  form.show();
  kelp::TwNotePad* e = form.NewDocument(
      u"検索と置換のテスト\n"
      u"このテキストには「検索」という語が何度も出てきます。\n"
      u"検索ダイアログで検索した語は、すべてのビューで強調されます。\n"
      u"\n"
      u"Search and replace: every match of the search text is highlighted.\n"
      u"置換ダイアログは検索ダイアログと同じ位置に開きます。\n"
      u"最後の行にも検索があります。\n");
  kelp::SetSearchHighlight(u"検索", true, false);
  e->Select(0, 0);
  QTimer::singleShot(300, &form, [&] {
    e->Select(3, 2);
    form.Commands()["ActionReplace1"]->trigger();
    if (kelp::TFormReplace* d = kelp::MainSearchState()->ReplaceForm()) {
      d->FindText()->setEditText(QStringLiteral("検索"));
      d->ReplaceText()->setEditText(QStringLiteral("サーチ"));
      d->move(420, 330);
    }
  });
  return QApplication::exec();
}
