#pragma once
// Whether a program's notification icon is really in the tray: registered with the shell under its
// owner window and id, and drawn by Wine's tray as a visible icon window.

#include <windows.h>

namespace driver {

struct TrayView {
    bool registered = false;  // the shell knows an icon of this owner and id
    bool drawn = false;       // a visible icon window of non-zero size is on screen
    RECT iconRect{};          // screen rectangle of the last such icon window
};

TrayView LookAtTray(HWND owner, UINT id);

}  // namespace driver
