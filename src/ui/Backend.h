#pragma once
// What the framework asks of a windowing system. The Win32 backend talks to real windows; the headless
// backend keeps everything in memory and runs on a virtual clock so whole days pass in milliseconds.

#include <optional>
#include <string>
#include <vector>

#include "ui/Types.h"

namespace ui {

class Application;
class Form;
class Timer;
class PopupMenu;
class Control;

class Backend {
public:
    virtual ~Backend() = default;

    // The hidden application window that owns every form, so no form gets a taskbar button of its own.
    virtual Handle CreateApplicationWindow(Application& app) = 0;
    virtual void SetApplicationTitle(const std::string& title) = 0;

    // Forms: created hidden; the backend routes every message of the window to Form::Dispatch.
    virtual Handle CreateFormWindow(Form& form) = 0;
    virtual void DestroyFormWindow(Form& form) = 0;
    // Readies the form's window for showing, before it is placed: the first time, Win32 adds its menu
    // bar, which makes the window taller. Later calls do nothing.
    virtual void ReadyForShow(Form& form) = 0;
    virtual void SetVisible(Form& form, bool visible) = 0;
    virtual void SetCaption(Form& form, const std::string& caption) = 0;
    virtual Rect Bounds(const Form& form) const = 0;
    // The client area's size (Left and Top 0).
    virtual Rect ClientRect(const Form& form) const = 0;
    virtual void SetBounds(Form& form, const Rect& bounds) = 0;
    // Sizes the window so that its client area is width x height pixels, its top-left corner staying.
    virtual void SetClientSize(Form& form, int width, int height) = 0;
    virtual void SetColor(Form& form, Color color) = 0;
    // The screens as they are now, the primary one first.
    virtual std::vector<Monitor> Monitors() const = 0;
    // The screen the user is working on: the one holding the foreground window, else the one under the
    // mouse pointer.
    virtual Monitor ActiveMonitor() const = 0;
    // The pixels per inch of the screen the form's window is on (96 at 100 %).
    virtual int Dpi(const Form& form) const = 0;
    // The form's icon (the program's main icon) as the system handle the tray asks for.
    virtual Handle SmallIcon(const Form& form) = 0;
    // The application's icon at full size, as the About box shows it.
    virtual Handle ApplicationIcon() = 0;

    // What the forms ask of the hidden application window: to stay hidden, so no form has a taskbar
    // button; to take the bounds given, keeping its place in the z-order; to minimise; to come to the
    // foreground (before the tray menu opens, so a click elsewhere closes it).
    virtual void HideApplicationWindow() = 0;
    virtual void MoveApplicationWindow(const Rect& bounds) = 0;
    virtual void MinimizeApplicationWindow() = 0;
    virtual void ActivateApplicationWindow() = 0;
    // The mouse pointer on the screen.
    virtual Point CursorPos() = 0;
    // What a form asks for its own window: above every window that is not topmost (neither moved nor
    // sized); layered or not; and on a layered window an alpha or a transparent colour. Alpha and colour
    // key take effect only on a layered window: false, and nothing changes, on any other.
    virtual void SetTopmost(Form& form) = 0;
    virtual void SetLayered(Form& form, bool layered) = 0;
    virtual bool SetAlpha(Form& form, uint8_t alpha) = 0;
    virtual bool SetColorKey(Form& form, Color key) = 0;
    // The system's own handling of a message the form left alone (closing on the close box and
    // Alt+F4 among it); its result.
    virtual intptr_t DefaultHandler(Form& form, const Message& message) = 0;

    // Child controls: made with the control, told of every change of what they show, destroyed with it.
    // A backend places and letters them by Control::PixelBounds and Control::PixelFont.
    // A backend may leave a control of a form that was never shown without a window (nullptr) and
    // make it later through Control::Realize.
    virtual Handle CreateControl(Control& control) = 0;
    virtual void UpdateControl(Control& control) = 0;
    virtual void DestroyControl(Control& control) = 0;
    // The size a line of text takes in that font (its height in pixels), for labels that size themselves
    // to their text.
    virtual Point TextExtent(const Font& font, const std::string& text) = 0;
    // The bytes of an RCDATA resource of the program, or nullopt when there is none by that number.
    virtual std::optional<std::string> ResourceData(int id) = 0;

    // Painting. Repaint paints the whole window at once (it does nothing while the window is hidden);
    // CanDraw says whether the window has a surface to draw on now; DrawEllipse draws on it in client
    // pixels, inside the paint when one is under way.
    virtual void Repaint(Form& form) = 0;
    virtual bool CanDraw(Form& form) = 0;
    virtual void DrawEllipse(Form& form, const Rect& bounds, const Pen& pen, Color brush) = 0;

    // Timers: Start (re)starts the period from now; Stop ends it.
    virtual void StartTimer(Timer& timer, uint32_t intervalMs) = 0;
    virtual void StopTimer(Timer& timer) = 0;

    // Message loops. RunLoop returns once Quit has been asked for; ModalLoop returns when the form has
    // ended its modal display or the application is terminating.
    virtual void RunLoop(Application& app) = 0;
    virtual void ModalLoop(Application& app, Form& form) = 0;
    virtual void ProcessMessages(Application& app) = 0;
    virtual void Quit() = 0;

    // Opens the popup menu at screen point (x, y) and returns once it is gone, after a chosen item's OnClick
    // has run; timers and posted messages go on while it is up.
    virtual void Popup(PopupMenu& menu, Form& owner, int x, int y) = 0;

    // An error box with an OK button, owned by the active form; returns when it is dismissed.
    virtual void ErrorBox(const std::string& title, const std::string& text) = 0;
};

}  // namespace ui
