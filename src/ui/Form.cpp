#include "ui/Form.h"

#include "ui/Application.h"
#include "ui/Controls.h"
#include "ui/Monitors.h"
#include "ui/Scaling.h"

namespace ui {

Form::Form(Application& app, FormArgs args)
    : app_(app),
      className_(std::move(args.className)),
      caption_(std::move(args.caption)),
      designBounds_(args.bounds),
      border_(args.border),
      clientWidth_(args.clientWidth),
      clientHeight_(args.clientHeight),
      position_(args.position),
      color_(args.color),
      font_(std::move(args.font)) {
    handle_ = app_.GetBackend().CreateFormWindow(*this);
    // Made at 96 dpi; the controls, made after this, are made at the DPI taken here.
    if (handle_) FollowDpi();
}

Point Form::PixelClientSize() const {
    if (clientWidth_ <= 0 || clientHeight_ <= 0) return {0, 0};
    return {ScaleToDpi(clientWidth_, dpi_), ScaleToDpi(clientHeight_, dpi_)};
}

Rect Form::PixelDesignBounds() const {
    return {designBounds_.Left, designBounds_.Top, ScaleToDpi(designBounds_.Width, dpi_),
            ScaleToDpi(designBounds_.Height, dpi_)};
}

bool Form::FollowDpi() {
    const int dpi = app_.GetBackend().Dpi(*this);
    if (dpi <= 0 || dpi == dpi_) return false;
    ChangeDpi(dpi);
    return true;
}

void Form::ChangeDpi(int dpi, const std::optional<Rect>& suggested) {
    if (dpi <= 0 || dpi == dpi_) return;
    // Taken first, so that a move below that the backend reports again finds the DPI already followed.
    dpi_ = dpi;
    Backend& backend = app_.GetBackend();
    if (suggested) backend.SetBounds(*this, *suggested);
    // The system's suggestion scales the whole frame; the client area is made exactly its designed
    // size, so no control is cut off by a pixel of rounding.
    const Point client = PixelClientSize();
    if (client.X > 0) {
        backend.SetClientSize(*this, client.X, client.Y);
    } else if (!suggested) {
        const Rect b = Bounds();
        const Rect designed = PixelDesignBounds();
        backend.SetBounds(*this, {b.Left, b.Top, designed.Width, designed.Height});
    }
    for (Control* control : controls_) control->DpiChanged();
    backend.Repaint(*this);
}

Form::~Form() { app_.GetBackend().DestroyFormWindow(*this); }

void Form::DoCreate() {
    if (OnCreate) OnCreate();
}

void Form::DoPaint() {
    if (OnPaint) OnPaint();
}

void Form::DoResize() {
    if (OnResize) OnResize();
}

void Form::Refresh() { app_.GetBackend().Repaint(*this); }

void Form::SetTransparentColor(bool on, ui::Color key) {
    transparentColor_ = on;
    transparentColorValue_ = key;
    Backend& backend = app_.GetBackend();
    backend.SetLayered(*this, on);
    if (on) backend.SetColorKey(*this, key);
}

void Form::SetCaption(std::string caption) {
    caption_ = std::move(caption);
    app_.GetBackend().SetCaption(*this, caption_);
}

Rect Form::Bounds() const { return app_.GetBackend().Bounds(*this); }

Rect Form::ClientRect() const {
    const Rect pixels = app_.GetBackend().ClientRect(*this);
    return {0, 0, ScaleFromDpi(pixels.Width, dpi_), ScaleFromDpi(pixels.Height, dpi_)};
}

void Form::SetColor(ui::Color color) {
    color_ = color;
    app_.GetBackend().SetColor(*this, color_);
}

void Form::PlaceOnScreen() {
    Backend& backend = app_.GetBackend();
    if (position_ == Position::DesktopCenter) {
        MoveTo(CenteredIn, backend.ActiveMonitor().workArea);
        return;
    }
    // A place kept from an earlier session (a screen since removed, a laptop undocked) may be out of
    // reach; one the user can still take hold of is left exactly as it is.
    const std::vector<Monitor> monitors = backend.Monitors();
    if (CaptionReachable(monitors, Bounds())) return;
    MoveTo(MovedInto, MonitorNearest(monitors, Bounds()).workArea);
}

void Form::MoveTo(Rect (*place)(const Rect& area, const Rect& window), const Rect& area) {
    // Arriving on a screen of another DPI resizes the window (the system asks it to, as it moves); it is
    // then placed again by the size it has there. A few rounds settle it even if the size flips back.
    for (int round = 0; round < 3; ++round) {
        const Rect wanted = place(area, Bounds());
        SetBounds(wanted);
        // A hidden window is not always told that it came onto a screen of another DPI: ask.
        FollowDpi();
        const Rect now = Bounds();
        if (now.Width == wanted.Width && now.Height == wanted.Height) return;
    }
}

void Form::SetBounds(const Rect& bounds) { app_.GetBackend().SetBounds(*this, bounds); }

void Form::SetLeft(int left) {
    Rect r = Bounds();
    r.Left = left;
    SetBounds(r);
}

void Form::SetTop(int top) {
    Rect r = Bounds();
    r.Top = top;
    SetBounds(r);
}

void Form::Show() {
    if (visible_) return;
    // The screen may have changed its DPI while the window was hidden.
    FollowDpi();
    // Placed at every showing, so the screens as they are now count, not those of the last showing; and
    // with the size it is shown with (the menu bar goes on at the first showing).
    app_.GetBackend().ReadyForShow(*this);
    PlaceOnScreen();
    visible_ = true;
    app_.GetBackend().SetVisible(*this, true);
    if (OnShow) OnShow();
}

void Form::Hide() {
    if (!visible_) return;
    visible_ = false;
    app_.GetBackend().SetVisible(*this, false);
    if (OnHide) OnHide();
}

int Form::ShowModal() {
    modal_ = true;
    modalEnded_ = false;
    try {
        Show();
        app_.GetBackend().ModalLoop(app_, *this);
    } catch (...) {
        modal_ = false;
        Hide();
        throw;
    }
    // Ending the program ends the modal display without the form's close event.
    modal_ = false;
    Hide();
    return 0;
}

void Form::Close() {
    CloseAction action = app_.MainForm() == this ? CloseAction::Free : CloseAction::Hide;
    if (OnClose) OnClose(action);
    if (action == CloseAction::None) return;
    if (modal_) {
        modalEnded_ = true;
        return;
    }
    if (app_.MainForm() == this) {
        app_.Terminate();
        return;
    }
    Hide();
}

void Form::Dispatch(Message& message) {
    if (message.Msg == WmClose) {
        Close();
        message.Result = 0;
        return;
    }
    message.Result = app_.GetBackend().DefaultHandler(*this, message);
}

}  // namespace ui
