// Shows a dialog for a look by eye (dialog_shots.sh takes the pictures):
//   dialog_probe options SECONDS [PICTURE]  the options dialog, first section open
//   dialog_probe font SECONDS               the font dialog on IPAGothic 16 px
#include <QApplication>
#include <QTimer>
#include <cstdio>

#include "app/dialogs/collapse_panel.h"
#include "app/dialogs/font_sel_dialog.h"
#include "app/dialogs/option_dialog.h"
#include "app/dialogs/token_list.h"
#include "app/shell/qt_translation.h"
#include "settings/settings_model.h"

using namespace kelp;

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  InstallQtTranslation();
  if (argc < 3) {
    std::fprintf(stderr, "usage: dialog_probe options SECONDS [PICTURE] | font SECONDS\n");
    return 2;
  }
  const QString what = QString::fromLocal8Bit(argv[1]);
  const int seconds = QString::fromLocal8Bit(argv[2]).toInt();
  QTimer::singleShot(seconds * 1000, &app, &QApplication::closeAllWindows);
  if (what == QLatin1String("options")) {
    // The main window's colours and styles.
    const TViewSettings view = DefaultSettings().View;
    TNotePadOptions o;
    for (int e = 0; e < kNotePadElementCount; ++e) {
      o.ElementColor(e) = static_cast<TColor>(view.TokenColors[static_cast<size_t>(e)]);
      o.ElementStyle(e) = view.TokenStyles[static_cast<size_t>(e)];
    }
    o.ColorCaretLine = clNone;
    TOptionDialog d;
    d.SetOptions(o);
    if (argc > 3) d.SetBitmapPath(QString::fromLocal8Bit(argv[3]));
    d.show();
    d.activateWindow();
    d.Collapse2->SetCollapse(false);
    d.ListBox_Token1->setCurrentRow(11);
    d.ListBox_Token1->setFocus();
    return app.exec();
  }
  if (what == QLatin1String("font")) {
    TFontSelDialog d;
    QFont f(QStringLiteral("IPAGothic"));
    f.setPixelSize(16);
    d.SetOptions(f);
    d.show();
    return app.exec();
  }
  std::fprintf(stderr, "unknown dialog %s\n", argv[1]);
  return 2;
}
