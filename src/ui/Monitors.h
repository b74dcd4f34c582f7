#pragma once
// Which screen a point or a rectangle belongs to, as the system answers it for a window: the screen
// it overlaps most, else the nearest one.

#include <vector>

#include "ui/Types.h"

namespace ui {

// The monitor sharing the largest area with `area`; when it lies on none, the one nearest to it. An
// empty list gives a 96-dpi screen of no size.
Monitor MonitorNearest(const std::vector<Monitor>& monitors, const Rect& area);
Monitor MonitorNearest(const std::vector<Monitor>& monitors, const Point& point);

}  // namespace ui
