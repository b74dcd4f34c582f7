#include "ui/headless/HeadlessBackend.h"

#include <algorithm>

#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/PopupMenu.h"
#include "ui/Timer.h"

namespace ui {

HeadlessBackend::HeadlessBackend() = default;

void HeadlessBackend::Post(std::function<void()> action) { posted_.push_back(std::move(action)); }

void HeadlessBackend::PostMessage(Form& form, Message message) {
    Post([&form, message]() mutable { form.App().Guard([&] { form.Dispatch(message); }); });
}

const HeadlessBackend::WindowState* HeadlessBackend::Window(const std::string& className) const {
    for (const auto& [handle, state] : windows_)
        if (state.form && state.form->ClassName() == className) return &state;
    return nullptr;
}

const HeadlessBackend::WindowState* HeadlessBackend::Window(Handle handle) const {
    auto it = windows_.find(handle);
    return it == windows_.end() ? nullptr : &it->second;
}

void HeadlessBackend::ChooseMenuItem(const std::string& caption) {
    PopupMenu* menu = openMenu;
    openMenu = nullptr;
    if (!menu || caption.empty()) return;
    for (MenuItem* item : menu->Items()) {
        if (item->Caption() == caption) {
            // As with the real menu, the command runs from the loop after the menu has gone.
            Post([item, menu] { menu->Owner().App().Guard([item] { item->Click(); }); });
            return;
        }
    }
}

bool HeadlessBackend::ChooseMainMenuItem(Form& form, const std::string& menu, const std::string& item) {
    const WindowState* w = Window(form.WindowHandle());
    if (!w || !w->visible || !form.Menu()) return false;
    for (MenuItem* top : form.Menu()->Items()) {
        if (top->Caption() != menu || !top->Enabled()) continue;
        for (MenuItem* command : top->Items()) {
            if (command->Caption() != item || !command->Enabled() || command->IsSeparator()) continue;
            Post([&form, command] { form.App().Guard([command] { command->Click(); }); });
            return true;
        }
    }
    return false;
}

bool HeadlessBackend::TimerRunning(const Timer& timer) const {
    return timers_.count(const_cast<Timer*>(&timer)) != 0;
}

uint64_t HeadlessBackend::TimerDue(const Timer& timer) const {
    auto it = timers_.find(const_cast<Timer*>(&timer));
    return it == timers_.end() ? 0 : it->second.due;
}

Handle HeadlessBackend::CreateApplicationWindow(Application&) {
    appHandle = reinterpret_cast<Handle>(nextHandle_++);
    return appHandle;
}

void HeadlessBackend::SetApplicationTitle(const std::string& title) { appTitle = title; }

Handle HeadlessBackend::CreateFormWindow(Form& form) {
    Handle h = reinterpret_cast<Handle>(nextHandle_++);
    windows_[h] = WindowState{&form, false, form.DesignBounds(), form.Caption()};
    return h;
}

void HeadlessBackend::DestroyFormWindow(Form& form) { windows_.erase(form.WindowHandle()); }

void HeadlessBackend::SetVisible(Form& form, bool visible) { windows_[form.WindowHandle()].visible = visible; }

void HeadlessBackend::SetCaption(Form& form, const std::string& caption) {
    windows_[form.WindowHandle()].caption = caption;
}

Rect HeadlessBackend::Bounds(const Form& form) const {
    auto it = windows_.find(form.WindowHandle());
    return it == windows_.end() ? form.DesignBounds() : it->second.bounds;
}

void HeadlessBackend::SetBounds(Form& form, const Rect& bounds) { windows_[form.WindowHandle()].bounds = bounds; }

Handle HeadlessBackend::SmallIcon(const Form&) { return reinterpret_cast<Handle>(0x1C0); }

std::string HeadlessBackend::Name(Handle window) const {
    if (window == appHandle) return "Application";
    auto it = windows_.find(window);
    if (it != windows_.end() && it->second.form) return it->second.form->ClassName();
    return "?";
}

void HeadlessBackend::ShowWindow(Handle window, int command) {
    calls.push_back("ShowWindow(" + Name(window) + "," + std::to_string(command) + ")");
    bool visible = command != SwHide;
    if (window == appHandle) {
        appVisible = visible;
    } else if (auto it = windows_.find(window); it != windows_.end()) {
        it->second.visible = visible;
    }
}

void HeadlessBackend::SetWindowPos(Handle window, Handle insertAfter, const Rect& b, uint32_t flags) {
    calls.push_back("SetWindowPos(" + Name(window) + "," + std::to_string(reinterpret_cast<intptr_t>(insertAfter)) +
                    "," + std::to_string(b.Left) + "," + std::to_string(b.Top) + "," + std::to_string(b.Width) + "," +
                    std::to_string(b.Height) + "," + std::to_string(flags) + ")");
    if (auto it = windows_.find(window); it != windows_.end() && !(flags & SwpNoMove) && !(flags & SwpNoSize))
        it->second.bounds = b;
}

intptr_t HeadlessBackend::DefaultHandler(Handle window, const Message& message) {
    // Only the messages whose default handling the program relies on are recorded.
    if (message.Msg == WmSysCommand) {
        calls.push_back("DefWindowProc(" + Name(window) + ",WM_SYSCOMMAND," + std::to_string(message.WParam) + ")");
        if (window == appHandle && message.WParam == ScMinimize) appVisible = false;
    }
    if (message.Msg == WmQueryEndSession) return 1;
    return 0;
}

void HeadlessBackend::SetForegroundWindow(Handle window) { calls.push_back("SetForegroundWindow(" + Name(window) + ")"); }

void HeadlessBackend::StartTimer(Timer& timer, uint32_t intervalMs) {
    timers_[&timer] = TimerState{intervalMs, now_ + intervalMs, order_++};
}

void HeadlessBackend::StopTimer(Timer& timer) { timers_.erase(&timer); }

bool HeadlessBackend::RunOne(Application& app, uint64_t limit) {
    if (!posted_.empty()) {
        auto action = std::move(posted_.front());
        posted_.pop_front();
        action();
        return true;
    }
    auto next = std::min_element(timers_.begin(), timers_.end(), [](const auto& a, const auto& b) {
        return a.second.due != b.second.due ? a.second.due < b.second.due : a.second.order < b.second.order;
    });
    if (next == timers_.end() || next->second.due > limit) return false;
    Timer* timer = next->first;
    now_ = std::max(now_, next->second.due);
    // The next period is counted from this tick, before the handler may change it.
    next->second.due = now_ + next->second.interval;
    next->second.order = order_++;
    (void)app;
    timer->Tick();
    return true;
}

void HeadlessBackend::Loop(Application& app, const std::function<bool()>& done) {
    while (!done()) {
        if (RunOne(app, Target)) continue;
        now_ = std::max(now_, Target);
        if (!OnWait) return;  // nobody drives the clock: nothing more can happen
        OnWait();
    }
}

void HeadlessBackend::RunLoop(Application& app) {
    Loop(app, [this] { return quit_; });
}

void HeadlessBackend::ModalLoop(Application& app, Form& form) {
    Loop(app, [&] { return form.ModalEnded() || app.Terminated() || quit_; });
}

void HeadlessBackend::ProcessMessages(Application& app) {
    // Only what is already waiting at this moment, as the real call does.
    size_t pending = posted_.size();
    while (pending-- > 0 && !posted_.empty()) RunOne(app, now_);
}

void HeadlessBackend::Popup(PopupMenu& menu, Form&, int x, int y) {
    openMenu = &menu;
    openMenuAt = {x, y};
    calls.push_back("Popup(" + std::to_string(x) + "," + std::to_string(y) + ")");
}

void HeadlessBackend::ErrorBox(const std::string& title, const std::string& text) {
    errorBoxes.push_back(title + "|" + text);
}

}  // namespace ui
