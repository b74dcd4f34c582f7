#pragma once
// The test backend: windows, timers and menus in memory, on a virtual clock in milliseconds. Nothing
// happens between events, so a simulated week costs only the ticks the program asks for.

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ui/Backend.h"
#include "ui/Function.h"
#include "ui/Picture.h"

namespace ui {

class Button;
class MenuItem;
class SpinEdit;

class HeadlessBackend : public Backend {
public:
    HeadlessBackend();

    // Virtual milliseconds since the backend was made.
    uint64_t Now() const { return now_; }
    // The program's thread blocks (sleeps) for ms: the clock moves on and nothing is dispatched meanwhile,
    // so timers that fall due tick late, once.
    void Stall(uint64_t ms) { now_ += ms; }
    // What the backend holds for the program: windows, controls, running timers and events waiting. A
    // program that leaks any of them shows growth over a long run.
    struct Holdings {
        size_t windows = 0, controls = 0, timers = 0, posted = 0;
        bool operator==(const Holdings& o) const {
            return windows == o.windows && controls == o.controls && timers == o.timers && posted == o.posted;
        }
    };
    Holdings Held() const { return {windows_.size(), controls_.size(), timers_.size(), posted_.size()}; }
    // The loop processes events due up to Target; when the next one lies beyond it, the clock moves to
    // Target and OnWait is called, which returns once Target was raised or an action was posted.
    uint64_t Target = 0;
    Function<void()> OnWait;

    // Runs an action on the loop at the current virtual time, after those posted before it.
    void Post(Function<void()> action);
    // Delivers a window message to a form through the loop.
    void PostMessage(Form& form, Message message);

    // What tests look at.
    struct WindowState {
        Form* form = nullptr;
        bool visible = false;
        Rect bounds;
        std::string caption;
        Color color = Colors::BtnFace;
        uint32_t exStyle = 0;
        bool topmost = false;
        int alpha = 255;          // as last set on the layered window
        std::vector<int> alphas;  // every alpha that took effect, in order
        std::optional<Color> colorKey;  // the transparent colour, as last set on the layered window
        // What was drawn on the window, in order and in client coordinates. A paint starts with an
        // Erase entry (background and controls), then what the paint handler drew.
        struct Drawing {
            enum class Kind { Erase, Ellipse } kind = Kind::Ellipse;
            Rect bounds;
            Pen pen;
            Color brush = Colors::White;
        };
        std::vector<Drawing> drawing;
        int paints = 0;
        bool cannotDraw = false;  // the window's drawing surface refuses to be set up
    };
    const WindowState* Window(const std::string& className) const;
    const WindowState* Window(Handle handle) const;
    struct ControlState {
        Control* control = nullptr;
        Rect bounds;
        std::string text;                // a label's text or a button's caption
        std::vector<std::string> texts;  // every text it showed, the first included
        Font font;
        Alignment alignment = Alignment::Left;
        bool transparent = false;
        Color color = Colors::BtnFace;  // a label's background, a shape's brush
        Rect formBounds;                // in client coordinates of the form
        Rect pixelBounds;               // where the control is shown, in client pixels at the form's DPI
        // `font` is the font as the control is lettered in: its height in pixels at the form's DPI.
        bool checked = false;           // a check box's tick, a radio button's dot
        int bitmapResource = 0;         // a picture button's picture
        const Picture* picture = nullptr;  // an image's picture as drawn; null when it has none
    };
    const ControlState* ControlOf(const Control& control) const;
    // The screens, the primary one first.
    std::vector<Monitor> monitors{{{0, 0, 1280, 800}, {0, 0, 1280, 800}, 96}};
    // Another program's window in the foreground, by its bounds; none when no window of another program
    // has the foreground.
    std::optional<Rect> foreground;
    std::string appTitle;
    Handle appHandle = nullptr;
    bool appVisible = true;
    // The window operations the forms asked for, in order.
    std::vector<std::string> calls;
    PopupMenu* openMenu = nullptr;
    Point openMenuAt;
    std::vector<std::string> errorBoxes;  // "title|text"
    Point cursor{100, 700};
    // Closes the open popup menu, choosing the item with this caption (empty: dismiss). The command runs
    // inside the handler that opened the menu when that handler is still waiting in it, as with the real
    // menu; otherwise (nobody drove the clock while it was up) from the loop.
    void ChooseMenuItem(const std::string& caption);
    // Chooses a command of the form's menu bar by its captions, menu then item, as a user would: false
    // (and nothing happens) when the form is not on screen or has no such enabled command.
    bool ChooseMainMenuItem(Form& form, const std::string& menu, const std::string& item);
    // The user drags the window by its title bar until its top-left corner is there, through the loop;
    // false (and nothing happens) when the form is not on screen.
    bool DragWindow(Form& form, Point topLeft);
    // Clicks the button through the loop, as a user would; false (and nothing happens) when its form is
    // not on screen.
    bool ClickButton(Button& button);
    // The user's keyboard and mouse on the controls of a form on screen, each run through the loop; false
    // (and nothing happens) when the form is not on screen. Clicking a control that the Tab key stops on
    // gives it the focus first, as the real controls take it; leaving a control tells it so.
    bool ClickControl(Control& control);
    bool SetFocus(Control& control);
    // Focuses the field and replaces its text by what the user types.
    bool TypeText(SpinEdit& edit, const std::string& text);
    // The spin edit's up (+1) or down (-1) button.
    bool ClickSpin(SpinEdit& edit, int delta);
    // Tab (or Shift+Tab) moves the focus along the form's tab sequence, round at the end.
    bool PressTab(Form& form, bool backwards = false);
    // The up (+1) or down (-1) arrow key in the focused control.
    bool PressArrow(Form& form, int delta);
    // Enter: presses the focused control when Enter presses it (a button), as in any dialog.
    bool PressEnter(Form& form);
    // Esc presses the form's cancel button, when it has one.
    bool PressEscape(Form& form);
    // Space presses the focused control, as the button kinds take it; the others have no use for it.
    bool PressSpace(Form& form);
    // The program is frozen for `ms` (the PC sleeps, or the process is stopped): the clock moves on
    // with nothing running, and each timer that fell due meanwhile ticks once as it wakes, as the
    // system delivers one late WM_TIMER for all the ticks it missed.
    void Freeze(uint64_t ms);
    Control* Focused(const Form& form) const;
    bool TimerRunning(const Timer& timer) const;
    uint64_t TimerDue(const Timer& timer) const;
    // The program's RCDATA resources by number.
    std::map<int, std::string> resources;
    // Makes the window's drawing surface refuse to be set up (true) or accept again (false).
    void SetCannotDraw(const Form& form, bool cannot);
    // Forgets what was drawn on the window so far.
    void ClearDrawing(const Form& form);

    // Backend
    Handle CreateApplicationWindow(Application& app) override;
    void SetApplicationTitle(const std::string& title) override;
    Handle CreateFormWindow(Form& form) override;
    void DestroyFormWindow(Form& form) override;
    void ReadyForShow(Form&) override {}
    void SetVisible(Form& form, bool visible) override;
    void SetCaption(Form& form, const std::string& caption) override;
    Rect Bounds(const Form& form) const override;
    Rect ClientRect(const Form& form) const override;
    void SetBounds(Form& form, const Rect& bounds) override;
    void SetClientSize(Form& form, int width, int height) override;
    void SetColor(Form& form, Color color) override;
    std::vector<Monitor> Monitors() const override { return monitors; }
    Monitor ActiveMonitor() const override;
    int Dpi(const Form& form) const override;
    Handle SmallIcon(const Form& form) override;
    Handle ApplicationIcon() override { return reinterpret_cast<Handle>(0x1C1); }
    void HideApplicationWindow() override;
    void MoveApplicationWindow(const Rect& bounds) override;
    void MinimizeApplicationWindow() override;
    void ActivateApplicationWindow() override;
    Point CursorPos() override { return cursor; }
    void SetTopmost(Form& form) override;
    void SetLayered(Form& form, bool layered) override;
    bool SetAlpha(Form& form, uint8_t alpha) override;
    bool SetColorKey(Form& form, Color key) override;
    intptr_t DefaultHandler(Form& form, const Message& message) override;
    Handle CreateControl(Control& control) override;
    void UpdateControl(Control& control) override;
    void DestroyControl(Control& control) override;
    Point TextExtent(const Font& font, const std::string& text) override;
    std::optional<std::string> ResourceData(int id) override;
    void Repaint(Form& form) override;
    bool CanDraw(Form& form) override;
    void DrawEllipse(Form& form, const Rect& bounds, const Pen& pen, Color brush) override;
    void StartTimer(Timer& timer, uint32_t intervalMs) override;
    void StopTimer(Timer& timer) override;
    void RunLoop(Application& app) override;
    void ModalLoop(Application& app, Form& form) override;
    void ProcessMessages(Application& app) override;
    void Quit() override { quit_ = true; }
    void Popup(PopupMenu& menu, Form& owner, int x, int y) override;
    void ErrorBox(const std::string& title, const std::string& text) override;

private:
    struct TimerState {
        uint32_t interval = 0;
        uint64_t due = 0;
        uint64_t order = 0;  // timers due at the same moment tick in the order they were started
    };
    // Processes events until done() holds; waits at Target when nothing is due before it.
    void Loop(Application& app, const Function<bool()>& done);
    // Runs one due event; false when none is due at or before limit.
    bool RunOne(Application& app, uint64_t limit);
    void Paint(Form& form);

    uint64_t now_ = 0;
    uint64_t order_ = 0;
    bool changingDpi_ = false;  // a window is answering a change of DPI
    bool quit_ = false;
    std::deque<Function<void()>> posted_;
    std::map<Timer*, TimerState> timers_;
    std::map<Handle, WindowState> windows_;
    std::map<const Control*, ControlState> controls_;
    std::map<const Form*, Control*> focus_;
    // The popup menu whose own loop is running, and the item chosen in it.
    PopupMenu* trackedMenu_ = nullptr;
    MenuItem* chosenItem_ = nullptr;
    bool OnScreen(const Form& form) const;
    // Sends a message to a form's window at once, as DefWindowProc does for the messages it turns into
    // others.
    void Deliver(Handle window, Message message);
    void MoveFocus(Form& form, Control* to);
    uintptr_t nextHandle_ = 0x100;
};

}  // namespace ui
