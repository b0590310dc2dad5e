/*
 * Classifies installed font families by character set and pitch, and builds the sorted face list
 * for the font dialog. FaceInfoOf measures each family once and keeps the result in a static table
 * for the rest of the run. FilterFaces takes that lookup as a parameter, so a caller can supply
 * other face data.
 */
#include "app/dialogs/font_faces.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <algorithm>
#include <cmath>

#include "app/view/qt_measurer.h"

namespace kelp {

namespace {

// Widths within 0.05 pixel count as equal, so fractional advances from the metrics do not split
// faces that are in fact fixed pitch.
bool SameWidth(qreal a, qreal b) { return std::abs(a - b) < 0.05; }

bool MeasureFixedPitch(const QString& family, bool japanese) {
  QFont f(family);
  f.setPixelSize(16);
  // Without font merging, a missing glyph is not borrowed from another family, so inFont and the
  // advances describe this family alone.
  f.setStyleStrategy(QFont::NoFontMerging);
  f.setKerning(false);
  const QFontMetricsF fm(f);
  const QChar i(u'i'), w(u'W'), a(u'あ');
  if (!fm.inFont(i) || !fm.inFont(w)) return false;
  const qreal wide = fm.horizontalAdvance(w);
  if (!SameWidth(fm.horizontalAdvance(i), wide)) return false;
  if (!japanese) return true;
  return fm.inFont(a) && SameWidth(fm.horizontalAdvance(a), 2 * wide);
}

}  // namespace

TFaceInfo FaceInfoOf(const QString& family) {
  static QHash<QString, TFaceInfo> known;
  const auto it = known.constFind(family);
  if (it != known.constEnd()) return *it;
  TFaceInfo info;
  const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(family);
  // A family whose only writing system is Symbol is a symbol face; any other family gets its
  // charset from CharsetOfFont.
  if (systems.size() == 1 && systems.front() == QFontDatabase::Symbol)
    info.Charset = kCharsetSymbol;
  else
    info.Charset = CharsetOfFont(family.toStdU16String());
  info.FixedPitch = MeasureFixedPitch(family, info.Charset == kCharsetShiftJis);
  known.insert(family, info);
  return info;
}

QStringList FilterFaces(const QStringList& families, bool showForeign, bool showVariable,
                        const QString& current, const std::function<TFaceInfo(const QString&)>& info) {
  QStringList faces;
  for (const QString& family : families) {
    if (family.startsWith(QLatin1Char('@'))) continue;
    const TFaceInfo face = info(family);
    if (!showVariable && !face.FixedPitch) continue;
    if (face.Charset == kCharsetSymbol) continue;
    if (!showForeign && face.Charset != kCharsetShiftJis) continue;
    faces << family;
  }
  std::sort(faces.begin(), faces.end(), [](const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
  });
  // Removes the current face, in any letter case, wherever the sort placed it; the prepend below
  // then puts it back once, at the top. An empty current face, or one starting with "@", is left
  // out.
  faces.erase(std::remove_if(
                  faces.begin(), faces.end(),
                  [&](const QString& f) { return QString::compare(f, current, Qt::CaseInsensitive) == 0; }),
              faces.end());
  if (!current.isEmpty() && !current.startsWith(QLatin1Char('@'))) faces.prepend(current);
  return faces;
}

}  // namespace kelp
