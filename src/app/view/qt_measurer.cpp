/*
 * Measures text widths with Qt font metrics, giving each thread other than the measurer's creator
 * metrics of its own, rebuilt from the font description. Also picks the default editor face,
 * converts between font records and QFont, and reports the character set of a face.
 */
#include "app/view/qt_measurer.h"

#include <QFontDatabase>
#include <QStringList>
#include <QThread>
#include <memory>

namespace kelp {

TQtTextMeasurer::TQtTextMeasurer(const QFont& font)
    : font_(font),
      metrics_(font),
      description_(font.toString()),
      kerning_(font.kerning()),
      strategy_(font.styleStrategy()),
      owner_(QThread::currentThread()) {}

int64_t TQtTextMeasurer::TextPixelWidth(std::u16string_view text) const {
  const QString s = QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
  if (QThread::currentThread() == owner_) return metrics_.horizontalAdvance(s);
  // Another thread: metrics of its own, kept for the last font it measured.
  struct Local {
    QString description;
    std::unique_ptr<QFontMetrics> metrics;
  };
  // Each thread caches one metrics object and rebuilds it whenever it measures for a different
  // font description; kerning and style strategy are set again after fromString.
  thread_local Local local;
  if (!local.metrics || local.description != description_) {
    QFont f;
    f.fromString(description_);
    f.setKerning(kerning_);
    f.setStyleStrategy(strategy_);
    local.description = description_;
    local.metrics = std::make_unique<QFontMetrics>(f);
  }
  return local.metrics->horizontalAdvance(s);
}

namespace {

bool IsDoubleWidthFace(const QString& family) {
  QFont f(family, 10);
  const QFontMetrics fm(f);
  // At 10 pt a face passes when U+3042 is exactly twice as wide as '0' and 'i' is as wide as '0';
  // a zero-width '0' fails.
  const int narrow = fm.horizontalAdvance(QLatin1Char('0'));
  return narrow > 0 && fm.horizontalAdvance(QChar(0x3042)) == 2 * narrow &&
         fm.horizontalAdvance(QLatin1Char('i')) == narrow;
}

QString ChooseDefaultFace() {
  const QStringList installed = QFontDatabase::families();
  const QString preferred[] = {QStringLiteral("IPAGothic"), QStringLiteral("IPAゴシック"),
                               QStringLiteral("Noto Sans Mono CJK JP"), QStringLiteral("VL Gothic"),
                               QStringLiteral("TakaoGothic")};
  // Preferred names are tried in order, case-insensitively, then Japanese faces that pass the
  // width test; the last name is returned even when it is not installed.
  for (const QString& face : preferred)
    if (installed.contains(face, Qt::CaseInsensitive)) return face;
  for (const QString& face : QFontDatabase::families(QFontDatabase::Japanese))
    if (IsDoubleWidthFace(face)) return face;
  return QStringLiteral("IPAGothic");
}

}  // namespace

const TFontSpec& DefaultEditorFont() {
  // The face is chosen on the first call and shared by every later call.
  static const TFontSpec spec = [] {
    TFontSpec s;
    s.Name = ChooseDefaultFace().toStdU16String();
    s.Size = 10;
    s.Charset = CharsetOfFont(s.Name);
    return s;
  }();
  return spec;
}

QFont QFontFromSpec(const TFontSpec& spec) {
  QFont f(QString::fromStdU16String(spec.Name));
  // A size of 0 or less becomes 10 points.
  f.setPointSize(static_cast<int>(spec.Size > 0 ? spec.Size : 10));
  f.setBold((spec.Style & fsBold) != 0);
  f.setItalic((spec.Style & fsItalic) != 0);
  f.setUnderline((spec.Style & fsUnderline) != 0);
  f.setStrikeOut((spec.Style & fsStrikeOut) != 0);
  f.setKerning(false);
  f.setStyleStrategy(QFont::PreferDefault);
  return f;
}

TFontSpec SpecFromQFont(const QFont& font) {
  TFontSpec s;
  s.Name = font.family().toStdU16String();
  s.Size = font.pointSize() > 0 ? font.pointSize() : 10;
  s.Style =
      static_cast<TFontStyles>((font.bold() ? fsBold : 0) | (font.italic() ? fsItalic : 0) |
                               (font.underline() ? fsUnderline : 0) | (font.strikeOut() ? fsStrikeOut : 0));
  s.Charset = CharsetOfFont(s.Name);
  return s;
}

int64_t CharsetOfFont(std::u16string_view faceName) {
  // The name is cut to 31 UTF-16 units; an empty or uninstalled face gives 1.
  const QString face =
      QString::fromUtf16(faceName.data(), static_cast<qsizetype>(std::min<size_t>(faceName.size(), 31)));
  if (face.isEmpty() || !QFontDatabase::families().contains(face, Qt::CaseInsensitive)) return 1;
  return QFontDatabase::writingSystems(face).contains(QFontDatabase::Japanese) ? 128 : 1;
}

}  // namespace kelp
