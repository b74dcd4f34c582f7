#pragma once
// From the layouts' 96-dpi units to the pixels of a screen of another DPI, and back. Forms and controls
// keep their designed geometry; the framework converts it here, and nowhere else, for the backends.

#include "ui/Types.h"

namespace ui {

// The pixels per inch the layouts were drawn at (100 %).
constexpr int kDesignDpi = 96;

// value * dpi / 96, rounded half away from zero as the system's MulDiv rounds.
int ScaleToDpi(int value, int dpi);
// pixels * 96 / dpi, rounded the same way.
int ScaleFromDpi(int pixels, int dpi);
// Each of left, top, width and height scaled on its own, so a control's size does not depend on where
// it sits.
Rect ScaleToDpi(const Rect& r, int dpi);
// The same face and style with its character height in pixels at that DPI.
Font ScaleToDpi(Font font, int dpi);

}  // namespace ui
