#include "ui/win32/Win32Backend.h"

#include <windows.h>

#include <algorithm>
#include <vector>

#include "os/win32/WideText.h"
#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/PopupMenu.h"
#include "ui/Timer.h"

namespace ui {
namespace {

constexpr int kMainIconResource = 1;
// Menu-bar command ids start here, well clear of control ids and the system's own commands.
constexpr unsigned kFirstMenuCommand = 0x1000;
const wchar_t kApplicationClass[] = L"TApplication";

HINSTANCE Instance() { return GetModuleHandleW(nullptr); }

Form* FormOf(HWND hwnd) { return reinterpret_cast<Form*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)); }

LRESULT CALLBACK FormWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    Form* form = FormOf(hwnd);
    if (!form || !form->WindowHandle()) return DefWindowProcW(hwnd, msg, wParam, lParam);
    if (msg == WM_TIMER) {
        // The timer's id is the Timer object itself; it may have been stopped since the message was queued.
        auto* timer = reinterpret_cast<Timer*>(wParam);
        if (timer) timer->Tick();
        return 0;
    }
    if (msg == WM_COMMAND && lParam == 0 && HIWORD(wParam) == 0) {
        if (MenuItem* item = static_cast<Win32Backend&>(form->App().GetBackend()).MenuCommand(LOWORD(wParam))) {
            form->App().Guard([item] { item->Click(); });
            return 0;
        }
    }
    Message message{msg, wParam, lParam, 0};
    // No exception may cross into the system's code: the framework shows it and the loop goes on.
    form->App().Guard([&] { form->Dispatch(message); });
    return message.Result;
}

DWORD StyleOf(BorderStyle border) {
    switch (border) {
        case BorderStyle::Sizeable:
            return WS_OVERLAPPEDWINDOW;
        case BorderStyle::Single:
            return WS_CAPTION | WS_SYSMENU | WS_BORDER;
        case BorderStyle::Dialog:
            return WS_CAPTION | WS_SYSMENU | WS_DLGFRAME;
        case BorderStyle::None:
            return WS_POPUP;
    }
    return WS_OVERLAPPEDWINDOW;
}

}  // namespace

Win32Backend::Win32Backend() {
    smallIcon_ = LoadImageW(Instance(), MAKEINTRESOURCEW(kMainIconResource), IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                            GetSystemMetrics(SM_CYSMICON), 0);
    largeIcon_ = LoadImageW(Instance(), MAKEINTRESOURCEW(kMainIconResource), IMAGE_ICON, GetSystemMetrics(SM_CXICON),
                            GetSystemMetrics(SM_CYICON), 0);
}

Win32Backend::~Win32Backend() {
    for (auto& [key, bitmap] : menuBitmaps_) DeleteObject(static_cast<HBITMAP>(bitmap));
    if (appWindow_) DestroyWindow(static_cast<HWND>(appWindow_));
}

Handle Win32Backend::CreateApplicationWindow(Application&) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = Instance();
    wc.hIcon = static_cast<HICON>(largeIcon_);
    wc.hIconSm = static_cast<HICON>(smallIcon_);
    wc.lpszClassName = kApplicationClass;
    RegisterClassExW(&wc);
    // Hidden and owning every form: the program never gets a taskbar button.
    appWindow_ = CreateWindowExW(0, kApplicationClass, L"", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                                 0, 0, 0, 0, nullptr, nullptr, Instance(), nullptr);
    return appWindow_;
}

void Win32Backend::SetApplicationTitle(const std::string& title) {
    SetWindowTextW(static_cast<HWND>(appWindow_), os::Widen(title).c_str());
}

void Win32Backend::RegisterFormClass(const std::string& className) {
    if (!classes_.insert(className).second) return;
    std::wstring name = os::Widen(className);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = FormWindowProc;
    wc.hInstance = Instance();
    wc.hIcon = static_cast<HICON>(largeIcon_);
    wc.hIconSm = static_cast<HICON>(smallIcon_);
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = name.c_str();
    RegisterClassExW(&wc);
}

Handle Win32Backend::CreateFormWindow(Form& form) {
    RegisterFormClass(form.ClassName());
    const Rect& b = form.DesignBounds();
    HWND hwnd = CreateWindowExW(0, os::Widen(form.ClassName()).c_str(), os::Widen(form.Caption()).c_str(),
                                StyleOf(form.Border()), b.Left, b.Top, b.Width, b.Height,
                                static_cast<HWND>(appWindow_), nullptr, Instance(), &form);
    return hwnd;
}

void Win32Backend::DestroyFormWindow(Form& form) {
    HWND hwnd = static_cast<HWND>(form.WindowHandle());
    if (!hwnd) return;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    DestroyWindow(hwnd);
}

void Win32Backend::SetVisible(Form& form, bool visible) {
    HWND hwnd = static_cast<HWND>(form.WindowHandle());
    if (visible && form.Menu() && menuForms_.insert(&form).second) AttachMainMenu(form);
    ::ShowWindow(hwnd, visible ? SW_SHOW : SW_HIDE);
    if (visible) ::SetForegroundWindow(hwnd);
}

void Win32Backend::SetCaption(Form& form, const std::string& caption) {
    SetWindowTextW(static_cast<HWND>(form.WindowHandle()), os::Widen(caption).c_str());
}

Rect Win32Backend::Bounds(const Form& form) const {
    RECT r{};
    GetWindowRect(static_cast<HWND>(form.WindowHandle()), &r);
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

void Win32Backend::SetBounds(Form& form, const Rect& b) {
    ::SetWindowPos(static_cast<HWND>(form.WindowHandle()), nullptr, b.Left, b.Top, b.Width, b.Height,
                   SWP_NOZORDER | SWP_NOACTIVATE);
}

Handle Win32Backend::SmallIcon(const Form&) { return smallIcon_; }

void Win32Backend::ShowWindow(Handle window, int command) { ::ShowWindow(static_cast<HWND>(window), command); }

void Win32Backend::SetWindowPos(Handle window, Handle insertAfter, const Rect& b, uint32_t flags) {
    ::SetWindowPos(static_cast<HWND>(window), static_cast<HWND>(insertAfter), b.Left, b.Top, b.Width, b.Height, flags);
}

intptr_t Win32Backend::DefaultHandler(Handle window, const Message& m) {
    return DefWindowProcW(static_cast<HWND>(window), m.Msg, m.WParam, m.LParam);
}

void Win32Backend::SetForegroundWindow(Handle window) { ::SetForegroundWindow(static_cast<HWND>(window)); }

Point Win32Backend::CursorPos() {
    POINT p{};
    GetCursorPos(&p);
    return {p.x, p.y};
}

void Win32Backend::StartTimer(Timer& timer, uint32_t intervalMs) {
    // Setting an existing timer again restarts its period, which is the rule the forms rely on.
    SetTimer(static_cast<HWND>(timer.Owner().WindowHandle()), reinterpret_cast<UINT_PTR>(&timer), intervalMs, nullptr);
}

void Win32Backend::StopTimer(Timer& timer) {
    KillTimer(static_cast<HWND>(timer.Owner().WindowHandle()), reinterpret_cast<UINT_PTR>(&timer));
}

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
        BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got <= 0) {
            // The outer loop must see the quit too.
            if (got == 0) PostQuitMessage(static_cast<int>(msg.wParam));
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

void* Win32Backend::MenuBitmap(int resourceId, int index, int width, int height) {
    auto key = std::make_pair(resourceId, index);
    if (auto it = menuBitmaps_.find(key); it != menuBitmaps_.end()) return it->second;
    void* result = nullptr;
    HBITMAP strip = static_cast<HBITMAP>(
        LoadImageW(Instance(), MAKEINTRESOURCEW(resourceId), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    BITMAP info{};
    if (strip && GetObjectW(strip, sizeof info, &info) && info.bmWidth >= (index + 1) * width) {
        BITMAPINFO bi{};
        bi.bmiHeader.biSize = sizeof bi.bmiHeader;
        bi.bmiHeader.biWidth = info.bmWidth;
        bi.bmiHeader.biHeight = -info.bmHeight;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        bi.bmiHeader.biCompression = BI_RGB;
        std::vector<uint32_t> pixels(static_cast<size_t>(info.bmWidth) * static_cast<size_t>(info.bmHeight));
        HDC dc = GetDC(nullptr);
        int lines = GetDIBits(dc, strip, 0, static_cast<UINT>(info.bmHeight), pixels.data(), &bi, DIB_RGB_COLORS);
        ReleaseDC(nullptr, dc);
        if (lines > 0) {
            bi.bmiHeader.biWidth = width;
            bi.bmiHeader.biHeight = -height;
            void* bits = nullptr;
            HBITMAP image = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
            if (image) {
                auto* out = static_cast<uint32_t*>(bits);
                for (int y = 0; y < height && y < info.bmHeight; ++y) {
                    for (int x = 0; x < width; ++x) {
                        uint32_t p = pixels[static_cast<size_t>(y) * static_cast<size_t>(info.bmWidth) +
                                            static_cast<size_t>(index * width + x)] &
                                     0xFFFFFFu;
                        // Magenta is the list's transparent colour; the rest is opaque.
                        out[y * width + x] = p == 0xFF00FFu ? 0u : (p | 0xFF000000u);
                    }
                }
                result = image;
            }
        }
    }
    if (strip) DeleteObject(strip);
    menuBitmaps_[key] = result;
    return result;
}

void Win32Backend::Popup(PopupMenu& menu, Form& owner, int x, int y) {
    HMENU hmenu = CreatePopupMenu();
    const auto& items = menu.Items();
    for (size_t i = 0; i < items.size(); ++i) {
        MenuItem* item = items[i];
        if (item->IsSeparator()) {
            AppendMenuW(hmenu, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        UINT flags = MF_STRING | (item->Enabled() ? 0u : MF_GRAYED);
        AppendMenuW(hmenu, flags, i + 1, os::Widen(item->Caption()).c_str());
        const ImageList* images = menu.Images();
        if (images && item->ImageIndex() >= 0) {
            if (void* bmp = MenuBitmap(images->ResourceId(), item->ImageIndex(), images->ImageWidth(),
                                       images->ImageHeight())) {
                MENUITEMINFOW mii{};
                mii.cbSize = sizeof mii;
                mii.fMask = MIIM_BITMAP;
                mii.hbmpItem = static_cast<HBITMAP>(bmp);
                SetMenuItemInfoW(hmenu, static_cast<UINT>(i + 1), FALSE, &mii);
            }
        }
    }
    // The menu belongs to the foreground window so that a click elsewhere closes it.
    HWND hwnd = static_cast<HWND>(appWindow_ ? appWindow_ : owner.WindowHandle());
    UINT chosen = static_cast<UINT>(
        TrackPopupMenu(hmenu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN, x, y, 0, hwnd, nullptr));
    PostMessageW(hwnd, WM_NULL, 0, 0);
    DestroyMenu(hmenu);
    if (chosen > 0 && chosen <= items.size()) items[chosen - 1]->Click();
}

void Win32Backend::ErrorBox(const std::string& title, const std::string& text) {
    HWND owner = GetActiveWindow();
    MessageBoxW(owner, os::Widen(text).c_str(), os::Widen(title).c_str(),
                MB_OK | MB_ICONERROR | MB_SETFOREGROUND | (owner ? 0u : MB_TASKMODAL));
}

void* Win32Backend::BuildMenu(const std::vector<MenuItem*>& items, bool bar) {
    HMENU menu = bar ? CreateMenu() : CreatePopupMenu();
    for (MenuItem* item : items) {
        if (item->IsSeparator()) {
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        const UINT state = item->Enabled() ? 0u : MF_GRAYED;
        const std::wstring caption = os::Widen(item->Caption());
        if (!item->Items().empty()) {
            AppendMenuW(menu, MF_POPUP | MF_STRING | state,
                        reinterpret_cast<UINT_PTR>(static_cast<HMENU>(BuildMenu(item->Items(), false))),
                        caption.c_str());
            continue;
        }
        menuCommands_.push_back(item);
        const UINT_PTR id = kFirstMenuCommand + menuCommands_.size() - 1;
        AppendMenuW(menu, MF_STRING | state, id, caption.c_str());
    }
    return menu;
}

void Win32Backend::AttachMainMenu(Form& form) {
    HWND hwnd = static_cast<HWND>(form.WindowHandle());
    RECT client{};
    GetClientRect(hwnd, &client);
    SetMenu(hwnd, static_cast<HMENU>(BuildMenu(form.Menu()->Items(), true)));
    RECT r = client;
    AdjustWindowRectEx(&r, static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)), TRUE,
                       static_cast<DWORD>(GetWindowLongW(hwnd, GWL_EXSTYLE)));
    ::SetWindowPos(hwnd, nullptr, 0, 0, r.right - r.left, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

MenuItem* Win32Backend::MenuCommand(unsigned id) const {
    if (id < kFirstMenuCommand || id - kFirstMenuCommand >= menuCommands_.size()) return nullptr;
    return menuCommands_[id - kFirstMenuCommand];
}

}  // namespace ui
