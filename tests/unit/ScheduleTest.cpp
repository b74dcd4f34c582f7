// The daily schedule decision: approach intervals, the weekly moment, midnight, coffee breaks, odd settings.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string_view>

#include "core/Schedule.h"

namespace {

using core::ApproachInterval;
using core::EvaluateSchedule;
using core::ScheduleClock;
using core::ScheduleDecision;
using core::ScheduleEvent;
using core::seCoffeeBreak;
using core::seNone;
using core::seScheduledMoment;
using core::Settings;

// The extremes of int32_t serve below as hour and minute settings, and for them no second of the
// day may become due.
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// The day texts as the clock hands them over.
constexpr const char* kSun = u8"日";
constexpr const char* kMon = u8"月";
constexpr const char* kTue = u8"火";
constexpr const char* kWed = u8"水";
constexpr const char* kThu = u8"木";
constexpr const char* kFri = u8"金";
constexpr const char* kSat = u8"土";
// Indexes into Setting_Date_OP counted from Sunday = 0, the same order JapaneseWeekdayName uses,
// so the box for kMon is index 1.
constexpr int kMonday = 1, kTuesday = 2;

// A schedule at h:m on the given weekdays (0 = Sunday), shutting down, no coffee break.
Settings Schedule(int32_t h, int32_t m, std::initializer_list<int> days) {
    Settings s;
    // Clears all seven boxes first, so only the listed days end up ticked and an empty list ticks
    // none.
    s.Setting_Date_OP = {};
    // Each listed day must lie in 0..6, since it indexes the seven boxes directly.
    for (int day : days) s.Setting_Date_OP[static_cast<std::size_t>(day)] = true;
    s.Setting_H = h;
    s.Setting_M = m;
    // OP1 is the shutdown action and OP2 standby, as Actions shows; with both coffee flags off,
    // only the schedule itself can produce an event.
    s.Setting_OP1 = true;
    s.Setting_OP2 = false;
    s.Setting_Coffee1 = false;
    s.Setting_Coffee2 = false;
    return s;
}

// The evening that most cases start from: Monday ticked, 23:00, shut down.
Settings MondayAt2300() { return Schedule(23, 0, {kMonday}); }

// Takes the settings by value and returns the changed copy, so builders nest, as in
// Actions(Coffee1(MondayAt2300(), 15, 0), true, true).
Settings Actions(Settings s, bool shutdown, bool standby) {
    s.Setting_OP1 = shutdown;
    s.Setting_OP2 = standby;
    return s;
}

// Switches break 1 on and sets its time; Coffee2 does the same for break 2, and nesting both gives
// two breaks.
Settings Coffee1(Settings s, int32_t h, int32_t m) {
    s.Setting_Coffee1 = true;
    s.Setting_CoffeeH1 = h;
    s.Setting_CoffeeM1 = m;
    return s;
}

Settings Coffee2(Settings s, int32_t h, int32_t m) {
    s.Setting_Coffee2 = true;
    s.Setting_CoffeeH2 = h;
    s.Setting_CoffeeM2 = m;
    return s;
}

// A coffee break whose time is set but which is switched off.
Settings Coffee1Off(Settings s, int32_t h, int32_t m) {
    // Goes through Coffee1 so the time fields hold a real time, then clears only the switch, so a
    // set time alone must produce no break.
    s = Coffee1(s, h, m);
    s.Setting_Coffee1 = false;
    return s;
}

// The part of a ScheduleDecision each table row checks: the event, the two countdown flags and the
// timer interval asked for.
struct Want {
    ScheduleEvent event;
    bool shutdown;
    bool standby;
    // Milliseconds until the next tick; 60000 is the resting value, and shorter values follow
    // ApproachInterval as a moment nears.
    int32_t intervalMs;
};

// No event and no countdown; only the interval differs between such rows, 60000 when nothing is
// near.
Want Nothing(int32_t intervalMs) { return {seNone, false, false, intervalMs}; }
// Every due moment asks for 60000 ms whichever countdowns start; these expectations differ only in
// the two flags.
const Want kShutdown{seScheduledMoment, true, false, 60000};
const Want kStandby{seScheduledMoment, false, true, 60000};
const Want kBoth{seScheduledMoment, true, true, 60000};
// The moment is reported but starts neither countdown: either no action is chosen, or the day is
// unticked while a coffee break keeps the schedule watched.
const Want kMomentWithoutCountdown{seScheduledMoment, false, false, 60000};
// A coffee break never starts a countdown, whatever actions are chosen.
const Want kCoffee{seCoffeeBreak, false, false, 60000};

// One row: the settings, the day text and time handed to the clock, the expected decision, and the
// label printed when a check fails.
struct Case {
    Settings settings;
    const char* week;
    int32_t hour, minute, second;
    Want want;
    const char* what;
};

// Builds the clock in the order day text, hour, minute, second, the order ScheduleClock takes them
// in.
ScheduleDecision Evaluate(const Case& c) {
    return EvaluateSchedule(ScheduleClock{c.week, c.hour, c.minute, c.second}, c.settings);
}

// Takes the array by reference so N is deduced and a braced table of any length works; EXPECT lets
// one row report all its mismatches and the loop go on.
template <std::size_t N>
void Check(const Case (&cases)[N]) {
    for (const Case& c : cases) {
        const ScheduleDecision d = Evaluate(c);
        EXPECT_EQ(d.Event, c.want.event) << c.what;
        EXPECT_EQ(d.StartShutdown, c.want.shutdown) << c.what;
        EXPECT_EQ(d.StartStandby, c.want.standby) << c.what;
        EXPECT_EQ(d.IntervalMs, c.want.intervalMs) << c.what;
    }
}

// Distance in minutes maps to the interval in ms: 1 to 5 minutes give 1000, 5000, 10000, 20000 and
// 40000, and zero, negative or more than five gives the resting 60000.
TEST(ApproachInterval, Table) {
    const struct {
        int64_t minutes;
        int32_t ms;
    } cases[] = {
        {1, 1000},
        {2, 5000},
        {3, 10000},
        {4, 20000},
        {5, 40000},
        {0, 60000},
        {6, 60000},
        {-1, 60000},
        {-5, 60000},
        {60, 60000},
        {int64_t{1} << 32 | 1, 60000},  // a distance that would look like 1 if cut to 32 bits
    };
    // The minutes value is streamed on failure so the failing row is named.
    for (const auto& c : cases) EXPECT_EQ(ApproachInterval(c.minutes), c.ms) << c.minutes;
}

// The current minute is h*60+m, plus one from second 30 on, and the distance is 1380 minus it:
// 22:54:30 gives 1375, 5 away, 40000 ms; 22:59:30 gives 1380, due; 23:00:30 gives 1381, passed,
// 60000 again.
TEST(EvaluateSchedule, TypicalEveningApproachesAndFires) {
    const Case cases[] = {
        {MondayAt2300(), kMon, 22, 54, 10, Nothing(60000), "22:54:10, 6 minutes away"},
        {MondayAt2300(), kMon, 22, 54, 30, Nothing(40000), "22:54:30 already counts as 22:55"},
        {MondayAt2300(), kMon, 22, 55, 0, Nothing(40000), "22:55:00, 5 minutes"},
        {MondayAt2300(), kMon, 22, 55, 29, Nothing(40000), "22:55:29 still 22:55"},
        {MondayAt2300(), kMon, 22, 55, 40, Nothing(20000), "22:55:40 counts as 22:56"},
        {MondayAt2300(), kMon, 22, 57, 0, Nothing(10000), "22:57:00, 3 minutes"},
        {MondayAt2300(), kMon, 22, 58, 29, Nothing(5000), "22:58:29, 2 minutes"},
        {MondayAt2300(), kMon, 22, 58, 30, Nothing(1000), "22:58:30, 1 minute"},
        {MondayAt2300(), kMon, 22, 59, 29, Nothing(1000), "22:59:29, last second of the approach"},
        {MondayAt2300(), kMon, 22, 59, 30, kShutdown, "22:59:30: the 30 s countdown ends at 23:00:00"},
        {MondayAt2300(), kMon, 22, 59, 59, kShutdown, "22:59:59"},
        {MondayAt2300(), kMon, 23, 0, 29, kShutdown, "23:00:29, the last second of the due minute"},
        {MondayAt2300(), kMon, 23, 0, 30, Nothing(60000), "23:00:30, passed"},
        {MondayAt2300(), kMon, 12, 0, 0, Nothing(60000), "noon, far away"},
    };
    Check(cases);
}

// Checks the figures behind the decisions: NowMinutes with its half-minute rounding, and
// ScheduleMinutes, which for 23:00 is 23*60 = 1380 at every time shown.
TEST(EvaluateSchedule, WorkingValuesOfTheEvening) {
    const struct {
        int32_t hour, minute, second;
        // Second 30 rounds up, so 00:00:29 stays minute 0 while 23:59:30 becomes 1440, one past
        // the day's last minute 1439; the midnight cases rely on this.
        int64_t nowMinutes;
    } cases[] = {
        {22, 54, 10, 1374}, {22, 55, 40, 1376}, {0, 0, 0, 0},       {0, 0, 29, 0},
        {0, 0, 30, 1},      {23, 59, 29, 1439}, {23, 59, 30, 1440}, {23, 59, 59, 1440},
    };
    for (const auto& c : cases) {
        const ScheduleDecision d = EvaluateSchedule({kMon, c.hour, c.minute, c.second}, MondayAt2300());
        EXPECT_EQ(d.NowMinutes, c.nowMinutes) << c.hour << ':' << c.minute << ':' << c.second;
        EXPECT_EQ(d.ScheduleMinutes, 1380);
        // The day text kMon selects the Monday box, which MondayAt2300 ticks, so both flags hold
        // in every row.
        EXPECT_TRUE(d.DayMatch);
        EXPECT_TRUE(d.Watching);
    }
}

// On an unticked day with no coffee break, neither approach nor moment shows; a switched-on break
// keeps the schedule watched, so its intervals and moment still appear, but an unticked day never
// starts a countdown, whatever actions are chosen.
TEST(EvaluateSchedule, TickBoxesAndActions) {
    const Case cases[] = {
        {MondayAt2300(), kTue, 22, 59, 30, Nothing(60000), "Tuesday unticked, no coffee: nothing tested"},
        {MondayAt2300(), kTue, 22, 58, 30, Nothing(60000), "Tuesday unticked: no approach either"},
        {Coffee1(MondayAt2300(), 15, 0), kTue, 22, 59, 30, kMomentWithoutCountdown,
         "Tuesday unticked with a coffee break on: the moment, without a countdown"},
        {Coffee1(MondayAt2300(), 15, 0), kTue, 22, 58, 30, Nothing(1000),
         "Tuesday unticked with a coffee break on: the approach is still followed"},
        {Actions(Coffee1(MondayAt2300(), 15, 0), true, true), kTue, 22, 59, 30, kMomentWithoutCountdown,
         "Tuesday unticked, both actions chosen: still no countdown"},
        {Actions(MondayAt2300(), false, true), kMon, 22, 59, 30, kStandby, "standby chosen"},
        {Actions(MondayAt2300(), true, true), kMon, 22, 59, 30, kBoth, "both chosen: both countdowns"},
        {Actions(MondayAt2300(), false, false), kMon, 22, 59, 30, kMomentWithoutCountdown, "neither chosen"},
        {Schedule(23, 0, {}), kMon, 22, 59, 30, Nothing(60000), "no day ticked"},
        {Schedule(23, 0, {0, 1, 2, 3, 4, 5, 6}), kSat, 22, 59, 30, kShutdown, "every day ticked"},
    };
    Check(cases);
}

// Index 0..6 gives the day texts from Sunday to Saturday; -1 and 7 give empty text.
TEST(JapaneseWeekdayName, SundayToSaturday) {
    const char* const names[] = {kSun, kMon, kTue, kWed, kThu, kFri, kSat};
    for (int day = 0; day < 7; ++day) EXPECT_EQ(core::JapaneseWeekdayName(day), names[day]) << day;
    EXPECT_EQ(core::JapaneseWeekdayName(-1), "");
    EXPECT_EQ(core::JapaneseWeekdayName(7), "");
}

// For each of the 49 pairs of ticked day and current day, at 22:59:30 with the moment at 23:00,
// only equal indexes match and shut down.
TEST(EvaluateSchedule, EachDayNameSelectsItsOwnTickBox) {
    for (int ticked = 0; ticked < 7; ++ticked) {
        const Settings s = Schedule(23, 0, {ticked});
        for (int today = 0; today < 7; ++today) {
            // The day text comes from JapaneseWeekdayName, so this ties that name order to the
            // order of the boxes.
            const ScheduleDecision d = EvaluateSchedule({core::JapaneseWeekdayName(today), 22, 59, 30}, s);
            EXPECT_EQ(d.DayMatch, today == ticked) << "ticked " << ticked << ", today " << today;
            EXPECT_EQ(d.StartShutdown, today == ticked) << "ticked " << ticked << ", today " << today;
        }
    }
}

// With every box ticked and no coffee break, a day text other than the seven names selects no box,
// so even at the due second 22:59:30 nothing fires and the interval rests at 60000.
TEST(EvaluateSchedule, DayTextsOtherThanTheJapaneseNamesMatchNoDay) {
    const Settings everyDay = Schedule(23, 0, {0, 1, 2, 3, 4, 5, 6});
    for (const char* week : {"", "Mon", "mon", u8"月曜日", u8"月 ", "1", u8"Mo"}) {
        const ScheduleDecision d = EvaluateSchedule({week, 22, 59, 30}, everyDay);
        EXPECT_FALSE(d.DayMatch) << week;
        EXPECT_EQ(d.Event, seNone) << week;
        EXPECT_EQ(d.IntervalMs, 60000) << week;
    }
    // Index 9 lies outside 0..6, so the name is empty text, like the first item of the list above.
    EXPECT_EQ(EvaluateSchedule({core::JapaneseWeekdayName(9), 22, 59, 30}, everyDay).Event, seNone);
}

// Late in the evening a moment just after midnight counts as 1440 plus its minute and the next
// day's box decides; at0003 on Monday 23:58:00 is minute 1438 against 1443, 5 away, 40000 ms.
TEST(EvaluateSchedule, MomentsJustAfterMidnightAreApproachedBeforeIt) {
    const Settings at0003 = Schedule(0, 3, {kMonday, kTuesday});
    const Settings at0003MondayOnly = Schedule(0, 3, {kMonday});
    const Settings at0003TuesdayOnly = Schedule(0, 3, {kTuesday});
    const Settings at0000MondayOnly = Schedule(0, 0, {kMonday});
    const Settings at0000TuesdayOnly = Schedule(0, 0, {kTuesday});
    const Settings at0006 = Schedule(0, 6, {kMonday, kTuesday});
    const Case cases[] = {
        {at0003, kMon, 23, 58, 0, Nothing(40000), "Monday 23:58:00: minute 1443, 5 away"},
        {at0003, kMon, 23, 59, 30, Nothing(10000), "Monday 23:59:30 counts as 1440: 3 away"},
        {at0003, kTue, 0, 0, 10, Nothing(10000), "Tuesday 00:00:10: 3 away"},
        {at0003, kTue, 0, 2, 30, kShutdown, "Tuesday 00:02:30: due"},
        {at0003MondayOnly, kTue, 0, 2, 30, Nothing(60000), "Tuesday's box decides: unticked"},
        {at0003MondayOnly, kMon, 23, 58, 0, Nothing(60000), "Monday's box does not watch Tuesday's moment"},
        {at0003TuesdayOnly, kMon, 23, 58, 0, Nothing(40000), "Tuesday's moment is approached on Monday"},
        {at0003TuesdayOnly, kTue, 0, 2, 30, kShutdown, "Tuesday ticked alone still fires"},
        {at0000TuesdayOnly, kMon, 23, 59, 29, Nothing(1000), "00:00 is 1 minute away at 23:59:29"},
        {at0000TuesdayOnly, kMon, 23, 59, 30, kShutdown, "Tuesday 00:00 is due from Monday 23:59:30"},
        {at0000MondayOnly, kMon, 23, 59, 30, Nothing(60000), "Monday's box does not decide Tuesday 00:00"},
        {at0000MondayOnly, kSun, 23, 59, 30, kShutdown, "Monday 00:00 is due from Sunday 23:59:30"},
        {at0000TuesdayOnly, kTue, 0, 0, 10, kShutdown, "like any minute, 00:00 stays due until second 29"},
        {at0006, kMon, 23, 59, 0, Nothing(60000), "00:06 is not measured across midnight"},
        {at0006, kTue, 0, 1, 0, Nothing(40000), "00:06 is approached after midnight"},
    };
    Check(cases);

    // The same 00:03 moment reads 1443 on Monday evening and 3 on Tuesday at 00:00:10; a 00:00
    // moment reads 1440 at 23:59:30 but still 0 at 22:59:30.
    EXPECT_EQ(EvaluateSchedule({kMon, 23, 58, 0}, at0003).ScheduleMinutes, 1443);
    EXPECT_EQ(EvaluateSchedule({kTue, 0, 0, 10}, at0003).ScheduleMinutes, 3);
    EXPECT_EQ(EvaluateSchedule({kMon, 23, 59, 30}, at0000TuesdayOnly).ScheduleMinutes, 1440);
    EXPECT_EQ(EvaluateSchedule({kMon, 22, 59, 30}, at0000TuesdayOnly).ScheduleMinutes, 0);
}

// A 00:00 moment is due from 23:59:30 of the day before to 00:00:29, and on both sides of midnight the
// box of the day it belongs to decides, so that the second a tick lands on never changes the answer.
TEST(EvaluateSchedule, MidnightIsDecidedByItsOwnDayOnBothSidesOfMidnight) {
    for (int day = 0; day < 7; ++day) {
        // The day before, wrapped without a negative remainder: day 0 gives 6.
        const int before = (day + 6) % 7;
        for (const bool dayTicked : {true, false}) {
            for (const bool beforeTicked : {true, false}) {
                // All boxes start unticked and only these two are then set, so no other day's box
                // can affect the result.
                Settings s = Schedule(0, 0, {});
                s.Setting_Date_OP[static_cast<std::size_t>(day)] = dayTicked;
                s.Setting_Date_OP[static_cast<std::size_t>(before)] = beforeTicked;
                // Negative t is the evening before, under that day's text: t = -30 is 23:59:30 on
                // before, t = 5 is 00:00:05 on day.
                for (int t = -30; t < 30; ++t) {  // seconds from midnight
                    const bool late = t < 0;
                    const ScheduleDecision d =
                        EvaluateSchedule({core::JapaneseWeekdayName(late ? before : day), late ? 23 : 0,
                                          late ? 59 : 0, late ? 60 + t : t},
                                         s);
                    // Only the day's own box may decide; beforeTicked must never change the
                    // outcome on either side of midnight.
                    EXPECT_EQ(d.Event == seScheduledMoment && d.StartShutdown, dayTicked)
                        << "day " << day << " second " << t << " day before ticked " << beforeTicked;
                }
            }
        }
    }
}

// A coffee break fires on a day with no box ticked, is due from half a minute before its minute,
// and approaches with the same intervals (14:56:00 is minute 896, 4 before 900, 20000 ms); two
// breaks in one minute give one event.
TEST(EvaluateSchedule, CoffeeBreaks) {
    const Settings noDay = Schedule(12, 0, {});
    const Case cases[] = {
        {Coffee1(noDay, 15, 0), kSun, 14, 59, 30, kCoffee, "break 1 due on a day that is not ticked"},
        {Coffee1(noDay, 15, 0), kSun, 14, 56, 0, Nothing(20000), "break 1 approached"},
        {Coffee1(noDay, 15, 0), kSun, 15, 0, 30, Nothing(60000), "break 1 passed"},
        {Coffee2(noDay, 15, 0), kSun, 14, 59, 30, kCoffee, "break 2 alone"},
        {Coffee2(noDay, 15, 0), kSun, 14, 57, 30, Nothing(5000), "break 2 approached"},
        {Coffee2(Coffee1(noDay, 10, 0), 15, 0), kSun, 14, 59, 30, kCoffee, "break 2 while break 1 is far"},
        {Coffee2(Coffee1(noDay, 15, 0), 15, 0), kSun, 14, 59, 30, kCoffee, "both in one minute: one event"},
        {Coffee1Off(noDay, 15, 0), kSun, 14, 59, 30, Nothing(60000), "break switched off, day unwatched"},
        {Coffee1Off(MondayAt2300(), 15, 0), kMon, 14, 59, 30, Nothing(60000),
         "break switched off on a watched day"},
        {Coffee1(noDay, 0, 2), kSun, 23, 58, 30, Nothing(10000), "break at 00:02 approached before midnight"},
        {Coffee2(noDay, 0, 0), kSun, 23, 59, 30, kCoffee, "break 2 at 00:00 due at 23:59:30"},
    };
    Check(cases);

    // cases[3] is break 2 alone at 15:00, minute 900; Watching holds there while DayMatch does
    // not.
    const ScheduleDecision onlyTwo = Evaluate(cases[3]);
    EXPECT_EQ(onlyTwo.Coffee2Minutes, 900);
    EXPECT_TRUE(onlyTwo.Watching);
    EXPECT_FALSE(onlyTwo.DayMatch);
}

// The schedule is looked at first, then break 1, then break 2, and the first that is due or
// approaching ends the tick. At 22:56:30 break 1 at 22:57 is due, yet the 23:00 schedule, 3 away,
// returns 10000 with no event; at 22:53:30 the schedule is 6 away, so the break shows.
TEST(EvaluateSchedule, EarlierTestsHideLaterMoments) {
    const Case cases[] = {
        {Coffee1(MondayAt2300(), 22, 57), kMon, 22, 56, 30, Nothing(10000),
         "break 3 minutes before the schedule: the schedule's approach ends the tick"},
        {Coffee1(MondayAt2300(), 22, 55), kMon, 22, 54, 30, Nothing(40000), "break 5 minutes before"},
        {Coffee1(MondayAt2300(), 22, 54), kMon, 22, 53, 30, kCoffee, "break 6 minutes before is shown"},
        {Coffee1(MondayAt2300(), 23, 0), kMon, 22, 59, 30, kShutdown, "same minute: the schedule wins"},
        {Coffee1(MondayAt2300(), 22, 58), kTue, 22, 57, 30, Nothing(5000),
         "on an unticked day the schedule still hides the break"},
        {Coffee1(MondayAt2300(), 23, 0), kTue, 22, 59, 30, kMomentWithoutCountdown,
         "same minute on an unticked day: no countdown and no break"},
        {Coffee1(MondayAt2300(), 23, 1), kMon, 23, 0, 30, kCoffee, "break just after the schedule"},
        {Coffee2(Coffee1(MondayAt2300(), 15, 3), 15, 0), kMon, 14, 59, 30, Nothing(10000),
         "break 1 three minutes after break 2 hides it"},
        {Coffee2(Coffee1(MondayAt2300(), 15, 6), 15, 0), kMon, 14, 59, 30, kCoffee,
         "break 1 six minutes after break 2 does not"},
        {Coffee2(Coffee1(MondayAt2300(), 14, 50), 15, 0), kMon, 14, 59, 30, kCoffee,
         "a passed break 1 lets break 2 through"},
        {Coffee2(Coffee1(MondayAt2300(), 15, 0), 15, 3), kMon, 14, 59, 30, kCoffee,
         "break 1 due while break 2 approaches"},
    };
    Check(cases);
}

// Hour and minute combine as h*60+m with no range check: 1:70 is 130 and -1:1439 is 1379; 0:-1 is
// -1, which late in the evening counts as 1439 and is due at 23:58:30, but after midnight stays -1
// and has passed.
TEST(EvaluateSchedule, OutOfRangeSettingsGoThroughTheFormula) {
    const Case cases[] = {
        {Schedule(1, 70, {kMonday}), kMon, 2, 9, 30, kShutdown, "1:70 is minute 130, due at 02:09:30"},
        {Schedule(1, 70, {kMonday}), kMon, 2, 9, 29, Nothing(1000), "1:70 approached"},
        {Schedule(0, -1, {kMonday}), kMon, 23, 58, 30, kShutdown,
         "0:-1 in the 23 o'clock hour counts as 23:59"},
        {Schedule(0, -1, {kMonday}), kMon, 0, 0, 0, Nothing(60000), "0:-1 after midnight is minute -1"},
        {Schedule(24, 0, {kMonday}), kMon, 23, 59, 30, kShutdown, "24:00 is minute 1440, due at 23:59:30"},
        {Schedule(-1, 1439, {kMonday}), kMon, 22, 59, 30, Nothing(60000), "-1:1439 is minute 1379"},
        {Schedule(-1, 1439, {kMonday}), kMon, 22, 58, 30, kShutdown, "-1:1439 due at 22:58:30"},
        {Coffee1(Schedule(12, 0, {}), 0, 75), kSun, 1, 14, 30, kCoffee, "coffee 0:75 due at 01:14:30"},
    };
    Check(cases);
    EXPECT_EQ(EvaluateSchedule({kMon, 2, 9, 30}, Schedule(1, 70, {kMonday})).ScheduleMinutes, 130);
}

// Every second of a ticked day, for moments whose minute lies outside 0..1440.
TEST(EvaluateSchedule, MinutesOutsideTheDayNeverBecomeDue) {
    const struct {
        int32_t h, m;
    } moments[] = {
        {24, 1},
        {25, 0},
        {-1, 0},
        {0, -1441},
        {kMax, kMax},
        {kMin, kMin},
        {kMax, 0},
        {0, kMin},
        // 71582788 * 60 + 1396 is 2^32 + 1380: with 32-bit arithmetic it would be due at 22:59:30.
        {71582788, 1396},
    };
    for (const auto& moment : moments) {
        // The schedule and both breaks take the same moment and every day is ticked, so each path
        // that could make the moment due is open.
        const Settings s =
            Coffee2(Coffee1(Schedule(moment.h, moment.m, {0, 1, 2, 3, 4, 5, 6}), moment.h, moment.m),
                    moment.h, moment.m);
        // Counts the seconds that give any event; each true comparison adds one.
        int dueSeconds = 0;
        for (int32_t t = 0; t < 86400; ++t) {
            // t / 3600 is the hour, t / 60 % 60 the minute and t % 60 the second, covering
            // 00:00:00 to 23:59:59.
            const ScheduleDecision d = EvaluateSchedule({kMon, t / 3600, t / 60 % 60, t % 60}, s);
            dueSeconds += d.Event != seNone;
        }
        EXPECT_EQ(dueSeconds, 0) << moment.h << ':' << moment.m;
    }
}

// A moment set for minute X is due for exactly the 60 s from X-0:30 on, and each of the five minutes
// before that has its approach interval, whatever X is: windows that reach back over midnight included.
TEST(EvaluateSchedule, EveryMinuteOfTheDayIsDueForSixtySecondsFromHalfAMinuteBefore) {
    // Indexed by whole minutes to the window minus one: index 0 for the last 60 s, index 4 for 241
    // to 300 s.
    const int32_t approach[] = {1000, 5000, 10000, 20000, 40000};
    for (int32_t x : {0, 1, 3, 5, 6, 7, 59, 60, 720, 1379, 1435, 1439}) {
        // Every day ticked: moments just after midnight belong to the next day.
        const Settings s = Schedule(x / 60, x % 60, {0, 1, 2, 3, 4, 5, 6});
        // The second of the day when the window opens, wrapped into 0..86399: x = 0 gives -30 +
        // 86400 = 86370, which is 23:59:30.
        const int32_t dueFrom = (x * 60 - 30 + 86400) % 86400;  // second of the day
        for (int32_t t = 0; t < 86400; ++t) {
            const ScheduleDecision d = EvaluateSchedule({kMon, t / 3600, t / 60 % 60, t % 60}, s);
            // Both differences wrap the same way, so a window reaching back over midnight is still
            // measured from the right side.
            const int32_t since = (t - dueFrom + 86400) % 86400;  // seconds since the due window opened
            const int32_t until = (dueFrom - t + 86400) % 86400;  // seconds until it opens
            const bool due = since < 60;
            int32_t expectedInterval = 60000;
            // With x = 0 and t = 86100 (23:55:00), until is 270, index (270 - 1) / 60 = 4, so
            // 40000 ms; until 1 to 60 picks 1000.
            if (!due && until <= 300) expectedInterval = approach[(until - 1) / 60];
            // ASSERT stops at the first wrong second, so one broken moment yields one failure
            // instead of thousands.
            ASSERT_EQ(d.Event == seScheduledMoment, due) << "moment " << x << ", second " << t;
            ASSERT_EQ(d.IntervalMs, expectedInterval) << "moment " << x << ", second " << t;
        }
    }
}

// Timer1 driven by its own intervals from any starting point, with ticks at any millisecond offset:
// the first tick that sees the moment comes within a second of the due window opening, and the 60 s
// re-arm after it lands past the due minute, so the moment fires once.
TEST(EvaluateSchedule, ApproachCatchesTheMomentWithinASecondAndFiresOnce) {
    const Settings s = MondayAt2300();
    // 22:59:30 as milliseconds since midnight, 82770000; int64_t keeps the products wide.
    const int64_t dueFromMs = (22 * 3600 + 59 * 60 + 30) * int64_t{1000};
    // Drops the milliseconds, as a clock reading whole seconds would.
    const auto evaluateAt = [&](int64_t ms) {
        const int32_t t = static_cast<int32_t>(ms / 1000);
        return EvaluateSchedule({kMon, t / 3600, t / 60 % 60, t % 60}, s);
    };
    // Starts from 20 minutes before the window, stepping 137 ms so the starts fall at many offsets
    // within a second.
    for (int64_t start = dueFromMs - 20 * 60000; start < dueFromMs; start += 137) {
        int64_t now = start;
        ScheduleDecision d = evaluateAt(now);
        // Each tick is re-armed with the interval the last decision asked for; the bound ends the
        // loop once the due window has closed.
        while (d.Event == seNone && now < dueFromMs + 60000) {
            now += d.IntervalMs;
            d = evaluateAt(now);
        }
        ASSERT_EQ(d.Event, seScheduledMoment) << start;
        ASSERT_GE(now, dueFromMs) << start;
        // 40000 ms is asked for only with 241 to 300 s left and 1000 ms only in the last 60 s, so
        // no step jumps past the opening, and the window is entered less than a second after it
        // opens.
        ASSERT_LT(now, dueFromMs + 1000) << "started at ms " << start;
        // The 60000 ms re-arm from before 22:59:31 lands from 23:00:30 on, where the minute has
        // passed, so the moment fires only once.
        EXPECT_EQ(evaluateAt(now + d.IntervalMs).Event, seNone) << start;
    }
}

}  // namespace
