// The settings file as a user's machine treats it: a folder or file that cannot be written, a file that
// another program holds for a moment or for long, a file that cannot be read, and what an interrupted
// save left behind. Whatever happens, the program can be closed and the file keeps every byte it had.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Sim.h"
#include "forms/MainForm.h"
#include "forms/SetForm.h"
#include "forms/SettingsFile.h"
#include "ui/Application.h"
#include "ui/Controls.h"

namespace {

const char kIni[] = "C:\\Tools\\Hinomado.INI";
const char kBox[] = u8"Hinomado|C:\\Tools\\Hinomado.INI に書き込めません。";
// Written by hand: the comment must survive every save, and no failed save may touch any of it.
const std::string kHandWritten = "; my own notes\r\n[Setting]\r\nH=7\r\n";

// What stands in the way of the save.
enum class Obstacle {
    None,
    ReadOnlyFile,  // the user made it read-only: no retry
    HeldForGood,   // a folder that refuses every write, or a file held without sharing for long
    Unreadable,    // exists but cannot be read: rebuilding it from nothing would drop the user's lines
};

void Put(Sim& sim, Obstacle obstacle) {
    switch (obstacle) {
        case Obstacle::None:
            break;
        case Obstacle::ReadOnlyFile:
            sim.sys.readOnly.insert(kIni);
            break;
        case Obstacle::HeldForGood:
            sim.sys.busy[kIni] = 1000;
            break;
        case Obstacle::Unreadable:
            sim.sys.unreadable.insert(kIni);
            break;
    }
}

long Sleeps(const Sim& sim) { return std::count(sim.sys.log.begin(), sim.sys.log.end(), "Sleep(100)"); }

TEST(SettingsFile, ExitEndsTheProgramAfterTheMessageWhenTheFileCannotBeWritten) {
    const struct {
        Obstacle obstacle;
        long sleeps;  // retries, 100 ms each, before the message
    } cases[] = {
        {Obstacle::ReadOnlyFile, 0},
        {Obstacle::HeldForGood, kFileRetryTotalMs / kFileRetryStepMs},
        {Obstacle::Unreadable, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.obstacle));
        Sim sim({.ini = kHandWritten});
        Put(sim, c.obstacle);
        sim.Tray(ui::WmRButtonDown);
        sim.Menu(u8"終了");
        ASSERT_EQ(sim.backend.errorBoxes.size(), 1u);
        EXPECT_EQ(sim.backend.errorBoxes.back(), kBox);
        EXPECT_TRUE(sim.Finished());
        EXPECT_EQ(sim.ExitCode(), 0);
        EXPECT_FALSE(sim.sys.IconPresent());
        EXPECT_EQ(sim.Ini(), kHandWritten);
        EXPECT_EQ(Sleeps(sim), c.sleeps);
    }
}

TEST(SettingsFile, DialogClosesAfterTheMessageAndTheScheduleUsesItsValues) {
    for (Obstacle obstacle : {Obstacle::ReadOnlyFile, Obstacle::HeldForGood, Obstacle::Unreadable}) {
        SCOPED_TRACE(static_cast<int>(obstacle));
        Sim sim({.ini = kHandWritten});  // the clock starts at 09:00:00
        Put(sim, obstacle);
        sim.Tray(ui::WmLButtonDown);
        ASSERT_TRUE(sim.Visible("TForm2"));
        // A coffee break at 09:02.
        ASSERT_TRUE(sim.backend.ClickControl(Form2->CheckBox10));
        ASSERT_TRUE(sim.backend.TypeText(Form2->CSpinEdit3, "9"));
        ASSERT_TRUE(sim.backend.TypeText(Form2->CSpinEdit4, "2"));
        ASSERT_TRUE(sim.backend.ClickControl(Form2->Button1));
        sim.Advance(0);
        ASSERT_EQ(sim.backend.errorBoxes.size(), 1u);
        EXPECT_EQ(sim.backend.errorBoxes.back(), kBox);
        EXPECT_FALSE(sim.Visible("TForm2"));
        EXPECT_EQ(Form1->Busy, 0);
        EXPECT_TRUE(Form1->Settings.Setting_Coffee1);
        EXPECT_EQ(sim.Ini(), kHandWritten);
        sim.Advance(60 * 1000);
        EXPECT_FALSE(sim.Visible("TForm4"));
        sim.Advance(65 * 1000);
        EXPECT_TRUE(sim.Visible("TForm4"));
    }
}

TEST(SettingsFile, FileHeldBrieflyIsSavedOnceItIsFreeAndOnlyThen) {
    const struct {
        int heldTries;  // reads and replaces that meet a sharing violation
        bool saved;
    } cases[] = {
        {0, true},
        {1, true},
        {4, true},
        {static_cast<int>(kFileRetryTotalMs / kFileRetryStepMs), true},  // free at the last try
        {static_cast<int>(kFileRetryTotalMs / kFileRetryStepMs) + 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heldTries);
        Sim sim({.ini = kHandWritten});
        sim.Tray(ui::WmLButtonDown);
        ASSERT_TRUE(sim.backend.TypeText(Form2->CSpinEdit1, "21"));
        sim.sys.busy[kIni] = c.heldTries;
        const uint64_t before = sim.backend.Now();
        ASSERT_TRUE(sim.backend.ClickControl(Form2->Button1));
        sim.Advance(0);
        EXPECT_FALSE(sim.Visible("TForm2"));
        // The loop was blocked for the retries only, 100 ms each, one second at most.
        EXPECT_EQ(sim.backend.Now() - before, std::min<uint64_t>(c.heldTries, 10) * kFileRetryStepMs);
        if (c.saved) {
            EXPECT_TRUE(sim.backend.errorBoxes.empty());
            EXPECT_EQ(sim.Ini().rfind("; my own notes\r\n[Setting]\r\nH=21\r\n", 0), 0u) << sim.Ini();
        } else {
            ASSERT_EQ(sim.backend.errorBoxes.size(), 1u);
            EXPECT_EQ(sim.backend.errorBoxes.back(), kBox);
            EXPECT_EQ(sim.Ini(), kHandWritten);
        }
        // The timers rest during the retries and tick one second after the dialog closed, as always.
        EXPECT_EQ(sim.backend.TimerDue(Form1->Timer1), sim.backend.Now() + 1000);
        EXPECT_EQ(sim.backend.TimerDue(Form1->Timer2), sim.backend.Now() + 1000);
    }
}

TEST(SettingsFile, FileHeldAtStartIsLoadedOnceItIsFree) {
    Sim sim({.ini = kHandWritten, .start = false});
    sim.sys.busy[kIni] = 3;
    sim.Start();
    EXPECT_EQ(Form1->Settings.Setting_H, 7);
    EXPECT_EQ(Sleeps(sim), 3);
}

TEST(SettingsFile, StartPutsRightWhatAnInterruptedSaveLeft) {
    const std::string ini = kIni;
    const std::string newer = "; my own notes\r\n[Setting]\r\nH=9\r\n";
    const struct {
        const char* what;
        bool file, fresh, backup;  // the file itself, the new contents beside it, the old file moved aside
    } cases[] = {
        {"cut while the new contents were written", true, true, false},
        {"cut after the old file was moved aside", false, true, true},
        {"cut after the new file took its place", true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Sim sim({.start = false});
        if (c.file) sim.sys.files[ini] = kHandWritten;
        if (c.fresh) sim.sys.files[ini + ".new"] = newer.substr(0, 20);  // cut off in the middle
        if (c.backup) sim.sys.files[ini + ".old"] = kHandWritten;
        sim.Start();
        EXPECT_EQ(sim.Ini(), kHandWritten);
        EXPECT_EQ(sim.sys.files.count(ini + ".new"), 0u);
        EXPECT_EQ(sim.sys.files.count(ini + ".old"), 0u);
        EXPECT_EQ(Form1->Settings.Setting_H, 7);
    }
}

}  // namespace
