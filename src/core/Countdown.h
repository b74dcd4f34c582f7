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

// What the window does as it opens, after the reminder windows are closed and the sound started.
struct CountdownOpening {
    std::optional<std::string> Caption;  // Label1; nullopt: keep its text
    std::string Seconds;                 // Label2
    bool Layered = false;                // add WS_EX_LAYERED (NT family only)
    std::optional<uint8_t> Alpha;        // set with SetLayeredWindowAttributes (NT family only)
};

// What one tick of Timer1 does, after the count has gone down by one.
struct CountdownTick {
    bool Layered = false;  // add WS_EX_LAYERED again (NT family only); the window is made topmost either way
    // The count has run out: turn the screen saver on, set Alpha (0), disable the timer, carry out
    // TForm1's Action as it is now, and close. The labels stay as they were.
    bool Zero = false;
    std::optional<std::string> Seconds;  // Label2, while counting
    // 8 x Count + 4 on the NT family while counting; 0 at zero, on every platform.
    std::optional<uint8_t> Alpha;
};

// The seconds left and the platform text of one opening of the countdown window.
class Countdown {
public:
    static constexpr int kStart = 30;

    int Count = 0;
    std::string OsVersion;  // empty until the first opening

    // A fresh count of 30 for `action`, whatever the previous opening ended in; OsVersion is taken from
    // the platform code again.
    CountdownOpening Open(int32_t action, int platformCode);

    CountdownTick Tick();
};

}  // namespace core
