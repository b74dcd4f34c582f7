#include <windows.h>

#include "ui/Application.h"
#include "ui/Controls.h"
#include "ui/Form.h"
#include "ui/PopupMenu.h"
#include "ui/Scaling.h"
#include "ui/Timer.h"
#include "ui/win32/Win32Backend.h"
#include "ui/win32/Win32Internal.h"

namespace ui {

using namespace win32;

namespace {

// The DPI messages of Windows 8.1 and Windows 10 1703, spelt here as older headers lack them.
constexpr UINT kWmDpiChanged = 0x02E0;
constexpr UINT kWmGetDpiScaledSize = 0x02E4;

// Before a move to a screen of another DPI, the system asks for the window's size there: the client
// area at its designed size for that DPI, so the rectangle WM_DPICHANGED then suggests already fits it.
bool ScaledSize(Form& form, int dpi, SIZE& size) {
    if (form.DesignClientWidth() <= 0 || form.DesignClientHeight() <= 0) return false;
    HWND hwnd = static_cast<HWND>(form.WindowHandle());
    RECT r{0, 0, ScaleToDpi(form.DesignClientWidth(), dpi), ScaleToDpi(form.DesignClientHeight(), dpi)};
    AdjustWindowForDpi(r, static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)), GetMenu(hwnd) != nullptr,
                       static_cast<DWORD>(GetWindowLongW(hwnd, GWL_EXSTYLE)), dpi);
    size = {r.right - r.left, r.bottom - r.top};
    return true;
}

// A command from a child control: the control decides what a click or an edit means to it.
bool ControlCommand(Form& form, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    HWND source = reinterpret_cast<HWND>(lParam);
    bool enter = false;
    if (lParam == 0 && LOWORD(wParam) == IDOK) {
        // Enter, as the modal loop's IsDialogMessage reports it: IDOK from no control. It presses the
        // button that has the keyboard, as in any dialog.
        HWND focus = GetFocus();
        if (focus && IsChild(static_cast<HWND>(form.WindowHandle()), focus)) source = focus;
        enter = true;
    }
    Control* control = ControlOf(source);
    if (!control) return false;
    if (HIWORD(wParam) == EN_CHANGE) {
        // The field shows what the user typed; the control learns it without echoing it back.
        control->TextEdited(WindowText(source));
        result = 0;
        return true;
    }
    if (HIWORD(wParam) != BN_CLICKED) return false;
    // Enter presses buttons only; it leaves a focused check box or radio button as it is.
    if (enter && !control->PressedByEnter()) return false;
    form.App().Guard([control] { control->Click(); });
    result = 0;
    return true;
}

// The framework paints a form's colour and shapes itself and gives its child controls their colours, so
// these messages never reach the form's own handlers; a click on a button becomes the button's event.
bool HandleChildMessage(Form& form, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (msg) {
        case WM_ERASEBKGND:
            BackendOf(form).EraseBackground(form, reinterpret_cast<HDC>(wParam));
            result = 1;
            return true;
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN: {
            Control* control = ControlOf(reinterpret_cast<HWND>(lParam));
            if (!control) return false;
            void* brush = BackendOf(form).ControlColors(*control, reinterpret_cast<HDC>(wParam));
            if (!brush) return false;
            result = reinterpret_cast<LRESULT>(brush);
            return true;
        }
        case WM_PAINT:
            BackendOf(form).Paint(form);
            result = 0;
            return true;
        case WM_SIZE:
            form.App().Guard([&form] { form.DoResize(); });
            return false;  // the form's own handling goes on
        case kWmGetDpiScaledSize:
            if (!ScaledSize(form, static_cast<int>(wParam), *reinterpret_cast<SIZE*>(lParam))) return false;
            result = TRUE;
            return true;
        case kWmDpiChanged: {
            // The window went to a screen of another DPI: it takes the rectangle the system suggests, so
            // it does not jump away from the mouse pointer dragging it.
            const RECT& r = *reinterpret_cast<const RECT*>(lParam);
            const Rect suggested{r.left, r.top, r.right - r.left, r.bottom - r.top};
            form.App().Guard([&] { form.ChangeDpi(HIWORD(wParam), suggested); });
            result = 0;
            return true;
        }
        case WM_COMMAND:
            // Esc, as the modal loop's IsDialogMessage reports it: IDCANCEL from no control.
            if (lParam == 0 && wParam == IDCANCEL) {
                Button* cancel = form.CancelButton;
                if (!cancel) return false;
                form.App().Guard([cancel] { cancel->Click(); });
                result = 0;
                return true;
            }
            if (lParam == 0 && HIWORD(wParam) == 0 && LOWORD(wParam) != IDOK) {
                // A command of the form's menu bar.
                MenuItem* item = BackendOf(form).MenuCommand(LOWORD(wParam));
                if (!item) return false;
                form.App().Guard([item] { item->Click(); });
                result = 0;
                return true;
            }
            return ControlCommand(form, wParam, lParam, result);
        default:
            return false;
    }
}

}  // namespace

namespace win32 {

LRESULT CALLBACK FormWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    Form* form = FormOf(hwnd);
    if (!form || !form->WindowHandle()) return DefWindowProcW(hwnd, msg, wParam, lParam);
    if (msg == WM_TIMER) {
        // Only the ids of our running timers are Timer objects: one stopped since the message was
        // queued, or a timer the system or another component set on the window, is not ours to tick.
        if (Timer* timer = BackendOf(*form).TimerOf(wParam)) timer->Tick();
        return 0;
    }
    LRESULT result = 0;
    if (HandleChildMessage(*form, msg, wParam, lParam, result)) return result;
    Message message{msg, wParam, lParam, 0};
    // No exception may cross into the system's code: the framework shows it and the loop goes on.
    form->App().Guard([&] { form->Dispatch(message); });
    return message.Result;
}

}  // namespace win32

void Win32Backend::RunLoop(Application&) {
    MSG msg;
    while (!quit_ && GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

void Win32Backend::ModalLoop(Application& app, Form& form) {
    HWND hwnd = static_cast<HWND>(form.WindowHandle());
    MSG msg;
    while (!form.ModalEnded() && !app.Terminated() && !quit_) {
        if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // Messages sent by the system (a suspend, a clock change) are handled inside the peek and may
            // end the display; waiting in GetMessage would not look again until something is posted.
            MsgWaitForMultipleObjectsEx(0, nullptr, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
            continue;
        }
        if (msg.message == WM_QUIT) {
            // The outer loop must see the quit too.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (IsDialogMessageW(hwnd, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

void Win32Backend::ProcessMessages(Application&) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

void Win32Backend::Quit() {
    quit_ = true;
    PostQuitMessage(0);
}

}  // namespace ui
