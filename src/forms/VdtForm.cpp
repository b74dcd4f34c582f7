#include "forms/VdtForm.h"

#include "ui/Application.h"

TForm5* Form5 = nullptr;

TForm5::TForm5(ui::Application& app, os::System& sys)
    : ui::Form(app, {.className = "TForm5", .caption = u8"Form5", .bounds = {0, 0, 292, 136}, .border = ui::BorderStyle::None}), sys_(sys) {
    OnCreate = [this] { FormCreate(); };
    OnClose = [this](ui::CloseAction&) { OpenFlag = 0; };
}

void TForm5::FormCreate() {
    // No form of the program has a taskbar button.
    App().GetBackend().ShowWindow(App().WindowHandle(), ui::SwHide);
    OpenFlag = 1;
}
