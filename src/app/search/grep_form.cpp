/*
 * A grep window: boxes for folder, pattern, file mask and encoding, three option checks, and a
 * table of hits fed by a TGrepThread. StartGrep reads the boxes, records the search and starts one
 * worker. The worker's RowsWaiting signal moves batches of rows into the TGrepResultModel through
 * AddNewLines, and its finished signal goes to ThreadDone. FExeThread is the one current worker;
 * StopGrep detaches it, and signals from a detached worker are then ignored. Every worker is
 * deleted later, once it has finished. The box histories and checks are read from the settings
 * store on creation and written back after each start, each folder choice and on close.
 */
#include "app/search/grep_form.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <utility>

#include "app/search/search_state.h"
#include "app/search/grep_result_model.h"
#include "app/search/grep_thread.h"
#include "app/shell/child_frame.h"
#include "app/shell/kelp_main.h"
#include "app/shell/tab_strip.h"
#include "app/view/wnotepad.h"
#include "encoding/file_code.h"
#include "settings/settings_model.h"
#include "settings/settings_store.h"

namespace kelp {

namespace {

// The start button shows kStopCaption while a worker runs, and the same button then stops it.
const QString kStartCaption = QStringLiteral("実行(&R)");
const QString kStopCaption = QStringLiteral("停止");

// Built from pointer and length, so a view that has no terminating NUL converts correctly.
QString Q(std::u16string_view s) { return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size())); }

// The box's text goes to the front of its list, the equal entry leaving its
// old place, and becomes the selected entry.
void ToFront(QComboBox* box, const QString& text) {
  // The match is exact and case-sensitive, so "Foo" and "foo" stay separate entries. Example: list
  // [b, a] with text "a" becomes [a, b].
  const int old = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (old >= 0) box->removeItem(old);
  box->insertItem(0, text);
  box->setCurrentIndex(0);
}

std::vector<std::u16string> Entries(const QComboBox* box) {
  std::vector<std::u16string> list;
  // Only the first kGrepHistoryCount entries are saved, so entries pushed down by ToFront drop out
  // of the saved history.
  for (int i = 0; i < box->count() && i < kGrepHistoryCount; ++i) list.push_back(box->itemText(i).toStdU16String());
  return list;
}

QComboBox* EditableBox(QWidget* parent) {
  auto* box = new QComboBox(parent);
  box->setEditable(true);
  // NoInsert means Enter adds nothing to the list by itself; ToFront does all the inserting.
  box->setInsertPolicy(QComboBox::NoInsert);
  box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  box->setMinimumContentsLength(20);
  return box;
}

}  // namespace

TGrepForm::TGrepForm(TTabStrip* pageControl, QWidget* parent, TSettingsStore* store)
    : TKelpChild(pageControl, parent), FStore(store) {
  setWindowTitle(Q(kGrepCaption));
  BuildControls();
  ReadSettings();
  // With no tab, only the window title carries the caption.
  if (ThisTab() != nullptr) {
    ThisTab()->SetCaption(Q(kGrepCaption));
    ThisTab()->SetImageIndex(0);
  }
  setToolTip(TabHint());
}

TGrepForm::~TGrepForm() {
  // A worker still running stops; the thread objects, children of this
  // window, wait for their ends as they go.
  if (FExeThread != nullptr) FExeThread->Stop();
}

void TGrepForm::BuildControls() {
  auto* grid = new QGridLayout;
  auto* dirLabel = new QLabel(QStringLiteral("検索場所(&D):"), this);
  FDirBox = EditableBox(this);
  FDirBox->setObjectName(QStringLiteral("Dir"));
  dirLabel->setBuddy(FDirBox);
  FBrowse = new QPushButton(QStringLiteral("参照(&O)"), this);
  connect(FBrowse, &QPushButton::clicked, this, &TGrepForm::Browse);

  auto* textLabel = new QLabel(QStringLiteral("検索語句(&X):"), this);
  FTextBox = EditableBox(this);
  FTextBox->setObjectName(QStringLiteral("RegEx"));
  textLabel->setBuddy(FTextBox);

  auto* maskLabel = new QLabel(QStringLiteral("ファイル名(&N):"), this);
  FMaskBox = EditableBox(this);
  FMaskBox->setObjectName(QStringLiteral("Filter"));
  FMaskBox->setMinimumContentsLength(8);
  FMaskBox->addItems({QStringLiteral("*.*"), QStringLiteral("*.txt")});
  FMaskBox->setCurrentIndex(0);
  maskLabel->setBuddy(FMaskBox);

  auto* codeLabel = new QLabel(QStringLiteral("文字コード(&G):"), this);
  FCodeBox = new QComboBox(this);
  FCodeBox->setObjectName(QStringLiteral("FileCode"));
  FCodeBox->addItem(QStringLiteral("自動選択"));
  // StartGrep casts the selected index straight to TFileCode, so these entries must stay in the
  // enum's order starting at fcANSI, after "自動選択" at index 0.
  for (int i = fcANSI; i <= fcEUCKR; ++i) FCodeBox->addItem(Q(CodeNames[static_cast<size_t>(i)]));
  FCodeBox->setCurrentIndex(0);
  codeLabel->setBuddy(FCodeBox);

  FSubDir = new QCheckBox(QStringLiteral("子フォルダ内も探す(&U)"), this);
  FCase = new QCheckBox(QStringLiteral("大/小文字を区別(&A)"), this);
  FRegExCheck = new QCheckBox(QStringLiteral("Perl風検索(&P)"), this);
  FStart = new QPushButton(kStartCaption, this);
  connect(FStart, &QPushButton::clicked, this, &TGrepForm::StartGrep);
  FLog = new QPushButton(QStringLiteral("結果ログ(&L)"), this);
  connect(FLog, &QPushButton::clicked, this, &TGrepForm::ResultLog);

  grid->addWidget(dirLabel, 0, 0);
  grid->addWidget(FDirBox, 0, 1, 1, 3);
  grid->addWidget(FBrowse, 0, 4);
  grid->addWidget(textLabel, 1, 0);
  grid->addWidget(FTextBox, 1, 1, 1, 3);
  grid->addWidget(FStart, 1, 4);
  grid->addWidget(maskLabel, 2, 0);
  grid->addWidget(FMaskBox, 2, 1);
  grid->addWidget(codeLabel, 2, 2);
  grid->addWidget(FCodeBox, 2, 3);
  grid->addWidget(FLog, 2, 4);
  auto* checks = new QHBoxLayout;
  checks->addWidget(FSubDir);
  checks->addWidget(FCase);
  checks->addWidget(FRegExCheck);
  checks->addStretch(1);
  grid->addLayout(checks, 3, 1, 1, 4);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);

  // The list: a model and a table whose rows all have one fixed height, so
  // that rows are appended and a million of them scroll as lightly as ten
  // (a tree view lays all its rows out again on every append).
  FModel = new TGrepResultModel(this);
  FList = new QTableView(this);
  FList->setObjectName(QStringLiteral("ListView1"));
  FList->setModel(FModel);
  FList->verticalHeader()->hide();
  FList->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Every row has the fixed height of the font plus 4 pixels.
  FList->verticalHeader()->setDefaultSectionSize(FList->fontMetrics().height() + 4);
  FList->setShowGrid(false);
  FList->setWordWrap(false);
  FList->setCornerButtonEnabled(false);
  FList->horizontalHeader()->setHighlightSections(false);
  FList->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  FList->setSelectionBehavior(QAbstractItemView::SelectRows);
  FList->setSelectionMode(QAbstractItemView::SingleSelection);
  FList->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FList->setTextElideMode(Qt::ElideRight);
  FList->horizontalHeader()->setStretchLastSection(true);
  FList->horizontalHeader()->resizeSection(TGrepResultModel::ColFile, 160);
  FList->horizontalHeader()->resizeSection(TGrepResultModel::ColLine, 60);
  FList->horizontalHeader()->resizeSection(TGrepResultModel::ColText, 420);
  FList->setContextMenuPolicy(Qt::CustomContextMenu);
  // The menu opens only when a row is selected; ShowListMenu decides.
  connect(FList, &QTableView::customContextMenuRequested, this, [this](const QPoint& p) { ShowListMenu(p); });
  connect(FList, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
    if (index.isValid()) OpenHit(index.row());
  });
  // The filter catches Enter on the list so that it opens the selected hit.
  FList->installEventFilter(this);

  FListMenu = new QMenu(this);
  FOpen1 = FListMenu->addAction(QStringLiteral("開く(&O)"), this, &TGrepForm::OpenSelected);
  FTabMenu = new QMenu(this);
  FClose1 = FTabMenu->addAction(QStringLiteral("閉じる(&C)"), this, &TGrepForm::CloseFromMenu);

  // Enter in any of the four boxes starts a search, or stops the one running.
  for (QComboBox* box : {FDirBox, FTextBox, FMaskBox, FCodeBox}) {
    box->installEventFilter(this);
    // An editable box receives typed keys in its line edit, so the filter goes on both; FCodeBox
    // is not editable and has no line edit.
    if (box->lineEdit() != nullptr) box->lineEdit()->installEventFilter(this);
  }

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(FList, 1);
}

void TGrepForm::ReadSettings() {
  if (FStore == nullptr) return;
  const TGrepSettings g = FStore->LoadGrep();
  // The saved order is kept, so the first entry, the most recent one, becomes current.
  for (const std::u16string& d : g.Dirs) FDirBox->addItem(Q(d));
  for (const std::u16string& r : g.Patterns) FTextBox->addItem(Q(r));
  FDirBox->setCurrentIndex(FDirBox->count() > 0 ? 0 : -1);
  FTextBox->setCurrentIndex(FTextBox->count() > 0 ? 0 : -1);
  FSubDir->setChecked(g.SubDir);
  FCase->setChecked(g.Case);
  // The "Perl風検索" check is stored in the field named Short.
  FRegExCheck->setChecked(g.Short);
}

void TGrepForm::WriteSettings() {
  if (FStore == nullptr) return;
  TGrepSettings g;
  g.Dirs = Entries(FDirBox);
  g.Patterns = Entries(FTextBox);
  g.SubDir = FSubDir->isChecked();
  g.Case = FCase->isChecked();
  g.Short = FRegExCheck->isChecked();
  // The store tries no write again once one has failed.
  FStore->SaveGrep(g);
}

// Enter on the list opens the selected hit, and Enter in any of the four boxes starts or stops a
// search. Every other key goes on to TKelpChild.
bool TGrepForm::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      if (watched == FList) {
        OpenSelected();
        return true;
      }
      for (QComboBox* box : {FDirBox, FTextBox, FMaskBox, FCodeBox}) {
        if (watched == box || watched == box->lineEdit()) {
          StartGrep();
          return true;
        }
      }
    }
  }
  return TKelpChild::eventFilter(watched, e);
}

void TGrepForm::StartGrep() {
  // Starting while a worker runs is a stop, so the button and Enter both toggle.
  if (FExeThread != nullptr) {
    StopGrep();
    return;
  }
  const QString folder = FDirBox->currentText();
  const QString text = FTextBox->currentText();
  const QString mask = FMaskBox->currentText();
  // An empty folder, text or mask, or a folder that is not an existing directory, returns with
  // nothing changed and no message.
  if (folder.isEmpty() || text.isEmpty() || mask.isEmpty() || !QFileInfo(folder).isDir()) return;
  ToFront(FDirBox, folder);
  ToFront(FTextBox, text);

  const int code = FCodeBox->currentIndex();
  // Any index that IsFileCode rejects, or that is above fcEUCKR, becomes fcNONE.
  const TFileCode fileCode = IsFileCode(code) && code <= fcEUCKR ? static_cast<TFileCode>(code) : fcNONE;
  // The case check is passed inverted, as ignore-case, and the thread's parent is this window.
  auto* thread = new TGrepThread(this, text.toStdU16String(), folder.toStdU16String(), mask.toStdU16String(),
                                 !FCase->isChecked(), FRegExCheck->isChecked(), FSubDir->isChecked(), fileCode);
  FExeThread = thread;
  // FNatural marks a run that may end by itself; StopGrep clears it, so ThreadDone then only
  // deletes the worker.
  FNatural = true;
  FModel->Clear();
  // The search is kept for OpenHit, which highlights it in opened documents even after the boxes
  // have changed.
  FText = text.toStdU16String();
  FIgCase = !FCase->isChecked();
  FRegEx = FRegExCheck->isChecked();
  FFolder = folder;

  const QString crlf = QStringLiteral("\r\n");
  auto flag = [](const QCheckBox* c) { return c->isChecked() ? QStringLiteral("1") : QStringLiteral("0"); };
  // The header of the result log: seven "label:value" lines, each ending in CRLF, with the checks
  // written as 1 or 0. ResultLog puts it before the hits.
  FLastPathString = QStringLiteral("ファイル名:") + folder + crlf + QStringLiteral("検索語句:") + text + crlf +
                    QStringLiteral("ファイル名:") + mask + crlf + QStringLiteral("文字コード:") +
                    FCodeBox->currentText() + crlf + QStringLiteral("子フォルダ内も探す:") + flag(FSubDir) +
                    crlf + QStringLiteral("大/小文字を区別する:") + flag(FCase) + crlf +
                    QStringLiteral("Perl風検索:") + flag(FRegExCheck) + crlf;

  FStart->setText(kStopCaption);
  if (ThisTab() != nullptr) ThisTab()->SetCaption(text);
  setToolTip(TabHint());
  // Comparing with FExeThread drops the batches of a worker that has been stopped or replaced.
  connect(thread, &TGrepThread::RowsWaiting, this, [this, thread] {
    if (thread == FExeThread) AddNewLines(thread->TakeRows());
  });
  // Every worker reaches ThreadDone, current or not, so every worker gets deleted.
  connect(thread, &QThread::finished, this, [this, thread] { ThreadDone(thread); });
  thread->Start();
  // Written after ToFront, so the saved history has this search first.
  WriteSettings();
}

void TGrepForm::AddNewLines(std::vector<TGrepRow>&& rows) {
  // A batch that arrives after the worker has stopped is dropped here too.
  if (FExeThread == nullptr || FExeThread->Stopped()) return;
  FModel->Append(std::move(rows));
}

// Only the current worker that ended by itself hands over its last rows, clears FExeThread, resets
// the button and emits GrepEnded; for any other worker, this only deletes it.
void TGrepForm::ThreadDone(TGrepThread* thread) {
  if (thread == FExeThread && FNatural) {
    AddNewLines(thread->TakeRows());
    FExeThread = nullptr;
    FStart->setText(kStartCaption);
    emit GrepEnded();
  }
  // A worker stopped earlier goes once it has ended.
  thread->deleteLater();
}

void TGrepForm::StopGrep() {
  if (FExeThread == nullptr) return;
  FNatural = false;
  // The rows found before the stop that wait to be taken come in; the
  // worker adds none after it. It ends by itself and goes then: nothing here
  // waits for it.
  TGrepThread* thread = FExeThread;
  // Stop hands back the rows still waiting, and the model takes them before FExeThread is cleared.
  std::vector<TGrepRow> rest = thread->Stop();
  FModel->Append(std::move(rest));
  FExeThread = nullptr;
  FStart->setText(kStartCaption);
}

void TGrepForm::OpenSelected() {
  const QModelIndexList rows = FList->selectionModel()->selectedRows();
  if (rows.isEmpty()) return;
  OpenHit(rows.first().row());
}

void TGrepForm::OpenHit(int row) {
  if (row < 0 || row >= FModel->rowCount()) return;
  const QString path = FModel->FullPath(row);
  if (!QFileInfo(path).isFile()) return;
  const int64_t line = FModel->Line(row) + 1;
  // The highlight uses the search of the last start, not the current text of the boxes.
  SetSearchHighlight(FText, FIgCase, FRegEx);
  IKelpMain* main = KelpMain();
  if (main == nullptr) return;
  main->MMAcceptFile(u"/j" + QString::number(line).toStdU16String(), fcNONE);
  main->MMAcceptFile(path.toStdU16String(), fcNONE);
}

void TGrepForm::ResultLog() {
  // Does nothing when there are no hits or a modal dialog is open.
  if (FModel->rowCount() == 0 || QApplication::activeModalWidget() != nullptr) return;
  IKelpMain* main = KelpMain();
  if (main == nullptr) return;
  std::u16string log = FLastPathString.toStdU16String();
  for (int i = 0; i < FModel->rowCount(); ++i) {
    const QString path = FModel->FullPath(i);
    if (path.isEmpty()) continue;
    log += u"file://" + path.toStdU16String() + u"\r\n";
    log += QString::number(FModel->Line(i) + 1).toStdU16String() + u":" + FModel->Text(i) + u"\r\n";
  }
  // The log goes into a new untitled document as its selected text.
  if (TwNotePad* e = main->MMCreateMDIChild(u"", fcNONE)) e->SetSelectedText(log);
}

void TGrepForm::Browse() {
  const QString folder = QFileDialog::getExistingDirectory(this, QStringLiteral("検索場所の選択"),
                                                           FDirBox->currentText());
  // Cancel gives an empty folder and changes nothing.
  if (!folder.isEmpty()) FolderChosen(folder);
}

void TGrepForm::FolderChosen(const QString& folder) {
  // The folder is stored with the platform's separators and then saved at once.
  ToFront(FDirBox, QDir::toNativeSeparators(folder));
  WriteSettings();
}

// Returns false and shows nothing when no row is selected.
bool TGrepForm::ShowListMenu(const QPoint& pos) {
  const bool selected = FList->selectionModel()->hasSelection();
  FOpen1->setVisible(selected);
  FOpen1->setEnabled(selected);
  if (!selected) return false;
  FListMenu->popup(FList->viewport()->mapToGlobal(pos));
  return true;
}

// Before any search the hint is the folder box's text; after a search it is the folder that was
// searched.
QString TGrepForm::TabHint() const { return FFolder.isEmpty() ? FDirBox->currentText() : FFolder; }

void TGrepForm::ShowTabMenu(const QPoint& globalPos) { FTabMenu->popup(globalPos); }

void TGrepForm::FocusContent() { FTextBox->setFocus(); }

// The worker is stopped and the settings saved before the window leaves its parent and its tab.
// deleteLater frees the window after the current event, and the call always returns true.
bool TGrepForm::Closed(bool AChecked) {
  (void)AChecked;  // a grep window may always close
  StopGrep();
  FModel->Clear();
  WriteSettings();
  hide();
  setParent(nullptr);
  RemoveTab();
  if (PageControl() != nullptr) PageControl()->DoChange();
  deleteLater();
  return true;
}

void TGrepForm::CloseFromMenu() {
  // The strip is taken before Closed runs, because Closed detaches this window from it.
  TTabStrip* strip = PageControl();
  Closed(true);
  IKelpMain* main = KelpMain();
  if (main == nullptr || strip == nullptr) return;
  // The main window always shows a tab: the last one closed leaves an
  // untitled document.
  if (strip->PageCount() == 0) {
    if (TwNotePad* e = main->MMGetActiveEditor()) e->setFocus();
    return;
  }
  // Focus goes to the active tab's editor only when that tab belongs to a document (a
  // TChildFrame); otherwise no widget is focused here.
  TTabSheet* active = strip->ActivePage();
  if (auto* d = active != nullptr ? qobject_cast<TChildFrame*>(active->Owner()) : nullptr) d->NotePad1()->setFocus();
}

}  // namespace kelp
