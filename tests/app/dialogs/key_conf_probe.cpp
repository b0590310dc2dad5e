// Shows the shortcut dialog for a look by eye (key_conf_shots.sh takes the
// picture): "置換" given Ctrl+F, which "検索" holds, so both rows are grey and
// OK is disabled.
//   key_conf_probe SECONDS
#include <QApplication>
#include <QTableWidget>
#include <QTimer>
#include <cstdio>

#include "app/dialogs/key_conf_dialog.h"
#include "app/shell/qt_translation.h"

using namespace kelp;

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  InstallQtTranslation();
  if (argc < 2) {
    std::fprintf(stderr, "usage: key_conf_probe SECONDS\n");
    return 2;
  }
  QTimer::singleShot(QString::fromLocal8Bit(argv[1]).toInt() * 1000, &app, &QApplication::closeAllWindows);
  TKeyConfDialog d;
  d.SetShortCutList(TShortCutList::Defaults());
  d.ChooseKey(25, QStringLiteral("Ctrl+F"));
  d.show();
  QTableWidget* list = d.PropListBox_ShortCut;
  list->scrollToItem(list->item(14, 0), QAbstractItemView::PositionAtTop);
  list->setCurrentCell(27, 1);
  return app.exec();
}
