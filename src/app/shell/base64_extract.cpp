/*
 * Decodes Base64 text from the editor and saves the bytes to a file the user chooses.
 * ExtractBase64File picks the source text, answers each decoding failure with its own message, and
 * asks for a path with the save dialog without an encoding choice. It then passes the bytes to
 * WriteAttachmentFile, which sends even counts through the text saver in fcBIN mode.
 */
#include "app/shell/base64_extract.h"

#include <QFile>

#include "app/dialogs/code_open_save.h"
#include "app/shell/kelp22_form.h"
#include "app/shell/message_box.h"
#include "app/view/wnotepad.h"
#include "convert/base64_attachment.h"
#include "encoding/safe_write.h"
#include "encoding/text_file.h"

namespace kelp {

namespace {

// Uses an explicit length, so the view needs no terminator.
QString Q(std::u16string_view s) { return QString::fromUtf16(s.data(), static_cast<qsizetype>(s.size())); }

void Inform(TKelp22Form& f, std::u16string_view text) {
  KelpMessageBox(&f, Q(text), AppTitle(), QMessageBox::Information, QMessageBox::Ok);
}

}  // namespace

bool WriteAttachmentFile(const QString& path, const std::string& bytes) {
  // The path in the local file name encoding that the writers take.
  const std::string local = QFile::encodeName(path).toStdString();
  if (bytes.size() % 2 != 0) {
    // Two bytes per code unit cannot carry the last byte of an odd count.
    return WriteFileReplacing(local, bytes);
  }
  // Pairs bytes into units: 0x12 then 0x34 become 0x1234. The unsigned char casts keep bytes of
  // 0x80 and above from sign-extending.
  std::u16string units(bytes.size() / 2, u'\0');
  for (size_t i = 0; i < units.size(); ++i) {
    units[i] = static_cast<char16_t>((static_cast<unsigned char>(bytes[2 * i]) << 8) |
                                     static_cast<unsigned char>(bytes[2 * i + 1]));
  }
  return SaveTextFile(local, units, fcBIN);
}

void ExtractBase64File(TKelp22Form& f, TwNotePad& e) {
  // Any selection counts, including a reversed one with negative length.
  const std::u16string source = e.SelectionLength() != 0 ? e.SelectedText() : e.Text();
  const TBase64Attachment data = ExtractBase64Attachment(source);
  switch (data.Status) {
    case TBase64Status::InvalidChar:
      return Inform(f, kBase64InvalidCharMessage);
    case TBase64Status::NotBase64:
      return Inform(f, kBase64NotBase64Message);
    case TBase64Status::CannotConvert:
      return Inform(f, kBase64CannotConvertMessage);
    case TBase64Status::Ok:
      break;
  }
  TCodeOpenSave dialog(&f);
  dialog.SetCaption(QStringLiteral("添付ファイルの保存"));
  dialog.SetFilter(QStringLiteral("すべてのファイル (*)"));
  dialog.SetUseCode(false);
  // Cancelling the dialog or leaving the path empty writes nothing.
  if (!dialog.SaveExcute(&f) || dialog.PathName().isEmpty()) return;
  if (!WriteAttachmentFile(dialog.PathName(), data.Bytes)) {
    KelpMessageBox(
        &f,
        QStringLiteral("書き込み失敗！\r\n考えられる原因:\r\n○このファイルまたは保存先が保護されている。\r\n"
                       "○ディスクが満タン。"),
        AppTitle(), QMessageBox::Critical, QMessageBox::Ok);
  }
}

}  // namespace kelp
