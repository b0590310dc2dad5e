/*
 * Builds the main window and keeps the tab strip and the client area in step. Page i of the strip
 * maps to its owner through Child(i). TabChange brings the active page's window forward, and
 * FInTabChange stops the client area's change signal from calling back into it. Close and activate
 * requests are stored as QPointers and run by OnIdle from one zero timer, after the signal that
 * asked has returned. Regaining the application focus makes the documents check their file times.
 */
#include "app/shell/kelp22_form.h"

#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/macro/key_macro.h"
#include "app/search/search_state.h"
#include "app/shell/app_icon.h"
#include "app/shell/child_frame.h"
#include "app/shell/client_area.h"
#include "app/shell/commands/command_set.h"
#include "app/shell/commands/context_menu.h"
#include "app/shell/commands/menus.h"
#include "app/shell/commands/toolbars.h"
#include "app/shell/message_box.h"
#include "app/shell/recovery_journal.h"
#include "app/shell/startup.h"
#include "app/shell/tab_strip.h"
#include "app/view/wnotepad.h"

namespace kelp {

TKelp22Form::TKelp22Form(const TKelp22Start& start) {
  // The window, its frames and its message boxes carry the application icon.
  QApplication::setWindowIcon(AppIcon());
  setObjectName(QStringLiteral("Kelp22Form"));
  // A caller can pass its own paths; otherwise the files are located from the program's executable
  // path.
  const TSettingsPaths paths =
      start.UseProgramPaths ? LocateSettingsFiles(QCoreApplication::applicationFilePath().toStdString())
                            : start.Paths;
  // The per-file history store.
  FStore = std::make_unique<TSettingsStore>(paths.IniPath);
  FFileHistory = std::make_unique<TFileHistory>(paths.HisPath);

  // The hidden sub-editor, the tab strip and the client area.
  FSubEditor = new TwNotePad(this);
  FSubEditor->setObjectName(QStringLiteral("SubEditor"));
  FSubEditor->hide();
  FClientPanel = new QWidget(this);
  FClientPanel->setObjectName(QStringLiteral("ClientPanel"));
  auto* layout = new QVBoxLayout(FClientPanel);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(2);
  PageControl1 = new TTabStrip(FClientPanel);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  QList<QIcon> images{CommandIcon(TCommandImage::Opened), CommandIcon(TCommandImage::Save)};
  PageControl1->SetImages(images);
  ClientArea1 = new TClientArea(FClientPanel);
  ClientArea1->setObjectName(QStringLiteral("ClientArea1"));
  layout->addWidget(PageControl1);
  // With stretch 1, the client area takes the spare height and the strip keeps its own.
  layout->addWidget(ClientArea1, 1);
  setCentralWidget(FClientPanel);
  // Clicks on the panel's margin around the strip are handled in eventFilter.
  FClientPanel->installEventFilter(this);

  // Caption and status bar.
  setWindowTitle(AppTitle());
  BuildCommands();
  BuildStatusBar();
  ConnectTabStrip();

  // The activation handler; the idle handler is a queued call (ScheduleIdle).
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
    if (state == Qt::ApplicationActive) OnApplicationActive();
  });
  // A clipboard change refreshes the command states the way a tab change does, with no sender.
  connect(QApplication::clipboard(), &QClipboard::dataChanged, this,
          [this] { MMNotePadViewChanged(nullptr); });

  // The form is published before the settings are loaded and applied, so KelpMain() already
  // answers this window while they run.
  SetKelpMain(this);
  LoadSettings();
  ApplySettings();
  RefreshScriptSlots(*this);
  // Recovery is on only when both the start and the settings allow it. The process-wide store is
  // set only when the start asked, so a test window leaves it alone.
  FRecovery = start.Recovery && FSettings.Recovery;
  if (start.Recovery) TRecoveryStore::Instance().SetEnabled(FRecovery);
  FAcceptedList = AcceptedFileArguments(start.Args, this);
}

TKelp22Form::~TKelp22Form() {
  // The children go before the strip that holds their tabs.
  const QList<TKelpChild*> children = ClientArea1->Children();
  // The list is a copy, so deleting children cannot disturb the loop.
  for (TKelpChild* child : children) delete child;
  // The global is cleared only while it still points here, so a later main window stays published.
  if (KelpMain() == this) SetKelpMain(nullptr);
}

void TKelp22Form::BuildCommands() {
  // The command set is made with the form as its parent, and the lambdas wired to it hold the form
  // by reference.
  FCommands = new TCommandSet(this);
  KeyMacro1 = new TKeyMacro(this);
  KeyMacro1->setObjectName(QStringLiteral("KeyMacro1"));
  connect(KeyMacro1, &TKeyMacro::OnChange, this, [this] { KeyMacro1Change(); });
  ToolBar1 = new QToolBar(QStringLiteral("編集・検索ツールバー"), this);
  ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
  ToolBar2 = new QToolBar(QStringLiteral("標準ツールバー"), this);
  ToolBar2->setObjectName(QStringLiteral("ToolBar2"));
  ToolBar3 = new QToolBar(QStringLiteral("登録スクリプトツールバー"), this);
  ToolBar3->setObjectName(QStringLiteral("ToolBar3"));
  for (QToolBar* bar : {ToolBar1, ToolBar2, ToolBar3}) {
    bar->setFloatable(false);
    bar->setIconSize(QSize(16, 16));
  }
  QMenuBar* bar = menuBar();
  // The menus appear in the order they are built; the hidden commands come after them.
  BuildFileMenu(*this, *FCommands, bar);
  BuildEditMenu(*this, *FCommands, bar);
  BuildSearchMenu(*this, *FCommands, bar);
  BuildViewMenu(*this, *FCommands, bar);
  BuildSpecialMenu(*this, *FCommands, bar);
  BuildHelpMenu(*this, *FCommands, bar);
  AddHiddenCommands(*this, *FCommands);
  // The context menu's selection searches go through the window's search state.
  auto* context = new TEditorContextMenu(*this);
  // The editor argument is ignored; without a search state nothing happens.
  context->SetSelectionSearch([](TwNotePad&, bool down) {
    if (TSearchState* search = MainSearchState()) search->SearchSelected(down);
  });
  FillToolBars(*FCommands, ToolBar1, ToolBar2, ToolBar3);
  WireScriptSlots(*this, *FCommands, ToolBar3);
  // Every command's shortcut works in the whole window, with or without a
  // visible item.
  for (QAction* a : FCommands->Actions()) addAction(a);
}

void TKelp22Form::BuildStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setObjectName(QStringLiteral("StatusBar1"));
  bar->setSizeGripEnabled(true);
  // The height is one text line plus 8 pixels.
  bar->setFixedHeight(bar->fontMetrics().height() + 8);
  for (int i = 0; i < 3; ++i) {
    FPanels[i] = new QLabel(bar);
    FPanels[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
  }
  // Panel 0 stretches on the left; panels 1 and 2 keep 100 and 150 pixels at the right end.
  FPanels[1]->setFixedWidth(100);
  FPanels[2]->setFixedWidth(150);
  bar->addWidget(FPanels[0], 1);
  bar->addPermanentWidget(FPanels[1]);
  bar->addPermanentWidget(FPanels[2]);
}

void TKelp22Form::ConnectTabStrip() {
  TTabStrip* s = PageControl1;
  connect(s, &TTabStrip::Change, this, &TKelp22Form::TabChange);
  // The close box and a middle click only queue the close, so the tab is not removed while the
  // strip is still inside its own signal.
  connect(s, &TTabStrip::CloseBoxClicked, this, [this](int i) { SetCloseOnFree(Child(i)); });
  connect(s, &TTabStrip::TabMiddleClicked, this, [this](int i) { SetCloseOnFree(Child(i)); });
  connect(s, &TTabStrip::TabDoubleClicked, this, [this](int i) {
    if (auto* d = qobject_cast<TChildFrame*>(Child(i))) d->DocReload(fcNONE);
  });
  connect(s, &TTabStrip::EmptyDoubleClicked, this, [this] { NewDocument(); });
  // The zero timer lets the strip's click finish before the tabs go.
  connect(s, &TTabStrip::EmptyMiddleClicked, this,
          [this] { QTimer::singleShot(0, this, [this] { CloseAllTabs(); }); });
  connect(s, &TTabStrip::TabContextMenuRequested, this, [this](int i, const QPoint& pos) {
    if (TKelpChild* c = Child(i)) c->ShowTabMenu(pos);
  });
  connect(s, &TTabStrip::EmptyContextMenuRequested, this, &TKelp22Form::ShowEmptyStripMenu);
  // Drags over the strip's empty space are the main window's own drops.
  connect(s, &TTabStrip::EmptyDragMove, this, [this](QDragMoveEvent* e) { dragMoveEvent(e); });
  connect(s, &TTabStrip::EmptyDrop, this, [this](QDropEvent* e) { dropEvent(e); });
  TClientArea* a = ClientArea1;
  connect(a, &TClientArea::ActiveChildChanged, this, [this](TKelpChild* child) {
    // The signal is ignored while TabChange itself is showing a child, which would otherwise loop
    // between the two. A child with no tab is skipped too.
    if (child && child->ThisTab() && !FInTabChange) {
      PageControl1->SetActivePage(child->ThisTab());
      TabChange();
    }
  });
  connect(a, &TClientArea::FrameCloseRequested, this, [this](TKelpChild* child) {
    // When the request closes the last frame, an untitled document takes its place, unless the
    // window is closing.
    if (child && child->Closed(false) && ChildCount() == 0 && !FClosing) NewDocument();
  });
  connect(a, &TClientArea::ArrangementChanged, this, &TKelp22Form::TabChange);
}

void TKelp22Form::ShowEmptyStripMenu(const QPoint& globalPos) {
  QMenu menu(this);
  QAction* closeAll = menu.addAction(QStringLiteral("全部閉じる(&L)"));
  QAction* newDoc = menu.addAction(QStringLiteral("新規作成(&N)"));
  menu.setDefaultAction(newDoc);
  // exec answers nullptr when the menu is dismissed, and then neither branch runs.
  QAction* chosen = menu.exec(globalPos);
  if (chosen == closeAll) {
    CloseAllTabs();
  } else if (chosen == newDoc) {
    NewDocument();
  }
}

bool TKelp22Form::eventFilter(QObject* watched, QEvent* e) {
  if (watched == FClientPanel) {
    // The panel around the strip: a double click makes a document, a middle
    // click closes all, a right click shows the strip's own menu.
    if (e->type() == QEvent::MouseButtonDblClick) {
      auto* m = static_cast<QMouseEvent*>(e);
      if (m->button() == Qt::LeftButton) {
        NewDocument();
        // Returning true consumes the event, so it goes no further.
        return true;
      }
    } else if (e->type() == QEvent::MouseButtonPress) {
      auto* m = static_cast<QMouseEvent*>(e);
      if (m->button() == Qt::MiddleButton) {
        QTimer::singleShot(0, this, [this] { CloseAllTabs(); });
        return true;
      }
      if (m->button() == Qt::RightButton) {
        ShowEmptyStripMenu(m->globalPosition().toPoint());
        return true;
      }
    }
  }
  return QMainWindow::eventFilter(watched, e);
}

// ---------------------------------------------------------------- tabs

int TKelp22Form::ChildCount() const { return PageControl1->PageCount(); }

TKelpChild* TKelp22Form::Child(int tabIndex) const {
  TTabSheet* sheet = PageControl1->Pages(tabIndex);
  return sheet ? sheet->Owner() : nullptr;
}

TKelpChild* TKelp22Form::ActiveChild() const { return Child(PageControl1->ActivePageIndex()); }

TChildFrame* TKelp22Form::ActiveDocument() const { return qobject_cast<TChildFrame*>(ActiveChild()); }

TwNotePad* TKelp22Form::ActiveEditor() const {
  TChildFrame* d = ActiveDocument();
  return d ? d->NotePad1() : nullptr;
}

void TKelp22Form::ConnectEditor(TwNotePad* e) {
  // Only the active editor's changes refresh the status; edits in a background tab are ignored.
  connect(e, &TNotePad::ViewChanged, this, [this, e] {
    if (e == ActiveEditor()) MMNotePadViewChanged(e);
  });
  connect(e, &TNotePad::ModifiedChanged, this, [this, e] {
    if (e == ActiveEditor()) MMNotePadViewChanged(e);
  });
  connect(e, &TNotePad::FilesDroped, this,
          [this, e](const QStringList& files) { MMNotePadFilesDroped(e, files); });
  connect(e, &TNotePad::RulerDown, this, [this, e](qint64 col) { MMNotePadRulerDown(e, col); });
  connect(e, &TNotePad::RulerMove, this, [this, e](qint64 col) { MMNotePadRulerMove(e, col); });
  connect(e, &TNotePad::RulerUp, this, [this, e](qint64 col) { MMNotePadRulerUp(e, col); });
}

void TKelp22Form::AddChildWindow(TKelpChild* child) {
  if (!child) return;
  ClientArea1->AddChild(child);
  // A document window took the global options and the wrap from the
  // sub-editor and the settings when it was made.
  if (auto* d = qobject_cast<TChildFrame*>(child)) ConnectEditor(d->NotePad1());
  // AddChild has already put the frame in the client area before its tab is made active and shown.
  if (child->ThisTab()) PageControl1->SetActivePage(child->ThisTab());
  TabChange();
}

TwNotePad* TKelp22Form::NewDocument(const std::u16string& text) {
  // An empty path never matches in MMTabExists, so each call makes a new tab.
  TwNotePad* e = MMCreateMDIChild(u"", fcNONE);
  if (e && !text.empty()) e->SetSelectedText(text);
  return e;
}

void TKelp22Form::TabChange() {
  // A call made while one is already under way returns at once.
  if (FInTabChange) return;
  FInTabChange = true;
  if (TKelpChild* child = ActiveChild()) {
    ClientArea1->ShowChild(child);
    child->FocusContent();
  }
  FInTabChange = false;
  MMNotePadViewChanged(nullptr);
}

void TKelp22Form::ActivateTab(int index) {
  if (index < 0 || index >= ChildCount()) return;
  PageControl1->SetActivePageIndex(index);
  TabChange();
}

void TKelp22Form::NextTab(int step) {
  const int n = ChildCount();
  if (n == 0) return;
  // A negative active index counts as 0. With 3 tabs, step -1 from tab 0 gives ((0-1)%3+3)%3 = 2,
  // the last tab; step 1 from tab 2 gives 0.
  const int from = std::max(PageControl1->ActivePageIndex(), 0);
  ActivateTab(((from + step) % n + n) % n);
}

bool TKelp22Form::CloseChild(TKelpChild* child) {
  if (!child) return false;
  if (!child->TabCanClose()) return false;
  child->Closed(true);
  // Closing the last tab leaves an untitled document, except while the window itself closes.
  if (ChildCount() == 0 && !FClosing) NewDocument();
  TabChange();
  return true;
}

void TKelp22Form::CloseActiveTab() { CloseChild(ActiveChild()); }

void TKelp22Form::CloseAllTabs() {
  // A cancelled close-all adds nothing.
  if (CloseAllQuery()) NewDocument();
}

void TKelp22Form::RebuildWindowList(QMenu* menu) {
  // The three arrangement commands, a separator, then one item per frame.
  const QList<QAction*> items = menu->actions();
  for (QAction* a : items) {
    // Only frame items and separators are removed, so the arrangement actions stay. Only actions
    // owned by the menu are deleted, so the commands' own actions survive.
    if (a->property("kelpFrame").isValid() || a->isSeparator()) {
      menu->removeAction(a);
      if (a->parent() == menu) a->deleteLater();
    }
  }
  // The menu is empty only on the first build, so the arrangement items are added once and kept
  // after that.
  if (menu->actions().isEmpty()) {
    for (const char* name : {"WindowCascade1", "WindowTileHorizontal1", "WindowTileVertical1"})
      FCommands->MenuItem(menu, name);
  }
  auto* sep = new QAction(menu);
  sep->setSeparator(true);
  menu->addAction(sep);
  // The group is a child of the separator, so it goes when the separator is deleted at the next
  // rebuild. Being exclusive by default, it keeps one frame checked at a time.
  auto* group = new QActionGroup(sep);
  const QList<TKelpChild*> frames = ClientArea1->Children();
  for (TKelpChild* child : frames) {
    if (!child->ThisTab()) continue;  // closing
    auto* item = new QAction(child->LongCaption(), menu);
    item->setProperty("kelpFrame", true);
    item->setStatusTip(child->TabHint());
    item->setCheckable(true);
    item->setChecked(child == ActiveChild());
    item->setActionGroup(group);
    // A QPointer is used so that a frame closed before the item is chosen is skipped.
    QPointer<TKelpChild> target = child;
    connect(item, &QAction::triggered, this, [this, target] {
      if (target && target->ThisTab()) ActivateTab(PageControl1->IndexOf(target->ThisTab()));
    });
    menu->addAction(item);
  }
}

// ---------------------------------------------------------------- IKelpMain

TwNotePad* TKelp22Form::MMCreateMDIChild(const std::u16string& PathName, TFileCode code) {
  // A path that is already open reloads its tab with the given code instead of opening a second
  // tab.
  if (auto* open = qobject_cast<TChildFrame*>(MMTabExists(PathName))) {
    open->DocReload(code);
    return open->NotePad1();
  }
  auto* d = new TChildFrame(PageControl1, ClientArea1, PathName, code);
  AddChildWindow(d);
  return d->NotePad1();
}

TKelpChild* TKelp22Form::MMTabExists(const std::u16string& PathName) {
  // An empty path matches nothing, not even untitled documents.
  if (PathName.empty()) return nullptr;
  // Linux file names are case-sensitive: the paths compare exactly.
  for (int i = 0; i < ChildCount(); ++i) {
    auto* d = qobject_cast<TChildFrame*>(Child(i));
    if (d && d->DocPath() == PathName) return d;
  }
  return nullptr;
}

TwNotePad* TKelp22Form::MMGetActiveEditor() {
  // Falls back to a new untitled document, so callers get an editor whenever NewDocument makes
  // one.
  if (TwNotePad* e = ActiveEditor()) return e;
  return NewDocument();
}

void TKelp22Form::SetActivateOnFree(TKelpChild* child) {
  // Only one request of each kind waits; a second request before the idle run replaces the first.
  ActivateOnFree = child;
  ScheduleIdle();
}

void TKelp22Form::SetCloseOnFree(TKelpChild* child) {
  CloseOnFree = child;
  ScheduleIdle();
}

void TKelp22Form::ScheduleIdle() {
  // Many requests made before the timer fires share one OnIdle run.
  if (FIdleQueued) return;
  FIdleQueued = true;
  // A zero timer runs when the event queue has been worked through: the
  // moment the window would otherwise wait for input.
  QTimer::singleShot(0, this, &TKelp22Form::OnIdle);
}

void TKelp22Form::OnIdle() {
  // The flag is cleared first, so a request made during OnIdle schedules another run.
  FIdleQueued = false;
  // A frame destroyed or closed meanwhile has a null pointer or no tab, and is skipped.
  if (TKelpChild* child = ActivateOnFree.data(); child && child->ThisTab()) {
    raise();
    activateWindow();
    setFocus();
    ActivateTab(PageControl1->IndexOf(child->ThisTab()));
  }
  ActivateOnFree = nullptr;
  if (TKelpChild* child = CloseOnFree.data(); child && child->ThisTab()) {
    CloseOnFree = nullptr;
    CloseChild(child);
    // The tab that becomes active gets the focus back.
    if (TKelpChild* active = ActiveChild()) active->FocusContent();
  }
  CloseOnFree = nullptr;
}

void TKelp22Form::OnApplicationActive() {
  // The check is skipped before the first show, while a check is already running, and while the
  // window closes.
  if (FFirstBoot || FCheckingFiles || FClosing) return;
  FCheckingFiles = true;
  // Documents are gathered first and held by QPointer, so a document destroyed while an earlier
  // one is checked is skipped.
  QList<QPointer<TChildFrame>> docs;
  for (int i = 0; i < ChildCount(); ++i)
    if (auto* d = qobject_cast<TChildFrame*>(Child(i))) docs.push_back(d);
  for (const QPointer<TChildFrame>& d : docs)
    if (d && d->ThisTab()) d->CheckFileTime();
  FCheckingFiles = false;
  // One refresh runs after all the checks.
  MMNotePadViewChanged(nullptr);
}

}  // namespace kelp
