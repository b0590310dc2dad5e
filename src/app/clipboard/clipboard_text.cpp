/*
 * Wraps the system clipboard for plain text. It converts between UTF-16 strings and QString, puts
 * text on the clipboard (optionally marked as a rectangular block), reads text back through
 * PastedText, and tests for text or block markers. Each entry point first gets the clipboard
 * through Clipboard(), which is null when no GUI application runs, and then returns false or
 * empty.
 */
#include "app/clipboard/clipboard_text.h"

#include <QGuiApplication>
#include <QMimeData>

#include "input/clipboard_box.h"

namespace kelp {

namespace {

QClipboard* Clipboard() {
  // QGuiApplication::clipboard needs a QGuiApplication, so under a plain QCoreApplication or none
  // the cast fails and callers get null.
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return nullptr;
  return QGuiApplication::clipboard();
}

}  // namespace

QString ToQString(std::u16string_view s) {
  return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size()));
}

std::u16string FromQString(const QString& s) { return s.toStdU16String(); }

bool ClipboardSetText(std::u16string_view text, bool box, QClipboard::Mode mode) {
  // Empty text leaves the clipboard as it was and reports false.
  if (text.empty()) return false;
  QClipboard* cb = Clipboard();
  if (cb == nullptr) return false;
  auto* data = new QMimeData;
  data->setText(ToQString(text));
  // A block copy carries the same marker bytes under two formats plus an empty third one.
  // ClipboardHasBox counts any one of the three as a block.
  if (box) {
    const std::string block = BoxMarkerBytes(text);
    const QByteArray bytes(block.data(), static_cast<qsizetype>(block.size()));
    data->setData(kBoxMarkerMsdev, bytes);
    data->setData(kBoxMarkerTEditor, bytes);
    data->setData(kBoxMarkerRectangular, QByteArray());
  }
  // The clipboard takes ownership of `data`.
  cb->setMimeData(data, mode);
  return true;
}

std::u16string ClipboardGetText(QClipboard::Mode mode) {
  QClipboard* cb = Clipboard();
  if (cb == nullptr) return {};
  const QMimeData* data = cb->mimeData(mode);
  if (data == nullptr || !data->hasText()) return {};
  return PastedText(FromQString(data->text()));
}

bool ClipboardHasBox(QClipboard::Mode mode) {
  QClipboard* cb = Clipboard();
  if (cb == nullptr) return false;
  const QMimeData* data = cb->mimeData(mode);
  if (data == nullptr) return false;
  return data->hasFormat(kBoxMarkerMsdev) || data->hasFormat(kBoxMarkerTEditor) ||
         data->hasFormat(kBoxMarkerRectangular);
}

bool ClipboardHasText(QClipboard::Mode mode) {
  QClipboard* cb = Clipboard();
  if (cb == nullptr) return false;
  const QMimeData* data = cb->mimeData(mode);
  return data != nullptr && data->hasText();
}

}  // namespace kelp
