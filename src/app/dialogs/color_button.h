#pragma once
// TColorButton: a push button that shows a colour in a swatch on its face;
// "no colour" (clNone) shows white with a red diagonal.

#include <QPushButton>

#include "view/notepad_options.h"

namespace kelp {

// The Qt colour of a 0x00BBGGRR value (clNone gives white), and back.
QColor QColorOf(TColor c);
TColor TColorOf(const QColor& c);

class TColorButton : public QPushButton {
  Q_OBJECT
 public:
  explicit TColorButton(QWidget* parent = nullptr);
  TColor Color() const { return fColor; }
  void SetColor(TColor value);  // repaints
  // The swatch: 4 pixels in from the left and top, 5 from the right and bottom.
  QRect SwatchRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TColor fColor = clNone;
};

}  // namespace kelp
