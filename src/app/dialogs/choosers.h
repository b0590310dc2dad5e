#pragma once
// The choosers the dialogs open: the colour chooser and the picture file
// dialog. Each dialog holds one of each and can be given another (tests
// answer them without a window).

#include <QString>
#include <functional>

#include "view/notepad_options.h"

class QWidget;

namespace kelp {

// Opens a colour chooser preset with `color`; true and the chosen colour on
// OK, false (color untouched) on cancel.
using TColorChooser = std::function<bool(QWidget* parent, TColor& color)>;
// Asks for a picture file, starting at `start` (may be empty); the chosen
// path, or an empty string on cancel.
using TPictureChooser = std::function<QString(QWidget* parent, const QString& start)>;

// The toolkit's colour dialog.
bool ChooseColorWithDialog(QWidget* parent, TColor& color);
// The toolkit's file dialog, caption "壁紙を指定", for pictures.
QString ChoosePictureWithDialog(QWidget* parent, const QString& start);

}  // namespace kelp
