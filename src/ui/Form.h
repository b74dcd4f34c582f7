#pragma once
// A top-level window of the program: created hidden, shown plainly or modally, closed through Close
// with the close action its OnClose event may change.

#include <optional>
#include <string>
#include <vector>

#include "ui/Canvas.h"
#include "ui/Function.h"
#include "ui/Types.h"

namespace ui {

class Application;
class MainMenu;
class Control;
class Button;

enum class BorderStyle { Sizeable, Single, Dialog, None };

struct FormArgs {
    std::string className{};  // the window class, also how a test finds the window
    std::string caption{};
    Rect bounds{0, 0, 320, 240};
    BorderStyle border = BorderStyle::Sizeable;
    // When given, the window is made just large enough for a client area of this size.
    int clientWidth = 0;
    int clientHeight = 0;
    // DesktopCenter: centred each time it is shown, on the screen the user is working on.
    Position position = Position::Designed;
    Color color = Colors::BtnFace;
    Font font{};  // what controls without a font of their own use
};

class Form {
public:
    Form(Application& app, FormArgs args);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    Application& App() const { return app_; }
    Handle WindowHandle() const { return handle_; }
    const std::string& ClassName() const { return className_; }
    BorderStyle Border() const { return border_; }

    Position GetPosition() const { return position_; }
    int DesignClientWidth() const { return clientWidth_; }
    int DesignClientHeight() const { return clientHeight_; }
    // The pixels per inch the window is laid out for now: its screen's, followed when it moves to
    // another. Everything the form and its controls give in 96-dpi units is shown scaled by Dpi()/96.
    int Dpi() const { return dpi_; }
    // The designed client size in pixels at the form's DPI; 0 x 0 when the form gives none.
    Point PixelClientSize() const;
    // The bounds to make the window with: the designed position (screen coordinates), the designed size
    // in pixels at the form's DPI.
    Rect PixelDesignBounds() const;
    // The window went to a screen of another DPI (or is shown on one): the window, its controls and
    // their fonts take that DPI's sizes. `suggested` is where the system asks the window to go, as
    // WM_DPICHANGED gives it; without one the top-left corner stays.
    void ChangeDpi(int dpi, const std::optional<Rect>& suggested = std::nullopt);
    ui::Color GetColor() const { return color_; }
    void SetColor(ui::Color color);
    const ui::Font& GetFont() const { return font_; }
    // The child controls, bottom to top in the order they were made.
    const std::vector<Control*>& Controls() const { return controls_; }

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);
    // The window on the screen, in screen pixels.
    Rect Bounds() const;
    // The client area in the 96-dpi units the contents are laid out in (Left and Top 0).
    Rect ClientRect() const;
    void SetBounds(const Rect& bounds);
    int Left() const { return Bounds().Left; }
    int Top() const { return Bounds().Top; }
    int Width() const { return Bounds().Width; }
    int Height() const { return Bounds().Height; }
    void SetLeft(int left);
    void SetTop(int top);

    bool Visible() const { return visible_; }
    void Show();
    void Hide();
    // Shows the form and runs a nested message loop until it closes (or the program is ending).
    int ShowModal();
    bool Modal() const { return modal_; }
    bool ModalEnded() const { return modalEnded_; }
    // Asks the form to close: OnClose may keep it open by setting the action to None.
    void Close();

    // Paints the whole window again at once: background, controls, then OnPaint.
    void Refresh();
    // Colour-key transparency: where the window shows exactly `key` it is see-through.
    void SetTransparentColor(bool on, ui::Color key);
    bool TransparentColor() const { return transparentColor_; }
    ui::Color TransparentColorValue() const { return transparentColorValue_; }

    // What OnPaint draws on; drawing outside a paint goes straight to the window.
    ui::Canvas Canvas{*this};

    // Every message of the window passes here; the default closes on WM_CLOSE and hands the rest to
    // the system's default handling.
    virtual void Dispatch(Message& message);

    Function<void()> OnCreate;
    Function<void()> OnShow;
    Function<void()> OnHide;
    Function<void(CloseAction&)> OnClose;
    // After the background and the controls have been painted.
    Function<void()> OnPaint;
    // After the client area changed its size.
    Function<void()> OnResize;

    // The button that Esc presses, as in a dialog; none: Esc does nothing.
    Button* CancelButton = nullptr;

    // The menu bar, when the form has one.
    MainMenu* Menu() const { return menu_; }

    // Run by Application::CreateForm once the form is stored in its global variable.
    void DoCreate();
    // Run by the backends when the window paints and when its size changed.
    void DoPaint();
    void DoResize();

private:
    friend class MainMenu;
    friend class Control;
    // Where the window goes as it is shown: centred on the screen the user works on, or where it was
    // put, brought back into reach when that lies on no screen any more.
    void PlaceOnScreen();
    // Moves the window to where `place` puts a window of its size.
    void MoveTo(Rect (*place)(const Rect& area, const Rect& window), const Rect& area);
    // Takes the DPI of the screen the window is on now; true when it differed.
    bool FollowDpi();

    Application& app_;
    std::string className_;
    std::string caption_;
    Rect designBounds_;
    BorderStyle border_;
    int clientWidth_;
    int clientHeight_;
    Position position_;
    ui::Color color_;
    ui::Font font_;
    int dpi_ = 96;
    std::vector<Control*> controls_;
    Handle handle_ = nullptr;
    bool visible_ = false;
    bool modal_ = false;
    bool modalEnded_ = false;
    bool transparentColor_ = false;
    ui::Color transparentColorValue_ = Colors::Black;
    MainMenu* menu_ = nullptr;

public:
    // The bounds the form was designed with, for a backend creating its window.
    const Rect& DesignBounds() const { return designBounds_; }
};

}  // namespace ui
