#pragma once
// TTabStrip: the main window's tab strip (PageControl1). Flat tabs on as many
// rows as needed, each with an image, a caption and a close box; one tab
// sheet per child window. The strip reports what the user does on it by
// signals; the main window decides what follows. Files or text dragged from
// outside are refused over a tab (resting on one activates it) and go on to
// the main window over the strip's empty space (EmptyDragMove, EmptyDrop).

#include <QIcon>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

class QTimer;

namespace kelp {

class TKelpChild;
class TTabStrip;

// One tab: it belongs to one child window.
class TTabSheet {
 public:
  explicit TTabSheet(TTabStrip* strip, TKelpChild* owner) : FStrip(strip), FOwner(owner) {}

  TKelpChild* Owner() const { return FOwner; }
  QString Caption() const { return FCaption; }
  void SetCaption(const QString& Value);
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int Value);
  int PageIndex() const;
  // The tab's rectangle as last laid out and painted (the close box's hit
  // test uses it).
  QRect DrawRect() const { return FDrawRect; }
  void SetDrawRect(const QRect& r) { FDrawRect = r; }

 private:
  TTabStrip* FStrip;
  TKelpChild* FOwner;
  QString FCaption;
  int FImageIndex = 0;
  QRect FDrawRect;
};

class TTabStrip : public QWidget {
  Q_OBJECT
 public:
  explicit TTabStrip(QWidget* parent = nullptr);
  ~TTabStrip() override;

  // A new sheet at the end, owned by the strip.
  TTabSheet* AddSheet(TKelpChild* owner);
  // Removes and deletes the sheet; the active index stays on a valid tab.
  void RemoveSheet(TTabSheet* sheet);
  int PageCount() const { return static_cast<int>(FSheets.size()); }
  TTabSheet* Pages(int index) const;
  int IndexOf(const TTabSheet* sheet) const;
  // Moves the sheet at `from` to index `to`.
  void MoveSheet(int from, int to);

  // -1 when there is no tab.
  int ActivePageIndex() const { return FActive; }
  TTabSheet* ActivePage() const { return Pages(FActive); }
  // Selects a tab without emitting Change (code that selects runs the
  // main window's tab change itself, through DoChange).
  void SetActivePageIndex(int index);
  void SetActivePage(TTabSheet* sheet) { SetActivePageIndex(IndexOf(sheet)); }
  // Emits Change: the main window's tab change.
  void DoChange() { emit Change(); }

  void SetImages(const QList<QIcon>& images);
  QIcon Image(int index) const;

  // The tab under a point of the strip, or -1 for empty space.
  int IndexOfTabAt(const QPoint& p) const;
  // The rectangle of tab `index` in the strip's coordinates.
  QRect TabRect(int index) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

  // Called by a sheet whose caption or image changed.
  void SheetChanged();

  // The tab under the mouse (hot-tracking), or -1.
  int HotIndex() const { return FHot; }
  // True from a left press on a tab until the button is released.
  bool Dragging() const { return FDragging; }

  // An outside drag (files, text) resting over a tab: the 300 ms timer that
  // activates that tab once the mouse stays on one point for a tick, and the
  // tick itself (the timer calls it).
  QTimer* DragHoverTimer() const { return FHoverTimer; }
  void DragHoverTick();

 signals:
  // The active tab changed by the user (click, drag-hover) or DoChange.
  void Change();
  void CloseBoxClicked(int index);
  void TabDoubleClicked(int index);
  void EmptyDoubleClicked();
  void TabMiddleClicked(int index);
  void EmptyMiddleClicked();
  void TabContextMenuRequested(int index, const QPoint& globalPos);
  void EmptyContextMenuRequested(const QPoint& globalPos);
  // Files or text dragged from outside over the strip's empty space, in the
  // strip's coordinates: the main window accepts the event with its effect
  // (copy, link) as over the rest of its area, and takes the drop. Left
  // unaccepted, nothing is dropped.
  void EmptyDragMove(QDragMoveEvent* e);
  void EmptyDrop(QDropEvent* e);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void leaveEvent(QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  bool event(QEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dragMoveEvent(QDragMoveEvent* e) override;
  void dragLeaveEvent(QDragLeaveEvent* e) override;
  void dropEvent(QDropEvent* e) override;

 private:
  int ComputeLayout(int width, std::vector<QRect>* rects) const;
  // Lays the tabs out for `width` and remembers each tab's rectangle.
  void Layout(int width) const;
  // The close box of tab `index` holds the point (remembered rectangle).
  bool InCloseBox(int index, const QPoint& p) const;
  void SetHot(int index);
  // Shows the path of the tab under the mouse at once, or hides the hint.
  void ShowHint(int index, const QPoint& globalPos);
  // One step of a tab drag: the mouse at `p` of the strip.
  void DragTabTo(const QPoint& p);
  void EndOutsideDrag();

  std::vector<std::unique_ptr<TTabSheet>> FSheets;
  int FActive = -1;
  QList<QIcon> FImages;
  mutable std::vector<QRect> FRects;
  mutable int FLayoutWidth = -1;
  mutable int FLayoutHeight = 0;
  int FHot = -1;
  int FHintIndex = -1;
  // Tab drag: the point last compared; (-1, -1) after leaving the strip.
  bool FDragging = false;
  QPoint FDragPos{-1, -1};
  // Outside drag: the tab and point under the mouse; the timer restarts
  // whenever the point changes.
  QTimer* FHoverTimer;
  int FHoverIndex = -1;
  QPoint FHoverPos{-1, -1};
};

}  // namespace kelp
