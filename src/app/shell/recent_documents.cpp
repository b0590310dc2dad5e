/*
 * Records this program's use of a file in the desktop's recently-used bookmark list, an XML file.
 * AddRecentDocument parses the existing list, or starts a fresh document when the file is missing.
 * It then finds or adds the file's bookmark and, through Applications, the nested info, metadata,
 * mime-type and applications elements. It finally finds or adds this program's application entry
 * and bumps its count. The result is written with QSaveFile, so the old file is replaced only when
 * the new one is complete.
 */
#include "app/shell/recent_documents.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QSaveFile>
#include <QUrl>

namespace kelp {

namespace {

// The two XML namespaces of the bookmark format, used for the mime and application elements.
const QString kBookmarkNs = QStringLiteral("http://www.freedesktop.org/standards/desktop-bookmarks");
const QString kMimeNs = QStringLiteral("http://www.freedesktop.org/standards/shared-mime-info");
const QString kAppName = QStringLiteral("Kelp");

// Timestamps are UTC ISO strings with milliseconds.
QString Stamp(const QDateTime& t) { return t.toUTC().toString(Qt::ISODateWithMs); }

// Matches by namespace URI and local name, so any prefix the file uses is accepted.
QDomElement FirstChildNS(const QDomElement& parent, const QString& ns, const QString& local) {
  for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
    if (e.namespaceURI() == ns && e.localName() == local) return e;
  }
  return {};
}

// The element "bookmark:applications" of a bookmark, made when missing.
QDomElement Applications(QDomDocument& doc, QDomElement bookmark, const QString& mime) {
  // Each missing level is created and appended, so a bookmark with no info at all gains the whole
  // chain.
  QDomElement info = bookmark.firstChildElement(QStringLiteral("info"));
  if (info.isNull()) info = bookmark.appendChild(doc.createElement(QStringLiteral("info"))).toElement();
  QDomElement meta;
  for (QDomElement m = info.firstChildElement(QStringLiteral("metadata")); !m.isNull();
       m = m.nextSiblingElement(QStringLiteral("metadata"))) {
    // The last metadata element with the expected owner attribute is the one used.
    if (m.attribute(QStringLiteral("owner")) == QLatin1String("http://freedesktop.org")) meta = m;
  }
  if (meta.isNull()) {
    meta = info.appendChild(doc.createElement(QStringLiteral("metadata"))).toElement();
    meta.setAttribute(QStringLiteral("owner"), QStringLiteral("http://freedesktop.org"));
  }
  // An existing mime-type is kept as it is. Only a missing one is set from `mime`.
  if (FirstChildNS(meta, kMimeNs, QStringLiteral("mime-type")).isNull()) {
    QDomElement type = doc.createElementNS(kMimeNs, QStringLiteral("mime:mime-type"));
    type.setAttribute(QStringLiteral("type"), mime);
    meta.appendChild(type);
  }
  QDomElement apps = FirstChildNS(meta, kBookmarkNs, QStringLiteral("applications"));
  if (apps.isNull()) {
    apps = doc.createElementNS(kBookmarkNs, QStringLiteral("bookmark:applications"));
    meta.appendChild(apps);
  }
  return apps;
}

}  // namespace

QString RecentDocumentsFile() {
  // A relative XDG_DATA_HOME is ignored in the same way as an unset one.
  QString data = qEnvironmentVariable("XDG_DATA_HOME");
  if (data.isEmpty() || !QDir::isAbsolutePath(data))
    data = QDir::homePath() + QStringLiteral("/.local/share");
  return data + QStringLiteral("/recently-used.xbel");
}

bool AddRecentDocument(const QString& path, const QString& listFile, const QDateTime& now) {
  QDomDocument doc;
  QFile in(listFile);
  if (in.exists()) {
    // An existing list that cannot be opened or parsed answers false without writing. The parse is
    // namespace-aware so FirstChildNS can match.
    if (!in.open(QIODevice::ReadOnly)) return false;
    // A list we cannot read is left alone rather than replaced.
    if (!doc.setContent(&in, true)) return false;
    in.close();
  }
  QDomElement root = doc.documentElement();
  // An empty document means the file was missing. It gets an XML declaration and an xbel root with
  // both namespace prefixes declared.
  if (root.isNull()) {
    doc.appendChild(doc.createProcessingInstruction(QStringLiteral("xml"),
                                                    QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")));
    root = doc.createElement(QStringLiteral("xbel"));
    root.setAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
    root.setAttribute(QStringLiteral("xmlns:bookmark"), kBookmarkNs);
    root.setAttribute(QStringLiteral("xmlns:mime"), kMimeNs);
    doc.appendChild(root);
  } else if (root.tagName() != QLatin1String("xbel")) {
    return false;
  }
  // The href is the fully encoded file URL, so the comparison below is an exact string match.
  const QString href = QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
  const QString stamp = Stamp(now);
  QDomElement bookmark;
  for (QDomElement b = root.firstChildElement(QStringLiteral("bookmark")); !b.isNull();
       b = b.nextSiblingElement(QStringLiteral("bookmark"))) {
    // No break: when several bookmarks share the href, the last one is updated.
    if (b.attribute(QStringLiteral("href")) == href) bookmark = b;
  }
  if (bookmark.isNull()) {
    bookmark = root.appendChild(doc.createElement(QStringLiteral("bookmark"))).toElement();
    bookmark.setAttribute(QStringLiteral("href"), href);
    // "added" is set only on a new bookmark, while "modified" and "visited" are refreshed on every
    // call.
    bookmark.setAttribute(QStringLiteral("added"), stamp);
  }
  bookmark.setAttribute(QStringLiteral("modified"), stamp);
  bookmark.setAttribute(QStringLiteral("visited"), stamp);
  const QString mime = QMimeDatabase().mimeTypeForFile(path).name();
  QDomElement apps = Applications(doc, bookmark, mime);
  QDomElement app;
  for (QDomElement a = apps.firstChildElement(); !a.isNull(); a = a.nextSiblingElement()) {
    if (a.localName() == QLatin1String("application") && a.attribute(QStringLiteral("name")) == kAppName)
      app = a;
  }
  if (app.isNull()) {
    app = doc.createElementNS(kBookmarkNs, QStringLiteral("bookmark:application"));
    app.setAttribute(QStringLiteral("name"), kAppName);
    app.setAttribute(QStringLiteral("exec"), QStringLiteral("'kelp %f'"));
    app.setAttribute(QStringLiteral("count"), 0);
    apps.appendChild(app);
  }
  app.setAttribute(QStringLiteral("modified"), stamp);
  // For example, a count of "3" becomes 4. A missing or non-numeric count reads as 0 and becomes
  // 1.
  app.setAttribute(QStringLiteral("count"), app.attribute(QStringLiteral("count")).toInt() + 1);

  // The list's folder is created first, since the list may be the first file in it.
  if (!QDir().mkpath(QFileInfo(listFile).absolutePath())) return false;
  QSaveFile out(listFile);
  if (!out.open(QIODevice::WriteOnly)) return false;
  out.write(doc.toByteArray(2));
  // commit renames the finished temporary file over the list. Any earlier failure discards it and
  // leaves the old list intact.
  return out.commit();
}

}  // namespace kelp
