#include "core/EyeRest.h"

#include "core/Schedule.h"

namespace core {

EyeRestDecision EvaluateEyeRest(uint32_t tickCount, int32_t vdtTimeHours) {
    EyeRestDecision d;
    // A 32-bit tick count holds at most 4294967 seconds, so every uptime value fits in 32 bits.
    d.UpSeconds = static_cast<int32_t>(tickCount / 1000);
    d.UpHours = d.UpSeconds / 3600;
    d.UpMinuteOfHour = (d.UpSeconds / 60) % 60;
    d.UpMinutes = d.UpHours * 60 + d.UpMinuteOfHour;

    if (vdtTimeHours <= 0) return d;

    // 64-bit: a hand-edited period of millions of hours must not wrap around into a short one.
    // Uptime minutes fit in 32 bits, so a longer period is its own remainder and a shorter one divides in
    // 32 bits.
    const int64_t period = int64_t{vdtTimeHours} * 60;
    const int64_t remainder = period > d.UpMinutes ? d.UpMinutes : d.UpMinutes % static_cast<int32_t>(period);
    if (remainder == 0) {
        d.Due = true;
        return d;
    }
    d.IntervalMs = ApproachInterval(period - remainder);
    return d;
}

}  // namespace core
