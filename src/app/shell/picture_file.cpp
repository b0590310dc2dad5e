/*
 * Loads an editor background picture, choosing the decoder by file extension alone.
 */
#include "app/shell/picture_file.h"

#include <QFileInfo>
#include <QImageReader>

namespace kelp {

QImage LoadPictureFile(const QString& path) {
  const QFileInfo info(path);
  // An empty path or a path that is not a regular file gives a null image.
  if (path.isEmpty() || !info.isFile()) return {};
  const QString ext = info.suffix().toLower();
  QByteArray format;
  if (ext == QLatin1String("bmp")) {
    format = "bmp";
  } else if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg")) {
    format = "jpeg";
  } else if (ext == QLatin1String("gif")) {
    format = "gif";
  } else if (ext == QLatin1String("png")) {
    format = "png";
  } else {
    return {};
  }
  QImageReader reader(path, format);
  // The extension decides the format. A PNG saved as ".jpg" goes to the JPEG reader, fails, and
  // gives a null image.
  reader.setDecideFormatFromContent(false);
  return reader.read();
}

}  // namespace kelp
