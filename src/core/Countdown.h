#pragma once
// The countdown window's state without the window: the seconds left, the texts it shows, how opaque
// it is, and when the action is due. The form applies the results to its controls.

#include <cstdint>
#include <optional>
#include <string>

namespace core {

// Label1's text for an ActionKind value (akShutdown .. akLock, UTF-8); nullopt for any other value, which leaves the
// label showing what it showed before.
std::optional<std::string> CountdownCaption(int32_t action);

// Label2's text: the count in decimal, no leading zeros, then "秒".
std::string SecondsText(int count);

// The window's alpha while counting on the NT family: 8 x count + 4, kept to its low byte.
uint8_t CountdownAlpha(int count);

// Label1's text while counting for the action that zero will carry out: the action's caption, or the
// text that says zero will do nothing (the eye exercise, chosen while the count runs, takes the
// place of the power action).
std::string ZeroCaption(int32_t action);

// What the window does as it opens, after the reminder windows are closed and the sound started.
struct CountdownOpening {
    std::optional<std::string> Caption;  // Label1; nullopt: keep its text
    std::string Seconds;                 // Label2
    bool Layered = false;                // add WS_EX_LAYERED (NT family only)
    std::optional<uint8_t> Alpha;        // set with SetLayeredWindowAttributes (NT family only)
};

// What one tick of Timer1 does, with the count taken from the time since the opening.
struct CountdownTick {
    // The moment of zero passed long ago (the PC slept or the program was frozen with the window up):
    // the count cancels itself as the stop button does, and nothing else of this tick applies.
    bool Overdue = false;
    // Label1 again, when the action that zero will carry out is no longer the one it names.
    std::optional<std::string> Caption;
    bool Layered = false;  // add WS_EX_LAYERED again (NT family only); the window is made topmost either way
    // The count has run out: turn the screen saver on, set Alpha (0), disable the timer, carry out
    // TForm1's Action as it is now, and close. The labels stay as they were.
    bool Zero = false;
    std::optional<std::string> Seconds;  // Label2, while counting
    // 8 x Count + 4 on the NT family while counting; 0 at zero, on every platform.
    std::optional<uint8_t> Alpha;
};

// The seconds left and the platform text of one opening of the countdown window. Time comes in as a
// monotonic millisecond count that goes on while the PC sleeps (GetTickCount64), so a late or
// missed tick never stretches the count.
class Countdown {
public:
    static constexpr int kStart = 30;
    // How long after its moment a zero that was not reached in time may still act. Past it, whoever
    // saw the count is likely gone (the lid was closed, the PC woke on the sign-in screen).
    static constexpr uint64_t kLateToleranceMs = 10000;

    int Count = 0;
    std::string OsVersion;  // empty until the first opening

    // A fresh count of 30 for `action`, whatever the previous opening ended in; OsVersion is taken from
    // the platform code again. `nowMs` is when the window opened.
    CountdownOpening Open(int32_t action, int platformCode, uint64_t nowMs = 0);

    // A tick at `nowMs`, with `action` what zero would carry out now. The count is the whole seconds
    // left, rounded to the nearest, so ticks a little early or late still show every second once.
    CountdownTick Tick(uint64_t nowMs, int32_t action);

private:
    uint64_t openedAtMs_ = 0;
    int32_t namedAction_ = 0;  // the action Label1 names
};

}  // namespace core
