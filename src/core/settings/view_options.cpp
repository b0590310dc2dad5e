/*
 * Carries the view options between the settings model and the editor's TNotePadOptions. The
 * settings keep colors as plain integers and the font height in pixels; the editor keeps TColor
 * values and a point size. ApplyViewSettings copies the settings over the options, and
 * StoreViewSettings copies them back field for field, the token colors and styles by element
 * index. The wrap type and width are only read, through WrapModeOf and WrapCountOf, which clamp
 * them. Font sizes pass through the 96-dpi conversions at the top.
 */
#include "settings/view_options.h"

#include <algorithm>
#include <cmath>

#include "document/notepad_string.h"

namespace kelp {

// Rounds half away from zero: 16 px gives 12 pt, and 14 px gives 10.5 and so 11 pt.
int64_t FontPointsOfHeight(int32_t pixels) { return std::lround(static_cast<double>(pixels) * 72.0 / 96.0); }

// The inverse scale with the same rounding: 12 pt gives 16 px, and 11 pt gives 14.67 and so 15 px.
// A 14 px height read in as 11 pt is therefore written back as 15 px.
int32_t FontHeightOfPoints(int64_t points) {
  return static_cast<int32_t>(std::lround(static_cast<double>(points) * 96.0 / 72.0));
}

namespace {

// Plain casts between the integer colors of the settings and TColor; no value is checked or
// mapped.
TColor Color(int32_t c) { return static_cast<TColor>(c); }
int32_t Int(TColor c) { return static_cast<int32_t>(c); }

}  // namespace

void ApplyViewSettings(const TViewSettings& v, TNotePadOptions& o) {
  o.RulerEnabled = v.RulerEnabled;
  // An empty name, or a height of zero or less, leaves the font that `o` already holds as it was.
  if (!v.FontName.empty()) o.Font.Name = v.FontName;
  if (v.FontHeight > 0) o.Font.Size = FontPointsOfHeight(v.FontHeight);
  o.LineMargin = v.LineMargin;
  o.ColorFore = Color(v.ColorFore);
  o.ColorBack = Color(v.ColorBack);
  o.ColorRuler = Color(v.ColorRuler);
  o.ColorLeftBar = Color(v.ColorLeftBar);
  o.ColorCaretLine = Color(v.ColorCaretLine);
  o.ColorSBSpace = Color(v.ColorSBSpace);
  o.ColorDBSpace = Color(v.ColorDBSpace);
  o.ColorTab = Color(v.ColorTab);
  o.ColorEOF = Color(v.ColorEOF);
  o.ColorLineEnd = Color(v.ColorLineEnd);
  o.ColorWrap = Color(v.ColorWrap);
  o.ColorWrapLine = Color(v.ColorWrapLine);
  o.ColorWideChar = Color(v.ColorWideChar);
  o.ColorMark = Color(v.ColorMark);
  o.ShowRuler = v.ShowRuler;
  o.ShowLeftBar = v.ShowLeftBar;
  o.ShowSBSpace = v.ShowSBSpace;
  o.ShowDBSpace = v.ShowDBSpace;
  o.ShowTab = v.ShowTab;
  o.ShowEOF = v.ShowEOF;
  o.ShowLineEnd = v.ShowLineEnd;
  o.ShowWrap = v.ShowWrap;
  o.ShowWrapLine = v.ShowWrapLine;
  o.TabCount = v.TabCount;
  o.AutoIndent = v.AutoIndent;
  o.KeepCol = v.KeepCol;
  o.LeftBarCountWrap = v.LeftBarCountWrap;
  // Element e of the settings arrays maps to element e of the editor, so both arrays must hold at
  // least kTokenElementCount entries.
  for (int e = 0; e < kTokenElementCount; ++e) {
    o.ElementColor(e) = Color(v.TokenColors[static_cast<size_t>(e)]);
    o.ElementStyle(e) = v.TokenStyles[static_cast<size_t>(e)];
  }
  o.BackGroundBMP = v.BackGroundBMP;
  o.AlphaBlend = v.AlphaBlend;
  o.DrawNot = v.DrawNot;
}

TWordWrap WrapModeOf(const TViewSettings& v) {
  // A stored value below wwNone reads as wwNone, and one above wwRight reads as wwRight, so the
  // cast always yields a listed mode.
  return static_cast<TWordWrap>(std::clamp<int32_t>(v.WrapType, wwNone, wwRight));
}

int64_t WrapCountOf(const TViewSettings& v) {
  // The same clamp for the width, from MinWrapByte to MaxWrapByte.
  return std::clamp<int64_t>(v.WrapCount, MinWrapByte, MaxWrapByte);
}

void StoreViewSettings(const TNotePadOptions& o, TViewSettings& v) {
  v.RulerEnabled = o.RulerEnabled;
  // Unlike ApplyViewSettings, the name and height are written unconditionally, even when the name
  // is empty.
  v.FontName = o.Font.Name;
  v.FontHeight = FontHeightOfPoints(o.Font.Size);
  // The editor's integers are narrowed to the 32-bit fields of the settings.
  v.LineMargin = static_cast<int32_t>(o.LineMargin);
  v.ColorFore = Int(o.ColorFore);
  v.ColorBack = Int(o.ColorBack);
  v.ColorRuler = Int(o.ColorRuler);
  v.ColorLeftBar = Int(o.ColorLeftBar);
  v.ColorCaretLine = Int(o.ColorCaretLine);
  v.ColorSBSpace = Int(o.ColorSBSpace);
  v.ColorDBSpace = Int(o.ColorDBSpace);
  v.ColorTab = Int(o.ColorTab);
  v.ColorEOF = Int(o.ColorEOF);
  v.ColorLineEnd = Int(o.ColorLineEnd);
  v.ColorWrap = Int(o.ColorWrap);
  v.ColorWrapLine = Int(o.ColorWrapLine);
  v.ColorWideChar = Int(o.ColorWideChar);
  v.ColorMark = Int(o.ColorMark);
  v.ShowRuler = o.ShowRuler;
  v.ShowLeftBar = o.ShowLeftBar;
  v.ShowSBSpace = o.ShowSBSpace;
  v.ShowDBSpace = o.ShowDBSpace;
  v.ShowTab = o.ShowTab;
  v.ShowEOF = o.ShowEOF;
  v.ShowLineEnd = o.ShowLineEnd;
  v.ShowWrap = o.ShowWrap;
  v.ShowWrapLine = o.ShowWrapLine;
  v.TabCount = static_cast<int32_t>(o.TabCount);
  v.AutoIndent = static_cast<int32_t>(o.AutoIndent);
  v.KeepCol = o.KeepCol;
  v.LeftBarCountWrap = o.LeftBarCountWrap;
  for (int e = 0; e < kTokenElementCount; ++e) {
    v.TokenColors[static_cast<size_t>(e)] = Int(o.ElementColor(e));
    v.TokenStyles[static_cast<size_t>(e)] = o.ElementStyle(e);
  }
  v.BackGroundBMP = o.BackGroundBMP;
  v.AlphaBlend = static_cast<int32_t>(o.AlphaBlend);
  v.DrawNot = o.DrawNot;
}

}  // namespace kelp
