// The contract scenarios on the Win32 backend, run under Wine by scenario-contract.sh: one line per
// scenario on the standard output, exit code 1 when any failed.
#include <windows.h>

#include <cstdio>
#include <memory>

#include "Contract.h"
#include "ui/Controls.h"
#include "ui/Form.h"
#include "ui/win32/Win32Backend.h"

namespace {

class Win32Driver : public contract::Driver {
public:
    ui::Backend& GetBackend() override { return backend_; }
    ui::Control* Focused(ui::Form& form) override {
        HWND focus = GetFocus();
        for (ui::Control* control : form.Controls())
            if (focus && control->WindowHandle() == focus) return control;
        return nullptr;
    }
    void PressEnter(ui::Form& form) override { PressKey(form, VK_RETURN); }
    void PressTab(ui::Form& form) override { PressKey(form, VK_TAB); }
    void PressSpace(ui::Form& form) override { PressKey(form, VK_SPACE); }
    void PressEscape(ui::Form& form) override { PressKey(form, VK_ESCAPE); }
    void PostToWindow(ui::Form& form, const ui::Message& message) override {
        PostMessageW(static_cast<HWND>(form.WindowHandle()), message.Msg, message.WParam, message.LParam);
    }
    bool MenuOpen() override { return MenuWindow() != nullptr; }
    // The menu's own loop reads the keys posted to its window, as a second program drives it too.
    void ChooseMenuItem(ui::PopupMenu&, int index) override {
        HWND menu = MenuWindow();
        if (!menu) return;
        if (index < 0) {
            EndMenu();
            return;
        }
        for (int i = 0; i <= index; ++i) PostMessageW(menu, WM_KEYDOWN, VK_DOWN, 1);
        PostMessageW(menu, WM_KEYDOWN, VK_RETURN, 1);
    }
    void AllowTime(uint32_t) override {}  // real time: the loops run until the scenario ends them

private:
    static HWND MenuWindow() {
        HWND menu = FindWindowW(L"#32768", nullptr);
        return menu && IsWindowVisible(menu) ? menu : nullptr;
    }

    // As the keyboard delivers a key: to the window with the focus, through the modal loop's dialog keys.
    static void PressKey(ui::Form& form, WPARAM key) {
        HWND target = GetFocus();
        if (!target) target = static_cast<HWND>(form.WindowHandle());
        PostMessageW(target, WM_KEYDOWN, key, 1);
        PostMessageW(target, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
    }

    ui::Win32Backend backend_;
};

}  // namespace

int main() {
    int failed = 0;
    for (const contract::Scenario& scenario : contract::Scenarios()) {
        std::string error;
        {
            auto driver = std::make_unique<Win32Driver>();
            error = scenario.run(*driver);
        }
        std::printf("%s - %s%s%s\n", error.empty() ? "ok" : "FAIL", scenario.name, error.empty() ? "" : ": ",
                    error.c_str());
        if (!error.empty()) ++failed;
    }
    std::fflush(stdout);
    return failed == 0 ? 0 : 1;
}
