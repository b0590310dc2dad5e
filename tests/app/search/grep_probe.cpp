// grep_probe: the main window with a grep window that searched a folder of
// Shift_JIS, EUC-JP, UTF-16 and UTF-8 files, for pictures on a virtual
// display.
//   grep_probe list   the grep window with its rows
//   grep_probe open   the document opened from a hit, the match highlighted
// The folder and the settings live in temporary folders; the window stays
// until killed.
#include <QApplication>
#include <QComboBox>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QTableView>

#include "app/search/grep_command.h"
#include "app/search/grep_form.h"
#include "app/search/grep_result_model.h"
#include "app/shell/kelp22_form.h"
#include "app/shell/qt_translation.h"
#include "encoding/text_file.h"

namespace {

void Put(const QTemporaryDir& dir, const QString& name, const std::u16string& text, kelp::TFileCode code) {
  const QString path = dir.filePath(name);
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  if (f.open(QIODevice::WriteOnly)) f.write(QByteArray::fromStdString(kelp::EncodeText(text, code)));
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  kelp::InstallQtTranslation();
  const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("list");
  QTemporaryDir settings, tree;
  Put(tree, "sjis/memo.txt", u"会議のメモ\r\n次回の検索条件を決める\r\n以上\r\n", kelp::fcANSI);
  Put(tree, "euc/notes.txt", u"EUC-JP の文書です。\n検索条件は全角でも半角でも\n", kelp::fcEUC);
  Put(tree, "utf16/list.txt", u"\uFEFF一覧\r\n\r\n三行目に検索条件\r\n四行目にも検索条件がある\r\n",
      kelp::fcUNICODE);
  Put(tree, "utf8/readme.txt", u"# 説明\n\nこのファイルの 10 行目あたりに\n検索条件 が書いてあります。\n",
      kelp::fcUTF8U);
  kelp::TKelp22Start start;
  start.UseProgramPaths = false;
  start.Paths.IniPath = settings.filePath("kelp.ini").toStdString();
  start.Paths.HisPath = settings.filePath("kelp.his").toStdString();
  kelp::TKelp22Form form(start);
  form.setGeometry(0, 0, 1000, 700);
  form.show();
  kelp::TGrepForm* g = kelp::NewGrepForm(form);
  g->DirBox()->setEditText(tree.path());
  g->TextBox()->setEditText(QStringLiteral("検索条件"));
  g->SubDirCheck()->setChecked(true);
  QObject::connect(g, &kelp::TGrepForm::GrepEnded, &form, [&] {
    if (mode != QLatin1String("open")) return;
    // The second row: the EUC-JP file.
    g->ResultList()->setCurrentIndex(g->Results()->index(1, 0));
    g->OpenSelected();
  });
  QTimer::singleShot(300, &form, [&] { g->StartGrep(); });
  return QApplication::exec();
}
