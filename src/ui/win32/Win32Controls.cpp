#include <windows.h>
#include <commctrl.h>
#include <uxtheme.h>

#include <algorithm>
#include <vector>

#include "os/win32/SystemLibrary.h"
#include "os/win32/WideText.h"
#include "ui/Application.h"
#include "ui/Controls.h"
#include "ui/Form.h"
#include "ui/Scaling.h"
#include "ui/win32/Win32Backend.h"
#include "ui/win32/Win32Internal.h"

namespace ui {

using namespace win32;

namespace {

// The width of a spin edit's up-down buttons at 96 dpi.
constexpr int kSpinButtonWidth = 15;

// The buttons sit inside the field at its right, as on the framework the dialog was drawn on; the text
// keeps clear of them. Laid out again whenever the field changes size.
void PlaceSpinButtons(HWND edit, int dpi) {
    HWND updown = FindWindowExW(edit, nullptr, UPDOWN_CLASSW, nullptr);
    if (!updown) return;
    const int width = ScaleToDpi(kSpinButtonWidth, dpi);
    RECT client{};
    GetClientRect(edit, &client);
    SetWindowPos(updown, nullptr, client.right - width, 0, width, client.bottom,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(edit, EM_SETMARGINS, EC_RIGHTMARGIN, MAKELPARAM(0, width));
}

// The common controls library, loaded with the first child window the program makes: a session that
// never opens a dialog never maps it (under Wine its image and the cursors it decodes at load come to
// some 2 MB of the idle process). The versions the manifest names are the ones the dialogs are drawn
// with, so the library is asked for by that name.
struct CommonControls {
    decltype(&SetWindowSubclass) setSubclass = nullptr;
    decltype(&RemoveWindowSubclass) removeSubclass = nullptr;
    decltype(&DefSubclassProc) defSubclassProc = nullptr;
};

const CommonControls& LoadCommonControls() {
    // Filled on the first call, from the one UI thread: plain statics, no thread-safe guard.
    static CommonControls loaded;
    static bool done = false;
    if (!done) {
        const wchar_t dll[] = L"comctl32.dll";
        if (const auto init =
                os::SystemFunction<decltype(InitCommonControlsEx)>(dll, "InitCommonControlsEx")) {
            INITCOMMONCONTROLSEX classes{sizeof classes, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
            init(&classes);
        }
        loaded.setSubclass = os::SystemFunction<decltype(SetWindowSubclass)>(dll, "SetWindowSubclass");
        loaded.removeSubclass =
            os::SystemFunction<decltype(RemoveWindowSubclass)>(dll, "RemoveWindowSubclass");
        loaded.defSubclassProc = os::SystemFunction<decltype(DefSubclassProc)>(dll, "DefSubclassProc");
        done = true;
    }
    return loaded;
}

// A spin edit's own keys and buttons: the arrow keys and the up-down buttons step it, losing the focus
// fixes its text. The up-down control is a child of the edit, so its notifications arrive here.
LRESULT CALLBACK SpinEditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
    const CommonControls& comctl = LoadCommonControls();
    auto* edit = reinterpret_cast<Control*>(data);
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
            LRESULT result = comctl.defSubclassProc(hwnd, msg, wParam, lParam);
            // Only a move to another control of the form counts: the field keeps its text while its form
            // is hidden or another program is in front, and still has the focus when it comes back.
            HWND to = reinterpret_cast<HWND>(wParam);
            if (to && IsChild(GetParent(hwnd), to)) edit->Owner().App().Guard([edit] { edit->FocusLost(); });
            return result;
        }
        case WM_NCDESTROY:
            comctl.removeSubclass(hwnd, SpinEditProc, 1);
            break;
        default:
            break;
    }
    return comctl.defSubclassProc(hwnd, msg, wParam, lParam);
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

void MoveChild(HWND child, const Rect& b) {
    SetWindowPos(child, nullptr, b.Left, b.Top, b.Width, b.Height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void UpdateChild(HWND child, const std::string& text, const Rect& b) {
    MoveChild(child, b);
    SetWindowTextW(child, os::Widen(text).c_str());
}

void SetFont(HWND child, void* font) { SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE); }

// Makes the child window that shows each kind; a shape or an image is painted with the form's background
// and gets none.
class Creator : public ControlVisitor {
public:
    Creator(Win32Backend& backend, HWND parent, Rect bounds) : backend_(backend), parent_(parent), b_(bounds) {}
    HWND child = nullptr;

    void Visit(Label& label) override { child = Make(L"STATIC", label.Text(), LabelStyle(label), label); }
    void Visit(Button& button) override {
        // A real BUTTON, so keyboard, mouse and BM_CLICK all work as on any other dialog.
        child = Make(L"BUTTON", button.Caption(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, button);
    }
    void Visit(Shape&) override { InvalidateRect(parent_, nullptr, TRUE); }
    void Visit(Image&) override { InvalidateRect(parent_, nullptr, TRUE); }
    void Visit(GroupBox& box) override {
        child = Make(L"BUTTON", box.Caption(), kSibling | BS_GROUPBOX, box);
    }
    void Visit(CheckBox& box) override {
        // Not an automatic check box: the control's own state decides, the backend only shows it.
        child = Make(L"BUTTON", box.Caption(), kSibling | BS_CHECKBOX | WS_TABSTOP, box);
        // Themed check boxes ignore the text colour; a coloured one is drawn the classic way.
        if (box.GetFont().color != box.Owner().GetFont().color) SetWindowTheme(child, L"", L"");
        ShowCheck(box);
    }
    void Visit(RadioButton& radio) override {
        child = Make(L"BUTTON", radio.Caption(), kSibling | BS_RADIOBUTTON | WS_TABSTOP, radio);
        ShowCheck(radio);
    }
    void Visit(PictureButton& button) override {
        child = Make(L"BUTTON", "", kSibling | BS_PUSHBUTTON | BS_BITMAP | WS_TABSTOP, button, false);
        SendMessageW(
            child, BM_SETIMAGE, IMAGE_BITMAP,
            reinterpret_cast<LPARAM>(backend_.ButtonBitmap(button.BitmapResource(), WindowDpi(parent_))));
    }
    void Visit(SpinEdit& spin) override {
        child =
            Make(L"EDIT", spin.Text(), kSibling | ES_AUTOHSCROLL | WS_TABSTOP, spin, true, WS_EX_CLIENTEDGE);
        HWND updown = CreateWindowExW(0, UPDOWN_CLASSW, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, child,
                                      nullptr, Instance(), nullptr);
        // Far from both ends, so either button always reports a step.
        SendMessageW(updown, UDM_SETRANGE32, static_cast<WPARAM>(-30000), 30000);
        SendMessageW(updown, UDM_SETPOS32, 0, 0);
        PlaceSpinButtons(child, spin.Owner().Dpi());
        const CommonControls& comctl = LoadCommonControls();
        if (comctl.setSubclass && comctl.removeSubclass && comctl.defSubclassProc)
            comctl.setSubclass(child, SpinEditProc, 1,
                               reinterpret_cast<DWORD_PTR>(static_cast<Control*>(&spin)));
    }

private:
    // Siblings overlap (a group box and its controls, the time labels behind the spin edits): each paints
    // only where no sibling above it lies.
    static constexpr DWORD kSibling = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;

    // The window is made when its form is first shown, so it starts from the tick the control has by then.
    void ShowCheck(const Control& box) {
        SendMessageW(child, BM_SETCHECK, box.Checked() ? BST_CHECKED : BST_UNCHECKED, 0);
    }

    // The control's window in its place and font at the form's DPI; a picture button shows no text and
    // keeps the system's font.
    HWND Make(const wchar_t* windowClass, const std::string& text, DWORD style, const Control& control,
              bool lettered = true, DWORD exStyle = 0) {
        HWND made = CreateWindowExW(exStyle, windowClass, os::Widen(text).c_str(), style, b_.Left, b_.Top,
                                    b_.Width, b_.Height, parent_, nullptr, Instance(), nullptr);
        if (!made) FailToCreate(os::Narrow(windowClass));
        SetFont(made, backend_.FontHandle(lettered ? control.PixelFont() : Font{}));
        return made;
    }

    Win32Backend& backend_;
    HWND parent_;
    Rect b_;
};

// Shows a change of what the control shows in its child window. Place and font are given again each time:
// after a change of DPI they are what changed.
class Updater : public ControlVisitor {
public:
    Updater(Win32Backend& backend, HWND parent, HWND child, Rect bounds)
        : backend_(backend), parent_(parent), child_(child), b_(bounds) {}

    void Visit(Label& label) override {
        SetWindowLongW(child_, GWL_STYLE, static_cast<LONG>(LabelStyle(label)));
        Letter(label);
        UpdateChild(child_, label.Text(), b_);
        if (label.Transparent()) {
            // What lies below shows through, so it has to be painted again before the new text.
            RECT r{b_.Left, b_.Top, b_.Left + b_.Width, b_.Top + b_.Height};
            RedrawWindow(parent_, &r, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        } else {
            InvalidateRect(child_, nullptr, TRUE);
        }
    }
    void Visit(Button& button) override {
        Letter(button);
        UpdateChild(child_, button.Caption(), b_);
    }
    void Visit(Shape&) override { InvalidateRect(parent_, nullptr, TRUE); }
    void Visit(Image&) override { InvalidateRect(parent_, nullptr, TRUE); }
    void Visit(GroupBox& box) override {
        Letter(box);
        UpdateChild(child_, box.Caption(), b_);
    }
    void Visit(CheckBox& box) override { UpdateCheck(box); }
    void Visit(RadioButton& radio) override { UpdateCheck(radio); }
    void Visit(PictureButton& button) override {
        MoveChild(child_, b_);
        // The picture drawn for the new DPI; the bitmaps stay with the backend, so the old one needs no care.
        SendMessageW(
            child_, BM_SETIMAGE, IMAGE_BITMAP,
            reinterpret_cast<LPARAM>(backend_.ButtonBitmap(button.BitmapResource(), button.Owner().Dpi())));
    }
    void Visit(SpinEdit& spin) override {
        Letter(spin);
        MoveChild(child_, b_);
        PlaceSpinButtons(child_, spin.Owner().Dpi());
        // Only a text the program set differs from what the field shows.
        if (WindowText(child_) != spin.Text()) SetWindowTextW(child_, os::Widen(spin.Text()).c_str());
    }

private:
    void Letter(const Control& control) { SetFont(child_, backend_.FontHandle(control.PixelFont())); }
    void UpdateCheck(const Control& box) {
        Letter(box);
        UpdateChild(child_, box.Text(), b_);
        SendMessageW(child_, BM_SETCHECK, box.Checked() ? BST_CHECKED : BST_UNCHECKED, 0);
    }

    Win32Backend& backend_;
    HWND parent_;
    HWND child_;
    Rect b_;
};

// The text and background colours of a child window as it paints; null leaves them to the system.
class Colorer : public ControlVisitor {
public:
    Colorer(Win32Backend& backend, HDC dc) : backend_(backend), dc_(dc) {}
    void* brush = nullptr;

    void Visit(Label& label) override {
        SetTextColor(dc_, Resolve(label.GetFont().color));
        if (label.Transparent()) {
            SetBkMode(dc_, TRANSPARENT);
            brush = GetStockObject(NULL_BRUSH);
            return;
        }
        SetBkMode(dc_, OPAQUE);
        SetBkColor(dc_, Resolve(label.Background()));
        brush = backend_.Brush(label.Background());
    }
    // The corners around a themed button show the form's colour.
    void Visit(Button& button) override { brush = backend_.Brush(button.Owner().GetColor()); }
    void Visit(PictureButton& button) override { brush = backend_.Brush(button.Owner().GetColor()); }
    void Visit(Shape&) override {}
    void Visit(Image&) override {}
    void Visit(GroupBox& box) override { OnFormColor(box); }
    void Visit(CheckBox& box) override { OnFormColor(box); }
    void Visit(RadioButton& radio) override { OnFormColor(radio); }
    void Visit(SpinEdit&) override {}

private:
    void OnFormColor(const Control& control) {
        SetTextColor(dc_, Resolve(control.GetFont().color));
        SetBkMode(dc_, OPAQUE);
        SetBkColor(dc_, Resolve(control.Owner().GetColor()));
        brush = backend_.Brush(control.Owner().GetColor());
    }

    Win32Backend& backend_;
    HDC dc_;
};

}  // namespace

Handle Win32Backend::CreateControl(Control& control) {
    // The forms are all made at start and most sessions show one or none of them: a form's child
    // windows are made when it is first shown (PrepareForm), from what its controls hold by then.
    if (!preparedForms_.Contains(&control.Owner())) return nullptr;
    LoadCommonControls();
    Creator creator(*this, static_cast<HWND>(control.Owner().WindowHandle()), control.PixelBounds());
    control.Accept(creator);
    if (creator.child) SetWindowLongPtrW(creator.child, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&control));
    return creator.child;
}

void Win32Backend::UpdateControl(Control& control) {
    if (!preparedForms_.Contains(&control.Owner())) return;
    Updater updater(*this, static_cast<HWND>(control.Owner().WindowHandle()),
                    static_cast<HWND>(control.WindowHandle()), control.PixelBounds());
    control.Accept(updater);
}

void Win32Backend::DestroyControl(Control& control) {
    HWND child = static_cast<HWND>(control.WindowHandle());
    if (!child) return;
    SetWindowLongPtrW(child, GWLP_USERDATA, 0);
    DestroyWindow(child);
}

void* Win32Backend::ControlColors(Control& control, void* dc) {
    Colorer colorer(*this, static_cast<HDC>(dc));
    control.Accept(colorer);
    return colorer.brush;
}

void Win32Backend::PrepareForm(Form& form) {
    for (Control* c : form.Controls()) c->Realize();
    if (form.Menu()) AttachMainMenu(form);
    HWND after = HWND_TOP;
    auto stack = [&after](Control* c) {
        HWND child = static_cast<HWND>(c->WindowHandle());
        if (!child) return;
        SetWindowPos(child, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        after = child;
    };
    const std::vector<Control*> sequence = TabSequence(form);
    for (Control* c : sequence) stack(c);
    for (Control* c : form.Controls())
        if (!c->HoldsControls() && std::find(sequence.begin(), sequence.end(), c) == sequence.end())
            stack(c);
    for (Control* c : form.Controls())
        if (c->HoldsControls()) stack(c);
}

}  // namespace ui
