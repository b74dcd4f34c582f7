#pragma once
// What the three pop-up windows (countdown, coffee break, eye exercise) share: staying on top, holding
// the screen saver off while they are up without ever switching on one the user had off, and one exit
// path that every way of closing them goes through.

#include "os/System.h"
#include "ui/Form.h"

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

class PopupWindow : public ui::Form {
public:
    PopupWindow(ui::Application& app, os::System& sys, ui::FormArgs args);

protected:
    // Called at every showing: from here on the window is up, and End will run again when it goes.
    void Begin() { ended_ = false; }
    // The one exit: its close event, a close asked for by another window, or the program ending under
    // it (which skips the close event). It runs once per showing, and also for a close of a window that
    // was never shown: the screen saver goes back as the user had it, then the window's own Ending.
    void End();
    // What the window itself stops when it goes (its timer, its open flag).
    virtual void Ending() = 0;

    // Keeps the screen saver off while the window is up, when the settings ask for it.
    void HoldScreenSaver();
    // Puts the window above all others that are not topmost, without moving or sizing it.
    void MakeTopmost();

    os::System& sys_;
    ScreenSaverHold screenSaver_;

private:
    bool ended_ = false;
};
