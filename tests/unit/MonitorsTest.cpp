// Which screen a window or a point belongs to: the one it overlaps most, else the nearest.

#include <gtest/gtest.h>

#include "ui/Monitors.h"

namespace {

// A 1920 x 1080 laptop screen at 144 dpi with a 1280 x 1024 screen at 96 dpi to its right, 200 pixels
// lower, so nothing lies above the second one.
const std::vector<ui::Monitor> kTwoScreens{
    {{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, 144},
    {{1920, 200, 1280, 1024}, {1920, 200, 1280, 984}, 96},
};

TEST(MonitorNearest, PicksTheScreenOverlappedMostElseTheNearestOne) {
    struct Case {
        ui::Rect area;
        int dpi;
    } cases[] = {
        {{100, 100, 300, 200}, 144},     // inside the first
        {{2000, 300, 300, 200}, 96},     // inside the second
        {{1800, 300, 300, 200}, 96},     // across the edge, more on the second
        {{1700, 300, 300, 200}, 144},    // across the edge, more on the first
        {{2500, 0, 300, 150}, 96},       // above the second, on no screen: the second is nearer
        {{-900, 500, 300, 200}, 144},    // left of everything
        {{5000, 5000, 10, 10}, 96},      // far below and right: the second is nearer
        {{1950, -400, 10, 10}, 144},     // above both, nearer the first's corner than the second's top
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.area.Left << "," << c.area.Top);
        EXPECT_EQ(ui::MonitorNearest(kTwoScreens, c.area).dpi, c.dpi);
    }
}

TEST(MonitorNearest, APointBelongsToTheScreenItIsOn) {
    EXPECT_EQ(ui::MonitorNearest(kTwoScreens, ui::Point{1919, 500}).dpi, 144);
    EXPECT_EQ(ui::MonitorNearest(kTwoScreens, ui::Point{1920, 500}).dpi, 96);
    // In the gap above the second screen: 70 right of the first, 50 above the second.
    EXPECT_EQ(ui::MonitorNearest(kTwoScreens, ui::Point{1990, 150}).dpi, 96);
    EXPECT_EQ(ui::MonitorNearest(kTwoScreens, ui::Point{1930, 100}).dpi, 144);
}

TEST(MonitorNearest, NoScreensGiveA96DpiScreenOfNoSize) {
    ui::Monitor m = ui::MonitorNearest({}, ui::Rect{0, 0, 10, 10});
    EXPECT_EQ(m.dpi, 96);
    EXPECT_EQ(m.bounds.Width, 0);
}

}  // namespace
