// The eye-rest decision: uptime from the tick count, the due multiples of the period, the approach, the wrap.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "core/EyeRest.h"

namespace {

using core::EvaluateEyeRest;
using core::EyeRestDecision;

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr uint32_t kLastTick = std::numeric_limits<uint32_t>::max();

// The tick count at an uptime of h:m:s.
constexpr uint32_t Uptime(uint32_t h, uint32_t m, uint32_t s, uint32_t ms = 0) {
    return ((h * 60 + m) * 60 + s) * 1000 + ms;
}

TEST(EvaluateEyeRest, DueMomentsAndApproach) {
    const struct {
        uint32_t tick;
        int32_t vdtTime;
        bool due;
        int32_t intervalMs;
        const char* what;
    } cases[] = {
        {Uptime(0, 0, 0), 0, false, 60000, "off: not even at uptime 0"},
        {Uptime(0, 59, 29), 0, false, 60000, "off: no approach"},
        {Uptime(2, 0, 0), 0, false, 60000, "off: not at a whole hour"},
        {Uptime(0, 0, 0), -1, false, 60000, "negative period is off"},
        {Uptime(1, 0, 0), kMin, false, 60000, "most negative period is off"},

        {Uptime(0, 54, 59), 1, false, 60000, "1 h: 0:54:59 is 6 minutes away"},
        {Uptime(0, 55, 0), 1, false, 40000, "1 h: 0:55:00"},
        {Uptime(0, 56, 0), 1, false, 20000, "1 h: 0:56:00"},
        {Uptime(0, 57, 0), 1, false, 10000, "1 h: 0:57:00"},
        {Uptime(0, 58, 59, 999), 1, false, 5000, "1 h: 0:58:59.999, whole minutes only"},
        {Uptime(0, 59, 29), 1, false, 1000, "1 h: 0:59:29"},
        {Uptime(0, 59, 59, 999), 1, false, 1000, "1 h: 0:59:59.999"},
        {Uptime(1, 0, 0), 1, true, 60000, "1 h: 1:00:00 due"},
        {Uptime(1, 0, 59, 999), 1, true, 60000, "1 h: due through the whole minute"},
        {Uptime(1, 1, 0), 1, false, 60000, "1 h: 1:01 passed"},
        {Uptime(7, 0, 30), 1, true, 60000, "1 h: 7:00:30"},

        {Uptime(0, 0, 0), 1, true, 60000, "uptime 0 is a multiple of the period"},
        {Uptime(0, 0, 1), 2, true, 60000, "the first tick, one second after a start at boot"},

        {Uptime(1, 0, 0), 2, false, 60000, "2 h: 1:00 is not due"},
        {Uptime(1, 54, 59), 2, false, 60000, "2 h: 1:54"},
        {Uptime(1, 55, 0), 2, false, 40000, "2 h: 1:55"},
        {Uptime(1, 56, 0), 2, false, 20000, "2 h: 1:56"},
        {Uptime(1, 57, 0), 2, false, 10000, "2 h: 1:57"},
        {Uptime(1, 58, 0), 2, false, 5000, "2 h: 1:58"},
        {Uptime(1, 59, 0), 2, false, 1000, "2 h: 1:59"},
        {Uptime(2, 0, 0), 2, true, 60000, "2 h: 2:00"},
        {Uptime(3, 0, 0), 2, false, 60000, "2 h: 3:00"},
        {Uptime(3, 59, 30), 2, false, 1000, "2 h: 3:59:30"},
        {Uptime(4, 0, 0), 2, true, 60000, "2 h: 4:00"},
        {Uptime(6, 0, 0), 2, true, 60000, "2 h: 6:00"},

        {Uptime(2, 55, 0), 3, false, 40000, "a hand-edited 3 h period: 2:55"},
        {Uptime(3, 0, 0), 3, true, 60000, "3 h: 3:00"},

        {kLastTick, 1, false, 60000, "just before the wrap: uptime minute 71582, 2 past the hour"},
        {kLastTick, 2, false, 60000, "just before the wrap, 2 h: 58 minutes to go"},
        {static_cast<uint32_t>(uint64_t{kLastTick} + 1), 1, true, 60000,
         "after the wrap the count is 0: due"},
        {static_cast<uint32_t>(uint64_t{kLastTick} + 1 + Uptime(0, 0, 1)), 2, true, 60000, "1 s after it"},
        {static_cast<uint32_t>(uint64_t{kLastTick} + 1 + Uptime(0, 58, 0)), 1, false, 5000,
         "after the wrap the approach starts over"},
    };
    for (const auto& c : cases) {
        const EyeRestDecision d = EvaluateEyeRest(c.tick, c.vdtTime);
        EXPECT_EQ(d.Due, c.due) << c.what;
        EXPECT_EQ(d.IntervalMs, c.intervalMs) << c.what;
    }
}

TEST(EvaluateEyeRest, UptimeValues) {
    const struct {
        uint32_t tick;
        int32_t seconds, hours, minuteOfHour, minutes;
    } cases[] = {
        {0, 0, 0, 0, 0},
        {999, 0, 0, 0, 0},
        {Uptime(0, 59, 29), 3569, 0, 59, 59},
        {Uptime(1, 0, 0), 3600, 1, 0, 60},
        {Uptime(1, 2, 3, 456), 3723, 1, 2, 62},
        {Uptime(25, 59, 59, 999), 93599, 25, 59, 1559},
        {kLastTick, 4294967, 1193, 2, 71582},
    };
    for (const auto& c : cases) {
        for (int32_t vdtTime : {0, 1, 2}) {
            const EyeRestDecision d = EvaluateEyeRest(c.tick, vdtTime);
            EXPECT_EQ(d.UpSeconds, c.seconds) << c.tick;
            EXPECT_EQ(d.UpHours, c.hours) << c.tick;
            EXPECT_EQ(d.UpMinuteOfHour, c.minuteOfHour) << c.tick;
            EXPECT_EQ(d.UpMinutes, c.minutes) << c.tick;
        }
    }
}

// Over the tick count's whole range, once in every uptime minute: due in exactly the minutes that are
// multiples of the period, so every whole hour (or every second one) gets its one reminder.
TEST(EvaluateEyeRest, DueOncePerPeriodAcrossTheWholeTickRange) {
    for (int32_t vdtTime : {1, 2}) {
        const uint32_t periodMinutes = static_cast<uint32_t>(vdtTime) * 60;
        uint32_t dueMinutes = 0;
        for (uint64_t tick = 30000; tick <= kLastTick; tick += 60000) {
            const uint32_t minute = static_cast<uint32_t>(tick / 60000);
            const EyeRestDecision d = EvaluateEyeRest(static_cast<uint32_t>(tick), vdtTime);
            ASSERT_EQ(d.Due, minute % periodMinutes == 0) << "minute " << minute << ", period " << vdtTime;
            dueMinutes += d.Due;
        }
        EXPECT_EQ(dueMinutes, 71582 / periodMinutes + 1) << vdtTime;
    }
}

// A period too long for any uptime (only a hand-edited file holds one) leaves uptime minute 0 as its only
// due minute; it never wraps around into a short period.
TEST(EvaluateEyeRest, HugePeriodsAreDueOnlyAtUptimeZero) {
    const struct {
        uint32_t tick;
        int32_t vdtTime;
        bool due;
        int32_t intervalMs;
        const char* what;
    } cases[] = {
        {Uptime(0, 0, 0), kMax, true, 60000, "largest period at uptime 0"},
        {Uptime(0, 59, 0), kMax, false, 60000, "largest period an hour in"},
        {kLastTick, kMax, false, 60000, "largest period at the last tick"},
        // 71582789 h is 2^32 + 44 minutes: a period cut to 32 bits would be due at 0:44.
        {Uptime(0, 44, 0), 71582789, false, 60000, "no 32-bit wrap of the period"},
        {Uptime(0, 40, 0), 71582789, false, 60000, "nor an approach to it"},
        {Uptime(1193, 0, 0), 1193, true, 60000, "1193 h, the longest period the tick count reaches"},
        {Uptime(1192, 55, 0), 1193, false, 40000, "its approach"},
        {Uptime(0, 0, 0), 1194, true, 60000, "1194 h at uptime 0"},
        {kLastTick, 1194, false, 60000, "1194 h is never reached again"},
    };
    for (const auto& c : cases) {
        const EyeRestDecision d = EvaluateEyeRest(c.tick, c.vdtTime);
        EXPECT_EQ(d.Due, c.due) << c.what;
        EXPECT_EQ(d.IntervalMs, c.intervalMs) << c.what;
    }
}

}  // namespace
