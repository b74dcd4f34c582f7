// Where the windows open when the PC has several screens, or fewer than when the dialog was last
// used: the pop-ups on the screen the user works on, the settings dialog where it was left as long as
// the user can reach it there.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Sim.h"
#include "forms/Coffee.h"
#include "forms/SetForm.h"
#include "forms/TimeForm.h"
#include "forms/VdtForm.h"
#include "ui/Application.h"
#include "ui/Monitors.h"

namespace {

// A laptop screen (the primary one, taskbar at the bottom) and a larger screen to its right, placed
// higher, with its taskbar at the top: each work area differs from its screen.
const ui::Monitor kLaptop{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}, 96};
const ui::Monitor kRight{{1920, -300, 2560, 1440}, {1920, -260, 2560, 1400}, 96};
const ui::Monitor kLeft{{-1920, 0, 1920, 1080}, {-1920, 0, 1920, 1040}, 96};

void Choose(Sim& sim, const std::string& caption) {
    sim.Tray(ui::WmRButtonDown);
    ASSERT_TRUE(sim.MenuOpen());
    sim.Menu(caption);
}

struct Popup {
    const char* name;
    const char* className;
    std::function<void(Sim&)> open;
};

const Popup kPopups[] = {
    {"countdown", "TForm3", [](Sim& sim) { Choose(sim, u8"休止"); }},
    {"eye exercise", "TForm5", [](Sim& sim) { Choose(sim, u8"目の体操(VDT)"); }},
    // As the daily timer opens it: modally.
    {"coffee break", "TForm4", [](Sim& sim) { sim.Do([] { Form4->ShowModal(); }); }},
};

ui::Rect Centred(const ui::Rect& area, const ui::Rect& window) {
    return {area.Left + (area.Width - window.Width) / 2, area.Top + (area.Height - window.Height) / 2,
            window.Width, window.Height};
}

void ExpectAt(const ui::Rect& actual, const ui::Rect& expected) {
    EXPECT_EQ(actual.Left, expected.Left);
    EXPECT_EQ(actual.Top, expected.Top);
    EXPECT_EQ(actual.Width, expected.Width);
    EXPECT_EQ(actual.Height, expected.Height);
}

TEST(Screens, PopupsOpenCentredOnTheWorkAreaOfTheScreenTheUserWorksOn) {
    struct Case {
        const char* situation;
        std::optional<ui::Rect> foreground;
        ui::Point cursor;
        ui::Rect expectedArea;
    } cases[] = {
        {"foreground window on the right screen", ui::Rect{2500, 100, 800, 600}, {300, 300}, kRight.workArea},
        {"foreground window mostly on the right", ui::Rect{1700, 100, 800, 600}, {300, 300}, kRight.workArea},
        {"foreground window on the laptop, pointer right",
         ui::Rect{100, 100, 800, 600},
         {3000, 500},
         kLaptop.workArea},
        {"no foreground window, pointer right", std::nullopt, {3000, 500}, kRight.workArea},
        {"no foreground window, pointer on the laptop", std::nullopt, {1000, 500}, kLaptop.workArea},
    };
    for (const Popup& popup : kPopups) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(popup.name) + ", " + c.situation);
            Sim sim;
            sim.backend.monitors = {kLaptop, kRight};
            sim.backend.foreground = c.foreground;
            sim.backend.cursor = c.cursor;
            popup.open(sim);
            const auto* window = sim.backend.Window(popup.className);
            ASSERT_TRUE(window && window->visible);
            ExpectAt(window->bounds, Centred(c.expectedArea, window->bounds));
        }
    }
}

TEST(Screens, APopupResizedAsItArrivesOnAScreenOfAnotherDpiIsCentredWithItsNewSize) {
    Sim sim;
    const ui::Monitor right150{kRight.bounds, kRight.workArea, 144};
    sim.backend.monitors = {kLaptop, right150};
    // The countdown takes its screen's DPI as it arrives there (WM_DPICHANGED), so its size changes.
    sim.backend.foreground = ui::Rect{2500, 100, 800, 600};
    Choose(sim, u8"休止");
    ASSERT_TRUE(sim.Visible("TForm3"));
    ExpectAt(sim.backend.Window("TForm3")->bounds, Centred(kRight.workArea, {0, 0, 258, 176}));

    sim.CloseForm("TForm3");
    ASSERT_FALSE(sim.Visible("TForm3"));
    // Back to the laptop at the next showing: its own size again, centred there.
    sim.backend.foreground = ui::Rect{100, 100, 800, 600};
    Choose(sim, u8"休止");
    ASSERT_TRUE(sim.Visible("TForm3"));
    ExpectAt(sim.backend.Window("TForm3")->bounds, Centred(kLaptop.workArea, {0, 0, 172, 117}));
}

std::string IniAt(int left, int top) {
    return "[Main]\r\nTop=" + std::to_string(top) + "\r\nLeft=" + std::to_string(left) + "\r\n";
}

void OpenDialog(Sim& sim) {
    sim.Tray(ui::WmLButtonDown);
    ASSERT_TRUE(sim.Visible("TForm2"));
}

void CloseDialog(Sim& sim) {
    ASSERT_TRUE(sim.backend.ClickControl(Form2->Button1));
    sim.Advance(0);
    ASSERT_FALSE(sim.Visible("TForm2"));
}

// The stored Left and Top of the file, as "left,top".
std::string StoredPosition(const Sim& sim) {
    const std::string ini = sim.Ini();
    auto value = [&ini](const std::string& key) {
        const size_t at = ini.find("\n" + key + "=");
        if (at == std::string::npos) return std::string("?");
        const size_t start = at + key.size() + 2;
        return ini.substr(start, ini.find('\r', start) - start);
    };
    return value("Left") + "," + value("Top");
}

// The dialog, 430 x 335 with its frame here, after an undocking left only the laptop screen; and
// with the left screen still there for a position on it.
TEST(Screens, DialogStoredWhereTheUserCannotReachItOpensInsideTheNearestWorkArea) {
    struct Case {
        const char* where;
        std::vector<ui::Monitor> monitors;
        ui::Point stored;
        ui::Point opened;
    } cases[] = {
        {"on the laptop", {kLaptop}, {100, 100}, {100, 100}},
        {"on the left screen, caption partly above it", {kLaptop, kLeft}, {-1200, -5}, {-1200, -5}},
        {"on the removed right screen", {kLaptop}, {2500, 300}, {1920 - 430, 300}},
        {"on the removed left screen, below the laptop", {kLaptop}, {-1500, 2000}, {0, 1040 - 335}},
        {"120 pixels of caption left on the laptop", {kLaptop}, {1800, 500}, {1800, 500}},
        {"only 70 pixels of caption, too little to grab", {kLaptop}, {1850, 500}, {1920 - 430, 500}},
        {"caption 20 rows above the taskbar", {kLaptop}, {500, 1020}, {500, 1020}},
        {"caption 10 rows above the taskbar", {kLaptop}, {500, 1030}, {500, 1040 - 335}},
        {"caption under the taskbar", {kLaptop}, {500, 1050}, {500, 1040 - 335}},
        {"caption 10 rows below the top edge", {kLaptop}, {500, -20}, {500, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const std::string stored = std::to_string(c.stored.X) + "," + std::to_string(c.stored.Y);
        Sim sim({.ini = IniAt(c.stored.X, c.stored.Y)});
        sim.backend.monitors = c.monitors;
        OpenDialog(sim);
        ASSERT_EQ(Form2->Width(), 430);
        ASSERT_EQ(Form2->Height(), 335);
        EXPECT_EQ(Form2->Left(), c.opened.X);
        EXPECT_EQ(Form2->Top(), c.opened.Y);
        // Opening changes nothing in the file; the close stores where the dialog is.
        EXPECT_EQ(StoredPosition(sim), stored);
        CloseDialog(sim);
        EXPECT_EQ(StoredPosition(sim), std::to_string(c.opened.X) + "," + std::to_string(c.opened.Y));
    }
}

TEST(Screens, DialogBroughtIntoReachKeepsTheOldPlaceInTheFileWhenTheProgramEndsUnderIt) {
    Sim sim({.ini = IniAt(2500, 300)});
    sim.backend.monitors = {kLaptop};
    OpenDialog(sim);
    EXPECT_EQ(Form2->Left(), 1920 - 430);
    Choose(sim, u8"終了");
    ASSERT_TRUE(sim.Finished());
    EXPECT_EQ(StoredPosition(sim), "2500,300");
}

TEST(Screens, DialogLeftOnAScreenThatWentAwayWhileItWasHiddenComesBackAtTheNextOpening) {
    Sim sim({.ini = IniAt(2500, 300)});
    sim.backend.monitors = {kLaptop, kRight};
    OpenDialog(sim);
    EXPECT_EQ(Form2->Left(), 2500);
    CloseDialog(sim);
    sim.backend.monitors = {kLaptop};  // undocked
    OpenDialog(sim);
    EXPECT_EQ(Form2->Left(), 1920 - 430);
    EXPECT_EQ(Form2->Top(), 300);
    EXPECT_EQ(StoredPosition(sim), "2500,300");
    CloseDialog(sim);
    EXPECT_EQ(StoredPosition(sim), "1490,300");
}

}  // namespace
