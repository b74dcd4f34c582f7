#pragma once
// What the three pop-up windows (countdown, coffee break, eye exercise) share: staying on top, and
// holding the screen saver off while they are up without ever switching on one the user had off.

#include "os/System.h"
#include "ui/Form.h"

// Puts the window above all others that are not topmost, without moving or sizing it.
void MakeTopmost(ui::Form& form);

// The screen-saver switch as one window holds it: off while it is up, as it was found when it goes.
class ScreenSaverHold {
public:
    explicit ScreenSaverHold(os::System& sys) : sys_(sys) {}

    // Switches the screen saver off; the first call of a hold remembers the state it found, so later
    // calls (every tick) do not mistake our own "off" for the user's.
    void HoldOff();
    // Ends the hold: the screen saver is switched on again only when it was on when the hold began.
    // Without a hold it does nothing.
    void PutBack();
    bool Holding() const { return holding_; }

private:
    os::System& sys_;
    bool holding_ = false;
    bool wasActive_ = false;
};
