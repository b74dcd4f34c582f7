#include "ui/Controls.h"

#include <algorithm>
#include <utility>

#include "core/IntegerText.h"

#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/Resample.h"
#include "ui/Scaling.h"

namespace ui {

Control::Control(Form& owner, Rect bounds, Control* parent, int tabOrder)
    : bounds_(bounds), owner_(owner), parent_(parent), tabOrder_(tabOrder) {
    owner_.controls_.push_back(this);
}

namespace {
// What a control without text shows; at namespace scope, made once at start rather than behind a guard.
const std::string kNoText;
}  // namespace

const std::string& Control::Text() const { return kNoText; }

ui::Font Control::GetFont() const { return owner_.GetFont(); }

Rect Control::FormBounds() const {
    Rect r = bounds_;
    for (const Control* p = parent_; p; p = p->parent_) {
        r.Left += p->bounds_.Left;
        r.Top += p->bounds_.Top;
    }
    return r;
}

Rect Control::PixelBounds() const { return ScaleToDpi(FormBounds(), owner_.Dpi()); }

ui::Font Control::PixelFont() const { return ScaleToDpi(GetFont(), owner_.Dpi()); }

namespace {

void AppendTabStops(const Form& form, const Control* parent, std::vector<Control*>& out) {
    // Each control goes in after those of a lower or equal tab order: controls of equal order keep the
    // order they were made in. A level holds a handful, for which this is all the sorting needed.
    std::vector<Control*> level;
    for (Control* c : form.Controls()) {
        if (c->Parent() != parent || c->TabOrder() < 0) continue;
        level.push_back(c);
        for (size_t i = level.size() - 1; i > 0 && level[i - 1]->TabOrder() > c->TabOrder(); --i)
            std::swap(level[i - 1], level[i]);
    }
    for (Control* c : level) {
        if (c->HoldsControls())
            AppendTabStops(form, c, out);
        else
            out.push_back(c);
    }
}

}  // namespace

std::vector<Control*> TabSequence(const Form& form) {
    std::vector<Control*> sequence;
    AppendTabStops(form, nullptr, sequence);
    return sequence;
}

Control::~Control() {
    if (created_) owner_.App().GetBackend().DestroyControl(*this);
    auto& list = owner_.controls_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void Control::Create() {
    handle_ = owner_.App().GetBackend().CreateControl(*this);
    created_ = true;
}

void Control::Realize() {
    if (!handle_) handle_ = owner_.App().GetBackend().CreateControl(*this);
}

void Control::Changed() {
    if (created_) owner_.App().GetBackend().UpdateControl(*this);
}

void Control::SetBounds(const Rect& bounds) {
    bounds_ = bounds;
    Changed();
}

Label::Label(Form& owner, Args args)
    : Control(owner, {args.left, args.top, args.width, args.height}, args.parent),
      text_(std::move(args.text)),
      font_(std::move(args.font)),
      autoSize_(args.autoSize),
      alignment_(args.alignment),
      transparent_(args.transparent),
      color_(args.color) {
    Fit();
    Create();
}

void Label::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    Fit();
    Changed();
}

ui::Font Label::GetFont() const { return font_ ? *font_ : Owner().GetFont(); }

Color Label::Background() const { return color_ ? *color_ : Owner().GetColor(); }

void Label::Fit() {
    if (!autoSize_) return;
    // Measured in the font as it is shown; in 96-dpi units the label is rounded up, never cut short.
    extent_ = Owner().App().GetBackend().TextExtent(PixelFont(), text_);
    const int dpi = Owner().Dpi();
    bounds_.Width = (extent_.X * kDesignDpi + dpi - 1) / dpi;
    bounds_.Height = (extent_.Y * kDesignDpi + dpi - 1) / dpi;
}

Rect Label::PixelBounds() const {
    Rect r = Control::PixelBounds();
    if (autoSize_) {
        r.Width = extent_.X;
        r.Height = extent_.Y;
    }
    return r;
}

void Label::DpiChanged() {
    Fit();
    Changed();
}

Button::Button(Form& owner, Args args)
    : Control(owner, {args.left, args.top, args.width, args.height}, args.parent, args.tabOrder),
      OnClick(std::move(args.onClick)),
      caption_(std::move(args.caption)),
      font_(std::move(args.font)) {
    Create();
}

void Button::SetCaption(std::string caption) {
    caption_ = std::move(caption);
    Changed();
}

ui::Font Button::GetFont() const { return font_ ? *font_ : Owner().GetFont(); }

void Button::Click() {
    if (OnClick) OnClick();
}

Shape::Shape(Form& owner, Args args)
    : Control(owner, {args.left, args.top, args.width, args.height}),
      align_(args.align),
      brush_(args.brush),
      pen_(args.pen) {
    Create();
}

void Shape::SetBrush(Color brush) {
    brush_ = brush;
    Changed();
}

Rect Shape::Area() const {
    if (align_ == Align::Client) {
        Rect client = Owner().ClientRect();
        return {0, 0, client.Width, client.Height};
    }
    return bounds_;
}

Rect Shape::PixelBounds() const {
    if (align_ != Align::Client) return Control::PixelBounds();
    const Rect client = Owner().App().GetBackend().ClientRect(Owner());
    return {0, 0, client.Width, client.Height};
}

void Shape::PaintBackground(Painter& painter) const {
    Rect r = PixelBounds();
    if (pen_) {
        painter.Fill(r, *pen_);
        const int pen = std::max(1, ScaleToDpi(1, Owner().Dpi()));
        r = {r.Left + pen, r.Top + pen, r.Width - 2 * pen, r.Height - 2 * pen};
    }
    painter.Fill(r, brush_);
}

GroupBox::GroupBox(Form& owner, Args args)
    : Control(owner, {args.left, args.top, args.width, args.height}, args.parent, args.tabOrder),
      caption_(std::move(args.caption)) {
    Create();
}

CheckBox::CheckBox(Form& owner, Args args)
    : Control(owner, {args.left, args.top, args.width, args.height}, args.parent, args.tabOrder),
      caption_(std::move(args.caption)),
      textColor_(args.textColor),
      checked_(args.checked) {
    Create();
}

ui::Font CheckBox::GetFont() const {
    ui::Font font = Owner().GetFont();
    if (textColor_) font.color = *textColor_;
    return font;
}

void CheckBox::SetChecked(bool checked) {
    if (checked == checked_) return;
    checked_ = checked;
    Changed();
}

RadioButton::RadioButton(Form& owner, Args args)
    : Control(owner, {args.left, args.top, args.width, args.height}, args.parent, args.tabOrder),
      caption_(std::move(args.caption)),
      checked_(args.checked) {
    Create();
}

void RadioButton::SetChecked(bool checked) {
    if (checked == checked_) return;
    checked_ = checked;
    Changed();
    if (!checked) return;
    for (Control* c : Owner().Controls()) {
        RadioButton* radio = c->AsRadioButton();
        if (radio && radio != this && radio->Parent() == Parent()) radio->SetChecked(false);
    }
}

PictureButton::PictureButton(Form& owner, Args args)
    : Control(owner, {args.left, args.top, args.width, args.height}, args.parent,
              args.tabOrder),
      OnClick(std::move(args.onClick)),
      bitmapResource_(args.bitmapResource) {
    Create();
}

void PictureButton::Click() {
    if (OnClick) OnClick();
}

SpinEdit::SpinEdit(Form& owner, Args args)
    : Control(owner, {args.left, args.top, args.width, args.height}, args.parent, args.tabOrder),
      minValue_(args.minValue),
      maxValue_(args.maxValue) {
    Create();
}

void SpinEdit::SetText(std::string text) {
    text_ = std::move(text);
    Changed();
}

void SpinEdit::Step(int delta) {
    // A text that is no integer steps from 0, as if the focus had left it first.
    const int64_t value = core::ParseDecimalInteger(text_).value_or(0);
    SetText(std::to_string(static_cast<int>(std::clamp<int64_t>(value + delta, minValue_, maxValue_))));
}

void SpinEdit::FocusLost() {
    // An integer within range stays exactly as typed ("007" included).
    const std::optional<int32_t> value = core::ParseDecimalInteger(text_);
    if (!value) {
        SetText("0");
    } else if (*value < minValue_ || *value > maxValue_) {
        SetText(std::to_string(std::clamp<int32_t>(*value, minValue_, maxValue_)));
    }
}

Image::Image(Form& owner, Args args)
    : Control(owner, {args.left, args.top, args.width, args.height}), autoSize_(args.autoSize) {
    if (args.jpegResource != 0) {
        if (std::optional<std::string> bytes = owner.App().GetBackend().ResourceData(args.jpegResource))
            picture_ = DecodeJpeg(*bytes);
    }
    Fit();
    Create();
}

void Image::SetPicture(std::optional<ui::Picture> picture) {
    picture_ = std::move(picture);
    Fit();
    Changed();
}

const ui::Picture* Image::Shown() const {
    if (!picture_ || picture_->Empty()) return nullptr;
    const Rect pixels = PixelBounds();
    if (pixels.Width == picture_->Width && pixels.Height == picture_->Height) return &*picture_;
    if (!resampled_ || resampled_->Width != pixels.Width || resampled_->Height != pixels.Height)
        resampled_ = Resample(*picture_, pixels.Width, pixels.Height);
    return &*resampled_;
}

void Image::PaintBackground(Painter& painter) const {
    if (const ui::Picture* shown = Shown()) painter.DrawPicture(*shown, PixelBounds());
}

void Image::DpiChanged() {
    Fit();
    Changed();
}

void Image::Fit() {
    resampled_.reset();
    if (!autoSize_ || !picture_ || picture_->Empty()) return;
    bounds_.Width = picture_->Width;
    bounds_.Height = picture_->Height;
}

}  // namespace ui
