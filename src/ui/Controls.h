#pragma once
// The child controls of a form: labels, push buttons, shapes and images. Each is a value member of its form,
// made hidden-with-the-form and shown by the backend as a real child window or a record in memory.

#include <functional>
#include <optional>
#include <string>

#include "ui/Picture.h"
#include "ui/Types.h"

namespace ui {

class Form;

// What every control shares: its form, its place in the form's client area and its backend handle.
class Control {
public:
    enum class Kind { Label, Button, Shape, Image };

    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    Kind GetKind() const { return kind_; }
    Form& Owner() const { return owner_; }
    Handle WindowHandle() const { return handle_; }
    // In client coordinates of the form.
    Rect Bounds() const { return bounds_; }
    void SetBounds(const Rect& bounds);

protected:
    Control(Form& owner, Kind kind, Rect bounds);
    // Called at the end of the derived constructor, once the control can tell the backend what it is.
    void Create();
    void Changed();

    Rect bounds_;

private:
    Form& owner_;
    Kind kind_;
    Handle handle_ = nullptr;  // may stay null: a shape is only painted, it has no window
    bool created_ = false;
};

// Static text in a font and colour of its own, on the form's colour or transparent.
class Label : public Control {
public:
    struct Args {
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
        std::string text{};
        std::optional<ui::Font> font{};  // none: the form's font
        bool autoSize = true;            // the size follows the text
        Alignment alignment = Alignment::Left;
        bool transparent = false;      // drawn straight onto what lies below
        std::optional<Color> color{};  // the background when not transparent; none: the form's colour
    };

    Label(Form& owner, Args args);

    const std::string& Text() const { return text_; }
    void SetText(std::string text);
    const ui::Font& GetFont() const;
    bool AutoSize() const { return autoSize_; }
    Alignment GetAlignment() const { return alignment_; }
    bool Transparent() const { return transparent_; }
    // The background colour that is painted when the label is not transparent.
    Color Background() const;

private:
    void Fit();

    std::string text_;
    std::optional<ui::Font> font_;
    bool autoSize_;
    Alignment alignment_;
    bool transparent_;
    std::optional<Color> color_;
};

// A push button; a click (mouse, keyboard, or BM_CLICK on the real one) runs OnClick.
class Button : public Control {
public:
    struct Args {
        int left = 0;
        int top = 0;
        int width = 75;
        int height = 25;
        std::string caption{};
        std::optional<ui::Font> font{};  // none: the form's font
        std::function<void()> onClick{};
    };

    Button(Form& owner, Args args);

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);
    const ui::Font& GetFont() const;
    // What a click does; the backend calls it from the loop.
    void Click();

    std::function<void()> OnClick;

private:
    std::string caption_;
    std::optional<ui::Font> font_;
};

// A filled rectangle drawn on the form's background, below every other control.
class Shape : public Control {
public:
    struct Args {
        Align align = Align::None;  // Client: fills the client area
        int left = 0;
        int top = 0;
        int width = 65;
        int height = 65;
        Color brush = Colors::White;
        std::optional<Color> pen = Colors::Black;  // the one-pixel outline; none: no outline
    };

    Shape(Form& owner, Args args);

    Color Brush() const { return brush_; }
    void SetBrush(Color brush);
    std::optional<Color> Pen() const { return pen_; }
    // The rectangle it covers now, in client coordinates (the whole client area when aligned to it).
    Rect Area() const;

private:
    Align align_;
    Color brush_;
    std::optional<Color> pen_;
};

// A picture painted on the form's background above the shapes; with autoSize its size follows the
// picture's. Without a picture (none given, or one that could not be decoded) it shows nothing.
class Image : public Control {
public:
    struct Args {
        int left = 0;
        int top = 0;
        int width = 105;
        int height = 105;
        bool autoSize = false;
        int jpegResource = 0;  // a JPEG file among the program's resources (RCDATA), decoded now; 0: none
    };

    Image(Form& owner, Args args);

    const std::optional<ui::Picture>& GetPicture() const { return picture_; }
    void SetPicture(std::optional<ui::Picture> picture);
    bool AutoSize() const { return autoSize_; }

private:
    void Fit();

    bool autoSize_;
    std::optional<ui::Picture> picture_;
};

}  // namespace ui
