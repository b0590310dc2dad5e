/*
 * Installs Qt's own Japanese translation into the running application at most once.
 */
#include "app/shell/qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace kelp {

void InstallQtTranslation() {
  QCoreApplication* app = QCoreApplication::instance();
  // The named translator child marks an earlier successful call. Without an application object
  // there is nothing to install into.
  if (app == nullptr || app->findChild<QTranslator*>(QStringLiteral("kelp-qt-ja"))) return;
  // Parented to the application, so it lives as long as the application does.
  auto* translator = new QTranslator(app);
  translator->setObjectName(QStringLiteral("kelp-qt-ja"));
  if (translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(translator);
  } else {
    // A failed load deletes the translator, so a later call can try again.
    delete translator;
  }
}

}  // namespace kelp
