#pragma once
// The background picture of the editors.

#include <QImage>
#include <QString>

namespace kelp {

// The picture of a file, decoded by its lower-cased extension: ".bmp"
// bitmap, ".jpg" or ".jpeg" JPEG, ".gif" GIF, ".png" PNG. Any other
// extension, a missing file or one that does not decode gives a null image.
QImage LoadPictureFile(const QString& path);

}  // namespace kelp
