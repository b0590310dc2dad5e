/*
 * Implements a document tab: an editor with an encoding bar above it and a load bar below, the
 * file behind it, and its captions and tab menu. The constructor lays these out, copies the view
 * options and highlight from the main window's sub editor, and loads the file. Loading, reloading
 * and saving all run through ReadIntoEditor and WriteDocument, and UpdateCaptions then refreshes
 * the window title, the tab and the recovery journal. A file's caret and marks are stored in the
 * main window's file history when it is left or saved, and restored after it is read. The main
 * window is reached through KelpMain(), and each use checks it for nullptr.
 */
#include "app/shell/child_frame.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMdiSubWindow>
#include <QMenu>
#include <QUrl>
#include <QVBoxLayout>
#include <utility>

#include "app/dialogs/code_open_save.h"
#include "app/macro/key_macro.h"
#include "app/shell/encoding_bar.h"
#include "app/shell/kelp_main.h"
#include "app/shell/load_bar.h"
#include "app/shell/message_box.h"
#include "app/shell/recovery_journal.h"
#include "app/shell/tab_strip.h"
#include "app/shell/url_opener.h"
#include "app/view/wnotepad.h"
#include "encoding/code_page_mask.h"
#include "encoding/text_file.h"
#include "settings/file_history.h"
#include "settings/settings_model.h"
#include "settings/view_options.h"
#include "shell/doc_names.h"

namespace kelp {

namespace {

// Shown while a file is being read.
constexpr char16_t kLoadingText[] = u"読み込み中...";
// Shown in place of the contents when reading fails.
constexpr char16_t kReadErrorText[] = u"！！読み込みエラー！！";

QString Q(std::u16string_view s) { return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size())); }

// The path in the local file name encoding that the file functions take.
std::string LocalName(const std::u16string& path) {
  return QFile::encodeName(QString::fromStdU16String(path)).toStdString();
}

// Message boxes belong to the main window when there is one, else to this frame.
QWidget* BoxOwner(QWidget* self) {
  IKelpMain* main = KelpMain();
  QWidget* owner = main != nullptr ? main->MMGetHandle() : nullptr;
  return owner != nullptr ? owner : self;
}

// Restores the main window when it is minimized.
void RestoreMainWindow() {
  IKelpMain* main = KelpMain();
  QWidget* w = main != nullptr ? main->MMGetHandle() : nullptr;
  if (w != nullptr && w->isMinimized()) w->showNormal();
}

// Any code unit above 0x7F counts, surrogates included.
bool HasNonAscii(std::u16string_view text) {
  for (char16_t c : text) {
    if (c > 0x7F) return true;
  }
  return false;
}

}  // namespace

TChildFrame::TChildFrame(TTabStrip* pageControl, QWidget* parent, const std::u16string& fn, TFileCode code)
    : TKelpChild(pageControl, parent),
      FNotePad1(new TwNotePad(this)),
      FEncodingBar(new TEncodingBar(this)),
      FLoadBar(new TLoadBar(this)),
      FDocPath(fn) {
  setFocusPolicy(Qt::NoFocus);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(FEncodingBar);
  layout->addWidget(FNotePad1);
  layout->addWidget(FLoadBar);
  // Choosing an encoding in the bar reloads the file with that code.
  connect(FEncodingBar, &TEncodingBar::CodeChosen, this, &TChildFrame::DocReload);
  SetOpenCode(code);
  FWaiting = false;

  // The tab can be missing, and every tab access checks it.
  if (ThisTab() != nullptr) {
    ThisTab()->SetCaption(FDocPath.empty() ? Q(kUntitledTabName) : Q(ShortDocName(FDocPath, kTabNameBytes)));
    ThisTab()->SetImageIndex(0);
  }

  // The global view options and the search state of the main window.
  if (IKelpMain* main = KelpMain()) {
    // A new tab starts with the sub editor's options and search highlight, so a highlight already
    // set shows here too.
    if (TwNotePad* sub = main->MMGetSubEditor()) {
      FNotePad1->SetOptions(sub->Options());
      FNotePad1->SetSearchText(sub->SearchText());
      FNotePad1->SetSearchIgCase(sub->SearchIgCase());
      FNotePad1->SetSearchWithRegEx(sub->SearchWithRegEx());
    }
  }

  FSaveDlg1 = new TCodeOpenSave(this);
  FSaveDlg1->SetFilter(QStringLiteral("すべてのファイル (*)"));
  CreateTabMenu();

  FJournal = new TRecoveryJournal(this);
  // Both signals end in UpdateCaptions, which also tells the recovery journal of the change.
  connect(FNotePad1, &TNotePad::ModifiedChanged, this, &TChildFrame::UpdateCaptions);
  connect(FNotePad1, &TNotePad::ViewChanged, this, &TChildFrame::UpdateCaptions);

  // Shown and focused before loading, so the loading text can paint.
  show();
  FNotePad1->setFocus();

  LoadDocument(FOpenCode);
  if (PageControl() != nullptr && ThisTab() != nullptr) {
    PageControl()->SetActivePage(ThisTab());
    PageControl()->DoChange();
  }
}

TChildFrame::~TChildFrame() {
  // The editor goes after this window's own part: it reports nothing more.
  FNotePad1->disconnect(this);
}

std::string TChildFrame::LocalPath() const { return LocalName(FDocPath); }

void TChildFrame::CreateTabMenu() {
  FPopupMenu1 = new QMenu(this);
  FClose1 = FPopupMenu1->addAction(QStringLiteral("閉じる(&C)"), this, &TChildFrame::CloseFromMenu);
  FPopupMenu1->addSeparator();
  // fcNONE makes DocReload keep the current code.
  FReload1 = FPopupMenu1->addAction(QStringLiteral("開き直す(&R)"), this, [this] { DocReload(fcNONE); });
  FSave1 = FPopupMenu1->addAction(QStringLiteral("上書き保存(&S)"), this, [this] { TabSaved(); });
  FParent1 =
      FPopupMenu1->addAction(QStringLiteral("親フォルダを開く(&P)"), this, &TChildFrame::OpenParentFolder);
  FCopyDocPath = FPopupMenu1->addAction(QStringLiteral("フルパスをクリップボードへ(&F)"), this, [this] {
    QApplication::clipboard()->setText(QString::fromStdU16String(FDocPath));
  });
  FPopupMenu1->setDefaultAction(FReload1);
}

// The items that need a path are disabled for an untitled document; close and save stay enabled.
void TChildFrame::UpdateTabMenu() {
  const bool hasPath = !FDocPath.empty();
  FReload1->setEnabled(hasPath);
  FParent1->setEnabled(hasPath);
  FCopyDocPath->setEnabled(hasPath);
}

void TChildFrame::ShowTabMenu(const QPoint& globalPos) {
  UpdateTabMenu();
  FPopupMenu1->popup(globalPos);
}

void TChildFrame::CloseFromMenu() {
  if (!TabCanClose()) return;
  // Passes true because TabCanClose has already asked about saving.
  Closed(true);
  // The main window always shows at least one tab.
  IKelpMain* main = KelpMain();
  if (main == nullptr) return;
  TwNotePad* editor = main->MMGetActiveEditor();
  if (editor != nullptr) editor->setFocus();
}

void TChildFrame::OpenParentFolder() {
  if (FDocPath.empty()) return;
  const QString folder = QFileInfo(QString::fromStdU16String(FDocPath)).absolutePath();
  OpenUrlWithDesktop(QUrl::fromLocalFile(folder));
}

void TChildFrame::SetDocPath(const std::u16string& Value) {
  FDocPath = Value;
  // For a modified document the caption starts with "*", then comes the code name and " | " when a
  // code is known, then the long name.
  QString prefix = FNotePad1->Modified() ? QStringLiteral("*") : QString();
  if (FOpenCode != fcNONE) prefix += GetOpenCodeText() + QStringLiteral(" | ");
  FFrameCaption = prefix + LongCaption();
  setWindowTitle(FFrameCaption);
  if (FrameWindow() != nullptr)
    FrameWindow()->setWindowTitle(QString(FFrameCaption).remove(QLatin1Char('\t')));
  setToolTip(TabHint());
}

void TChildFrame::SetOpenCode(TFileCode Value) {
  FOpenCode = Value;
  // The editor's code page follows the code.
  FNotePad1->SetCodePage(CodePageMaskOf(Value));
}

QString TChildFrame::GetOpenCodeText() const { return Q(CodeNames[FOpenCode]); }

void TChildFrame::ApplyWrapFromSettings() {
  IKelpMain* main = KelpMain();
  if (main == nullptr) return;
  const TViewSettings& view = main->MMSettings().View;
  FNotePad1->SetWordWrapCount(WrapCountOf(view));
  FNotePad1->SetWordWrap(WrapModeOf(view));
}

void TChildFrame::LoadDocument(TFileCode code) {
  bool failed = false;
  bool hadNul = false;
  const bool detect = code == fcNONE;
  // An untitled document reads nothing: only the wrap and the mode are set.
  if (!FDocPath.empty()) {
    FNotePad1->LoadFromString(kLoadingText);
    // Repainted at once, since the reading that follows blocks.
    FNotePad1->viewport()->repaint();
    // On cancel, CloseCancelled has already scheduled the close, so nothing more is done.
    if (!ReadIntoEditor(code, failed, hadNul)) return;
  } else {
    ApplyWrapFromSettings();
    FNotePad1->SetModeFromPath(FDocPath);
  }
  // The encoding bar appears only when the code was detected (fcNONE passed in) and a file was
  // read without failure.
  if (detect && !failed && !FDocPath.empty()) {
    FEncodingBar->Assess(LocalPath(), code);
  } else {
    FEncodingBar->hide();
  }
  if (hadNul && !failed) {
    KelpMessageBox(BoxOwner(this),
                   QStringLiteral("不正なデータが含まれています！\r\nむりやり開きましたが、安全のため、上書き"
                                  "保存しないでください。"),
                   AppTitle(), QMessageBox::Information, QMessageBox::Ok);
  }
  // An untitled document with no code becomes fcANSI; otherwise the code is used as the reading
  // left it, since it is passed by reference.
  SetOpenCode(FDocPath.empty() && code == fcNONE ? fcANSI : code);
  UpdateCaptions();
  RestoreMainWindow();
}

// Reads the file into the editor. The global wrap and the syntax mode are set
// before the text goes in, so that a large text is wrapped once; the editor
// takes the text over without a copy. False when the reading was cancelled
// and the window closed.
bool TChildFrame::ReadIntoEditor(TFileCode& code, bool& failed, bool& hadNul) {
  bool cancelled = false;
  std::u16string text = ReadDocumentText(code, failed, hadNul, cancelled);
  if (cancelled) {
    CloseCancelled();
    return false;
  }
  ApplyWrapFromSettings();
  FNotePad1->SetModeFromPath(FDocPath);
  // On failure the error text replaces the contents, and neither the file time nor the stored
  // caret is taken.
  FNotePad1->LoadFromString(failed ? std::u16string(kReadErrorText) : std::move(text));
  if (!failed) {
    // Recorded for CheckFileTime, which compares it with later stamps.
    FFileTime = FileStampOf(LocalPath());
    RestoreFileState();
    FNotePad1->ScrollToCaret();
  }
  return true;
}

std::u16string TChildFrame::ReadDocumentText(TFileCode& code, bool& failed, bool& hadNul, bool& cancelled) {
  cancelled = false;
  // The size decides how the file is read: above kTextFileReadLimit it is refused with a message,
  // above SWorkerLoadBytes it goes through the load bar (which can be cancelled), otherwise it is
  // read directly. An unknown size is read directly.
  const std::optional<uint64_t> size = TextFileSize(LocalPath());
  if (size && *size > kTextFileReadLimit) {
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::DefaultNumberOptions);  // with the thousands' commas
    KelpMessageBox(BoxOwner(this),
                   QStringLiteral("ファイルが大きすぎるため開けません！\r\nサイズ: %1 バイト（上限 %2 バイト）")
                       .arg(c.toString(static_cast<qulonglong>(*size)),
                            c.toString(static_cast<qulonglong>(kTextFileReadLimit))),
                   AppTitle(), QMessageBox::Warning, QMessageBox::Ok);
    failed = true;
    // A refused file reports no NUL, so LoadDocument shows no warning for it.
    hadNul = false;
    return {};
  }
  if (size && *size > SWorkerLoadBytes) return FLoadBar->Load(LocalPath(), code, failed, hadNul, cancelled);
  return LoadTextFile(LocalPath(), code, true, failed, hadNul);
}

// The reading of a large file was stopped: the half-opened document goes,
// once the call that made or reloaded it has returned.
void TChildFrame::CloseCancelled() {
  // Emptied and marked unmodified, so the close that follows does not ask to save.
  FNotePad1->LoadFromString(u"");
  FNotePad1->SetModified(false);
  FEncodingBar->hide();
  // Without a path the closing stores no caret over the file's own history.
  QMetaObject::invokeMethod(
      this,
      [this] {
        FDocPath.clear();
        Closed(true);
      },
      Qt::QueuedConnection);
}

void TChildFrame::ActivateThisTab() {
  RestoreMainWindow();
  // Changes the page only when another tab is active, so an active tab triggers no DoChange.
  if (PageControl() != nullptr && ThisTab() != nullptr && PageControl()->ActivePage() != ThisTab()) {
    PageControl()->SetActivePage(ThisTab());
    PageControl()->DoChange();
  }
  FocusContent();
}

void TChildFrame::DocReload(TFileCode code) {
  ActivateThisTab();
  if (!FileExists(LocalPath())) {
    KelpMessageBox(BoxOwner(this), QStringLiteral("ファイルが存在しません！"), AppTitle(),
                   QMessageBox::Information, QMessageBox::Ok);
    return;
  }
  // Giving up changes stores only the caret; an unmodified reload stores the caret and the marks.
  if (FNotePad1->Modified()) {
    if (KelpMessageBox(BoxOwner(this), QStringLiteral("変更を無視して開き直しますか？"), AppTitle(),
                       QMessageBox::Question, QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok) {
      return;
    }
    StoreFileState(FDocPath, false);
  } else {
    StoreFileState(FDocPath, true);
  }

  // fcNONE means reload with the current code.
  const bool keepCode = code == fcNONE;
  if (keepCode) code = FOpenCode;
  FNotePad1->LoadFromString(kLoadingText);
  // Wrap is off and the edit mode is default while the placeholder shows; ReadIntoEditor sets both
  // again from the settings and the path.
  FNotePad1->SetWordWrap(wwNone);
  FNotePad1->SetEditMode(hmDefault);
  FNotePad1->viewport()->repaint();
  bool failed = false;
  bool hadNul = false;
  if (!ReadIntoEditor(code, failed, hadNul)) return;
  // An encoding the user chose ends the bar; a plain reload brings it up to date.
  if (keepCode && !failed && !FEncodingBar->isHidden()) {
    FEncodingBar->Assess(LocalPath(), code);
  } else {
    FEncodingBar->hide();
  }

  if (IKelpMain* main = KelpMain()) {
    // The path is logged in the history and the history file is written.
    main->MMLogAddString1(FDocPath);
    main->MMAppWriteHistINI();
  }
  SetOpenCode(code);
  UpdateCaptions();
  RestoreMainWindow();
}

void TChildFrame::UpdateCaptions() {
  SetDocPath(FDocPath);
  if (FJournal != nullptr) FJournal->Changed();
  if (ThisTab() == nullptr) return;
  const bool modified = FNotePad1->Modified();
  const QString name = FDocPath.empty() ? Q(kUntitledTabName) : Q(ShortDocName(FDocPath, kTabNameBytes));
  // A modified "a.txt" shows "*a.txt" with image 1; an unmodified one shows "a.txt" with image 0.
  ThisTab()->SetCaption((modified ? QStringLiteral("*") : QString()) + name);
  ThisTab()->SetImageIndex(modified ? 1 : 0);
}

bool TChildFrame::TabCanClose() {
  // FWaiting is set while the question is open, so a second close request made meanwhile gets
  // false instead of a second question.
  if (FWaiting) return false;
  if (!FNotePad1->Modified()) return true;
  ActivateThisTab();
  FWaiting = true;
  const QString caption = FDocPath.empty() ? Q(kUntitledTabName) : Q(FileNamePart(FDocPath));
  bool answer = false;
  // Yes returns whether the save worked, No returns true, and Cancel or dismissing the box returns
  // false.
  switch (KelpMessageBox(BoxOwner(this), QStringLiteral("変更を保存しますか？"), caption,
                         QMessageBox::Question, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
    case QMessageBox::Yes:
      answer = TabSaved();
      break;
    case QMessageBox::No:
      answer = true;
      break;
    default:
      answer = false;
      break;
  }
  FWaiting = false;
  return answer;
}

bool TChildFrame::Closed(bool AChecked) {
  // AChecked true means the caller has already asked.
  if (!AChecked && !TabCanClose()) return false;
  // Closed unmodified, or with the changes given up: the copy goes.
  FJournal->Discard();
  // A recording into this editor ends with it, before the tab change gives
  // the macro the next editor.
  if (IKelpMain* main = KelpMain()) {
    TKeyMacro* macro = main->MMGetKeyMacro();
    if (macro != nullptr && macro->Control() == FNotePad1) macro->SetControl(nullptr);
  }
  // Hidden, detached and removed from the tabs before DoChange, so another tab becomes active.
  hide();
  setParent(nullptr);
  RemoveTab();
  if (PageControl() != nullptr) PageControl()->DoChange();
  // The caret and marks are stored only for an existing file whose changes are not being dropped.
  if (FileExists(LocalPath()) && !FNotePad1->Modified()) StoreFileState(FDocPath, true);
  deleteLater();
  return true;
}

bool TChildFrame::TabSaved() {
  // With no file on disk (untitled or deleted), this goes to Save As.
  if (!FileExists(LocalPath())) return TabSavedAs();
  TFileCode code = FOpenCode;
  if (!WriteDocument(FDocPath, code)) return false;
  SetOpenCode(code);
  FNotePad1->SetModified(false);
  FNotePad1->ScrollToCaret();
  if (IKelpMain* main = KelpMain()) {
    main->MMLogAddString1(FDocPath);
    main->MMAppWriteHistINI();
  }
  UpdateCaptions();
  return true;
}

bool TChildFrame::TabSavedAs() {
  IKelpMain* main = KelpMain();
  const QString path = QString::fromStdU16String(FDocPath);
  const QString folder = Q(FolderPart(FDocPath));
  // Starts in the document's own folder when the file or its folder still exists.
  if (FileExists(LocalPath()) || (!folder.isEmpty() && FolderExists(LocalName(folder.toStdU16String())))) {
    FSaveDlg1->SetPathName(path);
    FSaveDlg1->SetInitialDir(folder);
  } else {
    // A bare name in the folder of the last saved file, else the default folder.
    FSaveDlg1->SetPathName(Q(FileNamePart(FDocPath)));
    const std::u16string recent = main != nullptr ? main->MMSettings().RecentSaved : std::u16string();
    const std::u16string recentFolder(FolderPart(recent));
    FSaveDlg1->SetInitialDir(!recentFolder.empty() && FolderExists(LocalName(recentFolder)) ? Q(recentFolder)
                                                                                            : QString());
  }
  QString defExt;
  // The default extension comes from the mode, else "txt", and is used only with AddTxt on or with
  // no main window.
  if (main == nullptr || main->MMSettings().AddTxt) {
    defExt = Q(FNotePad1->CurrentMode().GetDefExt());
    if (defExt.isEmpty()) defExt = QStringLiteral("txt");
  }
  FSaveDlg1->SetDefExt(defExt);

  if (!FSaveDlg1->SaveExcute(BoxOwner(this))) return false;

  // Paths are compared exactly: the clean absolute path is the file's own.
  const std::u16string chosen =
      QDir::cleanPath(QFileInfo(FSaveDlg1->PathName()).absoluteFilePath()).toStdU16String();
  // Saving over a file that another tab has open is refused.
  TKelpChild* other = main != nullptr ? main->MMTabExists(chosen) : nullptr;
  if (other != nullptr && other != this) {
    KelpMessageBox(BoxOwner(this), QStringLiteral("既に開いているファイルへの上書きはできません！"),
                   AppTitle(), QMessageBox::Information, QMessageBox::Ok);
    return false;
  }

  TFileCode code = FOpenCode;
  // The dialog's code is used only when it is positive and a valid file code; otherwise the
  // current code is kept.
  if (FSaveDlg1->CodePage() > 0 && IsFileCode(static_cast<int>(FSaveDlg1->CodePage()))) {
    code = static_cast<TFileCode>(FSaveDlg1->CodePage());
  }
  if (!WriteDocument(chosen, code)) return false;
  SetOpenCode(code);
  // The path changes only after the write succeeded.
  FDocPath = chosen;
  FNotePad1->SetModified(false);
  FNotePad1->ScrollToCaret();
  if (main != nullptr) {
    main->MMLogAddString1(FDocPath);
    main->MMAppWriteHistINI();
  }
  UpdateCaptions();
  return true;
}

bool TChildFrame::WriteDocument(const std::u16string& path, TFileCode& code) {
  const std::u16string text = FNotePad1->TextIf();
  // An unknown code with non-ASCII text: if fcANSI cannot hold the text, UTF-8 is chosen without
  // asking; otherwise Yes picks fcANSI, No picks fcUTF8U and Cancel stops the save. ASCII-only
  // text keeps fcNONE.
  if (FOpenCode == fcNONE && code == fcNONE && HasNonAscii(text)) {
    if (!IsRepresentable(text, fcANSI)) {
      code = fcUTF8U;
    } else {
      switch (KelpMessageBox(
          BoxOwner(this),
          QStringLiteral("日本語文字コードの確認：\r\nWindows標準設定を使用しますか？\r\n\r\n"
                         "はい: Windows標準(S-JIS)で保存。\r\n"
                         "いいえ: ホームページ等の標準(UTF-8)で保存。"),
          AppTitle(), QMessageBox::Question, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
        case QMessageBox::Yes:
          code = fcANSI;
          break;
        case QMessageBox::No:
          code = fcUTF8U;
          break;
        default:
          return false;
      }
    }
  }

  // Any code is then checked for characters it would lose.
  if (!IsRepresentable(text, code)) {
    // The characters that would be lost show while the question is open.
    const uint8_t marks = FNotePad1->CodePage();
    FNotePad1->SetCodePage(CodePageMaskOf(code));
    const auto answer = KelpMessageBox(
        BoxOwner(this),
        QStringLiteral(
            "指定した文字コードで保存できないUnicode文字が含まれています。\r\nこのまま保存しますか？\r\n\r\n"
            "はい: 保存できないUnicode文字は失われてしまいます。\r\n"
            "いいえ: 保存を中止します。別の文字コードを指定して保存してください。"),
        AppTitle(), QMessageBox::Question, QMessageBox::Yes | QMessageBox::No);
    // The earlier code page marks come back whatever the answer.
    FNotePad1->SetCodePage(marks);
    if (answer != QMessageBox::Yes) return false;
  }

  const std::string local = LocalName(path);
  if (!SaveTextFile(local, text, code)) {
    KelpMessageBox(
        BoxOwner(this),
        QStringLiteral("書き込み失敗！\r\n考えられる原因:\r\n○このファイルまたは保存先が保護されている。\r\n"
                       "○ディスクが満タン。"),
        AppTitle(), QMessageBox::Critical, QMessageBox::Ok);
    return false;
  }
  // Updated after each own save, so CheckFileTime does not report that save as an outside change.
  FFileTime = FileStampOf(local);
  if (IKelpMain* main = KelpMain()) main->MMSettings().RecentSaved = path;
  // Caret and marks are stored under the path just written.
  StoreFileState(path, true);
  return true;
}

bool TChildFrame::CheckFileTime() {
  if (!FileExists(LocalPath()) || !FFileTime.Known) return false;
  const TFileStamp now = FileStampOf(LocalPath());
  // Returns true only when a change was found, whether or not the file is reloaded.
  if (!now.Known || now == FFileTime) return false;
  // One change is reported once, whatever the answer; a second activation
  // while the question is open finds nothing new.
  FFileTime = now;
  ActivateThisTab();
  if (KelpMessageBox(
          BoxOwner(this),
          QStringLiteral("Kelp以外のソフトでこのファイルが更新されました。\r\n再読込を行いますか？"),
          AppTitle(), QMessageBox::Question, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes) {
    // DocReload still asks first when the document is modified.
    DocReload(fcNONE);
  }
  return true;
}

void TChildFrame::StoreFileState(const std::u16string& path, bool withMarks) {
  IKelpMain* main = KelpMain();
  if (main == nullptr || path.empty()) return;
  AInteger marks;
  if (withMarks) {
    for (int64_t i = 0; i < FNotePad1->MarkCount(); ++i) marks.push_back(FNotePad1->GetMarks(i));
  }
  // Stores SelectionStart + SelectionLength, the caret end: a start of 10 with length -4 stores 6.
  // Without marks, an empty list goes with the false flag.
  main->MMFileHistory().StoreFileState(path, FNotePad1->SelectionStart() + FNotePad1->SelectionLength(),
                                       marks, withMarks);
}

void TChildFrame::RestoreFileState() {
  IKelpMain* main = KelpMain();
  if (main == nullptr || FDocPath.empty()) return;
  const TFileState state = main->MMFileHistory().RestoreFileState(FDocPath);
  // Marks are added first, then the caret is set.
  for (int64_t mark : state.Marks) FNotePad1->AddMark(mark);
  FNotePad1->SetSelectionStart(state.Caret);
}

QString TChildFrame::TabHint() const {
  return FDocPath.empty() ? Q(kUntitledLongName) : QString::fromStdU16String(FDocPath);
}

void TChildFrame::FocusContent() { FNotePad1->setFocus(); }

QString TChildFrame::LongCaption() const {
  return FDocPath.empty() ? Q(kUntitledLongName) : Q(LongDocName(FDocPath));
}

}  // namespace kelp
