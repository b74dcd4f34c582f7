#include "ui/Monitors.h"

#include <algorithm>
#include <cstdint>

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

}  // namespace ui
