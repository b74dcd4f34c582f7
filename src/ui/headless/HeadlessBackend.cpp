#include "ui/headless/HeadlessBackend.h"

#include <algorithm>
#include <utility>

#include "ui/Application.h"
#include "ui/Controls.h"
#include "ui/Form.h"
#include "ui/Monitors.h"
#include "ui/PopupMenu.h"
#include "ui/Scaling.h"
#include "ui/Timer.h"

namespace ui {
namespace {

// A frame of nominal size around the client area of a window with a border, growing with the window's
// DPI as the system's frames do; a borderless window is all client area.
constexpr int kFrameWidth = 8;
constexpr int kFrameHeight = 34;

bool Framed(const Form& form) { return form.Border() != BorderStyle::None; }

Point FrameSize(const Form& form) {
    if (!Framed(form)) return {0, 0};
    return {ScaleToDpi(kFrameWidth, form.Dpi()), ScaleToDpi(kFrameHeight, form.Dpi())};
}

}  // namespace

HeadlessBackend::HeadlessBackend() = default;

void HeadlessBackend::Post(Function<void()> action) { posted_.push_back(std::move(action)); }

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
        if (item->Caption() != caption) continue;
        if (menu == trackedMenu_)
            chosenItem_ = item;  // Popup runs it once its loop sees the menu gone
        else
            Post([item, menu] { menu->Owner().App().Guard([item] { item->Click(); }); });
        return;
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
    WindowState state;
    state.form = &form;
    state.bounds = form.PixelDesignBounds();
    const Point client = form.PixelClientSize();
    if (client.X > 0) {
        const Point frame = FrameSize(form);
        state.bounds.Width = client.X + frame.X;
        state.bounds.Height = client.Y + frame.Y;
    }
    state.caption = form.Caption();
    state.color = form.GetColor();
    windows_[h] = state;
    return h;
}

Rect HeadlessBackend::ClientRect(const Form& form) const {
    const Rect b = Bounds(form);
    const Point frame = FrameSize(form);
    return {0, 0, std::max(0, b.Width - frame.X), std::max(0, b.Height - frame.Y)};
}

void HeadlessBackend::SetClientSize(Form& form, int width, int height) {
    const Rect b = Bounds(form);
    const Point frame = FrameSize(form);
    SetBounds(form, {b.Left, b.Top, width + frame.X, height + frame.Y});
}

void HeadlessBackend::SetColor(Form& form, Color color) { windows_[form.WindowHandle()].color = color; }

void HeadlessBackend::SetLayered(Form& form, bool layered) {
    WindowState& w = windows_[form.WindowHandle()];
    const uint32_t exStyle = layered ? w.exStyle | WsExLayered : w.exStyle & ~WsExLayered;
    if (exStyle == w.exStyle) return;
    calls.push_back("SetExStyle(" + form.ClassName() + "," + std::to_string(exStyle) + ")");
    w.exStyle = exStyle;
}

bool HeadlessBackend::SetAlpha(Form& form, uint8_t alpha) {
    calls.push_back("SetAlpha(" + form.ClassName() + "," + std::to_string(alpha) + ")");
    WindowState& w = windows_[form.WindowHandle()];
    if (!(w.exStyle & WsExLayered)) return false;
    w.alpha = alpha;
    w.alphas.push_back(alpha);
    return true;
}

bool HeadlessBackend::SetColorKey(Form& form, Color key) {
    calls.push_back("SetColorKey(" + form.ClassName() + "," + std::to_string(key) + ")");
    WindowState& w = windows_[form.WindowHandle()];
    if (!(w.exStyle & WsExLayered)) return false;
    w.colorKey = key;
    return true;
}

Handle HeadlessBackend::CreateControl(Control& control) {
    controls_[&control].control = &control;
    UpdateControl(control);
    return reinterpret_cast<Handle>(nextHandle_++);
}

namespace {

// What the record keeps beyond what every control shows: the kind's own properties.
class Recorder : public ControlVisitor {
public:
    explicit Recorder(HeadlessBackend::ControlState& state) : state_(state) {}
    void Visit(Label& label) override {
        state_.alignment = label.GetAlignment();
        state_.transparent = label.Transparent();
        state_.color = label.Background();
    }
    void Visit(Button&) override {}
    void Visit(Shape& shape) override {
        state_.bounds = shape.Area();
        state_.color = shape.Brush();
    }
    void Visit(Image& image) override { state_.picture = image.Shown(); }
    void Visit(GroupBox&) override {}
    void Visit(CheckBox&) override {}
    void Visit(RadioButton&) override {}
    void Visit(PictureButton& button) override { state_.bitmapResource = button.BitmapResource(); }
    void Visit(SpinEdit&) override {}

private:
    HeadlessBackend::ControlState& state_;
};

}  // namespace

void HeadlessBackend::UpdateControl(Control& control) {
    ControlState& state = controls_[&control];
    state.control = &control;
    state.bounds = control.Bounds();
    state.formBounds = control.FormBounds();
    state.pixelBounds = control.PixelBounds();
    state.font = control.PixelFont();
    state.checked = control.Checked();
    Recorder recorder(state);
    control.Accept(recorder);
    const std::string& text = control.Text();
    if (state.texts.empty() || text != state.text) state.texts.push_back(text);
    state.text = text;
}

void HeadlessBackend::DestroyControl(Control& control) { controls_.erase(&control); }

const HeadlessBackend::ControlState* HeadlessBackend::ControlOf(const Control& control) const {
    auto it = controls_.find(&control);
    return it == controls_.end() ? nullptr : &it->second;
}

Point HeadlessBackend::TextExtent(const Font& font, const std::string& text) {
    // A fixed-pitch Japanese face: half-width characters (ASCII, half-width katakana) take half the
    // height, every other character the whole of it.
    int width = 0;
    for (size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        uint32_t cp = c < 0x80 ? c : c & (0x3F >> (n - 1));
        for (size_t k = 1; k < n && i + k < text.size(); ++k) cp = cp << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        bool half = cp < 0x80 || (cp >= 0xFF61 && cp <= 0xFF9F);
        width += half ? font.height / 2 : font.height;
        i += n;
    }
    return {width, font.height};
}

void HeadlessBackend::Deliver(Handle window, Message message) {
    auto it = windows_.find(window);
    if (it != windows_.end() && it->second.form) it->second.form->Dispatch(message);
}

bool HeadlessBackend::ClickButton(Button& button) { return ClickControl(button); }

bool HeadlessBackend::PressEscape(Form& form) {
    if (!OnScreen(form)) return false;
    // The dialog's cancel command presses the button where it is: unlike a click, it leaves the focus alone.
    Post([&form] {
        if (Button* cancel = form.CancelButton) form.App().Guard([cancel] { cancel->Click(); });
    });
    return true;
}

void HeadlessBackend::Freeze(uint64_t ms) {
    now_ += ms;
    Target = std::max(Target, now_);
    for (auto& entry : timers_) entry.second.due = std::max(entry.second.due, now_);
}

bool HeadlessBackend::OnScreen(const Form& form) const {
    const WindowState* w = Window(form.WindowHandle());
    return w && w->visible;
}

Control* HeadlessBackend::Focused(const Form& form) const {
    auto it = focus_.find(&form);
    return it == focus_.end() ? nullptr : it->second;
}

void HeadlessBackend::MoveFocus(Form& form, Control* to) {
    Control* from = Focused(form);
    if (from == to) return;
    focus_[&form] = to;
    if (from) form.App().Guard([from] { from->FocusLost(); });
}

bool HeadlessBackend::ClickControl(Control& control) {
    Form& form = control.Owner();
    if (!OnScreen(form)) return false;
    Post([this, &form, &control] {
        if (control.TabOrder() >= 0) MoveFocus(form, &control);
        form.App().Guard([&control] { control.Click(); });
    });
    return true;
}

bool HeadlessBackend::SetFocus(Control& control) {
    Form& form = control.Owner();
    if (!OnScreen(form)) return false;
    Post([this, &form, &control] { MoveFocus(form, &control); });
    return true;
}

bool HeadlessBackend::TypeText(SpinEdit& edit, const std::string& text) {
    Form& form = edit.Owner();
    if (!OnScreen(form)) return false;
    Post([this, &form, &edit, text] {
        MoveFocus(form, &edit);
        edit.TextEdited(text);
        UpdateControl(edit);
    });
    return true;
}

bool HeadlessBackend::ClickSpin(SpinEdit& edit, int delta) {
    Form& form = edit.Owner();
    if (!OnScreen(form)) return false;
    Post([this, &form, &edit, delta] {
        MoveFocus(form, &edit);
        form.App().Guard([&edit, delta] { edit.Step(delta); });
    });
    return true;
}

bool HeadlessBackend::PressTab(Form& form, bool backwards) {
    if (!OnScreen(form)) return false;
    Post([this, &form, backwards] {
        const std::vector<Control*> sequence = TabSequence(form);
        if (sequence.empty()) return;
        auto at = std::find(sequence.begin(), sequence.end(), Focused(form));
        size_t i = at == sequence.end() ? 0 : static_cast<size_t>(at - sequence.begin());
        size_t n = sequence.size();
        size_t next = at == sequence.end() ? (backwards ? n - 1 : 0) : (backwards ? (i + n - 1) % n : (i + 1) % n);
        MoveFocus(form, sequence[next]);
    });
    return true;
}

bool HeadlessBackend::PressArrow(Form& form, int delta) {
    if (!OnScreen(form)) return false;
    Post([&form, delta, this] {
        if (Control* focused = Focused(form)) form.App().Guard([focused, delta] { focused->Step(delta); });
    });
    return true;
}

bool HeadlessBackend::PressSpace(Form& form) {
    if (!OnScreen(form)) return false;
    Post([&form, this] {
        if (Control* focused = Focused(form)) form.App().Guard([focused] { focused->Click(); });
    });
    return true;
}

bool HeadlessBackend::PressEnter(Form& form) {
    if (!OnScreen(form)) return false;
    Post([&form, this] {
        Control* focused = Focused(form);
        if (focused && focused->PressedByEnter()) form.App().Guard([focused] { focused->Click(); });
    });
    return true;
}

void HeadlessBackend::DestroyFormWindow(Form& form) {
    windows_.erase(form.WindowHandle());
    focus_.erase(&form);
}

void HeadlessBackend::SetVisible(Form& form, bool visible) {
    // A form that is shown puts the focus on the first stop of its tab sequence, unless a control of it
    // had the focus when it was last hidden.
    if (visible && !Focused(form)) {
        const std::vector<Control*> sequence = TabSequence(form);
        if (!sequence.empty()) focus_[&form] = sequence.front();
    }
    WindowState& w = windows_[form.WindowHandle()];
    const bool shown = visible && !w.visible;
    w.visible = visible;
    // As on the real system, a window that appears paints from the loop, after its show event.
    if (shown) {
        Post([this, &form] {
            auto it = windows_.find(form.WindowHandle());
            if (it != windows_.end() && it->second.visible) form.App().Guard([&] { Paint(form); });
        });
    }
}

void HeadlessBackend::Paint(Form& form) {
    WindowState& w = windows_[form.WindowHandle()];
    ++w.paints;
    w.drawing.push_back({WindowState::Drawing::Kind::Erase, ClientRect(form), Pen{}, w.color});
    form.DoPaint();
}

void HeadlessBackend::Repaint(Form& form) {
    auto it = windows_.find(form.WindowHandle());
    if (it != windows_.end() && it->second.visible) Paint(form);
}

bool HeadlessBackend::CanDraw(Form& form) {
    auto it = windows_.find(form.WindowHandle());
    return it != windows_.end() && !it->second.cannotDraw;
}

void HeadlessBackend::DrawEllipse(Form& form, const Rect& bounds, const Pen& pen, Color brush) {
    windows_[form.WindowHandle()].drawing.push_back(
        {WindowState::Drawing::Kind::Ellipse, bounds, pen, brush});
}

void HeadlessBackend::SetCannotDraw(const Form& form, bool cannot) {
    windows_[form.WindowHandle()].cannotDraw = cannot;
}

void HeadlessBackend::ClearDrawing(const Form& form) { windows_[form.WindowHandle()].drawing.clear(); }

std::optional<std::string> HeadlessBackend::ResourceData(int id) {
    auto it = resources.find(id);
    if (it == resources.end()) return std::nullopt;
    return it->second;
}

void HeadlessBackend::SetCaption(Form& form, const std::string& caption) {
    windows_[form.WindowHandle()].caption = caption;
}

Rect HeadlessBackend::Bounds(const Form& form) const {
    auto it = windows_.find(form.WindowHandle());
    return it == windows_.end() ? form.DesignBounds() : it->second.bounds;
}

void HeadlessBackend::SetBounds(Form& form, const Rect& bounds) {
    Rect& b = windows_[form.WindowHandle()].bounds;
    const bool resized = b.Width != bounds.Width || b.Height != bounds.Height;
    b = bounds;
    // The size event comes at once, as WM_SIZE is sent, not posted.
    if (resized) form.DoResize();
    // Moved onto a screen of another DPI, the window is told at once, as WM_DPICHANGED is sent from
    // within the move, and asked to take its whole rectangle scaled from its top-left corner. The moves
    // it makes in answer are not reported again, as the system keeps a window from bouncing between two
    // screens at their border.
    if (changingDpi_) return;
    const int dpi = MonitorNearest(monitors, bounds).dpi;
    if (dpi == form.Dpi()) return;
    const int old = form.Dpi();
    const Rect suggested{bounds.Left, bounds.Top, bounds.Width * dpi / old, bounds.Height * dpi / old};
    changingDpi_ = true;
    form.ChangeDpi(dpi, suggested);
    changingDpi_ = false;
}

bool HeadlessBackend::DragWindow(Form& form, Point topLeft) {
    if (!OnScreen(form)) return false;
    Post([this, &form, topLeft] {
        const Rect b = Bounds(form);
        form.App().Guard([&] { SetBounds(form, {topLeft.X, topLeft.Y, b.Width, b.Height}); });
    });
    return true;
}

Monitor HeadlessBackend::ActiveMonitor() const {
    return foreground ? MonitorNearest(monitors, *foreground) : MonitorNearest(monitors, cursor);
}

int HeadlessBackend::Dpi(const Form& form) const { return MonitorNearest(monitors, Bounds(form)).dpi; }

Handle HeadlessBackend::SmallIcon(const Form&) { return reinterpret_cast<Handle>(0x1C0); }

void HeadlessBackend::HideApplicationWindow() {
    calls.push_back("ShowWindow(Application,0)");
    appVisible = false;
}

void HeadlessBackend::MoveApplicationWindow(const Rect& b) {
    // HWND_BOTTOM with SWP_NOZORDER, as the Win32 backend asks for it.
    calls.push_back("SetWindowPos(Application,1," + std::to_string(b.Left) + "," + std::to_string(b.Top) + "," +
                    std::to_string(b.Width) + "," + std::to_string(b.Height) + ",4)");
}

void HeadlessBackend::MinimizeApplicationWindow() {
    calls.push_back("DefWindowProc(Application,WM_SYSCOMMAND," + std::to_string(ScMinimize) + ")");
    appVisible = false;
}

void HeadlessBackend::ActivateApplicationWindow() { calls.push_back("SetForegroundWindow(Application)"); }

void HeadlessBackend::SetTopmost(Form& form) {
    calls.push_back("SetTopmost(" + form.ClassName() + ")");
    windows_[form.WindowHandle()].topmost = true;
}

intptr_t HeadlessBackend::DefaultHandler(Form& form, const Message& message) {
    // Only the messages whose default handling the program relies on are recorded.
    if (message.Msg == WmSysCommand) {
        calls.push_back("DefWindowProc(" + form.ClassName() + ",WM_SYSCOMMAND," + std::to_string(message.WParam) +
                        ")");
        // The close box and the system menu's close command send WM_CLOSE, as Windows does.
        if (message.WParam == ScClose) Deliver(form.WindowHandle(), {WmClose, 0, 0, 0});
    }
    // Alt+F4 becomes the close command.
    if (message.Msg == WmSysKeyDown && message.WParam == VkF4 && (message.LParam & KeyAltDown))
        Deliver(form.WindowHandle(), {WmSysCommand, ScClose, 0, 0});
    if (message.Msg == WmQueryEndSession) return 1;
    return 0;
}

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

void HeadlessBackend::Loop(Application& app, const Function<bool()>& done) {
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

void HeadlessBackend::Popup(PopupMenu& menu, Form& owner, int x, int y) {
    openMenu = &menu;
    openMenuAt = {x, y};
    calls.push_back("Popup(" + std::to_string(x) + "," + std::to_string(y) + ")");
    // The real menu runs a loop of its own, where timers and posted messages go on, and returns the
    // chosen command, which then runs before the handler that opened the menu returns.
    Application& app = owner.App();
    PopupMenu* outerMenu = std::exchange(trackedMenu_, &menu);
    Loop(app, [&] { return openMenu != &menu || app.Terminated() || quit_; });
    trackedMenu_ = outerMenu;
    if (MenuItem* item = std::exchange(chosenItem_, nullptr)) item->Click();
}

void HeadlessBackend::ErrorBox(const std::string& title, const std::string& text) {
    errorBoxes.push_back(title + "|" + text);
}

}  // namespace ui
