#include "forms/Coffee.h"

#include "ui/Application.h"

TForm4* Form4 = nullptr;

TForm4::TForm4(ui::Application& app, os::System& sys)
    : ui::Form(app, {.className = "TForm4", .caption = u8"Form4", .bounds = {0, 0, 220, 124}, .border = ui::BorderStyle::None}), sys_(sys) {
    OnCreate = [this] { FormCreate(); };
    OnClose = [this](ui::CloseAction&) { OpenFlag = 0; };
}

void TForm4::FormCreate() {
    // No form of the program has a taskbar button.
    App().GetBackend().ShowWindow(App().WindowHandle(), ui::SwHide);
    OpenFlag = 1;
}
