#pragma once
// TTabStrip: the main window's tab strip (PageControl1). Flat tabs on as many
// rows as needed, each with an image, a caption and a close box; one tab
// sheet per child window. The strip reports what the user does on it by
// signals; the main window decides what follows.

#include <QIcon>
#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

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
  // The tab's rectangle as last painted (the close box's hit test uses it).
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

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void Layout(int width) const;

  std::vector<std::unique_ptr<TTabSheet>> FSheets;
  int FActive = -1;
  QList<QIcon> FImages;
  mutable std::vector<QRect> FRects;
  mutable int FLayoutWidth = -1;
  mutable int FLayoutHeight = 0;
};

}  // namespace kelp
