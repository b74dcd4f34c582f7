#include "forms/TimeForm.h"

#include "ui/Application.h"

TForm3* Form3 = nullptr;

TForm3::TForm3(ui::Application& app, os::System& sys)
    : ui::Form(app, {.className = "TForm3", .caption = u8"Form3", .bounds = {0, 0, 180, 120}, .border = ui::BorderStyle::None}), sys_(sys) {
    OnCreate = [this] { FormCreate(); };
}

void TForm3::FormCreate() {
    // No form of the program has a taskbar button.
    App().GetBackend().ShowWindow(App().WindowHandle(), ui::SwHide);
}
