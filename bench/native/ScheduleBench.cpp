// How the daily timer spends its ticks and how late the scheduled power request comes, over simulated
// days and a simulated year of virtual time. A benchmark: it prints figures, it checks nothing.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "Sim.h"
#include "forms/MainForm.h"
#include "ui/Application.h"

namespace {

struct Result {
    size_t ticks = 0;
    std::vector<long> latenessMs;  // request time minus the scheduled second, per request
};

// Runs `days` days from a start time whose seconds and milliseconds are deliberately odd, counting
// Timer1's ticks and measuring each power request against hour:minute:00.000 of the schedule.
Result Simulate(const std::string& ini, int days, int hour, int minute, int startSecond = 41, int startMs = 613) {
    Sim sim({.ini = ini, .start = false});
    sim.sys.startTime = {2026, 1, 1, 4, 7, 13, startSecond, startMs};
    sim.Start();
    Result result;
    sim.Do([&] {
        auto handler = Form1->Timer1.OnTimer;
        Form1->Timer1.OnTimer = [&result, handler] {
            ++result.ticks;
            handler();
        };
    });
    for (int day = 0; day < days; ++day) sim.Advance(24ull * 3600 * 1000);
    for (const os::LocalTime& t : sim.sys.requestTimes) {
        long ms = ((t.Hour * 60L + t.Minute) * 60 + t.Second) * 1000 + t.Milliseconds;
        result.latenessMs.push_back(ms - (hour * 60L + minute) * 60 * 1000);
    }
    return result;
}

}  // namespace

int main() {
    const std::string quiet = "[Options]\r\nOP_SOUND=0\r\n";
    const std::string everyDay =
        "[Setting]\r\nDate_OP1=1\r\nDate_OP2=1\r\nDate_OP3=1\r\nDate_OP4=1\r\nDate_OP5=1\r\nDate_OP6=1\r\n"
        "Date_OP7=1\r\nH=23\r\nM=0\r\nOP1=1\r\nOP2=0\r\n[Options]\r\nOP_SOUND=0\r\n";

    Result idle = Simulate(quiet, 7, 23, 0);
    Result week = Simulate(everyDay, 7, 23, 0);
    std::printf("Timer1 ticks per day, nothing due:        %.1f (floor 1440)\n", idle.ticks / 7.0);
    std::printf("Timer1 ticks per day, one daily moment:    %.1f\n", week.ticks / 7.0);

    // A year of days, each started at another second and millisecond, since the phase of the ticks
    // against the wall clock is what decides the lateness.
    std::vector<long> late;
    for (int day = 0; day < 365; ++day) {
        Result one = Simulate(everyDay, 1, 23, 0, (day * 7) % 60, (day * 137) % 1000);
        late.insert(late.end(), one.latenessMs.begin(), one.latenessMs.end());
    }
    std::sort(late.begin(), late.end());
    if (late.empty()) {
        std::printf("no power request in a year\n");
        return 1;
    }
    std::printf("power requests in 365 simulated days:        %zu\n", late.size());
    std::printf("lateness against the scheduled second, ms: min %ld, median %ld, max %ld\n", late.front(),
                late[late.size() / 2], late.back());
    return 0;
}
