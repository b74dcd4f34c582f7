#pragma once
// The eye-rest decision: from the system's millisecond tick count and the period setting, whether the eye
// exercise is due now and how soon Timer2 should look again. Pure: no tick count is read here.

#include <cstdint>

namespace core {

// What is due on this tick, how Timer2 re-arms, and the uptime it was decided on.
struct EyeRestDecision {
    bool Due = false;
    int32_t IntervalMs = 60000;

    int32_t UpSeconds = 0;       // whole seconds of uptime
    int32_t UpHours = 0;         // whole hours of uptime
    int32_t UpMinuteOfHour = 0;  // minutes past the whole hour, 0..59
    int32_t UpMinutes = 0;       // whole minutes of uptime
};

// Decides the tick. The exercise is due during each uptime minute that is a whole multiple of
// `vdtTimeHours` hours (minute 0 included, so also when the 32-bit tick count has wrapped after about
// 49.7 days); the five minutes before it shorten the interval as for the daily schedule. A period of 0
// or less switches the reminder off. The due minutes follow from the uptime alone, so a late start, an
// open window or a changed period never moves them. A period too large for any uptime is due at uptime
// minute 0 only.
EyeRestDecision EvaluateEyeRest(uint32_t tickCount, int32_t vdtTimeHours);

}  // namespace core
