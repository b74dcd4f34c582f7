#pragma once
// The child controls of a form: labels, push and picture buttons, shapes, images, group boxes, check
// boxes, radio buttons and spin edits. Each is a value member of its form, made hidden-with-the-form and
// shown by the backend as a real child window or a record in memory. Each kind owns its behaviour: the
// backends hand every click, typed text, step and loss of focus to the control, whatever its kind.

#include <optional>
#include <string>
#include <vector>

#include "ui/Function.h"
#include "ui/Picture.h"
#include "ui/Types.h"

namespace ui {

class Form;
class GroupBox;
class Label;
class Button;
class Shape;
class Image;
class CheckBox;
class RadioButton;
class PictureButton;
class SpinEdit;

// How a backend presents each kind of control (which native window it makes, what it records). Every
// backend answers for every kind, so a new kind does not compile until each backend knows how to show it.
class ControlVisitor {
public:
    virtual ~ControlVisitor() = default;
    virtual void Visit(Label& control) = 0;
    virtual void Visit(Button& control) = 0;
    virtual void Visit(Shape& control) = 0;
    virtual void Visit(Image& control) = 0;
    virtual void Visit(GroupBox& control) = 0;
    virtual void Visit(CheckBox& control) = 0;
    virtual void Visit(RadioButton& control) = 0;
    virtual void Visit(PictureButton& control) = 0;
    virtual void Visit(SpinEdit& control) = 0;
};

// Where the controls painted with the form's background (shapes, images) draw themselves, in client
// pixels.
class Painter {
public:
    virtual ~Painter() = default;
    virtual void Fill(const Rect& bounds, Color color) = 0;
    // The picture stretched over the rectangle.
    virtual void DrawPicture(const Picture& picture, const Rect& bounds) = 0;
};

// What every control shares: its form, the group box it sits in (if any), its place relative to that
// parent, its place in the tab order and its backend handle; and what the user's actions do to it.
class Control {
public:
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    Form& Owner() const { return owner_; }
    Handle WindowHandle() const { return handle_; }
    // Relative to the parent: the group box's top-left corner, or the form's client area.
    Rect Bounds() const { return bounds_; }
    void SetBounds(const Rect& bounds);
    // In client coordinates of the form, wherever the control sits.
    Rect FormBounds() const;
    // Where the backend shows it: FormBounds in pixels at the form's DPI.
    virtual Rect PixelBounds() const;
    // The font the backend letters it in: GetFont with its height in pixels at the form's DPI.
    ui::Font PixelFont() const;
    // The form went to another DPI: the control is shown again at it.
    virtual void DpiChanged() { Changed(); }
    // The group box the control sits in; null on the form itself.
    Control* Parent() const { return parent_; }
    // Its place among its parent's controls in the tab order; -1 when the Tab key never stops on it.
    int TabOrder() const { return tabOrder_; }

    // The user's actions, as every backend reports them for any control; a kind that takes no such
    // action keeps the default, which does nothing.
    // A mouse click, the space bar, or BM_CLICK on the real control.
    virtual void Click() {}
    // Whether Enter presses it, as it presses the focused button of a dialog.
    virtual bool PressedByEnter() const { return false; }
    // An up (+1) or down (-1) arrow key or spin button.
    virtual void Step(int /*delta*/) {}
    // The user typed into it; the field shows the text already.
    virtual void TextEdited(std::string /*text*/) {}
    // The keyboard focus left it for another control of the form.
    virtual void FocusLost() {}

    // What it shows: its text or caption (empty for none), its font, its tick or dot.
    virtual const std::string& Text() const;
    virtual ui::Font GetFont() const;
    virtual bool Checked() const { return false; }
    // Whether the Tab key goes into it, through the controls it holds.
    virtual bool HoldsControls() const { return false; }
    // Draws it with the form's background, below every control that has a window of its own.
    virtual void PaintBackground(Painter& /*painter*/) const {}
    // Lets the backend present it as its kind.
    virtual void Accept(ControlVisitor& visitor) = 0;
    // The radio button it is, if it is one (null before and after its radio-button part lives). Asked
    // rather than found by dynamic_cast: the Windows build carries no run-time type information.
    virtual RadioButton* AsRadioButton() { return nullptr; }
    // For a backend that makes a form's child windows only when the form is first shown: asks it once
    // more for the control's window, now that the form wants it.
    void Realize();

protected:
    Control(Form& owner, Rect bounds, Control* parent = nullptr, int tabOrder = -1);
    // Called at the end of the derived constructor, once the control can tell the backend what it is.
    void Create();
    void Changed();

    Rect bounds_;

private:
    Form& owner_;
    Control* parent_;
    int tabOrder_;
    Handle handle_ = nullptr;  // may stay null: a shape is only painted, it has no window
    bool created_ = false;
};

// The controls the Tab key visits, in order: the form's own by tab order, a group box replaced by its
// controls in theirs.
std::vector<Control*> TabSequence(const Form& form);

// Static text in a font and colour of its own, on the form's colour or transparent.
class Label : public Control {
public:
    struct Args {
        Control* parent = nullptr;  // the group box it sits in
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

    const std::string& Text() const override { return text_; }
    void SetText(std::string text);
    ui::Font GetFont() const override;
    bool AutoSize() const { return autoSize_; }
    Alignment GetAlignment() const { return alignment_; }
    bool Transparent() const { return transparent_; }
    // The background colour that is painted when the label is not transparent.
    Color Background() const;
    // A label sized to its text is exactly as large as the text measures at the form's DPI.
    Rect PixelBounds() const override;
    void DpiChanged() override;
    void Accept(ControlVisitor& visitor) override { visitor.Visit(*this); }

private:
    void Fit();

    Point extent_;  // the text's size in pixels, as last measured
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
        Control* parent = nullptr;  // the group box it sits in
        int left = 0;
        int top = 0;
        int width = 75;
        int height = 25;
        std::string caption{};
        std::optional<ui::Font> font{};  // none: the form's font
        int tabOrder = -1;
        Function<void()> onClick{};
    };

    Button(Form& owner, Args args);

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);
    const std::string& Text() const override { return caption_; }
    ui::Font GetFont() const override;
    // Runs OnClick; the backend calls it from the loop.
    void Click() override;
    bool PressedByEnter() const override { return true; }
    void Accept(ControlVisitor& visitor) override { visitor.Visit(*this); }

    Function<void()> OnClick;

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
    // Aligned to the client area, it covers all of it, whatever the rounding.
    Rect PixelBounds() const override;
    void PaintBackground(Painter& painter) const override;
    void Accept(ControlVisitor& visitor) override { visitor.Visit(*this); }

private:
    Align align_;
    Color brush_;
    std::optional<Color> pen_;
};

// A framed, captioned box that groups controls: they give it as their parent and are placed relative to
// its top-left corner; radio buttons in one box exclude each other.
class GroupBox : public Control {
public:
    struct Args {
        Control* parent = nullptr;
        int left = 0;
        int top = 0;
        int width = 185;
        int height = 105;
        std::string caption{};
        int tabOrder = -1;
    };

    GroupBox(Form& owner, Args args);

    const std::string& Caption() const { return caption_; }
    const std::string& Text() const override { return caption_; }
    bool HoldsControls() const override { return true; }
    void Accept(ControlVisitor& visitor) override { visitor.Visit(*this); }

private:
    std::string caption_;
};

// A check box with its caption, in the form's font, optionally in a text colour of its own.
class CheckBox : public Control {
public:
    struct Args {
        Control* parent = nullptr;
        int left = 0;
        int top = 0;
        int width = 97;
        int height = 17;
        std::string caption{};
        std::optional<Color> textColor{};  // none: the form's font colour
        int tabOrder = -1;
        bool checked = false;
    };

    CheckBox(Form& owner, Args args);

    const std::string& Caption() const { return caption_; }
    const std::string& Text() const override { return caption_; }
    // The form's font in the box's text colour.
    ui::Font GetFont() const override;
    bool Checked() const override { return checked_; }
    void SetChecked(bool checked);
    // A click (mouse or space bar) toggles the box.
    void Click() override { SetChecked(!checked_); }
    void Accept(ControlVisitor& visitor) override { visitor.Visit(*this); }

private:
    std::string caption_;
    std::optional<Color> textColor_;
    bool checked_;
};

// A radio button: selecting one clears the other radio buttons of the same parent.
class RadioButton : public Control {
public:
    struct Args {
        Control* parent = nullptr;
        int left = 0;
        int top = 0;
        int width = 113;
        int height = 17;
        std::string caption{};
        int tabOrder = -1;
        bool checked = false;
    };

    RadioButton(Form& owner, Args args);

    const std::string& Caption() const { return caption_; }
    const std::string& Text() const override { return caption_; }
    bool Checked() const override { return checked_; }
    void SetChecked(bool checked);
    // A click selects the button.
    void Click() override { SetChecked(true); }
    void Accept(ControlVisitor& visitor) override { visitor.Visit(*this); }
    RadioButton* AsRadioButton() override { return this; }

private:
    std::string caption_;
    bool checked_;
};

// A push button that shows a picture (a bitmap resource, magenta as its transparent colour) instead
// of text.
class PictureButton : public Control {
public:
    struct Args {
        Control* parent = nullptr;
        int left = 0;
        int top = 0;
        int width = 25;
        int height = 25;
        int bitmapResource = 0;
        int tabOrder = -1;
        Function<void()> onClick{};
    };

    PictureButton(Form& owner, Args args);

    int BitmapResource() const { return bitmapResource_; }
    void Click() override;
    bool PressedByEnter() const override { return true; }
    void Accept(ControlVisitor& visitor) override { visitor.Visit(*this); }

    Function<void()> OnClick;

private:
    int bitmapResource_;
};

// Integer entry with up and down buttons. The buttons and the arrow keys step by 1 within
// MinValue..MaxValue without wrapping round; when the focus leaves it, a value out of range is set to
// the nearest bound and a text that is no integer is replaced by "0". The text is otherwise what the
// user typed.
class SpinEdit : public Control {
public:
    struct Args {
        Control* parent = nullptr;
        int left = 0;
        int top = 0;
        int width = 121;
        int height = 22;
        int minValue = 0;
        int maxValue = 100;
        int tabOrder = -1;
    };

    SpinEdit(Form& owner, Args args);

    const std::string& Text() const override { return text_; }
    // Sets the text as the program gives it, shown at once.
    void SetText(std::string text);
    int MinValue() const { return minValue_; }
    int MaxValue() const { return maxValue_; }
    // The up (+1) or down (-1) button or arrow key.
    void Step(int delta) override;
    // The field learns what the user typed without showing it again.
    void TextEdited(std::string text) override { text_ = std::move(text); }
    void FocusLost() override;
    void Accept(ControlVisitor& visitor) override { visitor.Visit(*this); }

private:
    std::string text_ = "0";
    int minValue_;
    int maxValue_;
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
    // The picture as it is drawn: resampled to the control's size in pixels; null when it has none.
    const ui::Picture* Shown() const;
    void PaintBackground(Painter& painter) const override;
    void DpiChanged() override;
    void Accept(ControlVisitor& visitor) override { visitor.Visit(*this); }

private:
    void Fit();

    bool autoSize_;
    std::optional<ui::Picture> picture_;
    // Made when first drawn at a size other than its own (a window that never shows costs nothing), and
    // kept for that size, so a paint only copies it.
    mutable std::optional<ui::Picture> resampled_;
};

}  // namespace ui
