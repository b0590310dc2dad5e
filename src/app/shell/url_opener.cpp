/*
 * Opens a URL through a replaceable function held in a function-local static, falling back to
 * QDesktopServices::openUrl while that function is empty.
 */
#include "app/shell/url_opener.h"

#include <QDesktopServices>

namespace kelp {

namespace {
std::function<bool(const QUrl&)>& Opener() {
  static std::function<bool(const QUrl&)> opener;
  return opener;
}
}  // namespace

bool OpenUrlWithDesktop(const QUrl& url) {
  if (Opener()) return Opener()(url);
  return QDesktopServices::openUrl(url);
}

void SetUrlOpener(std::function<bool(const QUrl&)> opener) { Opener() = std::move(opener); }

}  // namespace kelp
