#pragma once
// The daily schedule decision: from one reading of the clock and the settings record, whether the weekly
// power moment or a coffee break is due now, and how soon Timer1 should look again. Pure: no clock, no timer.

#include <cstdint>
#include <string_view>

#include "core/Settings.h"

namespace core {

// The interval Timer1 re-arms with when nothing comes near.
constexpr int32_t kDefaultIntervalMs = 60000;

// The interval for a moment `minutesAhead` whole minutes away: 1..5 give 1000, 5000, 10000, 20000,
// 40000 ms, so that the tick which first sees the due minute comes within about a second of it even
// though 60 s ticks drift across minute boundaries; any other distance gives 60000 ms.
int32_t ApproachInterval(int64_t minutesAhead);

// The abbreviated Japanese day name (UTF-8) of weekday 0 (Sunday) .. 6 (Saturday); empty for any other
// number. The schedule works with these texts whatever the user's locale, so it works on every Windows
// language.
std::string_view JapaneseWeekdayName(int weekday);

// One reading of the local date and time.
struct ScheduleClock {
    std::string_view
        WeekText;        // the day's name, "日" .. "土" (JapaneseWeekdayName); other texts match no day
    int32_t Hour = 0;    // 0..23
    int32_t Minute = 0;  // 0..59
    int32_t Second = 0;  // 0..59
};

enum ScheduleEvent : int32_t {
    seNone,             // nothing due
    seScheduledMoment,  // the weekly power moment is due
    seCoffeeBreak,      // a coffee break is due
};

// What is due on this tick, how Timer1 re-arms, and the working values the decision was made on.
struct ScheduleDecision {
    ScheduleEvent Event = seNone;
    bool StartShutdown = false;  // with seScheduledMoment: start the shutdown countdown
    bool StartStandby = false;   // with seScheduledMoment: start the standby countdown
    int32_t IntervalMs = kDefaultIntervalMs;

    // Minutes of the day. 64-bit so that hand-edited hours and minutes far out of range cannot wrap
    // around into a minute that becomes due.
    int64_t NowMinutes = 0;       // the current minute, counted up to the next one from second 30
    int64_t ScheduleMinutes = 0;  // the minute of Setting/H:Setting/M
    int64_t Coffee1Minutes = 0;   // the minute of coffee break 1; 0 when that break is off
    int64_t Coffee2Minutes = 0;   // the minute of coffee break 2; 0 when that break is off
    bool DayMatch = false;        // the weekday of the schedule's moment is ticked (tomorrow's for a
                                  // moment measured across midnight)
    bool Watching = false;        // today is ticked or a coffee break is on: the moments are tested
};

// Decides the tick. Tests the moments in a fixed order, the first that applies deciding: the schedule
// (on any watched day, ticked or not; the start flags carry the tick box), then coffee break 1, then
// coffee break 2. A moment is due from second 30 of the minute before it, so that the 30 s countdown
// it starts ends on the moment itself. Settings out of their ranges go through unchanged.
ScheduleDecision EvaluateSchedule(const ScheduleClock& clock, const Settings& settings);

}  // namespace core
