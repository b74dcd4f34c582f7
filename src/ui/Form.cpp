#include "ui/Form.h"

#include "ui/Application.h"
#include "ui/Monitors.h"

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

Rect Form::ClientRect() const { return app_.GetBackend().ClientRect(*this); }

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
