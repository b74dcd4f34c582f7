/*
 * Implements the Windows backend. A hidden application window owns every form, and each form class
 * is registered once by name. Sizing, layering and drawing state go straight through the Win32
 * API. A form gets its window from CreateFormWindow, is prepared once by ReadyForShow, and
 * SetVisible saves and restores its keyboard focus through the preparedForms_ map. Timers pass the
 * Timer's address as the SetTimer id, and TimerOf maps an id back only while that address is
 * recorded in timers_. Icons, fonts, brushes and bitmaps are cached per backend and freed in its
 * destructor.
 */
#include "ui/win32/Win32Backend.h"

#include <windows.h>

#include <vector>

#include "os/win32/WideText.h"
#include "ui/Application.h"
#include "ui/Controls.h"
#include "ui/Form.h"
#include "ui/Timer.h"
#include "ui/win32/Win32Internal.h"

namespace ui {

using namespace win32;

namespace {

constexpr int kMainIconResource = 1;
const wchar_t kApplicationClass[] = L"TApplication";

// Registering a class that already exists counts as success, so repeated registration goes on. Any
// other failure reports through FailToCreate with the given name.
void Register(const WNDCLASSEXW& wc, const std::string& name) {
    if (!RegisterClassExW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) FailToCreate(name);
}

// An unlisted value falls back to the sizeable frame, the same style as BorderStyle::Sizeable.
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

// Both icons are loaded once, at the system's small and large icon sizes, and every window class
// registered here uses them.
Win32Backend::Win32Backend() {
    smallIcon_ = LoadImageW(Instance(), MAKEINTRESOURCEW(kMainIconResource), IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                            GetSystemMetrics(SM_CYSMICON), 0);
    largeIcon_ = LoadImageW(Instance(), MAKEINTRESOURCEW(kMainIconResource), IMAGE_ICON, GetSystemMetrics(SM_CXICON),
                            GetSystemMetrics(SM_CYICON), 0);
}

// The caches hold handles this backend made, so each is freed here before the application window
// is destroyed.
Win32Backend::~Win32Backend() {
    for (auto& [size, icon] : trayIcons_) DestroyIcon(static_cast<HICON>(icon));
    for (auto& [key, bitmap] : menuBitmaps_) DeleteObject(static_cast<HBITMAP>(bitmap));
    for (auto& [key, bitmap] : buttonBitmaps_) DeleteObject(static_cast<HBITMAP>(bitmap));
    for (auto& [key, font] : fonts_) DeleteObject(static_cast<HFONT>(font));
    for (auto& [key, brush] : brushes_) DeleteObject(static_cast<HBRUSH>(brush));
    if (appWindow_) DestroyWindow(static_cast<HWND>(appWindow_));
}

// The class uses DefWindowProcW, so the application window has no message handling of its own.
Handle Win32Backend::CreateApplicationWindow(Application&) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = Instance();
    wc.hIcon = static_cast<HICON>(largeIcon_);
    wc.hIconSm = static_cast<HICON>(smallIcon_);
    wc.lpszClassName = kApplicationClass;
    Register(wc, "TApplication");
    // Hidden and owning every form: the program never gets a taskbar button.
    appWindow_ = CreateWindowExW(0, kApplicationClass, L"", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                                 0, 0, 0, 0, nullptr, nullptr, Instance(), nullptr);
    if (!appWindow_) FailToCreate("TApplication");
    return appWindow_;
}

void Win32Backend::SetApplicationTitle(const std::string& title) {
    SetWindowTextW(static_cast<HWND>(appWindow_), os::Widen(title).c_str());
}

// classes_ remembers each registered name, so a class is registered once per backend. The wide
// name only has to live until RegisterClassExW has copied it.
void Win32Backend::RegisterFormClass(const std::string& className) {
    if (classes_.Contains(className)) return;
    std::wstring name = os::Widen(className);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = FormWindowProc;
    wc.hInstance = Instance();
    wc.hIcon = static_cast<HICON>(largeIcon_);
    wc.hIconSm = static_cast<HICON>(smallIcon_);
    wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    // COLOR_BTNFACE + 1 is the Win32 way of naming a system colour as the class background brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = name.c_str();
    Register(wc, className);
    classes_.Insert(className);
}

// When the form has a client size, the outer size is derived from it at the form's DPI. A 300x200
// client grows by the frame and caption widths AdjustWindowForDpi reports. A client width of zero
// or less keeps the design bounds as they are. &form is handed to the window as its creation data.
Handle Win32Backend::CreateFormWindow(Form& form) {
    RegisterFormClass(form.ClassName());
    Rect b = form.PixelDesignBounds();
    const DWORD style = StyleOf(form.Border());
    const Point client = form.PixelClientSize();
    if (client.X > 0) {
        RECT r{0, 0, client.X, client.Y};
        AdjustWindowForDpi(r, style, false, 0, form.Dpi());
        b.Width = r.right - r.left;
        b.Height = r.bottom - r.top;
    }
    HWND hwnd = CreateWindowExW(0, os::Widen(form.ClassName()).c_str(), os::Widen(form.Caption()).c_str(), style,
                                b.Left, b.Top, b.Width, b.Height, static_cast<HWND>(appWindow_), nullptr, Instance(),
                                &form);
    if (!hwnd) FailToCreate(form.ClassName());
    return hwnd;
}

// The form stops counting as prepared even when it has no window. That way a later window for it
// is prepared again. The user data is zeroed before the window is destroyed.
void Win32Backend::DestroyFormWindow(Form& form) {
    HWND hwnd = static_cast<HWND>(form.WindowHandle());
    preparedForms_.Erase(&form);
    if (!hwnd) return;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    DestroyWindow(hwnd);
}

// Insert reports a new entry only the first time, so PrepareForm runs once per form until
// DestroyFormWindow erases it. The stored value is the form's last focused child window, null at
// first.
void Win32Backend::ReadyForShow(Form& form) {
    if (preparedForms_.Insert(&form, nullptr).second) PrepareForm(form);
}

void Win32Backend::SetVisible(Form& form, bool visible) {
    HWND hwnd = static_cast<HWND>(form.WindowHandle());
    if (!visible) {
        // Only a readied form has child windows to hold the keyboard.
        HWND focus = GetFocus();
        void** lastFocus = preparedForms_.Find(&form);
        if (lastFocus && focus && IsChild(hwnd, focus)) *lastFocus = focus;
    }
    ShowWindow(hwnd, visible ? SW_SHOW : SW_HIDE);
    if (!visible) return;
    SetForegroundWindow(hwnd);
    // The keyboard goes back to the control that had it when the form was hidden; the first time to the
    // first stop of the tab sequence, or to the first control that takes the keyboard at all, so Enter
    // or Space presses a window's only button.
    // Looked up after showing: the messages that sends may have readied other forms meanwhile.
    void** lastFocus = preparedForms_.Find(&form);
    HWND focus = lastFocus ? static_cast<HWND>(*lastFocus) : nullptr;
    // Neither a saved focus nor a tab sequence exists: GetNextDlgTabItem with a null start yields
    // the first child that takes the keyboard, or null when none does.
    if (!focus) {
        const std::vector<Control*> sequence = TabSequence(form);
        focus = sequence.empty() ? GetNextDlgTabItem(hwnd, nullptr, FALSE)
                                 : static_cast<HWND>(sequence.front()->WindowHandle());
    }
    if (focus) SetFocus(focus);
}

void Win32Backend::SetCaption(Form& form, const std::string& caption) {
    SetWindowTextW(static_cast<HWND>(form.WindowHandle()), os::Widen(caption).c_str());
}

Rect Win32Backend::Bounds(const Form& form) const {
    RECT r{};
    GetWindowRect(static_cast<HWND>(form.WindowHandle()), &r);
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

Rect Win32Backend::ClientRect(const Form& form) const {
    RECT r{};
    GetClientRect(static_cast<HWND>(form.WindowHandle()), &r);
    return {0, 0, r.right, r.bottom};
}

// The colour itself is not used here. Invalidating with erase makes the window paint its
// background again.
void Win32Backend::SetColor(Form& form, Color) {
    InvalidateRect(static_cast<HWND>(form.WindowHandle()), nullptr, TRUE);
}

void Win32Backend::SetBounds(Form& form, const Rect& b) {
    SetWindowPos(static_cast<HWND>(form.WindowHandle()), nullptr, b.Left, b.Top, b.Width, b.Height,
                   SWP_NOZORDER | SWP_NOACTIVATE);
}

// The requested client size is grown by the window's current style, menu, extended style and DPI.
// For example, a 400x300 client becomes 400x300 plus the frame on each side and the caption. Only
// the size changes; position and z-order stay.
void Win32Backend::SetClientSize(Form& form, int width, int height) {
    HWND hwnd = static_cast<HWND>(form.WindowHandle());
    RECT r{0, 0, width, height};
    AdjustWindowForDpi(r, static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)), GetMenu(hwnd) != nullptr,
                       static_cast<DWORD>(GetWindowLongW(hwnd, GWL_EXSTYLE)), WindowDpi(hwnd));
    SetWindowPos(hwnd, nullptr, 0, 0, r.right - r.left, r.bottom - r.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Each screen DPI maps to one icon size, and each size is loaded once and kept in trayIcons_ until
// the backend goes.
Handle Win32Backend::SmallIcon(const Form& form) {
    // The shell shows it at the small icon size of the form's screen; loading it at that size lets
    // LoadImageW pick the image drawn for it rather than have the shell stretch another.
    const int size = SmallIconSize(WindowDpi(static_cast<HWND>(form.WindowHandle())));
    return trayIcons_.FindOrMake(size, [size] {
        return LoadImageW(Instance(), MAKEINTRESOURCEW(kMainIconResource), IMAGE_ICON, size, size, 0);
    });
}

void Win32Backend::HideApplicationWindow() { ShowWindow(static_cast<HWND>(appWindow_), SW_HIDE); }

// With SWP_NOZORDER the HWND_BOTTOM argument is ignored, so only position and size change.
void Win32Backend::MoveApplicationWindow(const Rect& b) {
    SetWindowPos(static_cast<HWND>(appWindow_), HWND_BOTTOM, b.Left, b.Top, b.Width, b.Height, SWP_NOZORDER);
}

// The minimize command goes straight to DefWindowProcW, which the application class also uses as
// its window procedure.
void Win32Backend::MinimizeApplicationWindow() {
    DefWindowProcW(static_cast<HWND>(appWindow_), WM_SYSCOMMAND, SC_MINIMIZE, 0);
}

void Win32Backend::ActivateApplicationWindow() { SetForegroundWindow(static_cast<HWND>(appWindow_)); }

Point Win32Backend::CursorPos() {
    POINT p{};
    GetCursorPos(&p);
    return {p.x, p.y};
}

void Win32Backend::SetTopmost(Form& form) {
    SetWindowPos(static_cast<HWND>(form.WindowHandle()), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

// The extended style is written only when the layered bit actually changes.
void Win32Backend::SetLayered(Form& form, bool layered) {
    HWND hwnd = static_cast<HWND>(form.WindowHandle());
    const LONG exStyle = GetWindowLongW(hwnd, GWL_EXSTYLE);
    const LONG wanted = layered ? exStyle | WS_EX_LAYERED : exStyle & ~WS_EX_LAYERED;
    if (wanted != exStyle) SetWindowLongW(hwnd, GWL_EXSTYLE, wanted);
}

// True when the system accepted the opacity. That requires the window to be layered, as SetLayered
// makes it.
bool Win32Backend::SetAlpha(Form& form, uint8_t alpha) {
    return SetLayeredWindowAttributes(static_cast<HWND>(form.WindowHandle()), 0, alpha, LWA_ALPHA) != FALSE;
}

bool Win32Backend::SetColorKey(Form& form, Color key) {
    // The resolved colour becomes the transparent one, and the alpha of 255 is ignored because
    // only LWA_COLORKEY is passed.
    return SetLayeredWindowAttributes(static_cast<HWND>(form.WindowHandle()), Resolve(key), 255, LWA_COLORKEY) !=
           FALSE;
}

intptr_t Win32Backend::DefaultHandler(Form& form, const Message& m) {
    return DefWindowProcW(static_cast<HWND>(form.WindowHandle()), m.Msg, m.WParam, m.LParam);
}

// Empty when the resource is missing or cannot be loaded or locked. Otherwise its bytes are copied
// into a string of exactly the resource's size.
std::optional<std::string> Win32Backend::ResourceData(int id) {
    HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(10));  // RT_RCDATA
    if (!found) return std::nullopt;
    HGLOBAL loaded = LoadResource(nullptr, found);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data) return std::nullopt;
    return std::string(static_cast<const char*>(data), SizeofResource(nullptr, found));
}

// The timer's address serves as its id on the owner form's window. timers_ records it so TimerOf
// can recognise the id later.
void Win32Backend::StartTimer(Timer& timer, uint32_t intervalMs) {
    timers_.Insert(&timer);
    // Setting an existing timer again restarts its period, which is the rule the forms rely on.
    SetTimer(static_cast<HWND>(timer.Owner().WindowHandle()), reinterpret_cast<UINT_PTR>(&timer), intervalMs, nullptr);
}

// Erased before KillTimer, so from here on TimerOf returns null for this id.
void Win32Backend::StopTimer(Timer& timer) {
    timers_.Erase(&timer);
    KillTimer(static_cast<HWND>(timer.Owner().WindowHandle()), reinterpret_cast<UINT_PTR>(&timer));
}

// An id maps back only when StartTimer recorded that address and StopTimer has not since erased
// it. Any other id yields null.
Timer* Win32Backend::TimerOf(uintptr_t id) const {
    auto* timer = reinterpret_cast<Timer*>(id);
    return timers_.Contains(timer) ? timer : nullptr;
}

// The box is owned by the active window when there is one. Without an owner, MB_TASKMODAL disables
// the thread's windows while the box shows.
void Win32Backend::ErrorBox(const std::string& title, const std::string& text) {
    HWND owner = GetActiveWindow();
    MessageBoxW(owner, os::Widen(text).c_str(), os::Widen(title).c_str(),
                MB_OK | MB_ICONERROR | MB_SETFOREGROUND | (owner ? 0u : MB_TASKMODAL));
}

}  // namespace ui
