#pragma once
// TKelpChild: the base of every window that owns a tab of the main window's
// tab strip (document windows, grep windows). The window is carried either
// in the main window's client panel (tab arrangement) or in its own frame
// (frame arrangement); the main window moves it between the two.

#include <QPointer>
#include <QString>
#include <QWidget>
#include <string>

class QMdiSubWindow;

namespace kelp {

class TTabSheet;
class TTabStrip;

class TKelpChild : public QWidget {
  Q_OBJECT
 public:
  // Creates the window and its tab sheet at the end of `pageControl`.
  TKelpChild(TTabStrip* pageControl, QWidget* parent = nullptr);
  ~TKelpChild() override;

  // Closes the window. Without AChecked, TabCanClose is asked first. On
  // yes the tab is removed, the main window's tab change runs and the
  // window is released later (deleteLater); answers whether it closed.
  virtual bool Closed(bool AChecked) = 0;
  // Whether the window may close now; may ask the user (and save).
  virtual bool TabCanClose() = 0;

  // What the tab's hint shows: the full path, the grep folder, or the name
  // of an untitled document.
  virtual QString TabHint() const = 0;
  // The tab's context menu, at a position on the screen.
  virtual void ShowTabMenu(const QPoint& globalPos) = 0;
  // Gives the focus to the window's own control (a document's editor).
  virtual void FocusContent() = 0;
  // The long name shown by the frame caption and the Window menu.
  virtual QString LongCaption() const = 0;

  TTabSheet* ThisTab() const { return FThisTab; }
  TTabStrip* PageControl() const;
  // The frame that carries this window in the frame arrangement; set by the
  // main window.
  QMdiSubWindow* FrameWindow() const { return FWindow; }
  void SetFrameWindow(QMdiSubWindow* w) { FWindow = w; }

  // Removes the tab sheet from the strip (done once, by Closed).
  void RemoveTab();

 private:
  // Guarded: a window that outlives the strip (the main window going down)
  // has no tab left to remove.
  QPointer<TTabStrip> FPageControl;
  TTabSheet* FThisTab;
  QMdiSubWindow* FWindow = nullptr;
};

}  // namespace kelp
