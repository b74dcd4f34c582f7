#include "ui/win32/Win32Backend.h"

#include <windows.h>
#include <commctrl.h>
#include <uxtheme.h>

#include <algorithm>
#include <vector>

#include "os/win32/WideText.h"
#include "ui/Application.h"
#include "ui/Controls.h"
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

// A child control's window keeps its Control in the user data, as a form's window keeps its Form.
Control* ControlOf(HWND child) {
    if (!child) return nullptr;
    return reinterpret_cast<Control*>(GetWindowLongPtrW(child, GWLP_USERDATA));
}

Win32Backend& BackendOf(Form& form) { return static_cast<Win32Backend&>(form.App().GetBackend()); }

std::string WindowText(HWND window) {
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return os::Narrow(text);
}

// A spin edit's own keys and buttons: the arrow keys and the up-down buttons step it, losing the focus
// fixes its text. The up-down control is a child of the edit, so its notifications arrive here.
LRESULT CALLBACK SpinEditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
    auto* edit = reinterpret_cast<SpinEdit*>(data);
    switch (msg) {
        case WM_KEYDOWN:
            if (wParam == VK_UP || wParam == VK_DOWN) {
                const int delta = wParam == VK_UP ? 1 : -1;
                edit->Owner().App().Guard([edit, delta] { edit->Step(delta); });
                return 0;
            }
            break;
        case WM_NOTIFY: {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            if (header->code != UDN_DELTAPOS) break;
            const int delta = reinterpret_cast<const NMUPDOWN*>(lParam)->iDelta > 0 ? 1 : -1;
            if (GetFocus() != hwnd) SetFocus(hwnd);
            edit->Owner().App().Guard([edit, delta] { edit->Step(delta); });
            return TRUE;  // the up-down control keeps its own position; the text is the value
        }
        case WM_KILLFOCUS: {
            LRESULT result = DefSubclassProc(hwnd, msg, wParam, lParam);
            // Only a move to another control of the form counts: the field keeps its text while its form
            // is hidden or another program is in front, and still has the focus when it comes back.
            HWND to = reinterpret_cast<HWND>(wParam);
            if (to && IsChild(GetParent(hwnd), to)) edit->Owner().App().Guard([edit] { edit->FocusLost(); });
            return result;
        }
        case WM_NCDESTROY:
            RemoveWindowSubclass(hwnd, SpinEditProc, 1);
            break;
        default:
            break;
    }
    return DefSubclassProc(hwnd, msg, wParam, lParam);
}

// The width of a spin edit's up-down buttons.
constexpr int kSpinButtonWidth = 15;

// The header of a 32-bit bitmap whose rows run from the top down.
BITMAPINFO TopDown32(int width, int height) {
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = -height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    return bi;
}

COLORREF Resolve(Color color) {
    return IsSystemColor(color) ? GetSysColor(static_cast<int>(color & 0xFF)) : static_cast<COLORREF>(color);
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
        case WM_COMMAND: {
            HWND source = reinterpret_cast<HWND>(lParam);
            // Esc, as the modal loop's IsDialogMessage reports it: IDCANCEL from no control.
            if (lParam == 0 && wParam == IDCANCEL) {
                Button* cancel = form.CancelButton;
                if (!cancel) return false;
                form.App().Guard([cancel] { cancel->Click(); });
                result = 0;
                return true;
            }
            // A command of the form's menu bar.
            if (lParam == 0 && HIWORD(wParam) == 0 && LOWORD(wParam) != IDOK) {
                MenuItem* item = BackendOf(form).MenuCommand(LOWORD(wParam));
                if (!item) return false;
                form.App().Guard([item] { item->Click(); });
                result = 0;
                return true;
            }
            bool enter = false;
            if (lParam == 0 && LOWORD(wParam) == IDOK) {
                // Enter, as the modal loop's IsDialogMessage reports it: IDOK from no control. It presses
                // the button that has the keyboard, as in any dialog.
                HWND focus = GetFocus();
                if (focus && IsChild(static_cast<HWND>(form.WindowHandle()), focus)) source = focus;
                enter = true;
            }
            Control* control = ControlOf(source);
            if (!control) return false;
            if (control->GetKind() == Control::Kind::SpinEdit && HIWORD(wParam) == EN_CHANGE) {
                // The field shows what the user typed; the control learns it without echoing it back.
                static_cast<SpinEdit*>(control)->TextEdited(WindowText(source));
                result = 0;
                return true;
            }
            if (HIWORD(wParam) != BN_CLICKED) return false;
            // Enter presses buttons only; it leaves a focused check box or radio button as it is.
            const Control::Kind kind = control->GetKind();
            if (enter && kind != Control::Kind::Button && kind != Control::Kind::PictureButton) return false;
            form.App().Guard([control] {
                switch (control->GetKind()) {
                    case Control::Kind::Button:
                        static_cast<Button*>(control)->Click();
                        break;
                    case Control::Kind::PictureButton:
                        static_cast<PictureButton*>(control)->Click();
                        break;
                    case Control::Kind::CheckBox:
                        static_cast<CheckBox*>(control)->Click();
                        break;
                    case Control::Kind::RadioButton:
                        static_cast<RadioButton*>(control)->Click();
                        break;
                    default:
                        break;
                }
            });
            result = 0;
            return true;
        }
        default:
            return false;
    }
}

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
    LRESULT result = 0;
    if (HandleChildMessage(*form, msg, wParam, lParam, result)) return result;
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
    for (auto& [key, bitmap] : buttonBitmaps_) DeleteObject(static_cast<HBITMAP>(bitmap));
    for (auto& [key, font] : fonts_) DeleteObject(static_cast<HFONT>(font));
    for (auto& [key, brush] : brushes_) DeleteObject(static_cast<HBRUSH>(brush));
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
    Rect b = form.DesignBounds();
    const DWORD style = StyleOf(form.Border());
    if (form.DesignClientWidth() > 0 && form.DesignClientHeight() > 0) {
        RECT r{0, 0, form.DesignClientWidth(), form.DesignClientHeight()};
        AdjustWindowRectEx(&r, style, FALSE, 0);
        b.Width = r.right - r.left;
        b.Height = r.bottom - r.top;
    }
    HWND hwnd = CreateWindowExW(0, os::Widen(form.ClassName()).c_str(), os::Widen(form.Caption()).c_str(), style,
                                b.Left, b.Top, b.Width, b.Height, static_cast<HWND>(appWindow_), nullptr, Instance(),
                                &form);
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
    if (visible && preparedForms_.insert(&form).second) PrepareForm(form);
    if (!visible) {
        HWND focus = GetFocus();
        if (focus && IsChild(hwnd, focus)) lastFocus_[&form] = focus;
    }
    ::ShowWindow(hwnd, visible ? SW_SHOW : SW_HIDE);
    if (!visible) return;
    ::SetForegroundWindow(hwnd);
    // The keyboard goes back to the control that had it when the form was hidden; the first time to the
    // first stop of the tab sequence, or to the first control that takes the keyboard at all, so Enter
    // or Space presses a window's only button.
    HWND focus = lastFocus_.count(&form) ? static_cast<HWND>(lastFocus_[&form]) : nullptr;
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

void Win32Backend::SetColor(Form& form, Color) {
    InvalidateRect(static_cast<HWND>(form.WindowHandle()), nullptr, TRUE);
}

Rect Win32Backend::DesktopRect() const {
    // The primary screen: a window centred on the whole of several screens could straddle two of them.
    return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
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

uint32_t Win32Backend::GetExStyle(Handle window) {
    return static_cast<uint32_t>(GetWindowLongW(static_cast<HWND>(window), GWL_EXSTYLE));
}

void Win32Backend::SetExStyle(Handle window, uint32_t exStyle) {
    SetWindowLongW(static_cast<HWND>(window), GWL_EXSTYLE, static_cast<LONG>(exStyle));
}

bool Win32Backend::SetLayeredWindowAttributes(Handle window, Color key, uint8_t alpha, uint32_t flags) {
    return ::SetLayeredWindowAttributes(static_cast<HWND>(window), Resolve(key), alpha, flags) != FALSE;
}

void* Win32Backend::FontHandle(const Font& font) {
    if (font.name.empty()) return GetStockObject(DEFAULT_GUI_FONT);
    std::string key = font.name + "|" + std::to_string(font.height) + "|" + std::to_string(font.style) + "|" +
                      std::to_string(font.charset);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    // A negative height asks for that character height, as the layouts give it.
    HFONT handle = CreateFontW(-font.height, 0, 0, 0, (font.style & Bold) ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                               font.charset, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                               DEFAULT_PITCH | FF_DONTCARE, os::Widen(font.name).c_str());
    fonts_[key] = handle;
    return handle;
}

void* Win32Backend::Brush(Color color) {
    COLORREF rgb = Resolve(color);
    if (auto it = brushes_.find(rgb); it != brushes_.end()) return it->second;
    HBRUSH brush = CreateSolidBrush(rgb);
    brushes_[rgb] = brush;
    return brush;
}

Point Win32Backend::TextExtent(const Font& font, const std::string& text) {
    std::wstring wide = os::Widen(text);
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, static_cast<HFONT>(FontHandle(font)));
    SIZE size{};
    GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
    if (wide.empty()) {
        TEXTMETRICW tm{};
        GetTextMetricsW(dc, &tm);
        size.cy = tm.tmHeight;
    }
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return {size.cx, size.cy};
}

namespace {

// A child window of the form in a font; the control's state is set by UpdateControl. Siblings overlap
// (a group box and its controls, the time labels behind the spin edits): each paints only where no
// sibling above it lies.
HWND CreateChild(const wchar_t* windowClass, const std::string& text, DWORD style, const Rect& b, HWND parent,
                 void* font, DWORD exStyle = 0) {
    HWND child = CreateWindowExW(exStyle, windowClass, os::Widen(text).c_str(),
                                 WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style, b.Left, b.Top, b.Width, b.Height,
                                 parent, nullptr, Instance(), nullptr);
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return child;
}

void UpdateChild(HWND child, const std::string& text, const Rect& b) {
    ::SetWindowPos(child, nullptr, b.Left, b.Top, b.Width, b.Height, SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowTextW(child, os::Widen(text).c_str());
}

DWORD LabelStyle(const Label& label) {
    DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | SS_NOPREFIX;
    switch (label.GetAlignment()) {
        case Alignment::Left:
            return style | SS_LEFT;
        case Alignment::Right:
            return style | SS_RIGHT;
        case Alignment::Center:
            return style | SS_CENTER;
    }
    return style;
}

}  // namespace

Handle Win32Backend::CreateControl(Control& control) {
    HWND parent = static_cast<HWND>(control.Owner().WindowHandle());
    const Rect b = control.FormBounds();
    HWND child = nullptr;
    switch (control.GetKind()) {
        case Control::Kind::Label: {
            const auto& label = static_cast<const Label&>(control);
            child = CreateWindowExW(0, L"STATIC", os::Widen(label.Text()).c_str(), LabelStyle(label), b.Left, b.Top,
                                    b.Width, b.Height, parent, nullptr, Instance(), nullptr);
            SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle(label.GetFont())), FALSE);
            break;
        }
        case Control::Kind::Button: {
            // A real BUTTON, so keyboard, mouse and BM_CLICK all work as on any other dialog.
            const auto& button = static_cast<const Button&>(control);
            child = CreateWindowExW(0, L"BUTTON", os::Widen(button.Caption()).c_str(),
                                    WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, b.Left, b.Top, b.Width,
                                    b.Height, parent, nullptr, Instance(), nullptr);
            SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle(button.GetFont())), FALSE);
            break;
        }
        case Control::Kind::Shape:
        case Control::Kind::Image:
            // Painted with the form's background; it needs no window of its own.
            InvalidateRect(parent, nullptr, TRUE);
            return nullptr;
        case Control::Kind::GroupBox: {
            const auto& box = static_cast<const GroupBox&>(control);
            child = CreateChild(L"BUTTON", box.Caption(), BS_GROUPBOX, b, parent, FontHandle(box.GetFont()));
            break;
        }
        case Control::Kind::CheckBox: {
            // Not an automatic check box: the control's own state decides, the backend only shows it.
            const auto& box = static_cast<const CheckBox&>(control);
            child = CreateChild(L"BUTTON", box.Caption(), BS_CHECKBOX | WS_TABSTOP, b, parent, FontHandle(box.GetFont()));
            // Themed check boxes ignore the text colour; a coloured one is drawn the classic way.
            if (box.GetFont().color != control.Owner().GetFont().color) SetWindowTheme(child, L"", L"");
            break;
        }
        case Control::Kind::RadioButton: {
            const auto& radio = static_cast<const RadioButton&>(control);
            child = CreateChild(L"BUTTON", radio.Caption(), BS_RADIOBUTTON | WS_TABSTOP, b, parent, FontHandle(radio.GetFont()));
            break;
        }
        case Control::Kind::PictureButton: {
            const auto& button = static_cast<const PictureButton&>(control);
            child = CreateChild(L"BUTTON", "", BS_PUSHBUTTON | BS_BITMAP | WS_TABSTOP, b, parent, FontHandle(Font{}));
            SendMessageW(child, BM_SETIMAGE, IMAGE_BITMAP,
                         reinterpret_cast<LPARAM>(ButtonBitmap(button.BitmapResource())));
            break;
        }
        case Control::Kind::SpinEdit: {
            const auto& spin = static_cast<const SpinEdit&>(control);
            child = CreateChild(L"EDIT", spin.Text(), ES_AUTOHSCROLL | WS_TABSTOP, b, parent, FontHandle(spin.GetFont()),
                                WS_EX_CLIENTEDGE);
            // The buttons sit inside the field at its right, as on the framework the dialog was drawn on;
            // the text keeps clear of them.
            RECT client{};
            GetClientRect(child, &client);
            CreateWindowExW(0, UPDOWN_CLASSW, nullptr, WS_CHILD | WS_VISIBLE, client.right - kSpinButtonWidth, 0,
                            kSpinButtonWidth, client.bottom, child, nullptr, Instance(), nullptr);
            HWND updown = GetWindow(child, GW_CHILD);
            // Far from both ends, so either button always reports a step.
            SendMessageW(updown, UDM_SETRANGE32, static_cast<WPARAM>(-30000), 30000);
            SendMessageW(updown, UDM_SETPOS32, 0, 0);
            SendMessageW(child, EM_SETMARGINS, EC_RIGHTMARGIN, MAKELPARAM(0, kSpinButtonWidth));
            SetWindowSubclass(child, SpinEditProc, 1, reinterpret_cast<DWORD_PTR>(&control));
            break;
        }
    }
    if (child) SetWindowLongPtrW(child, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&control));
    return child;
}

void Win32Backend::UpdateControl(Control& control) {
    HWND parent = static_cast<HWND>(control.Owner().WindowHandle());
    HWND child = static_cast<HWND>(control.WindowHandle());
    const Rect b = control.FormBounds();
    switch (control.GetKind()) {
        case Control::Kind::Label: {
            const auto& label = static_cast<const Label&>(control);
            SetWindowLongW(child, GWL_STYLE, static_cast<LONG>(LabelStyle(label)));
            SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle(label.GetFont())), FALSE);
            ::SetWindowPos(child, nullptr, b.Left, b.Top, b.Width, b.Height, SWP_NOZORDER | SWP_NOACTIVATE);
            SetWindowTextW(child, os::Widen(label.Text()).c_str());
            if (label.Transparent()) {
                // What lies below shows through, so it has to be painted again before the new text.
                RECT r{b.Left, b.Top, b.Left + b.Width, b.Top + b.Height};
                RedrawWindow(parent, &r, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
            } else {
                InvalidateRect(child, nullptr, TRUE);
            }
            break;
        }
        case Control::Kind::Button: {
            const auto& button = static_cast<const Button&>(control);
            SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(FontHandle(button.GetFont())), FALSE);
            ::SetWindowPos(child, nullptr, b.Left, b.Top, b.Width, b.Height, SWP_NOZORDER | SWP_NOACTIVATE);
            SetWindowTextW(child, os::Widen(button.Caption()).c_str());
            break;
        }
        case Control::Kind::Shape:
        case Control::Kind::Image:
            InvalidateRect(parent, nullptr, TRUE);
            break;
        case Control::Kind::GroupBox:
            UpdateChild(child, static_cast<const GroupBox&>(control).Caption(), b);
            break;
        case Control::Kind::CheckBox: {
            const auto& box = static_cast<const CheckBox&>(control);
            UpdateChild(child, box.Caption(), b);
            SendMessageW(child, BM_SETCHECK, box.Checked() ? BST_CHECKED : BST_UNCHECKED, 0);
            break;
        }
        case Control::Kind::RadioButton: {
            const auto& radio = static_cast<const RadioButton&>(control);
            UpdateChild(child, radio.Caption(), b);
            SendMessageW(child, BM_SETCHECK, radio.Checked() ? BST_CHECKED : BST_UNCHECKED, 0);
            break;
        }
        case Control::Kind::PictureButton:
            ::SetWindowPos(child, nullptr, b.Left, b.Top, b.Width, b.Height, SWP_NOZORDER | SWP_NOACTIVATE);
            break;
        case Control::Kind::SpinEdit:
            // Only a text the program set differs from what the field shows.
            if (WindowText(child) != static_cast<const SpinEdit&>(control).Text())
                UpdateChild(child, static_cast<const SpinEdit&>(control).Text(), b);
            break;
    }
}


void Win32Backend::DestroyControl(Control& control) {
    HWND child = static_cast<HWND>(control.WindowHandle());
    if (!child) return;
    SetWindowLongPtrW(child, GWLP_USERDATA, 0);
    DestroyWindow(child);
}

void Win32Backend::EraseBackground(Form& form, void* dc) {
    HDC hdc = static_cast<HDC>(dc);
    RECT client{};
    GetClientRect(static_cast<HWND>(form.WindowHandle()), &client);
    FillRect(hdc, &client, static_cast<HBRUSH>(Brush(form.GetColor())));
    for (Control* control : form.Controls()) {
        if (control->GetKind() == Control::Kind::Image) {
            DrawPicture(hdc, static_cast<const Image&>(*control));
            continue;
        }
        if (control->GetKind() != Control::Kind::Shape) continue;
        const auto& shape = static_cast<const Shape&>(*control);
        Rect a = shape.Area();
        RECT r{a.Left, a.Top, a.Left + a.Width, a.Top + a.Height};
        if (shape.Pen()) {
            FillRect(hdc, &r, static_cast<HBRUSH>(Brush(*shape.Pen())));
            InflateRect(&r, -1, -1);
        }
        FillRect(hdc, &r, static_cast<HBRUSH>(Brush(shape.Brush())));
    }
}

void Win32Backend::DrawPicture(void* dc, const Image& image) {
    if (!image.GetPicture() || image.GetPicture()->Empty()) return;
    const Picture& picture = *image.GetPicture();
    // 32-bit top-down rows, blue green red as the DIB wants them.
    std::vector<uint32_t> bits(static_cast<size_t>(picture.Width) * static_cast<size_t>(picture.Height));
    for (size_t i = 0; i < bits.size(); ++i) {
        const uint8_t* p = &picture.Rgb[i * 3];
        bits[i] = static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2];
    }
    BITMAPINFO bi = TopDown32(picture.Width, picture.Height);
    const Rect b = image.Bounds();
    StretchDIBits(static_cast<HDC>(dc), b.Left, b.Top, b.Width, b.Height, 0, 0, picture.Width, picture.Height,
                  bits.data(), &bi, DIB_RGB_COLORS, SRCCOPY);
}

void Win32Backend::Paint(Form& form) {
    HWND hwnd = static_cast<HWND>(form.WindowHandle());
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(hwnd, &ps);
    // The paint handler's drawing goes to this DC, clipped to what needs painting.
    Form* outer = painting_;
    HDC outerDc = static_cast<HDC>(paintDc_);
    painting_ = &form;
    paintDc_ = dc;
    form.App().Guard([&form] { form.DoPaint(); });
    painting_ = outer;
    paintDc_ = outerDc;
    EndPaint(hwnd, &ps);
}

void Win32Backend::Repaint(Form& form) {
    RedrawWindow(static_cast<HWND>(form.WindowHandle()), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

bool Win32Backend::CanDraw(Form& form) {
    if (painting_ == &form) return true;
    HWND hwnd = static_cast<HWND>(form.WindowHandle());
    HDC dc = hwnd ? GetDC(hwnd) : nullptr;
    if (!dc) return false;
    ReleaseDC(hwnd, dc);
    return true;
}

void Win32Backend::DrawEllipse(Form& form, const Rect& b, const Pen& pen, Color brush) {
    HWND hwnd = static_cast<HWND>(form.WindowHandle());
    const bool inPaint = painting_ == &form;
    HDC dc = inPaint ? static_cast<HDC>(paintDc_) : GetDC(hwnd);
    if (!dc) return;
    HPEN made = pen.style == PenStyle::Clear ? nullptr : CreatePen(PS_SOLID, pen.width, Resolve(pen.color));
    HGDIOBJ oldPen = SelectObject(dc, made ? static_cast<HGDIOBJ>(made) : GetStockObject(NULL_PEN));
    HGDIOBJ oldBrush = SelectObject(dc, static_cast<HBRUSH>(Brush(brush)));
    ::Ellipse(dc, b.Left, b.Top, b.Left + b.Width, b.Top + b.Height);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    if (made) DeleteObject(made);
    if (!inPaint) ReleaseDC(hwnd, dc);
}

std::optional<std::string> Win32Backend::ResourceData(int id) {
    HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(10));  // RT_RCDATA
    if (!found) return std::nullopt;
    HGLOBAL loaded = LoadResource(nullptr, found);
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data) return std::nullopt;
    return std::string(static_cast<const char*>(data), SizeofResource(nullptr, found));
}

void* Win32Backend::ControlColors(Control& control, void* dc) {
    HDC hdc = static_cast<HDC>(dc);
    switch (control.GetKind()) {
        case Control::Kind::Label: {
            const auto& label = static_cast<const Label&>(control);
            SetTextColor(hdc, Resolve(label.GetFont().color));
            if (label.Transparent()) {
                SetBkMode(hdc, TRANSPARENT);
                return GetStockObject(NULL_BRUSH);
            }
            SetBkMode(hdc, OPAQUE);
            SetBkColor(hdc, Resolve(label.Background()));
            return Brush(label.Background());
        }
        case Control::Kind::Button:
        case Control::Kind::PictureButton:
            // The corners around a themed button show the form's colour.
            return Brush(control.Owner().GetColor());
        case Control::Kind::GroupBox:
        case Control::Kind::CheckBox:
        case Control::Kind::RadioButton: {
            const Font font = control.GetKind() == Control::Kind::CheckBox
                                  ? static_cast<const CheckBox&>(control).GetFont()
                                  : control.Owner().GetFont();
            SetTextColor(hdc, Resolve(font.color));
            SetBkMode(hdc, OPAQUE);
            SetBkColor(hdc, Resolve(control.Owner().GetColor()));
            return Brush(control.Owner().GetColor());
        }
        case Control::Kind::Shape:
        case Control::Kind::SpinEdit:
        case Control::Kind::Image:
            break;
    }
    return nullptr;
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

void* Win32Backend::MenuBitmap(int resourceId, int index, int width, int height) {
    auto key = std::make_pair(resourceId, index);
    if (auto it = menuBitmaps_.find(key); it != menuBitmaps_.end()) return it->second;
    void* result = nullptr;
    HBITMAP strip = static_cast<HBITMAP>(
        LoadImageW(Instance(), MAKEINTRESOURCEW(resourceId), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    BITMAP info{};
    if (strip && GetObjectW(strip, sizeof info, &info) && info.bmWidth >= (index + 1) * width) {
        BITMAPINFO bi = TopDown32(info.bmWidth, info.bmHeight);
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

void Win32Backend::PrepareForm(Form& form) {
    if (form.Menu()) AttachMainMenu(form);
    HWND after = HWND_TOP;
    auto stack = [&after](Control* c) {
        HWND child = static_cast<HWND>(c->WindowHandle());
        if (!child) return;
        ::SetWindowPos(child, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        after = child;
    };
    const std::vector<Control*> sequence = TabSequence(form);
    for (Control* c : sequence) stack(c);
    for (Control* c : form.Controls())
        if (c->GetKind() != Control::Kind::GroupBox && std::find(sequence.begin(), sequence.end(), c) == sequence.end())
            stack(c);
    for (Control* c : form.Controls())
        if (c->GetKind() == Control::Kind::GroupBox) stack(c);
}

void* Win32Backend::ButtonBitmap(int resourceId) {
    if (auto it = buttonBitmaps_.find(resourceId); it != buttonBitmaps_.end()) return it->second;
    HBITMAP bitmap = static_cast<HBITMAP>(
        LoadImageW(Instance(), MAKEINTRESOURCEW(resourceId), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    DIBSECTION dib{};
    if (bitmap && GetObjectW(bitmap, sizeof dib, &dib) == sizeof dib && dib.dsBm.bmBitsPixel == 24 && dib.dsBm.bmBits) {
        const COLORREF face = GetSysColor(COLOR_BTNFACE);
        auto* row = static_cast<uint8_t*>(dib.dsBm.bmBits);
        for (int y = 0; y < dib.dsBm.bmHeight; ++y, row += dib.dsBm.bmWidthBytes) {
            for (int x = 0; x < dib.dsBm.bmWidth; ++x) {
                uint8_t* p = row + 3 * x;  // blue, green, red
                if (p[0] == 255 && p[1] == 0 && p[2] == 255) {
                    p[0] = GetBValue(face);
                    p[1] = GetGValue(face);
                    p[2] = GetRValue(face);
                }
            }
        }
    }
    buttonBitmaps_[resourceId] = bitmap;
    return bitmap;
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
