// The main window's settings: loaded and applied at creation, written when
// they change and at exit.

#include <QGuiApplication>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <algorithm>
#include <map>

#include "app/dialogs/picture_file.h"
#include "app/shell/child_frame.h"
#include "app/shell/commands/command_set.h"
#include "app/shell/kelp22_form.h"
#include "app/shell/tab_strip.h"
#include "app/view/wnotepad.h"
#include "settings/view_options.h"

namespace kelp {

namespace {

// Stored codes: 1 right, 2 bottom, 3 left. Any other value, 0 included, gives the top.
Qt::ToolBarArea AreaOf(int32_t pos) {
  switch (pos) {
    case 1:
      return Qt::RightToolBarArea;
    case 2:
      return Qt::BottomToolBarArea;
    case 3:
      return Qt::LeftToolBarArea;
    default:
      return Qt::TopToolBarArea;
  }
}

// The inverse of AreaOf; an area with no code of its own stores 0, the top.
int32_t PosOf(Qt::ToolBarArea area) {
  switch (area) {
    case Qt::RightToolBarArea:
      return 1;
    case Qt::BottomToolBarArea:
      return 2;
    case Qt::LeftToolBarArea:
      return 3;
    default:
      return 0;
  }
}

bool Horizontal(Qt::ToolBarArea area) { return area == Qt::TopToolBarArea || area == Qt::BottomToolBarArea; }

// Indexed by View.WrapType, which is clamped to 0..2 before use.
const char* const kWrapCommands[] = {"ActionWrapNone1", "ActionWrapCount1", "ActionWrapRight1"};

}  // namespace

// The default window is at most 900 by 700, centred in the work area. For a 1920 by 1040 area at
// (0,0) that gives Left (1920-900)/2 = 510 and Top (1040-700)/2 = 170.
void TKelp22Form::LoadSettings() {
  // The defaults come from the editor and the window as they are made.
  TEditorDefaults editor;
  const TNotePadOptions options = FSubEditor->Options();
  editor.FontName = options.Font.Name;
  editor.FontHeight = FontHeightOfPoints(options.Font.Size);
  editor.FontSize = static_cast<int32_t>(options.Font.Size);
  const QRect screen = QGuiApplication::primaryScreen()
                           ? QGuiApplication::primaryScreen()->availableGeometry()
                           : QRect(0, 0, 1024, 768);
  editor.Window.Width = std::min(900, screen.width());
  editor.Window.Height = std::min(700, screen.height());
  editor.Window.Left = screen.left() + (screen.width() - editor.Window.Width) / 2;
  editor.Window.Top = screen.top() + (screen.height() - editor.Window.Height) / 2;
  TKelpSettings defaults = DefaultSettings(editor);
  // The commands' shortcuts as made are the defaults.
  defaults.Shortcuts = FCommands->CurrentShortcuts();
  FSettings = FStore->Load(defaults);
  // Loaded shortcuts apply only when no two of them are equal.
  if (FSettings.Shortcuts.CanApply()) {
    FCommands->ApplyShortcuts(FSettings.Shortcuts);
  } else {
    FSettings.Shortcuts = defaults.Shortcuts;
  }
}

void TKelp22Form::ApplySettings() {
  // Placement, fitted into the screen's work area.
  const QRect work = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                      : QRect(0, 0, 1024, 768);
  TWindowSettings w = FSettings.Window;
  // The fit works in coordinates relative to the work area. With a work area at left 100 and a
  // stored Left of 150, the fit sees 50 and the result is shifted back by 100.
  w.Left -= work.left();
  w.Top -= work.top();
  w = FitWindowToWorkArea(w, work.width(), work.height());
  FSettings.Window.Left = w.Left + work.left();
  FSettings.Window.Top = w.Top + work.top();
  FSettings.Window.Width = w.Width;
  FSettings.Window.Height = w.Height;
  setGeometry(FSettings.Window.Left, FSettings.Window.Top, FSettings.Window.Width, FSettings.Window.Height);
  // Maximizing waits for showEvent.
  FNeedMaximize = FSettings.Window.Maximized;

  // Bars: visibility, docks, rows and positions.
  const TToolBarSettings& t = FSettings.ToolBars;
  QToolBar* bars[3] = {ToolBar1, ToolBar2, ToolBar3};
  // The map sorts by area, then row, then position. Multiplying DockPos by 4 and adding the bar
  // index keeps the keys distinct when two bars share a position: DockPos 10 for bars 0 and 2
  // gives 40 and 42.
  std::map<std::tuple<int, int32_t, int32_t>, QToolBar*> order;  // area, row, position
  for (int i = 0; i < 3; ++i) {
    order[{static_cast<int>(AreaOf(t.Pos[static_cast<size_t>(i)])), t.DockRow[static_cast<size_t>(i)],
           t.DockPos[static_cast<size_t>(i)] * 4 + i}] = bars[i];
  }
  int lastArea = -1;
  int32_t lastRow = 0;
  for (const auto& [key, bar] : order) {
    const auto& [area, row, pos] = key;
    // A break goes in only between bars of the same area whose rows differ; the first bar of each
    // area never gets one.
    if (area == lastArea && row != lastRow) addToolBarBreak(static_cast<Qt::ToolBarArea>(area));
    addToolBar(static_cast<Qt::ToolBarArea>(area), bar);
    lastArea = area;
    lastRow = row;
  }
  for (int i = 0; i < 3; ++i) bars[i]->setVisible(t.Visible[static_cast<size_t>(i)]);
  // Visible[3] is the status bar and Visible[4] the tab strip.
  statusBar()->setVisible(t.Visible[3]);
  PageControl1->setVisible(t.Visible[4]);
  (*FCommands)["ViewBar1"]->setChecked(t.Visible[0]);
  (*FCommands)["ViewBar2"]->setChecked(t.Visible[1]);
  (*FCommands)["ViewBar3"]->setChecked(t.Visible[2]);
  (*FCommands)["ViewBarSatus1"]->setChecked(t.Visible[3]);
  (*FCommands)["ViewBarTab1"]->setChecked(t.Visible[4]);

  // The syntax modes' extension lists, the view options, wrapping and the
  // search flags go to the sub-editor.
  for (int i = 0; i < kModeExtCount; ++i)
    TNotePad::SetModeExt(static_cast<THighlightMode>(i + 1), FSettings.ModeExt[static_cast<size_t>(i)]);
  ApplyViewOptions();
  FSubEditor->SetSearchIgCase(FSettings.Search.IgnoreCase);
  FSubEditor->SetSearchWithRegEx(FSettings.Search.Regex);
  // An out-of-range stored value is clamped, so 5 checks the third command.
  const int wrap = std::clamp(FSettings.View.WrapType, 0, 2);
  (*FCommands)[kWrapCommands[wrap]]->setChecked(true);
  (*FCommands)["DrawNot1"]->setChecked(FSettings.View.DrawNot);
}

// The wrap count is set before the wrap mode.
void TKelp22Form::ApplyWrap(TwNotePad* e) const {
  e->SetWordWrapCount(WrapCountOf(FSettings.View));
  e->SetWordWrap(WrapModeOf(FSettings.View));
}

void TKelp22Form::ApplyViewOptions(bool reloadPicture) {
  TViewSettings view = FSettings.View;
  // The picture is given to the editors only when it loads.
  if (reloadPicture || view.BackGroundBMP != FPicturePath.toStdU16String()) {
    const QString path = QString::fromStdU16String(view.BackGroundBMP);
    FPicturePath = LoadPictureFile(path).isNull() ? QString() : path;
  }
  view.BackGroundBMP = FPicturePath.toStdU16String();
  // The sub-editor and each document's editor; tabs that are not TChildFrame are skipped.
  QList<TwNotePad*> editors{FSubEditor};
  for (int i = 0; i < ChildCount(); ++i)
    if (auto* d = qobject_cast<TChildFrame*>(Child(i))) editors.push_back(d->NotePad1());
  for (TwNotePad* e : editors) {
    TNotePadOptions o = e->Options();
    // An editor reads its picture again only for a path it does not show.
    if (reloadPicture && !o.BackGroundBMP.empty()) {
      o.BackGroundBMP.clear();
      e->SetOptions(o);
    }
    ApplyViewSettings(view, o);
    e->SetOptions(o);
    ApplyWrap(e);
  }
}

void TKelp22Form::MMRestoreOption() { ApplyViewOptions(); }

// A menu choice is saved at once, unlike a ruler drag, which saves only when it ends.
void TKelp22Form::SetWrapMode(int mode) {
  FSettings.View.WrapType = std::clamp(mode, 0, 2);
  (*FCommands)[kWrapCommands[FSettings.View.WrapType]]->setChecked(true);
  ApplyWrap(FSubEditor);
  for (int i = 0; i < ChildCount(); ++i)
    if (auto* d = qobject_cast<TChildFrame*>(Child(i))) ApplyWrap(d->NotePad1());
  SaveSettingsNow();
}

void TKelp22Form::MMNotePadRulerDown(QObject*, int64_t Col) {
  // Columns outside 20..4000 are ignored here. A valid one switches to count wrapping (type 1) at
  // that column.
  if (Col < 20 || Col > 4000) return;
  FSettings.View.WrapCount = static_cast<int32_t>(Col);
  FSettings.View.WrapType = 1;
  (*FCommands)["ActionWrapCount1"]->setChecked(true);
  ApplyWrap(FSubEditor);
  for (int i = 0; i < ChildCount(); ++i)
    if (auto* d = qobject_cast<TChildFrame*>(Child(i))) ApplyWrap(d->NotePad1());
}

void TKelp22Form::MMNotePadRulerMove(QObject* Sender, int64_t Col) {
  // Clamped rather than ignored, so a drag past the range pins at 20 or 4000; 5000 becomes 4000.
  MMNotePadRulerDown(Sender, std::clamp<int64_t>(Col, 20, 4000));
}

void TKelp22Form::MMNotePadRulerUp(QObject* Sender, int64_t Col) {
  // Clamped like a move; only the release saves the settings.
  MMNotePadRulerDown(Sender, std::clamp<int64_t>(Col, 20, 4000));
  SaveSettingsNow();
}

// Captures each bar's area, row and position from the live layout so that ApplySettings can
// rebuild it.
void TKelp22Form::StoreBarSettings() {
  TToolBarSettings& t = FSettings.ToolBars;
  QToolBar* bars[3] = {ToolBar1, ToolBar2, ToolBar3};
  for (int i = 0; i < 3; ++i) {
    const Qt::ToolBarArea area = toolBarArea(bars[i]);
    t.Pos[static_cast<size_t>(i)] = PosOf(area);
    // The row: how many distinct rows of this dock lie before the bar's.
    const bool h = Horizontal(area);
    // The row is read on the axis across the dock. For three top bars at y 0, 0 and 30, the
    // distinct rows are [0, 30], so the bar at y 30 gets row 1.
    const int across = h ? bars[i]->y() : bars[i]->x();
    std::vector<int> rows;
    for (QToolBar* other : bars) {
      if (toolBarArea(other) != area) continue;
      const int r = h ? other->y() : other->x();
      if (std::find(rows.begin(), rows.end(), r) == rows.end()) rows.push_back(r);
    }
    std::sort(rows.begin(), rows.end());
    t.DockRow[static_cast<size_t>(i)] =
        static_cast<int32_t>(std::find(rows.begin(), rows.end(), across) - rows.begin());
    // The position is the coordinate along the dock.
    t.DockPos[static_cast<size_t>(i)] = h ? bars[i]->x() : bars[i]->y();
  }
  // Hidden windows report no visibility: the switches tell.
  t.Visible[0] = (*FCommands)["ViewBar1"]->isChecked();
  t.Visible[1] = (*FCommands)["ViewBar2"]->isChecked();
  t.Visible[2] = (*FCommands)["ViewBar3"]->isChecked();
  t.Visible[3] = (*FCommands)["ViewBarSatus1"]->isChecked();
  t.Visible[4] = (*FCommands)["ViewBarTab1"]->isChecked();
}

void TKelp22Form::SaveSettingsNow() {
  // The bar layout is captured first, so the saved settings always carry the current bars.
  StoreBarSettings();
  FStore->SaveSettings(FSettings);
}

}  // namespace kelp
