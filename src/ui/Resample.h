#pragma once
// A picture made larger or smaller for a screen of another DPI, smoothly: enlarged by bilinear
// interpolation between pixel centres, reduced by averaging the area each new pixel covers, so that
// neither blocks of doubled pixels nor dropped rows show.

#include "ui/Picture.h"

namespace ui {

// The picture at width x height; the same picture when that is its size, an empty one for a size of
// zero or less.
Picture Resample(const Picture& source, int width, int height);

}  // namespace ui
