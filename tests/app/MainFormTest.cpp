// The main form in whole-program runs: start-up, the tray, the guarded windows, exit and its save.
#include <gtest/gtest.h>

#include <algorithm>

#include "Sim.h"
#include "forms/MainForm.h"
#include "forms/SetForm.h"
#include "ui/Application.h"

namespace {

using ui::WmLButtonDown;
using ui::WmRButtonDown;

// Linear search of the fake system's log for an exact entry. It is used where only the entry's
// presence matters, not its position or count.
bool Logged(const os::FakeSystem& sys, const std::string& entry) {
    return std::find(sys.log.begin(), sys.log.end(), entry) != sys.log.end();
}

// One Sim runs the whole start-up before the first check. Afterwards the application window and
// all five forms are hidden, the tray icon carries the title and version as its tooltip, and both
// main timers run at 1000 ms.
TEST(MainForm, StartsHiddenWithTrayIconAndBothTimersAtOneSecond) {
    Sim sim;
    ASSERT_NE(Form1, nullptr);
    EXPECT_EQ(sim.backend.appTitle, "Hinomado");
    EXPECT_TRUE(sim.sys.IconPresent());
    EXPECT_EQ(sim.sys.IconTip(), "Hinomado Ver1.03");
    // The icon is first modified (absent: refused), then added.
    EXPECT_EQ(std::count(sim.sys.log.begin(), sim.sys.log.end(), "NotifyIcon(Modify,Hinomado Ver1.03)"), 1);
    EXPECT_FALSE(sim.backend.appVisible);
    for (const char* form : {"TForm1", "TForm2", "TForm3", "TForm4", "TForm5"}) EXPECT_FALSE(sim.Visible(form)) << form;
    EXPECT_TRUE(sim.backend.TimerRunning(Form1->Timer1));
    EXPECT_TRUE(sim.backend.TimerRunning(Form1->Timer2));
    EXPECT_EQ(Form1->Timer1.Interval(), 1000u);
    EXPECT_EQ(Form1->Timer2.Interval(), 1000u);
    // Due at exactly Now() + 1000: no simulated time passes between start-up and this check, so
    // the timer was armed at the current time.
    EXPECT_EQ(sim.backend.TimerDue(Form1->Timer1), sim.backend.Now() + 1000);
    // Busy and Action both start at 0: no window is open and no command has been chosen yet.
    EXPECT_EQ(Form1->Busy, 0);
    EXPECT_EQ(Form1->Action, 0);
    EXPECT_EQ(Form1->VersionText, "1.03");
}

// Only the platform-2 cases expect the command enabled, whatever their minor version. Platforms 0,
// 1 and 3 all expect it greyed, with minor versions from 0 to 90.
TEST(MainForm, LockCommandIsGreyedOffTheNtFamily) {
    struct Case {
        uint32_t platform, minor;
        bool enabled;
    };
    for (Case c : {Case{2, 0, true}, Case{2, 3, true}, Case{1, 10, false}, Case{1, 90, false}, Case{1, 0, false},
                   Case{0, 0, false}, Case{3, 0, false}}) {
        // Each case starts its own run, so the platform values are in place before the menu is
        // built.
        Sim sim({.platformId = c.platform, .minorVersion = c.minor});
        // The enabled state read here must equal the case's flag before any menu is opened.
        EXPECT_EQ(Form1->N7.Enabled(), c.enabled) << c.platform << "/" << c.minor;
        // A greyed command cannot be chosen.
        sim.Tray(WmRButtonDown);
        sim.Menu(u8"ﾊﾟｿｺﾝのﾛｯｸ");
        // A greyed item chosen through Menu leaves Action at 0; an enabled one records akLock.
        EXPECT_EQ(Form1->Action, c.enabled ? core::akLock : 0);
        // Only an enabled lock opened TForm3, so only that case has a window to close.
        if (c.enabled) sim.CloseForm("TForm3");
    }
}

// A right press on the tray icon opens the popup at the cursor. It lists eleven entries: nine
// commands, a separator spelt "-", and the exit command.
TEST(MainForm, RightPressOpensTheMenuAtTheCursorWithTheTenCommands) {
    Sim sim;
    // The cursor is placed at a distinct point so the popup's position can be traced back to it.
    sim.backend.cursor = {1200, 780};
    sim.Tray(WmRButtonDown);
    ASSERT_TRUE(sim.MenuOpen());
    EXPECT_EQ(sim.backend.openMenuAt.X, 1200);
    EXPECT_EQ(sim.backend.openMenuAt.Y, 780);
    std::vector<std::string> captions;
    std::vector<int> images;
    for (ui::MenuItem* item : sim.backend.openMenu->Items()) {
        captions.push_back(item->Caption());
        images.push_back(item->ImageIndex());
    }
    EXPECT_EQ(captions, (std::vector<std::string>{u8"シャットダウン", u8"スタンバイ", u8"休止", u8"再起動", u8"ログオフ",
                                                  u8"ｽｸﾘｰﾝｾｰﾊﾞｰ起動", u8"ﾊﾟｿｺﾝのﾛｯｸ", u8"目の体操(VDT)", u8"設定", "-",
                                                  u8"終了"}));
    // Each image index pairs with the caption at the same position; the separator and the exit
    // command carry -1.
    EXPECT_EQ(images, (std::vector<int>{6, 5, 7, 4, 1, 0, 2, 8, 3, -1, -1}));
    // The menu needs the program in the foreground, or it would not close when the user clicks away.
    auto fg = std::find(sim.backend.calls.begin(), sim.backend.calls.end(), "SetForegroundWindow(Application)");
    auto popup = std::find(sim.backend.calls.begin(), sim.backend.calls.end(), "Popup(1200,780)");
    EXPECT_LT(fg, popup);
}

// Every command opens its window and records its action, the settings command recording 0. While
// the window is open Busy is 1 and both main timers are stopped. Closing it sets Busy back to 0.
TEST(MainForm, CommandsOpenTheirWindowAndRecordTheirAction) {
    struct Case {
        const char* caption;
        int32_t action;
        const char* form;
    };
    for (Case c : {Case{u8"シャットダウン", core::akShutdown, "TForm3"}, Case{u8"スタンバイ", core::akStandby, "TForm3"},
                   Case{u8"休止", core::akHibernate, "TForm3"}, Case{u8"再起動", core::akRestart, "TForm3"},
                   Case{u8"ログオフ", core::akLogoff, "TForm3"}, Case{u8"ｽｸﾘｰﾝｾｰﾊﾞｰ起動", core::akScreenSaver, "TForm3"},
                   Case{u8"ﾊﾟｿｺﾝのﾛｯｸ", core::akLock, "TForm3"}, Case{u8"目の体操(VDT)", core::akEyeExercise, "TForm5"},
                   Case{u8"設定", 0, "TForm2"}}) {
        Sim sim;
        sim.Tray(WmRButtonDown);
        sim.Menu(c.caption);
        EXPECT_EQ(Form1->Action, c.action) << c.caption;
        EXPECT_TRUE(sim.Visible(c.form)) << c.caption;
        EXPECT_EQ(Form1->Busy, 1);
        EXPECT_FALSE(sim.backend.TimerRunning(Form1->Timer1));
        EXPECT_FALSE(sim.backend.TimerRunning(Form1->Timer2));
        // Five seconds pass before the close. If the timers kept their old schedule, their due
        // times would no longer be exactly Now() + 1000.
        sim.Advance(5000);
        sim.CloseForm(c.form);
        EXPECT_FALSE(sim.Visible(c.form));
        EXPECT_EQ(Form1->Busy, 0);
        // Re-enabled timers start a full period from the close.
        EXPECT_EQ(sim.backend.TimerDue(Form1->Timer1), sim.backend.Now() + 1000) << c.caption;
        EXPECT_EQ(sim.backend.TimerDue(Form1->Timer2), sim.backend.Now() + 1000) << c.caption;
    }
}

// A left press opens the dialog, and presses that come while it is open are held back by Busy. The
// menu still opens and its commands still overwrite Action, but they open no second window.
TEST(MainForm, WhileAWindowIsOpenOnlyTheActionChangesAndTheMenuStillOpens) {
    Sim sim;
    sim.Tray(WmLButtonDown);
    ASSERT_TRUE(sim.Visible("TForm2"));
    // Busy is 1 here, so the press is ignored and the open dialog stays as it is.
    sim.Tray(WmLButtonDown);  // a second left press: nothing
    EXPECT_TRUE(sim.Visible("TForm2"));
    EXPECT_EQ(Form1->Busy, 1);

    sim.Tray(WmRButtonDown);
    ASSERT_TRUE(sim.MenuOpen());
    // With the dialog open, choosing restart only stores akRestart; TForm3 is not shown.
    sim.Menu(u8"再起動");
    EXPECT_EQ(Form1->Action, core::akRestart);
    EXPECT_FALSE(sim.Visible("TForm3"));
    sim.Tray(WmRButtonDown);
    // Choosing the settings command while its own dialog is open leaves that dialog visible and
    // opens nothing more.
    sim.Menu(u8"設定");
    EXPECT_TRUE(sim.Visible("TForm2"));
    EXPECT_FALSE(sim.Visible("TForm3"));
    // The main timers stay stopped for as long as any guarded window is open.
    EXPECT_FALSE(sim.backend.TimerRunning(Form1->Timer1));

    sim.CloseForm("TForm2");
    EXPECT_EQ(Form1->Busy, 0);
    // Closing the dialog does not clear Action: the restart chosen while it was open is kept.
    EXPECT_EQ(Form1->Action, core::akRestart);
    // The guard is free again: the next left press opens the dialog.
    sim.Tray(WmLButtonDown);
    EXPECT_TRUE(sim.Visible("TForm2"));
}

// None of these six mouse messages opens the menu or the dialog, and none sets Busy. Only the left
// and right button-down messages act.
TEST(MainForm, OnlyTheTwoPressesAct) {
    for (uint32_t m : {ui::WmMouseMove, ui::WmLButtonUp, ui::WmRButtonUp, ui::WmLButtonDblClk, ui::WmRButtonDblClk,
                       ui::WmMButtonDown}) {
        Sim sim;
        sim.Tray(m);
        EXPECT_FALSE(sim.MenuOpen()) << m;
        EXPECT_FALSE(sim.Visible("TForm2")) << m;
        EXPECT_EQ(Form1->Busy, 0) << m;
    }
}

// A system minimise shortens the tooltip and re-adds an icon the shell has dropped. The
// application window is placed at the form's bounds before the minimise is passed on, and it stays
// hidden.
TEST(MainForm, MinimiseCommandShortensTheTooltipAndBringsALostIconBack) {
    Sim sim;
    // These bounds reappear in the expected SetWindowPos entry below.
    Form1->SetBounds({192, 114, 200, 150});
    // wParam is compared for equality, so a neighbouring value leaves the full tooltip in place.
    sim.Message(ui::WmSysCommand, ui::ScMinimize + 1);  // compared whole: not a minimise
    EXPECT_EQ(sim.sys.IconTip(), "Hinomado Ver1.03");

    // The icon is deleted straight through the fake, so only the minimise handler can bring it
    // back.
    sim.sys.NotifyIcon(os::TrayOp::Delete, Form1->IconData);  // the shell lost the icon
    sim.Message(ui::WmSysCommand, ui::ScMinimize);
    EXPECT_TRUE(sim.sys.IconPresent());
    // After a minimise the tooltip is the six-character short form, not the full title with
    // version.
    EXPECT_EQ(sim.sys.IconTip(), "Hinoma");
    auto& calls = sim.backend.calls;
    // The application window is moved to the form's bounds before it gets its own default handling
    // of the message.
    auto pos = std::find(calls.begin(), calls.end(), "SetWindowPos(Application,1,192,114,200,150,4)");
    auto def = std::find(calls.begin(), calls.end(), "DefWindowProc(Application,WM_SYSCOMMAND,61472)");
    ASSERT_NE(pos, calls.end());
    ASSERT_NE(def, calls.end());
    EXPECT_LT(pos, def);
    // The last call hands the same message to the form's default handling, after the
    // application's.
    EXPECT_EQ(calls.back(), "DefWindowProc(TForm1,WM_SYSCOMMAND,61472)");  // then passed on
    // The application window is never shown, even after it has been placed and minimised.
    EXPECT_FALSE(sim.backend.appVisible);
}

// The taskbar-created message re-adds the icon with the full tooltip, unlike the minimise path.
TEST(MainForm, TaskbarRestartAddsTheIconAgainWithItsTooltip) {
    Sim sim;
    sim.sys.NotifyIcon(os::TrayOp::Delete, Form1->IconData);
    sim.Message(sim.sys.TaskbarCreatedMessage());
    EXPECT_TRUE(sim.sys.IconPresent());
    EXPECT_EQ(sim.sys.IconTip(), "Hinomado Ver1.03");
}

// The shell refuses the first two adds. The TrayRetry timer tries again every 2000 ms, so the
// third add, 4000 ms after start, succeeds and the timer stops.
TEST(MainForm, TrayIconRefusedTwiceByTheShellIsAddedOnTheThirdTry) {
    // Start-up is held back so the refusal count is set before the first add.
    Sim sim{{.start = false}};
    sim.sys.trayAddRefusals = 2;  // the taskbar is not up yet at logon
    sim.Start();
    auto adds = [&] { return std::count(sim.sys.log.begin(), sim.sys.log.end(), "NotifyIcon(Add,Hinomado Ver1.03)"); };
    EXPECT_FALSE(sim.sys.IconPresent());
    EXPECT_EQ(adds(), 1);
    sim.Advance(2000);
    EXPECT_FALSE(sim.sys.IconPresent());
    EXPECT_EQ(adds(), 2);
    sim.Advance(2000);
    EXPECT_TRUE(sim.sys.IconPresent());
    EXPECT_EQ(sim.sys.IconTip(), "Hinomado Ver1.03");
    EXPECT_EQ(adds(), 3);
    // A full minute later the count is still 3, and TrayRetry is no longer running.
    sim.Advance(60000);  // in: no more tries
    EXPECT_EQ(adds(), 3);
    EXPECT_FALSE(sim.backend.TimerRunning(Form1->TrayRetry));
}

// The retry also covers an add refused after the taskbar-created message: 2000 ms later the icon
// is in with its full tooltip.
TEST(MainForm, TrayIconRefusedAfterTheShellRestartedIsTriedAgainUntilItIsIn) {
    Sim sim;
    sim.sys.NotifyIcon(os::TrayOp::Delete, Form1->IconData);
    sim.sys.trayAddRefusals = 1;
    sim.Message(sim.sys.TaskbarCreatedMessage());
    EXPECT_FALSE(sim.sys.IconPresent());
    sim.Advance(2000);
    EXPECT_TRUE(sim.sys.IconPresent());
    EXPECT_EQ(sim.sys.IconTip(), "Hinomado Ver1.03");
}

// The query is dispatched straight to the form while the dialog holds Busy at 1. It is answered
// with Result 1 at once, and the dialog is not closed.
TEST(MainForm, EndOfSessionIsAnsweredAtOnceEvenWithAWindowOpen) {
    Sim sim;
    sim.Tray(WmLButtonDown);
    ui::Message m{ui::WmQueryEndSession, 0, 0, 0};
    // m is passed by reference, so the Result set during dispatch can be read afterwards.
    sim.Do([&] { Form1->Dispatch(m); });
    EXPECT_EQ(m.Result, 1);
    EXPECT_TRUE(sim.Visible("TForm2"));
}

// Choosing exit ends the run with code 0. The settings file is written with every key, and only
// after that is the tray icon deleted and the mutex released.
TEST(MainForm, ExitSavesEveryKeyThenRemovesTheIcon) {
    Sim sim;
    sim.Tray(WmRButtonDown);
    sim.Menu(u8"終了");
    EXPECT_TRUE(sim.Finished());
    EXPECT_EQ(sim.ExitCode(), 0);
    EXPECT_FALSE(sim.sys.IconPresent());
    // With no file to start from, every key takes its default: Top and Left 10, OP1 in Setting and
    // OP_SOUND 1, the rest 0. Lines end in CRLF and the sections come in the order Main, Setting,
    // Options.
    EXPECT_EQ(sim.Ini(),
              "[Main]\r\nTop=10\r\nLeft=10\r\n"
              "[Setting]\r\nDate_OP1=0\r\nDate_OP2=0\r\nDate_OP3=0\r\nDate_OP4=0\r\nDate_OP5=0\r\nDate_OP6=0\r\n"
              "Date_OP7=0\r\nOP1=1\r\nOP2=0\r\nH=0\r\nM=0\r\nCoffee1=0\r\nCoffeeH1=0\r\nCoffeeM1=0\r\nCoffee2=0\r\n"
              "CoffeeH2=0\r\nCoffeeM2=0\r\nVdtTime=0\r\n"
              "[Options]\r\nOP1=0\r\nOP_OFF=0\r\nOP_SOUND=1\r\n");
    // The whole-file write must come before the icon's deletion in the fake's log.
    auto save = std::find(sim.sys.log.begin(), sim.sys.log.end(), "ReplaceWholeFile(C:\\Tools\\Hinomado.INI)");
    auto remove = std::find(sim.sys.log.begin(), sim.sys.log.end(), "NotifyIcon(Delete,Hinomado Ver1.03)");
    ASSERT_NE(save, sim.sys.log.end());
    EXPECT_LT(save, remove);
    EXPECT_TRUE(Logged(sim.sys, "ReleaseMutex"));
}

// A file edited by hand is read leniently: a comment line, a negative number, a hex value and a
// non-number are all accepted. On save, the file's own lines and order are kept, and only the
// values are rewritten.
TEST(MainForm, HandEditedFileIsLoadedAsWrittenAndSavedBackKeepingItsOtherLines) {
    const std::string ini =
        "; my settings\r\n[Main]\r\nLeft=-1200\r\nTop=0x10\r\n[Setting]\r\nH=99\r\nOP1=0\r\nOP2=0\r\nDate_OP2=2\r\n"
        "M=word\r\n[Options]\r\nOP1=1\r\n";
    Sim sim({.ini = ini});
    const core::Settings& s = Form1->Settings;
    EXPECT_EQ(s.Main_Left, -1200);
    EXPECT_EQ(s.Main_Top, 16);
    EXPECT_EQ(s.Setting_H, 99);
    EXPECT_EQ(s.Setting_M, 0);
    EXPECT_FALSE(s.Setting_OP1);
    EXPECT_FALSE(s.Setting_OP2);
    // The key Date_OP2 maps to index 1, so the array is zero-based while the key names count from
    // 1.
    EXPECT_TRUE(s.Setting_Date_OP[1]);
    EXPECT_TRUE(s.Options_OP1);
    sim.Tray(WmRButtonDown);
    sim.Menu(u8"終了");
    const std::string saved = sim.Ini();
    // rfind(..., 0) == 0 tests for a prefix. The comment line and the file's order, Left before
    // Top, are kept, and Top's 0x10 is written back as decimal 16.
    EXPECT_EQ(saved.rfind("; my settings\r\n[Main]\r\nLeft=-1200\r\nTop=16\r\n", 0), 0u) << saved;
    // Date_OP2=2 is read as set and written back as 1; M=word is read as 0 and written back as 0.
    EXPECT_NE(saved.find("H=99\r\nOP1=0\r\nOP2=0\r\nDate_OP2=1\r\nM=0\r\n"), std::string::npos) << saved;
}

// Exit chosen while the dialog holds Busy still ends the program, removes the icon and writes the
// file.
TEST(MainForm, ExitChosenWhileTheDialogIsOpenEndsTheProgram) {
    Sim sim;
    sim.Tray(WmLButtonDown);
    sim.Tray(WmRButtonDown);
    sim.Menu(u8"終了");
    EXPECT_TRUE(sim.Finished());
    EXPECT_FALSE(sim.sys.IconPresent());
    EXPECT_FALSE(sim.Ini().empty());
}

// The second copy is refused whenever its file name matches the first's, even from another folder.
// A different file name starts normally.
TEST(SingleInstance, SecondStartOfTheSameFileNameEndsAtOnce) {
    struct Case {
        const char* second;
        bool refused;
    };
    for (Case c : {Case{"C:\\Tools\\Hinomado.exe", true}, Case{"D:\\Other\\Hinomado.exe", true},
                   Case{"C:\\Tools\\Copy.exe", false}}) {
        Sim first;
        Sim second({.exePath = c.second, .start = false});
        // Copying the mutex table lets the second run see the mutex the first one created.
        second.sys.mutexes = first.sys.mutexes;
        second.Start();
        EXPECT_EQ(second.Finished(), c.refused) << c.second;
        if (c.refused) {
            EXPECT_EQ(second.ExitCode(), 0);
            EXPECT_FALSE(second.sys.IconPresent());
            // A refused start writes no file, and it logs no release of a mutex it never owned.
            EXPECT_TRUE(second.sys.files.empty());
            EXPECT_FALSE(Logged(second.sys, "ReleaseMutex"));
        }
        // The first run keeps its icon whatever happened to the second.
        EXPECT_TRUE(first.sys.IconPresent());
    }
}

// The mutex exists but cannot be opened. This start ends too, with code 0 and no icon.
TEST(SingleInstance, StartThatLosesTheRaceEndsToo) {
    Sim first;
    Sim second({.start = false});
    second.sys.mutexes = first.sys.mutexes;
    second.sys.openMutexFails = true;
    second.Start();
    EXPECT_TRUE(second.Finished());
    EXPECT_EQ(second.ExitCode(), 0);
    EXPECT_FALSE(second.sys.IconPresent());
}

// After the first copy exits through its menu its mutex is released, so a second start finds the
// name free and runs.
TEST(SingleInstance, StartsNormallyAfterTheFirstCopyHasEnded) {
    Sim first;
    first.Tray(WmRButtonDown);
    first.Menu(u8"終了");
    ASSERT_TRUE(first.Finished());
    Sim second({.start = false});
    second.sys.mutexes = first.sys.mutexes;
    second.Start();
    EXPECT_FALSE(second.Finished());
    EXPECT_TRUE(second.sys.IconPresent());
}

}  // namespace
