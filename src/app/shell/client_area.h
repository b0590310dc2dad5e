#pragma once
// TClientArea: the main window's client area. It carries the child windows
// (document and grep windows) in one of two arrangements:
// - tabs (the default): the active child alone fills the client panel;
// - frames: after cascade or tile, each child sits in its own inner frame
//   window, and the frames overlap or share the area.
// Every child has its frame (a QMdiSubWindow of the area's QMdiArea) in both
// arrangements; in the tab arrangement the frames stay maximized and hidden
// behind the panel. The area switches back to tabs when the active frame is
// maximized, and to frames when it is not.

#include <QList>
#include <QWidget>

class QMdiArea;
class QMdiSubWindow;

namespace kelp {

class TKelpChild;

class TClientArea : public QWidget {
  Q_OBJECT
 public:
  explicit TClientArea(QWidget* parent = nullptr);
  ~TClientArea() override;

  // Takes a new child window. In the frame arrangement it gets a frame of
  // its own; a new frame opens maximized when there is no frame yet or the
  // active frame is maximized.
  void AddChild(TKelpChild* child);
  // Forgets a child that is closing (also done when it is destroyed).
  void RemoveChild(TKelpChild* child);
  // Brings the child (and its frame) to the front: part of the tab change.
  void ShowChild(TKelpChild* child);
  TKelpChild* ActiveChild() const;
  // The children in the order they were added.
  QList<TKelpChild*> Children() const;

  // True while the children sit in overlapping frames.
  bool FrameArrangement() const;
  void Cascade();
  void TileHorizontal();  // frames above one another
  void TileVertical();    // frames side by side

  // Sets the frame's caption to the child's long caption (after a rename or
  // a change of the modified state).
  void UpdateFrameCaption(TKelpChild* child);
  // The frame that carries the child, or nullptr.
  QMdiSubWindow* FrameOf(TKelpChild* child) const;
  // The area the frames live in (shown in the frame arrangement).
  QMdiArea* MdiArea() const;

 signals:
  // The user activated another frame (click, Window menu of the frame).
  void ActiveChildChanged(TKelpChild* child);
  // A frame's close box was pressed: the main window asks the child
  // (Closed(false)); the frame stays until the child closes.
  void FrameCloseRequested(TKelpChild* child);
  // The arrangement switched between tabs and frames; the tab change runs.
  void ArrangementChanged();

 private:
  struct Impl;
  // Moves the children between the panel and their frames to suit the
  // active frame's state; emits ArrangementChanged after a switch.
  void Arrange();
  void ArrangeLater();
  void Tile(bool aboveOneAnother);
  // Leaves the tab arrangement with every frame restored, for cascade and
  // tile.
  void RestoreFrames();
  void OnSubWindowActivated(QMdiSubWindow* frame);
  Impl* d;
};

}  // namespace kelp
