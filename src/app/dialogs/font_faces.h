#pragma once
// The installed font families as the font dialog lists them: each family's
// character set and whether it is of fixed pitch, measured on the realised
// font (the toolkit reports every CJK face as proportional), and the filter
// of the face list.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace kelp {

inline constexpr int64_t kCharsetDefault = 1;
inline constexpr int64_t kCharsetSymbol = 2;
inline constexpr int64_t kCharsetShiftJis = 128;

struct TFaceInfo {
  int64_t Charset = kCharsetDefault;
  bool FixedPitch = false;
};

// A family's character set (Japanese, symbol or default) and pitch. Fixed
// pitch: realised without font merging, the face has 'i' and 'W' and they
// are equally wide; a Japanese face must also have "あ", twice as wide.
// Measured once per family in a run.
TFaceInfo FaceInfoOf(const QString& family);

// The face list: without faces beginning with "@"; without variable-pitch
// faces unless `showVariable`; without symbol faces, and without faces that
// are not Japanese unless `showForeign`; sorted by name, and `current` first
// even when the filter would hide it.
QStringList FilterFaces(const QStringList& families, bool showForeign, bool showVariable,
                        const QString& current,
                        const std::function<TFaceInfo(const QString&)>& info = FaceInfoOf);

}  // namespace kelp
