#include "ui/Controls.h"

#include <algorithm>

#include "ui/Application.h"
#include "ui/Form.h"

namespace ui {

Control::Control(Form& owner, Kind kind, Rect bounds) : bounds_(bounds), owner_(owner), kind_(kind) {
    owner_.controls_.push_back(this);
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

void Control::Changed() {
    if (created_) owner_.App().GetBackend().UpdateControl(*this);
}

void Control::SetBounds(const Rect& bounds) {
    bounds_ = bounds;
    Changed();
}

Label::Label(Form& owner, Args args)
    : Control(owner, Kind::Label, {args.left, args.top, args.width, args.height}),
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

const ui::Font& Label::GetFont() const { return font_ ? *font_ : Owner().GetFont(); }

Color Label::Background() const { return color_ ? *color_ : Owner().GetColor(); }

void Label::Fit() {
    if (!autoSize_) return;
    Point extent = Owner().App().GetBackend().TextExtent(GetFont(), text_);
    bounds_.Width = extent.X;
    bounds_.Height = extent.Y;
}

Button::Button(Form& owner, Args args)
    : Control(owner, Kind::Button, {args.left, args.top, args.width, args.height}),
      OnClick(std::move(args.onClick)),
      caption_(std::move(args.caption)),
      font_(std::move(args.font)) {
    Create();
}

void Button::SetCaption(std::string caption) {
    caption_ = std::move(caption);
    Changed();
}

const ui::Font& Button::GetFont() const { return font_ ? *font_ : Owner().GetFont(); }

void Button::Click() {
    if (OnClick) OnClick();
}

Shape::Shape(Form& owner, Args args)
    : Control(owner, Kind::Shape, {args.left, args.top, args.width, args.height}),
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

Image::Image(Form& owner, Args args)
    : Control(owner, Kind::Image, {args.left, args.top, args.width, args.height}), autoSize_(args.autoSize) {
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

void Image::Fit() {
    if (!autoSize_ || !picture_ || picture_->Empty()) return;
    bounds_.Width = picture_->Width;
    bounds_.Height = picture_->Height;
}

}  // namespace ui
