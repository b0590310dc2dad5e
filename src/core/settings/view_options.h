#pragma once
// The view options of the settings file and those of an editor: the
// settings keep the font height in pixels, the editor its size in points.

#include "settings/settings_model.h"
#include "view/notepad_options.h"

namespace kelp {

// Points of a font height in pixels on a 96-dot-per-inch screen, and back.
int64_t FontPointsOfHeight(int32_t pixels);
int32_t FontHeightOfPoints(int64_t points);

// The settings' view options over `o` (the font keeps its style).
void ApplyViewSettings(const TViewSettings& v, TNotePadOptions& o);
// The wrap mode and width of the settings, each within its range.
TWordWrap WrapModeOf(const TViewSettings& v);
int64_t WrapCountOf(const TViewSettings& v);

// The editor's options into the settings (wrap type and width stay).
void StoreViewSettings(const TNotePadOptions& o, TViewSettings& v);

}  // namespace kelp
