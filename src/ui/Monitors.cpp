#include "ui/Monitors.h"

#include <algorithm>
#include <cstdint>

#include "ui/Scaling.h"

namespace ui {

namespace {

int64_t Overlap(const Rect& a, const Rect& b) {
    int64_t w = std::min(a.Left + a.Width, b.Left + b.Width) - std::max(a.Left, b.Left);
    int64_t h = std::min(a.Top + a.Height, b.Top + b.Height) - std::max(a.Top, b.Top);
    return w > 0 && h > 0 ? w * h : 0;
}

// How far apart two rectangles are, squared; 0 when they touch or overlap.
int64_t DistanceSquared(const Rect& a, const Rect& b) {
    auto gap = [](int start1, int end1, int start2, int end2) -> int64_t {
        if (end1 < start2) return int64_t{start2} - end1;
        if (end2 < start1) return int64_t{start1} - end2;
        return 0;
    };
    int64_t dx = gap(a.Left, a.Left + a.Width, b.Left, b.Left + b.Width);
    int64_t dy = gap(a.Top, a.Top + a.Height, b.Top, b.Top + b.Height);
    return dx * dx + dy * dy;
}

// What of a window's top counts as its caption bar, with the frame above it, and the least piece of it
// that can be taken hold of: wider than the close box and the system-menu icon together, so some of it
// is bare caption, and tall enough to aim at. In pixels at 96 dpi.
constexpr int kCaptionRows = 30;
constexpr int kGripWidth = 100;
constexpr int kGripHeight = 16;

}  // namespace

Monitor MonitorNearest(const std::vector<Monitor>& monitors, const Rect& area) {
    if (monitors.empty()) return {};
    const Monitor* best = &monitors.front();
    int64_t bestOverlap = -1;
    for (const Monitor& m : monitors) {
        int64_t overlap = Overlap(m.bounds, area);
        if (overlap > bestOverlap) best = &m, bestOverlap = overlap;
    }
    if (bestOverlap > 0) return *best;
    int64_t bestDistance = INT64_MAX;
    for (const Monitor& m : monitors) {
        int64_t d = DistanceSquared(m.bounds, area);
        if (d < bestDistance) best = &m, bestDistance = d;
    }
    return *best;
}

Monitor MonitorNearest(const std::vector<Monitor>& monitors, const Point& point) {
    return MonitorNearest(monitors, Rect{point.X, point.Y, 1, 1});
}

Rect CenteredIn(const Rect& area, const Rect& window) {
    return {area.Left + (area.Width - window.Width) / 2, area.Top + (area.Height - window.Height) / 2,
            window.Width, window.Height};
}

Rect MovedInto(const Rect& area, const Rect& window) {
    auto into = [](int start, int length, int areaStart, int areaLength) {
        return std::max(areaStart, std::min(start, areaStart + areaLength - length));
    };
    return {into(window.Left, window.Width, area.Left, area.Width),
            into(window.Top, window.Height, area.Top, area.Height), window.Width, window.Height};
}

bool CaptionReachable(const std::vector<Monitor>& monitors, const Rect& window) {
    for (const Monitor& m : monitors) {
        const Rect caption{window.Left, window.Top, window.Width,
                           std::min(window.Height, ScaleToDpi(kCaptionRows, m.dpi))};
        const Rect& work = m.workArea;
        const int width = std::min(caption.Left + caption.Width, work.Left + work.Width) -
                          std::max(caption.Left, work.Left);
        const int height =
            std::min(caption.Top + caption.Height, work.Top + work.Height) - std::max(caption.Top, work.Top);
        // A window narrower or lower than the grip counts when all of its caption is there.
        if (width >= std::min(caption.Width, ScaleToDpi(kGripWidth, m.dpi)) &&
            height >= std::min(caption.Height, ScaleToDpi(kGripHeight, m.dpi)) && width > 0 && height > 0)
            return true;
    }
    return false;
}

}  // namespace ui
