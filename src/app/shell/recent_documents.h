#pragma once
// The desktop's list of recently used documents: the freedesktop.org file
// recently-used.xbel in $XDG_DATA_HOME (~/.local/share without it).

#include <QDateTime>
#include <QString>

namespace kelp {

// The file the list lives in.
QString RecentDocumentsFile();

// Adds the file to the list, or marks it used again, with this program as
// the application that used it. The file is replaced as a whole (a temporary
// file renamed over it); any failure leaves it as it was and answers false.
bool AddRecentDocument(const QString& path, const QString& listFile = RecentDocumentsFile(),
                       const QDateTime& now = QDateTime::currentDateTimeUtc());

}  // namespace kelp
