// The screens and their pixels per inch. The DPI functions came with Windows 8.1 (GetDpiForMonitor, in
// shcore) and Windows 10 1607 (GetDpiForWindow); on older systems every screen has the system's DPI.

#include <windows.h>

#include "os/win32/SystemLibrary.h"
#include "ui/Form.h"
#include "ui/Monitors.h"
#include "ui/win32/Win32Backend.h"
#include "ui/win32/Win32Internal.h"

namespace ui {

namespace win32 {

namespace {

Rect RectOf(const RECT& r) { return {r.left, r.top, r.right - r.left, r.bottom - r.top}; }

// MONITOR_DPI_TYPE's MDT_EFFECTIVE_DPI: the DPI windows on that screen are scaled for.
constexpr int kEffectiveDpi = 0;
using GetDpiForMonitorFn = HRESULT WINAPI(HMONITOR, int, UINT*, UINT*);
using GetDpiForWindowFn = UINT WINAPI(HWND);
using AdjustWindowRectExForDpiFn = BOOL WINAPI(LPRECT, DWORD, BOOL, DWORD, UINT);

int MonitorDpi(HMONITOR monitor) {
    static os::LazySystemFunction<GetDpiForMonitorFn> getDpiForMonitorFunction(L"shcore.dll",
                                                                               "GetDpiForMonitor");
    auto* getDpiForMonitor = getDpiForMonitorFunction.Get();
    UINT x = 0, y = 0;
    if (getDpiForMonitor && SUCCEEDED(getDpiForMonitor(monitor, kEffectiveDpi, &x, &y)) && x > 0)
        return static_cast<int>(x);
    return SystemDpi();
}

Monitor MonitorOf(HMONITOR handle) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(handle, &info)) return {};
    return {RectOf(info.rcMonitor), RectOf(info.rcWork), MonitorDpi(handle)};
}

BOOL CALLBACK AddMonitor(HMONITOR handle, HDC, LPRECT, LPARAM list) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    auto& monitors = *reinterpret_cast<std::vector<Monitor>*>(list);
    Monitor m = MonitorOf(handle);
    bool primary = GetMonitorInfoW(handle, &info) && (info.dwFlags & MONITORINFOF_PRIMARY);
    monitors.insert(primary ? monitors.begin() : monitors.end(), m);
    return TRUE;
}

}  // namespace

int SystemDpi() {
    HDC screen = GetDC(nullptr);
    int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 0;
    if (screen) ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : 96;
}

int WindowDpi(HWND window) {
    static os::LazySystemFunction<GetDpiForWindowFn> getDpiForWindowFunction(L"user32.dll",
                                                                             "GetDpiForWindow");
    auto* getDpiForWindow = getDpiForWindowFunction.Get();
    UINT dpi = getDpiForWindow && window ? getDpiForWindow(window) : 0;
    if (dpi > 0) return static_cast<int>(dpi);
    // Windows 8.1 scales per screen without this function: the screen the window is on says.
    return window ? MonitorDpi(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST)) : SystemDpi();
}

void AdjustWindowForDpi(RECT& rect, DWORD style, bool menu, DWORD exStyle, int dpi) {
    // Before Windows 10 1607 every screen has the system's DPI, which AdjustWindowRectEx measures in.
    static os::LazySystemFunction<AdjustWindowRectExForDpiFn> adjustForDpiFunction(
        L"user32.dll", "AdjustWindowRectExForDpi");
    auto* adjustForDpi = adjustForDpiFunction.Get();
    if (adjustForDpi && adjustForDpi(&rect, style, menu, exStyle, static_cast<UINT>(dpi))) return;
    AdjustWindowRectEx(&rect, style, menu, exStyle);
}

}  // namespace win32

using namespace win32;

std::vector<Monitor> Win32Backend::Monitors() const {
    std::vector<Monitor> monitors;
    EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&monitors));
    if (monitors.empty()) {
        const Rect primary{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        monitors.push_back({primary, primary, SystemDpi()});
    }
    return monitors;
}

Monitor Win32Backend::ActiveMonitor() const {
    // Our own hidden application window takes the foreground while the tray menu is up; a hidden or
    // minimised window says nothing about where the user is, the pointer does.
    HWND foreground = GetForegroundWindow();
    if (foreground && IsWindowVisible(foreground) && !IsIconic(foreground))
        return MonitorOf(MonitorFromWindow(foreground, MONITOR_DEFAULTTONEAREST));
    POINT cursor{};
    GetCursorPos(&cursor);
    return MonitorOf(MonitorFromPoint(cursor, MONITOR_DEFAULTTONEAREST));
}

int Win32Backend::Dpi(const Form& form) const { return WindowDpi(static_cast<HWND>(form.WindowHandle())); }

}  // namespace ui
