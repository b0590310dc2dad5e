#pragma once
// Reading printed PDF files back with poppler-utils: page count, the text of
// pages as laid out, the words with their boxes, and pages as pictures.

#include <QImage>
#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace kelp::testing_support {

// The standard output of a poppler tool; empty when it failed.
inline QString RunTool(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
  return QString::fromUtf8(p.readAllStandardOutput());
}

inline int PdfPageCount(const QString& pdf) {
  const QString info = RunTool(QStringLiteral("pdfinfo"), {pdf});
  const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The text of pages first..last as pdftotext lays it out, one string per line.
inline QStringList PdfLines(const QString& pdf, int first, int last) {
  const QString text = RunTool(
      QStringLiteral("pdftotext"),
      {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), QStringLiteral("-f"),
       QString::number(first), QStringLiteral("-l"), QString::number(last), pdf, QStringLiteral("-")});
  QStringList lines = text.split(QLatin1Char('\n'));
  for (QString& l : lines) l.remove(QLatin1Char('\f'));
  lines.removeIf([](const QString& l) { return l.trimmed().isEmpty(); });
  return lines;
}

struct TPdfWord {
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;  // points from the page's top left
  QString text;
};

inline QList<TPdfWord> PdfWords(const QString& pdf, int page) {
  const QString html =
      RunTool(QStringLiteral("pdftotext"),
              {QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), QStringLiteral("-f"),
               QString::number(page), QStringLiteral("-l"), QString::number(page), pdf, QStringLiteral("-")});
  QList<TPdfWord> words;
  static const QRegularExpression re(QStringLiteral(
      "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
  for (auto it = re.globalMatch(html); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    words.append({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                  m.captured(4).toDouble(), m.captured(5)});
  }
  return words;
}

// The first word that starts with `prefix`, or a word with empty text.
inline TPdfWord FindWord(const QList<TPdfWord>& words, const QString& prefix) {
  for (const TPdfWord& w : words)
    if (w.text.startsWith(prefix)) return w;
  return {};
}

// Page `page` rendered at `dpi` dots per inch.
inline QImage PdfPageImage(const QString& pdf, int page, int dpi) {
  QTemporaryDir dir;
  const QString prefix = dir.filePath(QStringLiteral("page"));
  RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                                       QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                       QString::number(page), QStringLiteral("-singlefile"), pdf, prefix});
  return QImage(prefix + QStringLiteral(".png"));
}

// Printer dots at 1200 dots per inch in PDF points.
inline double Pt(int64_t dots) { return static_cast<double>(dots) * 72.0 / 1200.0; }

}  // namespace kelp::testing_support
