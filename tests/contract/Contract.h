#pragma once
// The framework's contract: scenarios that hold on every backend alike, run against the headless
// backend natively and against the Win32 backend under Wine. Each backend comes with a driver that
// reads what the scenarios look at and plays the keys they press.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/Backend.h"

namespace ui {
class Control;
class Form;
class PopupMenu;
}  // namespace ui

namespace contract {

class Driver {
public:
    virtual ~Driver() = default;
    virtual ui::Backend& GetBackend() = 0;
    // The control that has the keyboard in the form; null when none of its controls has it.
    virtual ui::Control* Focused(ui::Form& form) = 0;
    // Enter, as the user presses it on the form that is up; it arrives through the loop.
    virtual void PressEnter(ui::Form& form) = 0;
    // Tab, Space and Esc, likewise.
    virtual void PressTab(ui::Form& form) = 0;
    virtual void PressSpace(ui::Form& form) = 0;
    virtual void PressEscape(ui::Form& form) = 0;
    // A message for the form's window, posted as the shell posts the tray icon's: it arrives through
    // the loop.
    virtual void PostToWindow(ui::Form& form, const ui::Message& message) = 0;
    // Whether a popup menu is up.
    virtual bool MenuOpen() = 0;
    // Chooses the command at this place in the open popup menu, as the keyboard does; -1 dismisses it.
    virtual void ChooseMenuItem(ui::PopupMenu& menu, int index) = 0;
    // Lets the loops run for up to this much time (virtual on the headless backend).
    virtual void AllowTime(uint32_t ms) = 0;
};

struct Scenario {
    const char* name;
    // Returns what went wrong; empty when the backend kept the contract.
    std::function<std::string(Driver&)> run;
};

const std::vector<Scenario>& Scenarios();

}  // namespace contract
