// Which screen a window or a point belongs to: the one it overlaps most, else the nearest; whether a
// window's caption can be grabbed; where a window goes to be in reach.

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
        {{100, 100, 300, 200}, 144},   // inside the first
        {{2000, 300, 300, 200}, 96},   // inside the second
        {{1800, 300, 300, 200}, 96},   // across the edge, more on the second
        {{1700, 300, 300, 200}, 144},  // across the edge, more on the first
        {{2500, 0, 300, 150}, 96},     // above the second, on no screen: the second is nearer
        {{-900, 500, 300, 200}, 144},  // left of everything
        {{5000, 5000, 10, 10}, 96},    // far below and right: the second is nearer
        {{1950, -400, 10, 10}, 144},   // above both, nearer the first's corner than the second's top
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

// The 430 x 335 settings dialog at (left, top) on the two screens: can the user take hold of its caption?
TEST(CaptionReachable, APieceOfTheCaptionLargeEnoughToGrabMustLieInAWorkArea) {
    struct Case {
        const char* where;
        ui::Rect window;
        bool reachable;
    } cases[] = {
        {"inside the first", {100, 100, 430, 335}, true},
        {"150 pixels on the 144-dpi first, at its left edge", {-280, 100, 430, 335}, true},
        {"120 pixels on the 144-dpi first: too narrow a grip there", {-310, 100, 430, 335}, false},
        {"120 pixels on the 96-dpi second, at its right edge", {3080, 400, 430, 335}, true},
        {"70 pixels on the second", {3130, 400, 430, 335}, false},
        {"caption rows 24 above the first's taskbar", {500, 1016, 430, 335}, true},
        {"caption rows 20 above the first's taskbar", {500, 1020, 430, 335}, false},
        {"caption on the first screen, under its taskbar", {500, 1045, 430, 335}, false},
        {"only the body on a screen, caption above the second", {2500, 170, 430, 335}, false},
        {"the caption's lowest 16 rows on the second", {2500, 186, 430, 335}, true},
        {"a window narrower than the grip, whole caption showing", {3180, 400, 20, 20}, true},
        {"half of a narrow window's caption", {3190, 400, 20, 20}, false},
        {"far away", {-5000, -5000, 430, 335}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        EXPECT_EQ(ui::CaptionReachable(kTwoScreens, c.window), c.reachable);
    }
    EXPECT_FALSE(ui::CaptionReachable({}, {0, 0, 430, 335}));
}

TEST(MovedInto, TheLeastMoveThatPutsTheWholeWindowInsideOrItsTopLeftCornerWhenTooLarge) {
    const ui::Rect area{1920, 200, 1280, 984};
    struct Case {
        ui::Rect window;
        ui::Point moved;
    } cases[] = {
        {{2000, 300, 430, 335}, {2000, 300}},          // already inside
        {{5000, 300, 430, 335}, {3200 - 430, 300}},    // right of it
        {{1000, 1500, 430, 335}, {1920, 1184 - 335}},  // left of it and below
        {{2000, -900, 430, 335}, {2000, 200}},         // above
        {{2500, 300, 2000, 335}, {1920, 300}},         // wider than the area
        {{2500, 900, 430, 1200}, {2500, 200}},         // taller than the area
    };
    for (const Case& c : cases) {
        const ui::Rect r = ui::MovedInto(area, c.window);
        EXPECT_EQ(r.Left, c.moved.X);
        EXPECT_EQ(r.Top, c.moved.Y);
        EXPECT_EQ(r.Width, c.window.Width);
        EXPECT_EQ(r.Height, c.window.Height);
    }
}

}  // namespace
