#pragma once
// TTKCollapsePanel: a section with an 18-pixel header (its caption in bold on
// a gradient) and a body below it. A closed section is as high as its header,
// an open one ExpandHeight; the body is enabled only while the section is open.
// A left or middle button release on the header or Enter toggles it; Left
// closes it and Right opens it; Up and Down, and Tab and Shift+Tab on a closed
// header, move to the next or previous focusable control (the next header).

#include <QColor>
#include <QWidget>

namespace kelp {

class TTKCollapsePanel : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kHeaderHeight = 18;

  explicit TTKCollapsePanel(const QString& caption, QWidget* parent = nullptr);

  QString Caption() const { return caption_; }
  QWidget* Body() const { return body_; }

  bool Collapse() const { return collapse_; }
  // Does nothing when unchanged or when collapsing is disabled; otherwise
  // raises CollapseBefore, stores the flag, sets the height, raises
  // CollapseAfter.
  void SetCollapse(bool value);
  bool CollapseEnabled() const { return collapseEnabled_; }
  void SetCollapseEnabled(bool value) { collapseEnabled_ = value; }
  int ExpandHeight() const { return expandHeight_; }
  void SetExpandHeight(int value);

  // Gradient colours of the header: normal, under the mouse, with the focus.
  void SetGradient(QColor from, QColor to) { gradient_[0] = {from, to}, update(); }
  void SetHotGradient(QColor from, QColor to) { gradient_[1] = {from, to}, update(); }
  void SetFocusGradient(QColor from, QColor to) { gradient_[2] = {from, to}, update(); }

 signals:
  void CollapseBefore(TTKCollapsePanel* sender, bool collapse);
  void CollapseAfter(TTKCollapsePanel* sender);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool event(QEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void ApplyHeight();

  QString caption_;
  QWidget* body_;
  bool collapse_ = false;
  bool collapseEnabled_ = true;
  bool hot_ = false;
  int expandHeight_ = 100;
  struct Gradient {
    QColor from, to;
  };
  Gradient gradient_[3] = {{QColor(0xE8, 0xEE, 0xF8), QColor(0xB8, 0xC8, 0xE4)},
                           {QColor(0xF4, 0xF8, 0xFF), QColor(0xC8, 0xD8, 0xF4)},
                           {QColor(0xFF, 0xF0, 0xC8), QColor(0xF0, 0xC8, 0x70)}};
};

}  // namespace kelp
