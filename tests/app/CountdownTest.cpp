// The countdown window in whole-program runs: from the tray command through thirty seconds of virtual
// time to the power request at zero, or to the cancel button.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Sim.h"
#include "forms/Coffee.h"
#include "forms/MainForm.h"
#include "forms/TimeForm.h"
#include "forms/VdtForm.h"
#include "ui/Application.h"

namespace {

using Log = std::vector<std::string>;

constexpr uint32_t kNt = 2;  // dwPlatformId of the NT family
constexpr uint32_t kWin9x = 1;

Sim::Options Nt(std::string ini = {}) {
    return {.platformId = kNt, .minorVersion = 0, .ini = std::move(ini)};
}
Sim::Options Win98(std::string ini = {}) {
    return {.platformId = kWin9x, .minorVersion = 10, .ini = std::move(ini)};
}

void Choose(Sim& sim, const std::string& caption) {
    sim.Tray(ui::WmRButtonDown);
    ASSERT_TRUE(sim.MenuOpen());
    sim.Menu(caption);
}

void PressStop(Sim& sim) {
    ASSERT_TRUE(sim.backend.ClickButton(Form3->Button1));
    sim.Advance(0);
}

const ui::HeadlessBackend::ControlState& Shown(const Sim& sim, const ui::Control& control) {
    const auto* state = sim.backend.ControlOf(control);
    EXPECT_NE(state, nullptr);
    static const ui::HeadlessBackend::ControlState none;
    return state ? *state : none;
}

const ui::HeadlessBackend::WindowState& Window3(const Sim& sim) { return *sim.backend.Window("TForm3"); }

// Where `entry` stands in the fake's log; the log's size when it is not there.
size_t At(const Sim& sim, const std::string& entry) {
    const Log& log = sim.sys.log;
    return static_cast<size_t>(std::find(log.begin(), log.end(), entry) - log.begin());
}

std::vector<std::string> SecondsTexts(int from, int to) {
    std::vector<std::string> texts;
    for (int s = from; s >= to; --s) texts.push_back(std::to_string(s) + u8"秒");
    return texts;
}

TEST(Countdown, FullCountShowsEverySecondFadesAndShutsDownOnceAtTheThirtiethTick) {
    Sim sim(Nt());
    Choose(sim, u8"シャットダウン");
    ASSERT_TRUE(sim.Visible("TForm3"));
    EXPECT_EQ(Shown(sim, Form3->Label1).text, u8"シャットダウンまで");
    EXPECT_EQ(Shown(sim, Form3->Label2).text, u8"30秒");
    EXPECT_TRUE(Window3(sim).topmost);
    EXPECT_TRUE(Window3(sim).exStyle & ui::WsExLayered);
    EXPECT_EQ(Window3(sim).alphas, (std::vector<int>{255}));
    EXPECT_EQ(Form3->OsVersion(), "40");

    sim.Advance(29000);
    // The design text, then 30秒 at opening and one text per tick down to 1秒: never 0.
    std::vector<std::string> expected{u8"00秒"};
    for (const auto& t : SecondsTexts(30, 1)) expected.push_back(t);
    EXPECT_EQ(Shown(sim, Form3->Label2).texts, expected);
    std::vector<int> alphas{255};
    for (int count = 29; count >= 1; --count) alphas.push_back(8 * count + 4);
    EXPECT_EQ(Window3(sim).alphas, alphas);
    EXPECT_EQ(alphas[1], 236);
    EXPECT_EQ(alphas.back(), 12);
    EXPECT_TRUE(sim.sys.requests.empty());

    sim.Advance(999);
    EXPECT_TRUE(sim.sys.requests.empty());
    EXPECT_TRUE(sim.Visible("TForm3"));

    sim.Advance(1);
    EXPECT_EQ(sim.sys.requests, (Log{"ExitWindowsEx(9)"}));
    EXPECT_FALSE(sim.Visible("TForm3"));
    EXPECT_EQ(Window3(sim).alpha, 0);
    EXPECT_EQ(Shown(sim, Form3->Label2).text, u8"1秒");
    EXPECT_EQ(Form1->Busy, 0);
    EXPECT_TRUE(sim.backend.TimerRunning(Form1->Timer1));
    // The privilege step comes first, its last error cleared before the adjustment and read after it.
    EXPECT_LT(At(sim, "OpenProcessToken(40)"), At(sim, "SetLastError(0)"));
    EXPECT_LT(At(sim, "SetLastError(0)"), At(sim, "AdjustTokenPrivileges(19,2)"));
    EXPECT_LT(At(sim, "AdjustTokenPrivileges(19,2)"), At(sim, "GetLastError"));
    EXPECT_LT(At(sim, "GetLastError"), At(sim, "ExitWindowsEx(9)"));

    sim.Advance(120000);
    EXPECT_EQ(sim.sys.requests.size(), 1u);
}

TEST(Countdown, WindowIsASkyBluePanelCentredOnTheDesktop) {
    Sim sim(Nt());
    sim.backend.monitors = {{{0, 0, 1024, 768}, {0, 0, 1024, 768}, 96}};
    Choose(sim, u8"休止");
    const auto& w = Window3(sim);
    EXPECT_EQ(w.bounds.Width, 172);
    EXPECT_EQ(w.bounds.Height, 117);
    EXPECT_EQ(w.bounds.Left, (1024 - 172) / 2);
    EXPECT_EQ(w.bounds.Top, (768 - 117) / 2);
    EXPECT_EQ(w.color, ui::Colors::SkyBlue);
    const auto& shape = Shown(sim, Form3->Shape1);
    EXPECT_EQ(shape.color, ui::Colors::SkyBlue);
    EXPECT_EQ(shape.bounds.Width, 172);
    EXPECT_EQ(shape.bounds.Height, 117);
    const auto& seconds = Shown(sim, Form3->Label2);
    EXPECT_EQ(seconds.font.color, ui::Colors::Red);
    EXPECT_EQ(seconds.alignment, ui::Alignment::Right);
    EXPECT_EQ(seconds.bounds.Width, 50);  // fixed: the text sits at its right edge
    EXPECT_EQ(Shown(sim, Form3->Button1).text, u8"停止(中止)");
}

TEST(Countdown, EachCommandNamesItsActionAndMakesItsRequestAtZero) {
    struct Case {
        const char* command;
        const char* caption;
        Log requests;
    };
    const Case cases[] = {
        {u8"シャットダウン", u8"シャットダウンまで", {"ExitWindowsEx(9)"}},
        {u8"スタンバイ", u8"スタンバイまで", {"SetSystemPowerState(TRUE,TRUE)"}},
        {u8"休止", u8"休止まで", {"SetSystemPowerState(FALSE,TRUE)"}},
        {u8"再起動", u8"再起動まで", {"ExitWindowsEx(2)"}},
        {u8"ログオフ", u8"ログオフまで", {"ExitWindowsEx(0)"}},
        {u8"ｽｸﾘｰﾝｾｰﾊﾞｰ起動", u8"ｽｸﾘｰﾝｾｰﾊﾞ開始まで", {"PostMessage(desktop,WM_SYSCOMMAND,SC_SCREENSAVE,0)"}},
        {u8"ﾊﾟｿｺﾝのﾛｯｸ", u8"ﾊﾟｿｺﾝﾛｯｸまで", {"LockWorkStation()"}},
    };
    for (const Case& c : cases) {
        Sim sim(Nt());
        Choose(sim, c.command);
        EXPECT_EQ(Shown(sim, Form3->Label1).text, c.caption) << c.command;
        sim.Advance(30000);
        EXPECT_EQ(sim.sys.requests, c.requests) << c.command;
        EXPECT_FALSE(sim.Visible("TForm3")) << c.command;
    }
}

TEST(Countdown, ForceOptionAddsEwxForceToShutdownRestartAndLogoff) {
    struct Case {
        const char* command;
        std::string request;
    };
    for (const Case& c : {Case{u8"シャットダウン", "ExitWindowsEx(13)"}, Case{u8"再起動", "ExitWindowsEx(6)"},
                          Case{u8"ログオフ", "ExitWindowsEx(4)"}}) {
        Sim sim(Nt("[Options]\r\nOP1=1\r\n"));
        Choose(sim, c.command);
        sim.Advance(30000);
        EXPECT_EQ(sim.sys.requests, Log{c.request}) << c.command;
    }
}

TEST(Countdown, StopAtAnyTickMakesNoRequest) {
    for (uint64_t after : {0u, 1000u, 14500u, 29000u, 29999u}) {
        Sim sim(Nt());
        Choose(sim, u8"シャットダウン");
        sim.Advance(after);
        const std::string before = Shown(sim, Form3->Label2).text;
        PressStop(sim);
        EXPECT_FALSE(sim.Visible("TForm3")) << after;
        EXPECT_EQ(Form1->Busy, 0) << after;
        EXPECT_FALSE(sim.backend.TimerRunning(Form3->Timer1)) << after;
        sim.Advance(60000);
        EXPECT_TRUE(sim.sys.requests.empty()) << after;
        EXPECT_EQ(Shown(sim, Form3->Label2).text, before) << after;
    }
}

TEST(Countdown, CommandChosenDuringTheCountReplacesTheActionButNotTheCaption) {
    Sim sim(Nt());
    Choose(sim, u8"シャットダウン");
    sim.Advance(10000);
    EXPECT_EQ(Shown(sim, Form3->Label2).text, u8"20秒");
    Choose(sim, u8"再起動");  // the guard refuses the window; only Action changes
    EXPECT_EQ(Form1->Action, core::akRestart);
    EXPECT_EQ(Shown(sim, Form3->Label1).text, u8"シャットダウンまで");
    sim.Advance(20000);
    EXPECT_EQ(sim.sys.requests, (Log{"ExitWindowsEx(2)"}));
    EXPECT_FALSE(sim.Visible("TForm3"));
}

TEST(Countdown, EyeExerciseChosenDuringTheCountMakesZeroDoNothing) {
    Sim sim(Nt());
    Choose(sim, u8"スタンバイ");
    sim.Advance(5000);
    Choose(sim, u8"目の体操(VDT)");
    EXPECT_FALSE(sim.Visible("TForm5"));
    sim.Advance(25000);
    EXPECT_TRUE(sim.sys.requests.empty());
    EXPECT_EQ(At(sim, "OpenProcessToken(40)"), sim.sys.log.size());  // no privilege step either
    EXPECT_FALSE(sim.Visible("TForm3"));
    EXPECT_EQ(Form1->Busy, 0);
}

TEST(Countdown, OffTheNtFamilyTheWindowNeverFadesAndTheRequestIsThePlainOne) {
    struct Case {
        const char* command;
        Log requests;
    };
    for (const Case& c :
         {Case{u8"シャットダウン", {"ExitWindowsEx(1)"}}, Case{u8"再起動", {"ExitWindowsEx(2)"}},
          Case{u8"スタンバイ", {"SetSystemPowerState(TRUE,TRUE)"}}}) {
        Sim sim(Win98("[Options]\r\nOP1=1\r\n"));
        Choose(sim, c.command);
        EXPECT_EQ(Form3->OsVersion(), "98");
        EXPECT_TRUE(Window3(sim).topmost);
        sim.Advance(30000);
        EXPECT_EQ(Window3(sim).exStyle & ui::WsExLayered, 0u) << c.command;
        EXPECT_TRUE(Window3(sim).alphas.empty()) << c.command;
        EXPECT_EQ(Window3(sim).alpha, 255) << c.command;
        EXPECT_EQ(sim.sys.requests, c.requests) << c.command;
        EXPECT_EQ(At(sim, "OpenProcessToken(40)"), sim.sys.log.size()) << c.command;
    }
}

TEST(Countdown, FirstOpeningClosesTheHiddenReminderWindowsBeforeHoldingTheScreenSaver) {
    Sim sim(Nt("[Options]\r\nOP_OFF=1\r\n"));
    EXPECT_EQ(Form4->OpenFlag, 1);
    EXPECT_EQ(Form5->OpenFlag, 1);
    Choose(sim, u8"ログオフ");
    EXPECT_EQ(Form4->OpenFlag, 0);
    EXPECT_EQ(Form5->OpenFlag, 0);
    EXPECT_FALSE(sim.Visible("TForm4"));
    EXPECT_FALSE(sim.Visible("TForm5"));
    EXPECT_TRUE(sim.Visible("TForm3"));
    EXPECT_FALSE(sim.sys.screenSaverActive);
}

TEST(Countdown, ScreenSaverIsHeldOffOnlyWhenAskedAndPutBackAsItWasFound) {
    struct Case {
        bool opOff;
        bool activeBefore;
        bool stop;  // the button, else zero
    };
    for (Case c :
         {Case{true, true, false}, Case{true, true, true}, Case{true, false, false}, Case{true, false, true},
          Case{false, true, false}, Case{false, false, true}, Case{false, false, false}}) {
        Sim sim(Nt(c.opOff ? "[Options]\r\nOP_OFF=1\r\n" : "[Options]\r\nOP_OFF=0\r\n"));
        sim.sys.screenSaverActive = c.activeBefore;
        Choose(sim, u8"ｽｸﾘｰﾝｾｰﾊﾞｰ起動");
        EXPECT_EQ(sim.sys.screenSaverActive, c.opOff ? false : c.activeBefore);
        sim.Advance(10000);
        EXPECT_EQ(sim.sys.screenSaverActive, c.opOff ? false : c.activeBefore);
        if (c.stop)
            PressStop(sim);
        else
            sim.Advance(20000);
        ASSERT_FALSE(sim.Visible("TForm3"));
        EXPECT_EQ(sim.sys.screenSaverActive, c.activeBefore) << c.opOff << c.activeBefore << c.stop;
        // Never switched on when it was off before the window opened.
        if (!c.activeBefore) {
            EXPECT_EQ(At(sim, "SetScreenSaverActive(1)"), sim.sys.log.size());
        }
        if (!c.opOff) {
            EXPECT_EQ(At(sim, "SetScreenSaverActive(0)"), sim.sys.log.size());
        }
        if (c.opOff && c.activeBefore && !c.stop) {
            // At zero the screen saver is back before it is asked to start.
            EXPECT_LT(At(sim, "SetScreenSaverActive(1)"),
                      At(sim, "PostMessage(desktop,WM_SYSCOMMAND,SC_SCREENSAVE,0)"));
        }
    }
}

TEST(Countdown, ProgramEndedDuringTheCountPutsTheScreenSaverBack) {
    Sim sim(Nt("[Options]\r\nOP_OFF=1\r\n"));
    Choose(sim, u8"シャットダウン");
    sim.Advance(3000);
    ASSERT_FALSE(sim.sys.screenSaverActive);
    Choose(sim, u8"終了");
    EXPECT_TRUE(sim.Finished());
    EXPECT_TRUE(sim.sys.screenSaverActive);
    EXPECT_TRUE(sim.sys.requests.empty());
}

TEST(Countdown, SoundPlaysAtEachOpeningWhenAskedFor) {
    for (bool sound : {true, false}) {
        Sim sim(Nt(sound ? "" : "[Options]\r\nOP_SOUND=0\r\n"));
        Choose(sim, u8"再起動");
        PressStop(sim);
        Choose(sim, u8"ログオフ");
        PressStop(sim);
        EXPECT_EQ(std::count(sim.sys.log.begin(), sim.sys.log.end(), "PlaySound(MYWAVE1)"), sound ? 2 : 0);
    }
}

TEST(Countdown, EachOpeningStartsAFreshCountAndKeepsTheCaptionForAnUnknownAction) {
    Sim sim(Nt());
    Choose(sim, u8"スタンバイ");
    sim.Advance(12000);
    PressStop(sim);
    EXPECT_EQ(Shown(sim, Form3->Label2).text, u8"18秒");
    EXPECT_EQ(Window3(sim).alpha, 8 * 18 + 4);
    // Opened with an Action that names no power action: the label keeps what it said last.
    sim.Do([] {
        Form1->Action = 0;
        Form3->ShowModal();
    });
    EXPECT_EQ(Shown(sim, Form3->Label1).text, u8"スタンバイまで");
    EXPECT_EQ(Shown(sim, Form3->Label2).text, u8"30秒");
    EXPECT_EQ(Form3->Count(), 30);
    EXPECT_EQ(Window3(sim).alpha, 255);
    sim.Advance(30000);
    EXPECT_FALSE(sim.Visible("TForm3"));
    EXPECT_TRUE(sim.sys.requests.empty());
}

TEST(Countdown, RefusedPrivilegeStopsPowerRequestsButNotLogoffOrLock) {
    struct Case {
        const char* command;
        Log requests;
    };
    for (const Case& c :
         {Case{u8"シャットダウン", {}}, Case{u8"スタンバイ", {}}, Case{u8"休止", {}}, Case{u8"再起動", {}},
          Case{u8"ログオフ", {"ExitWindowsEx(0)"}}, Case{u8"ﾊﾟｿｺﾝのﾛｯｸ", {"LockWorkStation()"}}}) {
        for (int failure = 0; failure < 3; ++failure) {
            Sim sim(Nt());
            sim.sys.tokenOpens = failure != 0;
            sim.sys.privilegeKnown = failure != 1;
            sim.sys.adjustLastError = failure == 2 ? 1300 : 0;
            Choose(sim, c.command);
            sim.Advance(30000);
            EXPECT_EQ(sim.sys.requests, c.requests) << c.command << " failure " << failure;
            EXPECT_FALSE(sim.Visible("TForm3"));
        }
    }
}

TEST(Countdown, FailedSuspendIsAskedForAgainThroughSetSuspendState) {
    struct Case {
        const char* command;
        Log requests;
    };
    for (const Case& c :
         {Case{u8"スタンバイ", {"SetSystemPowerState(TRUE,TRUE)", "SetSuspendState(FALSE,TRUE,FALSE)"}},
          Case{u8"休止", {"SetSystemPowerState(FALSE,TRUE)", "SetSuspendState(TRUE,TRUE,FALSE)"}}}) {
        Sim sim(Nt());
        sim.sys.systemPowerStateSucceeds = false;
        Choose(sim, c.command);
        sim.Advance(30000);
        EXPECT_EQ(sim.sys.requests, c.requests) << c.command;
    }
}

}  // namespace
