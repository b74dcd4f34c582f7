#pragma once
// What a test can see of another program's windows: its top-level windows, their children and texts,
// read through messages so nothing of the program under test is linked in.

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace driver {

// Which top-level windows a command talks about; empty fields match anything.
struct WindowQuery {
    std::wstring className;
    std::wstring title;
    bool matchTitle = false;
    DWORD pid = 0;
    bool visibleOnly = false;
};

std::vector<HWND> FindTopWindows(const WindowQuery& query);
HWND FindTopWindow(const WindowQuery& query);
std::vector<HWND> ChildWindows(HWND parent);

std::wstring ClassOf(HWND window);
// WM_GETTEXT, so it also works for windows of another process (Wine marshals it).
std::wstring TextOf(HWND window);
DWORD ProcessOf(HWND window);

std::string ToUtf8(const std::wstring& text);

// Polls the condition until it holds or the time is up; true when it held.
bool WaitUntil(DWORD timeoutMs, const std::function<bool()>& condition);

// Milliseconds since an arbitrary start, for the figures the commands print.
double NowMs();

}  // namespace driver
