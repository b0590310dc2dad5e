#pragma once
// Opening a folder, file or web address with the desktop's default program.
// Tests put their own opener in place so that nothing is started.

#include <QUrl>
#include <functional>

namespace kelp {

// Opens `url` with the desktop's default program; false when nothing started.
bool OpenUrlWithDesktop(const QUrl& url);

// Replaces the opener (an empty function restores the desktop's).
void SetUrlOpener(std::function<bool(const QUrl&)> opener);

}  // namespace kelp
