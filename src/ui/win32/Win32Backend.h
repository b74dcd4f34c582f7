#pragma once
// The real backend: each form is a top-level window owned by a hidden application window, timers are
// SetTimer timers, modal display is a nested GetMessage loop and the popup menu is TrackPopupMenu.
// Its methods live in files by job: Win32Backend.cpp (windows, timers, resources), Win32WindowProc.cpp
// (window procedure, message loops), Win32Controls.cpp (child controls), Win32Painting.cpp (GDI) and
// Win32Menus.cpp (popup menu and menu bar), Win32Screens.cpp (monitors and DPI).

#include <string>
#include <tuple>
#include <vector>

#include "ui/Backend.h"
#include "ui/SmallMap.h"

namespace ui {

class MenuItem;

class Win32Backend : public Backend {
public:
    Win32Backend();
    ~Win32Backend() override;

    Handle CreateApplicationWindow(Application& app) override;
    void SetApplicationTitle(const std::string& title) override;
    Handle CreateFormWindow(Form& form) override;
    void DestroyFormWindow(Form& form) override;
    void ReadyForShow(Form& form) override;
    void SetVisible(Form& form, bool visible) override;
    void SetCaption(Form& form, const std::string& caption) override;
    Rect Bounds(const Form& form) const override;
    Rect ClientRect(const Form& form) const override;
    void SetBounds(Form& form, const Rect& bounds) override;
    void SetClientSize(Form& form, int width, int height) override;
    void SetColor(Form& form, Color color) override;
    std::vector<Monitor> Monitors() const override;
    Monitor ActiveMonitor() const override;
    int Dpi(const Form& form) const override;
    Handle SmallIcon(const Form& form) override;
    Handle ApplicationIcon() override { return largeIcon_; }
    void HideApplicationWindow() override;
    void MoveApplicationWindow(const Rect& bounds) override;
    void MinimizeApplicationWindow() override;
    void ActivateApplicationWindow() override;
    Point CursorPos() override;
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
    // Paints the form for WM_PAINT: its paint handler draws on the paint's DC.
    void Paint(Form& form);

    // Painting a form and the colours of its child controls, called from the window procedure.
    void EraseBackground(Form& form, void* dc);
    // A brush of that colour for the background of the child control, or null to let the system paint.
    void* ControlColors(Control& control, void* dc);
    void StartTimer(Timer& timer, uint32_t intervalMs) override;
    void StopTimer(Timer& timer) override;
    void RunLoop(Application& app) override;
    void ModalLoop(Application& app, Form& form) override;
    void ProcessMessages(Application& app) override;
    void Quit() override;
    void Popup(PopupMenu& menu, Form& owner, int x, int y) override;
    void ErrorBox(const std::string& title, const std::string& text) override;

    // The item behind a WM_COMMAND id of a form's menu bar; null when the id is not one of ours.
    MenuItem* MenuCommand(unsigned id) const;
    // The running timer whose SetTimer id this is; null for an id that is not one of our timers.
    Timer* TimerOf(uintptr_t id) const;

    // GDI objects made once and kept for the life of the backend.
    void* FontHandle(const Font& font);
    void* Brush(Color color);
    // A picture button's picture for a screen of that DPI, opaque on the button's face colour.
    void* ButtonBitmap(int resourceId, int dpi);

private:
    // Readies a form the first time it is shown, once all its members exist: its child windows, its menu
    // bar (the client area kept at its designed size) and the stacking of its controls, tab stops on top
    // in tab order (the order the dialog keys follow), labels below them and group boxes at the bottom.
    void PrepareForm(Form& form);
    void AttachMainMenu(Form& form);
    void* BuildMenu(const std::vector<MenuItem*>& items, bool bar);
    void RegisterFormClass(const std::string& className);
    // One picture of a list designed at designSize pixels, at the size for a screen of that DPI, as a
    // 32-bit bitmap with alpha for a menu item.
    void* MenuBitmap(int resourceId, int index, int designSize, int dpi);

    Handle appWindow_ = nullptr;
    Handle smallIcon_ = nullptr;
    SmallMap<int, void*> trayIcons_;  // the small icon by its size in pixels
    Handle largeIcon_ = nullptr;
    bool quit_ = false;
    SmallSet<std::string> classes_;
    // Pictures by resource, index and size; a button's picture is always its list's first.
    using PictureKey = std::tuple<int, int, int>;
    SmallMap<PictureKey, void*> menuBitmaps_;
    SmallMap<PictureKey, void*> buttonBitmaps_;
    // The forms readied for show, each with the control that had the keyboard when it was last hidden.
    SmallMap<Form*, void*> preparedForms_;
    std::vector<MenuItem*> menuCommands_;  // the command with id kFirstMenuCommand + index
    SmallMap<std::string, void*> fonts_;
    SmallMap<uint32_t, void*> brushes_;
    SmallSet<Timer*> timers_;   // the running ones; their ids are their addresses
    Form* painting_ = nullptr;  // the form whose WM_PAINT is under way, and its DC
    void* paintDc_ = nullptr;
};

}  // namespace ui
