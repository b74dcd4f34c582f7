// Looks at Wine's tray from outside the program that owns the icon.
#include "DriverTray.h"

#include <shellapi.h>

#include "DriverWindows.h"

namespace driver {

namespace {

// Wine's X11 driver draws each icon in a window of this class: inside its own small tray window when no
// desktop tray is running (Xvfb), or docked into the desktop's tray otherwise.
constexpr wchar_t kIconClass[] = L"__winex11_tray_icon";
constexpr wchar_t kStandaloneTrayClass[] = L"__winex11_standalone_tray";

bool IsDrawnIcon(HWND window, RECT* rect) {
    if (ClassOf(window) != kIconClass || !IsWindowVisible(window)) return false;
    RECT r;
    if (!GetWindowRect(window, &r) || r.right <= r.left || r.bottom <= r.top) return false;
    *rect = r;
    return true;
}

}  // namespace

TrayView LookAtTray(HWND owner, UINT id) {
    TrayView view;
    // A modify that changes nothing succeeds only for an icon the shell holds under this owner and id,
    // which tells our program's icon apart from any other in the same tray.
    NOTIFYICONDATAW probe{};
    probe.cbSize = sizeof probe;
    probe.hWnd = owner;
    probe.uID = id;
    view.registered = owner != nullptr && Shell_NotifyIconW(NIM_MODIFY, &probe);

    WindowQuery trays;
    trays.className = kStandaloneTrayClass;
    trays.visibleOnly = true;
    for (HWND tray : FindTopWindows(trays))
        for (HWND child : ChildWindows(tray))
            if (IsDrawnIcon(child, &view.iconRect)) view.drawn = true;
    WindowQuery docked;
    docked.className = kIconClass;
    for (HWND icon : FindTopWindows(docked))
        if (IsDrawnIcon(icon, &view.iconRect)) view.drawn = true;
    return view;
}

}  // namespace driver
