#include "forms/SetForm.h"

#include "ui/Application.h"

TForm2* Form2 = nullptr;

TForm2::TForm2(ui::Application& app, os::System& sys)
    : ui::Form(app, {.className = "TForm2", .caption = u8"設定", .bounds = {10, 10, 428, 350}, .border = ui::BorderStyle::Single}), sys_(sys) {
    OnCreate = [this] { FormCreate(); };
}

void TForm2::FormCreate() {
    // No form of the program has a taskbar button.
    App().GetBackend().ShowWindow(App().WindowHandle(), ui::SwHide);
}
