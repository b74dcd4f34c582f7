// The program on a PC that sleeps, wakes, has its clock changed and refuses power requests: the
// countdown never acts unseen, the timers look again after a change, a refusal is told to the user.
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

// These are the entries expected when the countdown opens and when it closes. The first holds the
// system and the display on with ES_CONTINUOUS; the second, ES_CONTINUOUS alone, drops both holds.
const std::string kAwake = "SetThreadExecutionState(ES_CONTINUOUS|ES_SYSTEM_REQUIRED|ES_DISPLAY_REQUIRED)";
const std::string kAwakeCleared = "SetThreadExecutionState(ES_CONTINUOUS)";
// One hour in milliseconds, for the long-sleep cases.
constexpr uint64_t kHour = 3600 * 1000;

// An ASSERT inside this void helper returns only from the helper, so the caller goes on even if
// the menu did not open.
void Choose(Sim& sim, const std::string& caption) {
    sim.Tray(ui::WmRButtonDown);
    ASSERT_TRUE(sim.MenuOpen());
    sim.Menu(caption);
}

// Sends the power broadcast that says the system is about to suspend.
void Suspend(Sim& sim) { sim.Message(ui::WmPowerBroadcast, ui::PbtApmSuspend); }

// The entries of the fake's log that start with `prefix`, in order.
Log Entries(const Sim& sim, const std::string& prefix) {
    // rfind(prefix, 0) == 0 is a prefix test that looks only at position 0.
    Log out;
    for (const std::string& entry : sim.sys.log)
        if (entry.rfind(prefix, 0) == 0) out.push_back(entry);
    return out;
}

// An empty string stands for a control that has no state in the backend.
std::string Label(const Sim& sim, const ui::Control& control) {
    const auto* state = sim.backend.ControlOf(control);
    return state ? state->text : std::string();
}

// After the countdown closed, the program is as after the stop button: idle with both timers running.
void ExpectIdle(const Sim& sim, const std::string& what) {
    // These checks match what the stop button leaves: the countdown is hidden, Busy is 0, the main
    // timers run again and TForm3's own timer is stopped.
    EXPECT_FALSE(sim.Visible("TForm3")) << what;
    EXPECT_EQ(Form1->Busy, 0) << what;
    EXPECT_TRUE(sim.backend.TimerRunning(Form1->Timer1)) << what;
    EXPECT_TRUE(sim.backend.TimerRunning(Form1->Timer2)) << what;
    EXPECT_FALSE(sim.backend.TimerRunning(Form3->Timer1)) << what;
}

// Twelve cases run: 29, 15 or 1 seconds left, times a 5 s or 8 h sleep, times told or not told. A
// countdown that is told of the sleep, or that wakes more than 10 s past zero, is cancelled.
// Otherwise it acts in time, never early.
TEST(SleepWithCountdown, NeverActsAfterALongSleepAndOnlyInTimeAfterAShortOne) {
    struct Case {
        int left;          // seconds the label shows when the PC goes to sleep
        uint64_t sleepMs;  // how long it sleeps (or the program stands still)
        bool message;      // the system says it is suspending (a frozen process hears nothing)
    };
    std::vector<Case> cases;
    for (int left : {29, 15, 1})
        for (uint64_t sleepMs : {uint64_t{5000}, 8 * kHour})
            for (bool message : {true, false}) cases.push_back({left, sleepMs, message});

    for (const Case& c : cases) {
        const std::string what = std::to_string(c.left) + " s left, asleep " + std::to_string(c.sleepMs) +
                                 " ms" + (c.message ? ", told" : ", not told");
        Sim sim;
        Choose(sim, u8"シャットダウン");
        const uint64_t opened = sim.backend.Now();
        // The countdown starts at 30 s, so advancing 30 - left seconds makes the label show left.
        // With left 15, 15000 ms pass and the label reads 15 followed by the seconds unit.
        sim.Advance(uint64_t(30 - c.left) * 1000);
        ASSERT_EQ(Label(sim, Form3->Label2), std::to_string(c.left) + u8"秒") << what;
        if (c.message) {
            Suspend(sim);
            // Stopped as by the button, before the PC is asleep.
            EXPECT_FALSE(sim.Visible("TForm3")) << what;
        }
        // Freeze moves the clock on without running any ticks; Advance(0) then delivers the ticks
        // that come late on waking.
        sim.backend.Freeze(c.sleepMs);
        sim.Advance(0);  // the late ticks as the PC wakes

        // Told, or woken long after zero should have come: cancelled, nothing carried out.
        const uint64_t wokeAfter = uint64_t(30 - c.left) * 1000 + c.sleepMs;
        // 40000 ms is zero at 30000 plus the 10 s of grace. All the 5 s cases wake at 6000, 20000
        // or 34000 ms, so only the 8 h cases and the told cases are cancelled here.
        if (c.message || wokeAfter > 40000) {
            sim.Advance(2 * 60000);
            EXPECT_TRUE(sim.sys.requests.empty()) << what;
            ExpectIdle(sim, what);
            // Exactly one hold and one release: the cancelled countdown gave the system and the
            // display back.
            EXPECT_EQ(Entries(sim, "SetThreadExecutionState"), (Log{kAwake, kAwakeCleared})) << what;
            continue;
        }
        // A short freeze without a word: zero still comes 30 s after the opening, or at once when that
        // passed less than 10 s ago.
        const uint64_t actAt = opened + std::max<uint64_t>(30000, wokeAfter);
        // When zero has already passed on waking, the late ticks have acted and there is nothing
        // to wait for.
        if (sim.backend.Now() < actAt) {
            // Stopping 1 ms short of zero shows that nothing is requested early; the final
            // millisecond brings the request.
            sim.Advance(actAt - 1 - sim.backend.Now());
            EXPECT_TRUE(sim.sys.requests.empty()) << what;
            sim.Advance(1);
        }
        EXPECT_EQ(sim.sys.requests, (Log{"ExitWindowsEx(9)"})) << what;
        ExpectIdle(sim, what);
    }
}

// After 3 s the label reads 27. A 5 s freeze makes it read 22 at once, and the next second 21, so
// the label follows elapsed time rather than counting ticks.
TEST(SleepWithCountdown, LabelsJumpOverTheSecondsSpentAsleep) {
    Sim sim;
    Choose(sim, u8"休止");
    sim.Advance(3000);
    sim.backend.Freeze(5000);
    sim.Advance(0);
    EXPECT_EQ(Label(sim, Form3->Label2), u8"22秒");
    sim.Advance(1000);
    EXPECT_EQ(Label(sim, Form3->Label2), u8"21秒");
}

// Each way of closing releases the hold exactly once. Only reaching zero makes a request, and the
// next opening takes the hold again.
TEST(SleepWithCountdown, DisplayAndSystemStayOnWhileCountingAndAreReleasedByEveryWayOfClosing) {
    struct Case {
        const char* how;
        void (*close)(Sim&);
        Log requests;
    };
    // Each case pairs a way of closing with the requests it must leave behind.
    const Case cases[] = {
        {"stop button",
         [](Sim& s) {
             ASSERT_TRUE(s.backend.ClickButton(Form3->Button1));
             s.Advance(0);
         },
         {}},
        {"Esc",
         [](Sim& s) {
             ASSERT_TRUE(s.backend.PressEscape(*Form3));
             s.Advance(0);
         },
         {}},
        {"zero", [](Sim& s) { s.Advance(30000); }, {"ExitWindowsEx(9)"}},
        {"suspend", [](Sim& s) { Suspend(s); }, {}},
        {"frozen past zero",
         [](Sim& s) {
             // Freezing 60 s after 5 s of counting wakes 65 s after the opening, past the 40 s
             // line, so the countdown is cancelled.
             s.backend.Freeze(60000);
             s.Advance(0);
         },
         {}},
    };
    for (const Case& c : cases) {
        Sim sim;
        Choose(sim, u8"シャットダウン");
        EXPECT_EQ(Entries(sim, "SetThreadExecutionState"), (Log{kAwake})) << c.how;
        sim.Advance(5000);
        c.close(sim);
        EXPECT_FALSE(sim.Visible("TForm3")) << c.how;
        EXPECT_EQ(Entries(sim, "SetThreadExecutionState"), (Log{kAwake, kAwakeCleared})) << c.how;
        EXPECT_EQ(sim.sys.requests, c.requests) << c.how;
        // The next opening holds them again.
        Choose(sim, u8"スタンバイ");
        // The third entry is the new hold taken by the standby countdown.
        EXPECT_EQ(Entries(sim, "SetThreadExecutionState").size(), 3u) << c.how;
    }
}

// A suspend or resume with no countdown open makes no execution-state call and leaves the main
// timer running.
TEST(SleepWithCountdown, SuspendWithoutACountdownChangesNothing) {
    Sim sim;
    Suspend(sim);
    sim.Message(ui::WmPowerBroadcast, ui::PbtApmResumeSuspend);
    EXPECT_TRUE(Entries(sim, "SetThreadExecutionState").empty());
    EXPECT_FALSE(sim.Visible("TForm3"));
    EXPECT_TRUE(sim.backend.TimerRunning(Form1->Timer1));
}

// OP_SOUND=0 is appended so the runs built from this helper stay silent.
std::string Ini(const std::string& setting) {
    return "[Setting]\r\n" + setting + "[Options]\r\nOP_SOUND=0\r\n";
}

// The program started at a local time (Monday 14 December 2026 unless told otherwise).
void StartAt(Sim& sim, int dayOfMonth, int weekday, int h, int m, int s) {
    // The weekday is given separately from the day of the month; the last field is the
    // milliseconds.
    sim.sys.startTime = {2026, 12, dayOfMonth, weekday, h, m, s, 0};
    sim.Start();
}

// Both main timers have settled on 60 s intervals. A time change or either resume message brings
// each one's next tick to within a second.
TEST(ResumeAndClockChange, BothTimersLookAgainWithinASecond) {
    const struct {
        uint32_t msg;
        uintptr_t wParam;
    } messages[] = {{ui::WmTimeChange, 0},
                    {ui::WmPowerBroadcast, ui::PbtApmResumeAutomatic},
                    {ui::WmPowerBroadcast, ui::PbtApmResumeSuspend}};
    for (const auto& [msg, wParam] : messages) {
        Sim sim({.ini = Ini("Date_OP2=1\r\nH=23\r\nM=0\r\nOP1=1\r\n"), .start = false});
        StartAt(sim, 14, 1, 12, 0, 0);
        // Five and a half minutes after the start both intervals have grown to 60 s, and the
        // ASSERTs make sure of that premise.
        sim.Advance(5 * 60000 + 30000);  // both timers settled on 60 s, half a period ago
        ASSERT_EQ(Form1->Timer1.Interval(), 60000u);
        ASSERT_EQ(Form1->Timer2.Interval(), 60000u);
        sim.Message(msg, wParam);
        EXPECT_LE(sim.backend.TimerDue(Form1->Timer1), sim.backend.Now() + 1000) << msg << " " << wParam;
        EXPECT_LE(sim.backend.TimerDue(Form1->Timer2), sim.backend.Now() + 1000) << msg << " " << wParam;
    }
}

// The clock jumps to 15 s before the set moment. The countdown opens within a second of the change
// instead of waiting out the rest of a 60 s period, and 30 s later the shutdown is requested.
TEST(ResumeAndClockChange, AClockSetForwardNearTheMomentOpensTheCountdownAtOnce) {
    Sim sim({.ini = Ini("Date_OP2=1\r\nH=23\r\nM=0\r\nOP1=1\r\n"), .start = false});
    StartAt(sim, 14, 1, 22, 50, 0);
    sim.Advance(20000);  // Timer1 on 60 s, the moment 10 minutes away
    // The user corrects a clock that was 9 minutes 25 s slow: it now reads 22:59:45.
    sim.sys.clockOffsetMs = (9 * 60 + 25) * 1000;
    sim.Message(ui::WmTimeChange);
    sim.Advance(1000);
    ASSERT_TRUE(sim.Visible("TForm3"));
    sim.Advance(30000);
    EXPECT_EQ(sim.sys.requests, (Log{"ExitWindowsEx(9)"}));
}

// The run starts at 22:55 and suspends at 22:56. It is frozen through 23:00 and resumes at 23:06,
// then is watched minute by minute for 6 hours with no countdown and no request.
TEST(ResumeAndClockChange, AMomentThatPassedDuringSleepNeverFires) {
    Sim sim({.ini = Ini("Date_OP2=1\r\nH=23\r\nM=0\r\nOP1=1\r\n"), .start = false});
    StartAt(sim, 14, 1, 22, 55, 0);
    sim.Advance(60000);
    sim.Message(ui::WmPowerBroadcast, ui::PbtApmSuspend);
    // Nothing ticks during the freeze, so the passed moment is first seen only after resume.
    sim.backend.Freeze(10 * 60000);  // 22:56 .. 23:06
    sim.Message(ui::WmPowerBroadcast, ui::PbtApmResumeAutomatic);
    for (int minute = 0; minute < 6 * 60; ++minute) {
        sim.Advance(60000);
        ASSERT_FALSE(sim.Visible("TForm3")) << minute;
    }
    EXPECT_TRUE(sim.sys.requests.empty());
}

// A schedule at 00:00 opens its countdown at 23:59:30 on the day before, and only when the
// following day is ticked. The request then lands at Tuesday 00:00:00.
TEST(ScheduleAtMidnight, OpensAt235930OfTheDayBeforeTheTickedDayOnly) {
    struct Case {
        const char* days;  // Date_OP lines
        bool fires;        // a shutdown at Tuesday 00:00:00
    };
    const Case cases[] = {
        {"Date_OP3=1\r\n", true},                // Tuesday alone
        {"Date_OP2=1\r\nDate_OP3=1\r\n", true},  // Monday and Tuesday
        {"Date_OP2=1\r\n", false},               // Monday alone: its own 00:00 has passed
        {"", false},
    };
    for (const Case& c : cases) {
        // Monday 23:50:00.
        Sim sim({.ini = Ini(std::string(c.days) + "H=0\r\nM=0\r\nOP1=1\r\n"), .start = false});
        StartAt(sim, 14, 1, 23, 50, 0);
        // (9 × 60 + 29) × 1000 + 999 = 569999 ms after 23:50:00 is 23:59:29.999, still before the
        // opening.
        sim.Advance((9 * 60 + 29) * 1000 + 999);  // 23:59:29.999
        EXPECT_FALSE(sim.Visible("TForm3")) << c.days;
        sim.Advance(1000);  // the approach ticks each second now
        EXPECT_EQ(sim.Visible("TForm3"), c.fires) << c.days;
        // Thirty seconds reach zero, and two more minutes show that no second request follows.
        sim.Advance(30000 + 2 * 60000);
        EXPECT_EQ(sim.sys.requests, c.fires ? Log{"ExitWindowsEx(9)"} : Log{}) << c.days;
        if (c.fires) {
            // DayOfWeek 2 marks the request as made on Tuesday, after midnight, not on Monday.
            EXPECT_EQ(sim.sys.requestTimes.front().DayOfWeek, 2) << c.days;
        }
    }
}

// A command chosen during the count replaces what zero will do. By the next tick the caption names
// the new action, and the eye exercise leaves no action at all. At 10 + 1 + 19 = 30 s zero makes
// only the new request.
TEST(CountdownCaption, NamesWhatZeroWillDoAfterACommandChosenDuringTheCount) {
    struct Case {
        const char* first;
        const char* replacement;
        const char* caption;
        Log requests;
    };
    const Case cases[] = {
        {u8"ｽｸﾘｰﾝｾｰﾊﾞｰ起動", u8"再起動", u8"再起動まで", {"ExitWindowsEx(2)"}},
        {u8"シャットダウン", u8"目の体操(VDT)", u8"動作なし", {}},
        {u8"スタンバイ", u8"ﾊﾟｿｺﾝのﾛｯｸ", u8"ﾊﾟｿｺﾝﾛｯｸまで", {"LockWorkStation()"}},
        {u8"再起動", u8"再起動", u8"再起動まで", {"ExitWindowsEx(2)"}},
    };
    for (const Case& c : cases) {
        Sim sim;
        Choose(sim, c.first);
        sim.Advance(10000);
        Choose(sim, c.replacement);
        // One second is enough for the caption to change; the countdown itself is not restarted.
        sim.Advance(1000);  // the next tick
        EXPECT_EQ(Label(sim, Form3->Label1), c.caption) << c.first << " -> " << c.replacement;
        sim.Advance(19000);
        EXPECT_EQ(sim.sys.requests, c.requests) << c.first << " -> " << c.replacement;
        EXPECT_FALSE(sim.Visible("TForm3"));
    }
}

// Standby and hibernate try SetSystemPowerState and then SetSuspendState, and only when both fail
// is a box shown. The box text is title, "|" and message. It carries the error's system text when
// the fake has one, then the code.
TEST(RefusedRequest, IsToldInABoxOnceAndTheProgramCarriesOn) {
    struct Case {
        const char* command;
        void (*refuse)(os::FakeSystem&);
        Log requests;
        const char* box;  // empty: none
    };
    const Case cases[] = {
        {u8"スタンバイ",
         [](os::FakeSystem& s) { s.systemPowerStateSucceeds = s.suspendStateSucceeds = false; },
         {"SetSystemPowerState(TRUE,TRUE)", "SetSuspendState(FALSE,TRUE,FALSE)"},
         u8"Hinomado|「スタンバイ」を実行できませんでした。\n\nThe request is not supported.\n(エラー 50)"},
        {u8"休止",
         [](os::FakeSystem& s) {
             s.systemPowerStateSucceeds = s.suspendStateSucceeds = false;
             s.requestError = 1;  // a code the fake has no text for
         },
         {"SetSystemPowerState(FALSE,TRUE)", "SetSuspendState(TRUE,TRUE,FALSE)"},
         u8"Hinomado|「休止」を実行できませんでした。\n\n(エラー 1)"},
        {u8"シャットダウン",
         [](os::FakeSystem& s) { s.exitWindowsSucceeds = false; },
         {"ExitWindowsEx(9)"},
         u8"Hinomado|「シャットダウン」を実行できませんでした。\n\nThe request is not supported.\n(エラー "
         u8"50)"},
        {u8"ﾊﾟｿｺﾝのﾛｯｸ",
         [](os::FakeSystem& s) { s.lockSucceeds = false; },
         {"LockWorkStation()"},
         u8"Hinomado|「ﾊﾟｿｺﾝのﾛｯｸ」を実行できませんでした。\n\nThe request is not supported.\n(エラー 50)"},
        // SetSystemPowerState refused, SetSuspendState accepted: the standby happened.
        {u8"スタンバイ",
         [](os::FakeSystem& s) { s.systemPowerStateSucceeds = false; },
         {"SetSystemPowerState(TRUE,TRUE)", "SetSuspendState(FALSE,TRUE,FALSE)"},
         ""},
    };
    // After zero and five more minutes the request list is unchanged: a refusal is not retried,
    // and the program is idle.
    for (const Case& c : cases) {
        Sim sim;
        c.refuse(sim.sys);
        Choose(sim, c.command);
        sim.Advance(30000);
        EXPECT_EQ(sim.sys.requests, c.requests) << c.command;
        // An empty box string in a case means no error box is expected.
        EXPECT_EQ(sim.backend.errorBoxes, std::string(c.box).empty() ? Log{} : Log{c.box}) << c.command;
        sim.Advance(5 * 60000);
        EXPECT_EQ(sim.sys.requests, c.requests) << c.command << ": asked again";
        ExpectIdle(sim, c.command);
    }
}

// One run is reused for all four combinations. The allowance flags change before each right press,
// so each opening of the menu must read them again.
TEST(PowerMenu, StandbyAndHibernateAreGreyedWhenTheSystemCannotDoThem) {
    Sim sim;
    for (const bool suspend : {true, false}) {
        for (const bool hibernate : {true, false}) {
            sim.sys.suspendAllowed = suspend;
            sim.sys.hibernateAllowed = hibernate;
            sim.Tray(ui::WmRButtonDown);
            ASSERT_TRUE(sim.MenuOpen());
            EXPECT_EQ(Form1->N2.Enabled(), suspend) << suspend << hibernate;
            EXPECT_EQ(Form1->N3.Enabled(), hibernate) << suspend << hibernate;
            EXPECT_TRUE(Form1->N1.Enabled());
            EXPECT_TRUE(Form1->N4.Enabled());
            sim.Menu("");
        }
    }
}

// A mutex the second copy cannot open counts as a running copy, and so do names that differ only
// in case. Each way ends at once with code 0, no icon and no files.
TEST(SingleInstance, ACopyOutOfReachOrUnderADifferentlyCasedNameIsARunningCopy) {
    {
        Sim second({.start = false});
        second.sys.deniedMutexes.insert("hinomado.exe");  // the first copy runs elevated
        second.Start();
        EXPECT_TRUE(second.Finished());
        EXPECT_EQ(second.ExitCode(), 0);
        EXPECT_FALSE(second.sys.IconPresent());
        EXPECT_TRUE(second.sys.files.empty());
    }
    // Both paths differ from the default name only in letter case and folder.
    for (const char* path : {"C:\\Tools\\HINOMADO.EXE", "D:\\x\\hinomado.Exe"}) {
        Sim first;
        Sim second({.exePath = path, .start = false});
        second.sys.mutexes = first.sys.mutexes;
        second.Start();
        EXPECT_TRUE(second.Finished()) << path;
        EXPECT_EQ(second.ExitCode(), 0) << path;
        EXPECT_FALSE(second.sys.IconPresent()) << path;
    }
}

// Escape works like each window's cancel button. The countdown stops with no request a minute
// later, the eye exercise closes and frees Busy, and the coffee window closes.
TEST(EscKey, PressesTheCancelButtonOfEachPopUpWindow) {
    {
        Sim sim;
        Choose(sim, u8"シャットダウン");
        ASSERT_TRUE(sim.backend.PressEscape(*Form3));
        sim.Advance(60000);
        EXPECT_FALSE(sim.Visible("TForm3"));
        EXPECT_TRUE(sim.sys.requests.empty());
    }
    {
        Sim sim;
        Choose(sim, u8"目の体操(VDT)");
        ASSERT_TRUE(sim.Visible("TForm5"));
        ASSERT_TRUE(sim.backend.PressEscape(*Form5));
        sim.Advance(0);
        EXPECT_FALSE(sim.Visible("TForm5"));
        EXPECT_EQ(Form1->Busy, 0);
    }
    {
        Sim sim;
        // The coffee window is shown modally inside Do, the way its daily timer opens it.
        sim.Do([] { Form4->ShowModal(); });
        ASSERT_TRUE(sim.Visible("TForm4"));
        ASSERT_TRUE(sim.backend.PressEscape(*Form4));
        sim.Advance(0);
        EXPECT_FALSE(sim.Visible("TForm4"));
    }
}

}  // namespace
