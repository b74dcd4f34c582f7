#include "ui/Form.h"

#include "ui/Application.h"

namespace ui {

Form::Form(Application& app, FormArgs args)
    : app_(app),
      className_(std::move(args.className)),
      caption_(std::move(args.caption)),
      designBounds_(args.bounds),
      border_(args.border) {
    handle_ = app_.GetBackend().CreateFormWindow(*this);
}

Form::~Form() { app_.GetBackend().DestroyFormWindow(*this); }

void Form::DoCreate() {
    if (OnCreate) OnCreate();
}

void Form::SetCaption(std::string caption) {
    caption_ = std::move(caption);
    app_.GetBackend().SetCaption(*this, caption_);
}

Rect Form::Bounds() const { return app_.GetBackend().Bounds(*this); }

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
    message.Result = app_.GetBackend().DefaultHandler(handle_, message);
}

}  // namespace ui
