#pragma once
// Reading the background picture: the kind of picture comes from the file's
// extension, compared in lower case.

#include <QImage>
#include <QString>

namespace kelp {

// The picture of a ".bmp", ".jpg"/".jpeg", ".gif" or ".png" file, 32 bits per
// pixel; a null image for any other extension, a missing file or a file that
// cannot be decoded as its extension says.
QImage LoadPictureFile(const QString& path);

}  // namespace kelp
