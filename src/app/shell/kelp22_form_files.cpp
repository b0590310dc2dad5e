// The main window's road for files: accepting a path, the histories, the
// open dialog and its history submenu, drops, reload, location and print.

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QUrl>

#include "app/dialogs/code_open_save.h"
#include "app/print/print_dialog.h"
#include "app/shell/child_frame.h"
#include "app/shell/commands/command_set.h"
#include "app/shell/file_manager.h"
#include "app/shell/kelp22_form.h"
#include "app/shell/open_path.h"
#include "app/shell/recent_documents.h"
#include "app/shell/tab_strip.h"
#include "app/view/wnotepad.h"
#include "shell/command_line.h"
#include "shell/history_caption.h"

namespace kelp {

namespace {

// Linux file names are case-sensitive: history entries compare exactly.
constexpr bool kHistoryIgnoresCase = false;

QString Q(const std::u16string& s) { return QString::fromStdU16String(s); }

// The folder of a path with its trailing separator.
std::u16string FolderOf(const std::u16string& path) {
  // A path without any '/' gives an empty folder; "/home/a/b.txt" gives "/home/a/".
  const size_t slash = path.rfind(u'/');
  return slash == std::u16string::npos ? std::u16string() : path.substr(0, slash + 1);
}

// The logical line count of an editor's text.
int64_t LastLineOf(TwNotePad& e) {
  // The last row is left out of the loop, and wrapped rows (leWrap) are not line ends, so the
  // result is the zero-based index of the last logical line. For example, three unwrapped lines
  // give rows 0 and 1 counted, which is 2.
  TNotePadString& s = e.NotePadString();
  int64_t lines = 0;
  for (int64_t r = 0; r + 1 < s.Count(); ++r)
    if (s.Items(r).LineEnd != leWrap) ++lines;
  return lines;
}

}  // namespace

// An empty path clears the pending line, and a line option only records the line for the next
// file; both return nullptr. Any other path is checked, then logged in the open log, the recent
// documents and the folder history, and the history is written before the document window is made.
TwNotePad* TKelp22Form::MMAcceptFile(const std::u16string& PathName, TFileCode code) {
  if (PathName.empty()) {
    FNextOpenLine = 0;
    return nullptr;
  }
  int64_t line = 0;
  if (ParseLineOption(PathName, line)) {
    FNextOpenLine = line;
    return nullptr;
  }
  // The absolute clean path; symbolic links keep the names they were given.
  std::u16string path = PathName;
  // CheckOpenPath takes the path by reference and may rewrite it; when it refuses, nothing is
  // logged or opened.
  if (!CheckOpenPath(path, this)) return nullptr;
  MMLogAddString1(path);
  AddRecentDocument(Q(path));
  AddHistoryEntry(FSettings.History.DirList, FolderOf(path), kHistoryIgnoresCase);
  MMAppWriteHistINI();
  TwNotePad* e = MMCreateMDIChild(path, code);
  if (e) {
    if (FNextOpenLine == -1) {
      e->SetCaretLine(LastLineOf(*e));
      e->ScrollToCaret();
    } else if (FNextOpenLine > 0) {
      e->SetCaretLine(FNextOpenLine - 1);
      e->ScrollToCaret();
    }
  }
  // Reset whether or not a window was made, so a line option applies to one file only.
  FNextOpenLine = 0;
  if (isMinimized()) showNormal();
  if (e) {
    // Activates the tab whose document frame holds the returned editor.
    for (int i = 0; i < ChildCount(); ++i) {
      auto* d = qobject_cast<TChildFrame*>(Child(i));
      if (d && d->NotePad1() == e) {
        ActivateTab(i);
        break;
      }
    }
  }
  return e;
}

void TKelp22Form::MMLogAddString1(const std::u16string& PathName) {
  AddHistoryEntry(FSettings.History.OpenLog, PathName, kHistoryIgnoresCase);
}

void TKelp22Form::MMAppWriteHistINI() { FStore->WriteHistIni(FSettings); }

// The names go through MMAcceptFile in order, so a line option in the list applies to the name
// after it. The focus goes to the last editor that opened.
void TKelp22Form::MMNotePadFilesDroped(QObject*, const QStringList& Names) {
  TwNotePad* last = nullptr;
  for (const QString& name : Names) {
    if (TwNotePad* e = MMAcceptFile(name.toStdU16String(), fcNONE)) last = e;
  }
  raise();
  activateWindow();
  if (last) last->setFocus();
  TabChange();
}

void TKelp22Form::dragEnterEvent(QDragEnterEvent* e) {
  // Accepting both URLs and text here is what lets dropEvent receive either kind.
  if (e->mimeData()->hasUrls() || e->mimeData()->hasText()) e->acceptProposedAction();
}

void TKelp22Form::dragMoveEvent(QDragMoveEvent* e) {
  if (e->mimeData()->hasUrls() || e->mimeData()->hasText()) e->acceptProposedAction();
}

void TKelp22Form::dropEvent(QDropEvent* e) {
  const QMimeData* data = e->mimeData();
  QStringList files;
  QStringList links;
  for (const QUrl& url : data->urls()) {
    if (url.isLocalFile()) {
      files.push_back(url.toLocalFile());
    } else {
      links.push_back(url.toString());
    }
  }
  // Any local file wins: links and text in the same drop are then ignored.
  if (!files.isEmpty()) {
    e->acceptProposedAction();
    MMNotePadFilesDroped(this, files);
    return;
  }
  // Text, or a link taken as its text, becomes a new untitled document.
  const QString text = data->hasText() ? data->text() : links.join(QLatin1Char('\n'));
  if (text.isEmpty()) return;
  e->acceptProposedAction();
  NewDocument(text.toStdU16String());
}

void TKelp22Form::FileOpenDialog() {
  // Label i names highlight mode i + 1, matching the loop below.
  static const char16_t* const kModeLabels[] = {
      u"HTML/PHP", u"C♯",   u"Delphi/Pascal", u"JScript",      u"VBScript", u"Python",         u"C++",
      u"JAVA",     u"Perl", u"Ruby",          u"Visual Basic", u"CSS",      u"バッチファイル", u"UWSC"};
  QStringList filters{QStringLiteral("すべてのファイル (*)"), QStringLiteral("テキストファイル (*.txt)")};
  for (int i = 0; i < kModeExtCount; ++i) {
    const QString exts = Q(TNotePad::GetModeExt(static_cast<THighlightMode>(i + 1)));
    if (exts.isEmpty()) continue;
    QStringList patterns;
    // Each ';'-separated entry gets a '*' in front, so an entry such as .py becomes the pattern
    // *.py; empty entries are dropped.
    for (const QString& ext : exts.split(QLatin1Char(';'), Qt::SkipEmptyParts))
      patterns.push_back(QStringLiteral("*") + ext);
    filters.push_back(Q(kModeLabels[i]) + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                      QLatin1Char(')'));
  }
  QString start;
  // The dialog starts at the first open-log entry that still names a file.
  for (const std::u16string& p : FSettings.History.OpenLog) {
    if (QFileInfo(Q(p)).isFile()) {
      start = Q(p);
      break;
    }
  }
  // The open dialog with the encoding row: the chosen file opens with the
  // encoding chosen there ("自動選択" detects it).
  TCodeOpenSave dialog(this);
  dialog.SetFilter(filters.join(QStringLiteral(";;")));
  dialog.SetPathName(start);
  if (!start.isEmpty()) dialog.SetInitialDir(QFileInfo(start).absolutePath());
  // A cancelled dialog or an empty file name opens nothing.
  if (!dialog.OpenExcute(this) || dialog.PathName().isEmpty()) return;
  const int64_t code = dialog.CodePage();
  // A code is used only when it lies strictly between 0 and fcBIN; anything else opens with
  // fcNONE.
  MMAcceptFile(dialog.PathName().toStdU16String(),
               code > 0 && code < static_cast<int64_t>(fcBIN) ? static_cast<TFileCode>(code) : fcNONE);
}

void TKelp22Form::RebuildOpenHistory(QMenu* menu) {
  // Entries whose file is gone leave the list first.
  auto& log = FSettings.History.OpenLog;
  // The stored history itself is pruned, not only the menu built from it.
  std::erase_if(log, [](const std::u16string& p) { return !QFileInfo(Q(p)).isFile(); });
  const QList<QAction*> items = menu->actions();
  for (QAction* a : items) {
    // Only actions tagged with this property are removed; the menu's fixed items stay.
    if (a->property("kelpHistory").isValid()) {
      menu->removeAction(a);
      a->deleteLater();
    }
  }
  const int shown = std::min<int>(static_cast<int>(log.size()), kHistoryFileSlots);
  for (int i = 0; i < shown; ++i) {
    const QString path = Q(log[static_cast<size_t>(i)]);
    auto* item = new QAction(Q(HistoryItemCaption(i, path.toStdU16String(), true)), menu);
    item->setObjectName(QStringLiteral("oh%1").arg(i + 1));
    item->setProperty("kelpHistory", i);
    item->setStatusTip(path);
    // The icon marks a file that already has a tab.
    if (MMTabExists(path.toStdU16String())) item->setIcon(CommandIcon(TCommandImage::Opened));
    // The path is captured by value, so the item opens the path it was built with.
    connect(item, &QAction::triggered, this, [this, path] { MMAcceptFile(path.toStdU16String(), fcNONE); });
    menu->addAction(item);
  }
}

void TKelp22Form::ReloadActive(TFileCode code) {
  // Untitled documents have no path and so cannot be reloaded.
  if (TChildFrame* d = ActiveDocument(); d && !d->DocPath().empty()) d->DocReload(code);
}

void TKelp22Form::OpenActiveLocation() {
  if (TChildFrame* d = ActiveDocument(); d && !d->DocPath().empty()) ShowInFileManager(Q(d->DocPath()));
}

void TKelp22Form::PrintActive() {
  TChildFrame* d = ActiveDocument();
  if (!d) return;
  RunPrintDialog(this, d->NotePad1(), d->DocPath(), FSettings, *FStore);
  // The view options are applied again from the settings to every editor once the print dialog
  // returns.
  MMRestoreOption();
}

}  // namespace kelp
