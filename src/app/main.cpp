#include "app/shell/kelp22_form.h"
#include "app/shell/qt_translation.h"
#include "app/shell/startup.h"

int main(int argc, char** argv) {
  return kelp::RunKelp(argc, argv, [](const QStringList& args) -> kelp::IKelpMain* {
    kelp::InstallQtTranslation();
    kelp::TKelp22Start start;
    start.Args = args;
    return new kelp::TKelp22Form(start);
  });
}
