#pragma once
// "Base64添付ファイルの抽出(&B)": the Base64 text of the selection (or of the
// whole text) decoded into a file the user names.

#include <QString>
#include <string>

namespace kelp {

class TKelp22Form;
class TwNotePad;

// Writes decoded bytes as the whole file: an even count as code units of two
// bytes each, high byte first (fcBIN), an odd one byte by byte. The file is
// replaced as a whole, so a failed write leaves what was there.
bool WriteAttachmentFile(const QString& path, const std::string& bytes);

// Decodes the editor's selection, else its whole text; a text that is not
// Base64 is answered with a message, otherwise the save dialog asks where
// the data goes.
void ExtractBase64File(TKelp22Form& form, TwNotePad& editor);

}  // namespace kelp
