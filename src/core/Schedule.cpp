#include "core/Schedule.h"

#include <array>
#include <cstddef>

namespace core {

namespace {

constexpr int64_t kMinutesPerDay = 1440;

// Sunday first, the order of Setting/Date_OP1 .. Date_OP7.
constexpr std::array<std::string_view, 7> kWeekdayNames = {u8"日", u8"月", u8"火", u8"水",
                                                           u8"木", u8"金", u8"土"};

// Whether a moment set for h:m is measured across midnight now: during the 23 o'clock hour a moment
// in the first six minutes after midnight belongs to tomorrow.
bool AcrossMidnight(int32_t h, int32_t m, int32_t currentHour) {
    return h == 0 && m <= 5 && currentHour == 23;
}

// The minute of the day of a moment set for h:m, counted on from 1440 when it lies across midnight, so
// that its approach is seen before midnight.
int64_t MomentMinutes(int32_t h, int32_t m, int32_t currentHour) {
    if (AcrossMidnight(h, m, currentHour)) return int64_t{m} + kMinutesPerDay;
    return int64_t{h} * 60 + m;
}

// The outcome of testing one moment: due now, approaching (with its interval), or neither, when the next
// moment gets its turn.
enum class Approach { Due, Near, Elsewhere };

Approach Test(int64_t momentMinutes, int64_t nowMinutes, int32_t& intervalMs) {
    const int64_t distance = momentMinutes - nowMinutes;
    if (distance == 0) return Approach::Due;
    if (distance >= 1 && distance <= 5) {
        intervalMs = ApproachInterval(distance);
        return Approach::Near;
    }
    return Approach::Elsewhere;
}

}  // namespace

int32_t ApproachInterval(int64_t minutesAhead) {
    switch (minutesAhead) {
        case 1:
            return 1000;
        case 2:
            return 5000;
        case 3:
            return 10000;
        case 4:
            return 20000;
        case 5:
            return 40000;
        default:
            return kDefaultIntervalMs;
    }
}

std::string_view JapaneseWeekdayName(int weekday) {
    if (weekday < 0 || weekday >= static_cast<int>(kWeekdayNames.size())) return {};
    return kWeekdayNames[static_cast<std::size_t>(weekday)];
}

ScheduleDecision EvaluateSchedule(const ScheduleClock& clock, const Settings& settings) {
    ScheduleDecision d;
    d.NowMinutes = int64_t{clock.Hour} * 60 + clock.Minute + (clock.Second >= 30 ? 1 : 0);
    d.ScheduleMinutes = MomentMinutes(settings.Setting_H, settings.Setting_M, clock.Hour);

    // The tick box of the day the moment falls on decides. A moment just after midnight is due from
    // 23:59:30 of the day before, and a tick on either side of midnight must give the same answer, or
    // "Tuesday 00:00" would act or not by the second the ticks happen to land on.
    const bool tomorrows =
        AcrossMidnight(settings.Setting_H, settings.Setting_M, clock.Hour) && settings.Setting_M >= 0;
    const std::size_t ahead = tomorrows ? 1 : 0;
    for (std::size_t i = 0; i < kWeekdayNames.size(); ++i) {
        if (clock.WeekText == kWeekdayNames[i])
            d.DayMatch = settings.Setting_Date_OP[(i + ahead) % kWeekdayNames.size()];
    }

    d.Watching = d.DayMatch;
    if (settings.Setting_Coffee1) {
        d.Coffee1Minutes = MomentMinutes(settings.Setting_CoffeeH1, settings.Setting_CoffeeM1, clock.Hour);
        d.Watching = true;
    }
    if (settings.Setting_Coffee2) {
        d.Coffee2Minutes = MomentMinutes(settings.Setting_CoffeeH2, settings.Setting_CoffeeM2, clock.Hour);
        d.Watching = true;
    }
    if (!d.Watching) return d;

    // The schedule is tested even on an unticked day when a coffee break is on: its minute then ends the
    // tick without a countdown, and hides a coffee break that falls near it.
    switch (Test(d.ScheduleMinutes, d.NowMinutes, d.IntervalMs)) {
        case Approach::Due:
            d.Event = seScheduledMoment;
            d.StartShutdown = settings.Setting_OP1 && d.DayMatch;
            d.StartStandby = settings.Setting_OP2 && d.DayMatch;
            return d;
        case Approach::Near:
            return d;
        case Approach::Elsewhere:
            break;
    }

    const struct {
        bool on;
        int64_t minutes;
    } breaks[] = {{settings.Setting_Coffee1, d.Coffee1Minutes}, {settings.Setting_Coffee2, d.Coffee2Minutes}};
    for (const auto& coffee : breaks) {
        if (!coffee.on) continue;
        switch (Test(coffee.minutes, d.NowMinutes, d.IntervalMs)) {
            case Approach::Due:
                d.Event = seCoffeeBreak;
                return d;
            case Approach::Near:
                return d;
            case Approach::Elsewhere:
                break;
        }
    }
    return d;
}

}  // namespace core
