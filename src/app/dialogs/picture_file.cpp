/*
 * Loads a picture by path: the decoder comes only from the lower-cased extension, content sniffing
 * is turned off, and a decoded picture is converted to 32-bit RGB.
 */
#include "app/dialogs/picture_file.h"

#include <QFileInfo>
#include <QImageReader>

namespace kelp {

namespace {

// The decoder for a lower-cased extension; empty for an unknown one.
QByteArray FormatOfExtension(const QString& ext) {
  if (ext == QLatin1String("bmp")) return "bmp";
  if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg")) return "jpeg";
  if (ext == QLatin1String("gif")) return "gif";
  if (ext == QLatin1String("png")) return "png";
  return {};
}

}  // namespace

QImage LoadPictureFile(const QString& path) {
  const QFileInfo info(path);
  const QByteArray format = FormatOfExtension(info.suffix().toLower());
  if (format.isEmpty() || !info.isFile()) return {};
  QImageReader reader(path, format);
  // Without this, a ".png" file holding JPEG data would still decode; here it yields a null image
  // instead.
  reader.setDecideFormatFromContent(false);
  QImage picture = reader.read();
  if (picture.isNull()) return {};
  return picture.convertToFormat(QImage::Format_RGB32);
}

}  // namespace kelp
