#pragma once
// Qt's own texts in Japanese: the standard buttons (はい, いいえ, キャンセル)
// and the file dialog.

namespace kelp {

// Loads Qt's Japanese translation into the running application, once.
// Without the translation files Qt's English texts stay.
void InstallQtTranslation();

}  // namespace kelp
