// special_menu_probe: the main window over a Japanese text with a selection,
// for pictures on a virtual display.
//   special_menu_probe convert   the special menu with "選択範囲を変換(&O)" open
//   special_menu_probe context   the editors' context menu over the selection
// The settings live in a temporary folder; the window stays until killed.
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTimer>

#include "app/shell/commands/context_menu.h"
#include "app/shell/kelp22_form.h"
#include "app/shell/qt_translation.h"
#include "app/view/wnotepad.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  kelp::InstallQtTranslation();
  QStringList args = QApplication::arguments();
  args.removeFirst();
  const QString mode = args.isEmpty() ? QStringLiteral("convert") : args.takeFirst();
  QTemporaryDir settings;
  kelp::TKelp22Start start;
  start.UseProgramPaths = false;
  start.Paths.IniPath = settings.filePath("kelp.ini").toStdString();
  start.Paths.HisPath = settings.filePath("kelp.his").toStdString();
  kelp::TKelp22Form form(start);
  form.setGeometry(0, 0, 1000, 700);
  form.show();
  kelp::TwNotePad* e = form.MMGetActiveEditor();
  e->SetText(
      u"ｶﾞｷﾞｸﾞ の半角カナを全角に、ガパヴァ を半角にします。\n"
      u"ひらがな と カタカナ、Upper と lower も変換できます。\n"
      u"SGVsbG8h は Base64 の文字列です。\n");
  e->Select(0, 6);
  form.MMNotePadViewChanged(e);
  QTimer::singleShot(500, &form, [&] {
    if (mode == QLatin1String("context")) {
      auto* popup = form.findChild<kelp::TEditorContextMenu*>();
      popup->Popup(e, e->viewport()->mapToGlobal(QPoint(120, 30)));
      return;
    }
    QMenuBar* bar = form.menuBar();
    QMenu* special = form.findChild<QMenu*>(QStringLiteral("Special1"));
    bar->setActiveAction(special->menuAction());
    QTimer::singleShot(400, &form, [&form, special] {
      QMenu* kana = form.findChild<QMenu*>(QStringLiteral("KanaParent1"));
      special->setActiveAction(kana->menuAction());
      const QRect item = special->actionGeometry(kana->menuAction());
      kana->popup(special->mapToGlobal(item.topRight()));
    });
  });
  return QApplication::exec();
}
