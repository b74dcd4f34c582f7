// The two scheduling timers in whole-program runs over days of virtual time: the weekly power moment,
// the coffee breaks and the eye-rest reminder, observed tick by tick.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Sim.h"
#include "forms/Coffee.h"
#include "forms/MainForm.h"
#include "forms/TimeForm.h"
#include "forms/VdtForm.h"
#include "ui/Application.h"

namespace {

struct Tick {
    uint64_t at;  // virtual ms
    os::LocalTime local;
    uint32_t intervalAfter;
};

struct Opening {
    std::string form;
    uint64_t at;
    os::LocalTime local;
};

int SecondOfDay(const os::LocalTime& t) { return t.Hour * 3600 + t.Minute * 60 + t.Second; }

// A program started at a given local time and uptime whose timer ticks and window openings are
// recorded, and whose reminder windows are dismissed by a "user" a minute after they open.
class Scenario {
public:
    Scenario(const std::string& ini, os::LocalTime start, uint32_t tickCount = 5000000)
        : sim({.ini = ini, .start = false}) {
        sim.sys.startTime = start;
        sim.sys.startTickCount = tickCount;
        sim.Start();
        sim.Do([this] {
            Observe(Form1->Timer1, timer1);
            Observe(Form1->Timer2, timer2);
            Watch(*Form3, "TForm3");
            Watch(*Form4, "TForm4");
            Watch(*Form5, "TForm5");
        });
    }

    // Lets time pass in steps of a minute, closing a reminder window that is still up after a minute
    // (the countdown closes itself).
    void Pass(uint64_t ms) {
        const uint64_t end = sim.backend.Now() + ms;
        while (sim.backend.Now() < end) {
            sim.Advance(std::min<uint64_t>(60000, end - sim.backend.Now()));
            for (const char* form : {"TForm4", "TForm5"})
                if (sim.Visible(form)) sim.CloseForm(form);
        }
    }

    std::vector<Opening> OpeningsOf(const std::string& form) const {
        std::vector<Opening> out;
        for (const Opening& o : openings)
            if (o.form == form) out.push_back(o);
        return out;
    }

    Sim sim;
    std::vector<Tick> timer1, timer2;
    std::vector<Opening> openings;

private:
    void Observe(ui::Timer& timer, std::vector<Tick>& ticks) {
        auto handler = timer.OnTimer;
        timer.OnTimer = [this, &timer, &ticks, handler] {
            Tick t{sim.backend.Now(), sim.sys.Now(), 0};
            handler();
            t.intervalAfter = timer.Interval();
            ticks.push_back(t);
        };
    }
    void Watch(ui::Form& form, const std::string& name) {
        auto handler = form.OnShow;
        form.OnShow = [this, name, handler] {
            openings.push_back({name, sim.backend.Now(), sim.sys.Now()});
            if (handler) handler();
        };
    }
};

std::string Ini(const std::string& setting, const std::string& options = "") {
    return "[Setting]\r\n" + setting + "[Options]\r\nOP_SOUND=0\r\n" + options;
}

const std::string kMondayAt2300 = Ini("Date_OP2=1\r\nH=23\r\nM=0\r\nOP1=1\r\nOP2=0\r\n");

TEST(Scheduling, TypicalEveningApproachesTheMomentAndShutsDownOnTheSecond) {
    // Monday 14 December 2026, 22:50:07.250.
    Scenario run(kMondayAt2300, {2026, 12, 14, 1, 22, 50, 7, 250});
    run.Pass(15 * 60000);

    std::vector<Opening> countdowns = run.OpeningsOf("TForm3");
    ASSERT_EQ(countdowns.size(), 1u);
    EXPECT_EQ(countdowns[0].local.Hour * 60 + countdowns[0].local.Minute, 22 * 60 + 59);
    EXPECT_EQ(countdowns[0].local.Second, 30);  // caught within the second the minute becomes due
    EXPECT_EQ(Form1->Action, core::akShutdown);

    ASSERT_EQ(run.sim.sys.requests, (std::vector<std::string>{"ExitWindowsEx(9)"}));
    const os::LocalTime& at = run.sim.sys.requestTimes[0];
    EXPECT_EQ(SecondOfDay(at), 23 * 3600) << at.Hour << ":" << at.Minute << ":" << at.Second;

    // The approach: 60 s ticks, then 40, 20, 10, 5 and 1 s as the moment comes near.
    std::vector<uint32_t> intervals;
    for (const Tick& t : run.timer1)
        if (SecondOfDay(t.local) < 22 * 3600 + 59 * 60 + 30 && (intervals.empty() || intervals.back() != t.intervalAfter))
            intervals.push_back(t.intervalAfter);
    EXPECT_EQ(intervals, (std::vector<uint32_t>{60000, 40000, 20000, 10000, 5000, 1000}));
    // After the moment the timer is back at a minute.
    EXPECT_EQ(run.timer1.back().intervalAfter, 60000u);
}

TEST(Scheduling, AWeekFiresEachMomentOnceAtItsSecondAndTicksOnceAMinuteOtherwise) {
    // Monday, Wednesday and Friday at 23:00 shut down; coffee breaks at 10:15 and 15:00 every day.
    const std::string ini = Ini(
        "Date_OP2=1\r\nDate_OP4=1\r\nDate_OP6=1\r\nH=23\r\nM=0\r\nOP1=1\r\nOP2=0\r\n"
        "Coffee1=1\r\nCoffeeH1=10\r\nCoffeeM1=15\r\nCoffee2=1\r\nCoffeeH2=15\r\nCoffeeM2=0\r\n");
    // Sunday 13 December 2026, 00:00:41.777.
    Scenario run(ini, {2026, 12, 13, 0, 0, 0, 41, 777});
    run.Pass(7ull * 24 * 3600 * 1000);

    std::vector<Opening> countdowns = run.OpeningsOf("TForm3");
    ASSERT_EQ(countdowns.size(), 3u);
    const int days[] = {1, 3, 5};
    for (size_t i = 0; i < countdowns.size(); ++i) {
        EXPECT_EQ(countdowns[i].local.DayOfWeek, days[i]);
        EXPECT_EQ(SecondOfDay(countdowns[i].local), 22 * 3600 + 59 * 60 + 30);
    }
    ASSERT_EQ(run.sim.sys.requests.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(run.sim.sys.requests[i], "ExitWindowsEx(9)");
        EXPECT_EQ(SecondOfDay(run.sim.sys.requestTimes[i]), 23 * 3600);
        EXPECT_EQ(run.sim.sys.requestTimes[i].DayOfWeek, days[i]);
    }

    std::vector<Opening> breaks = run.OpeningsOf("TForm4");
    ASSERT_EQ(breaks.size(), 14u);
    for (size_t i = 0; i < breaks.size(); ++i) {
        const int expected = i % 2 == 0 ? 10 * 3600 + 14 * 60 + 30 : 14 * 3600 + 59 * 60 + 30;
        EXPECT_EQ(SecondOfDay(breaks[i].local), expected) << i;
        EXPECT_EQ(breaks[i].local.DayOfWeek, static_cast<int>(i / 2)) << i;
    }

    // Every tick re-arms with one of the rule's intervals, the next tick comes that much later unless a
    // window was open in between, and a day holds a minute's ticks plus the approaches only.
    const std::vector<uint32_t> allowed{1000, 5000, 10000, 20000, 40000, 60000};
    std::vector<int> ticksPerDay(8, 0);
    for (size_t i = 0; i < run.timer1.size(); ++i) {
        const Tick& t = run.timer1[i];
        EXPECT_NE(std::find(allowed.begin(), allowed.end(), t.intervalAfter), allowed.end());
        ticksPerDay[static_cast<size_t>(t.at / 86400000)]++;
        if (i + 1 < run.timer1.size()) {
            const uint64_t gap = run.timer1[i + 1].at - t.at;
            bool windowBetween = false;
            for (const Opening& o : run.openings) windowBetween |= o.at >= t.at && o.at < run.timer1[i + 1].at;
            if (!windowBetween) {
                EXPECT_EQ(gap, t.intervalAfter) << "tick " << i;
            }
        }
    }
    // Three moments a day at most, each costing its approach: 4 + 4 + 7 + 8 + 12 + 60 ticks.
    for (int day = 0; day < 7; ++day) {
        EXPECT_GE(ticksPerDay[static_cast<size_t>(day)], 1380) << day;
        EXPECT_LE(ticksPerDay[static_cast<size_t>(day)], 1440 + 3 * 95) << day;
    }
}

TEST(Scheduling, AMomentThatPassesWhileTheDialogIsOpenIsSkipped) {
    Scenario run(kMondayAt2300, {2026, 12, 14, 1, 22, 57, 0, 0});
    run.sim.Tray(ui::WmLButtonDown);  // the settings dialog, open across 23:00
    run.Pass(4 * 60000);
    run.sim.CloseForm("TForm2");
    run.Pass(10 * 60000);
    EXPECT_TRUE(run.OpeningsOf("TForm3").empty());
    EXPECT_TRUE(run.sim.sys.requests.empty());
}

TEST(Scheduling, UnwatchedDayTicksOnceAMinute) {
    // Tuesday: not ticked, no coffee break.
    Scenario run(kMondayAt2300, {2026, 12, 15, 2, 12, 0, 0, 0});
    run.Pass(24ull * 3600 * 1000);
    EXPECT_TRUE(run.openings.empty());
    ASSERT_GT(run.timer1.size(), 2u);
    for (size_t i = 1; i < run.timer1.size(); ++i) EXPECT_EQ(run.timer1[i].intervalAfter, 60000u);
    EXPECT_LE(run.timer1.size(), 1441u);
}

TEST(Scheduling, ClockSetBackOrForwardNeverFiresTwiceInAMinuteNorCrashes) {
    struct Case {
        const char* name;
        os::LocalTime start;
        int64_t shiftAfterMs;  // when the clock is moved, from the start
        int64_t shift;
        size_t countdowns;
    };
    for (Case c : {
             // Set back by an hour just after the moment: the same local minute comes round again an hour later.
             Case{"set back", {2026, 12, 14, 1, 22, 58, 0, 0}, 3 * 60000, -3600000, 2},
             // Daylight saving: 01:59:59 is followed by 03:00:00; a moment at 02:30 never comes.
             Case{"spring forward", {2026, 12, 14, 1, 1, 50, 0, 0}, 10 * 60000, 3600000, 0},
             // Daylight saving ends: 02:59:59 is followed by 02:00:00; a moment at 02:30 comes twice, an hour apart.
             Case{"fall back", {2026, 12, 14, 1, 2, 50, 0, 0}, 10 * 60000, -3600000, 1},
         }) {
        const bool spring = std::string(c.name) == "spring forward";
        const std::string ini = spring || std::string(c.name) == "fall back"
                                    ? Ini("Date_OP2=1\r\nH=2\r\nM=30\r\nOP1=1\r\nOP2=0\r\n")
                                    : kMondayAt2300;
        Scenario run(ini, c.start);
        run.Pass(static_cast<uint64_t>(c.shiftAfterMs));
        run.sim.sys.clockOffsetMs = c.shift;
        run.Pass(2ull * 3600 * 1000);
        std::vector<Opening> countdowns = run.OpeningsOf("TForm3");
        EXPECT_EQ(countdowns.size(), c.countdowns) << c.name;
        for (size_t i = 1; i < countdowns.size(); ++i)
            EXPECT_GE(countdowns[i].at - countdowns[i - 1].at, 60000u) << c.name;
        EXPECT_EQ(run.sim.sys.requests.size(), c.countdowns) << c.name;
    }
}

TEST(EyeRest, TheExerciseOpensAtEachMultipleOfTheUptimePeriodOnce) {
    struct Case {
        int hours;
        uint32_t startTick;  // uptime at start, ms
        std::vector<int> dueAtUptimeMinutes;
    };
    for (const Case& c : {Case{1, 50u * 60000, {60, 120, 180}}, Case{2, 50u * 60000, {120}},
                          Case{1, 20000, {0, 60, 120}}, Case{0, 50u * 60000, {}}}) {
        Scenario run(Ini("VdtTime=" + std::to_string(c.hours) + "\r\n"), {2026, 12, 14, 1, 9, 0, 0, 0}, c.startTick);
        run.Pass(3ull * 3600 * 1000 - 5 * 60000);
        std::vector<int> due;
        for (const Opening& o : run.OpeningsOf("TForm5"))
            due.push_back(static_cast<int>((c.startTick + o.at) / 60000));
        EXPECT_EQ(due, c.dueAtUptimeMinutes) << c.hours << "h from " << c.startTick;
    }
}

TEST(EyeRest, TheTickCountWrapStartsTheMinutesAgainAtADueZero) {
    // Two minutes before the 32-bit millisecond count wraps, with a two-hour period.
    Scenario run(Ini("VdtTime=2\r\n"), {2026, 12, 14, 1, 9, 0, 0, 0}, 0xFFFFFFFFu - 2 * 60000);
    run.Pass(5 * 60000);
    std::vector<Opening> exercises = run.OpeningsOf("TForm5");
    ASSERT_EQ(exercises.size(), 1u);
    EXPECT_GE(exercises[0].at, 2u * 60000 - 1000);
    EXPECT_LE(exercises[0].at, 2u * 60000 + 1000);
}

}  // namespace
