#pragma once
// Which screen a point or a rectangle belongs to, as the system answers it for a window: the screen
// it overlaps most, else the nearest one. And where a window goes on a screen.

#include <vector>

#include "ui/Types.h"

namespace ui {

// The monitor sharing the largest area with `area`; when it lies on none, the one nearest to it. An
// empty list gives a 96-dpi screen of no size.
Monitor MonitorNearest(const std::vector<Monitor>& monitors, const Rect& area);
Monitor MonitorNearest(const std::vector<Monitor>& monitors, const Point& point);

// The window, its size kept, centred in the area (a work area).
Rect CenteredIn(const Rect& area, const Rect& window);
// The window, its size kept, moved the least way into the area: wholly inside where it fits, else
// with its top-left corner at the area's, so its caption bar is in reach.
Rect MovedInto(const Rect& area, const Rect& window);
// Whether the user can take hold of the window's caption bar on some screen: a piece of its top rows
// large enough to grab and drag lies in one work area (a part under the taskbar cannot be grabbed).
bool CaptionReachable(const std::vector<Monitor>& monitors, const Rect& window);

}  // namespace ui
