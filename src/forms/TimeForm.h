#pragma once
// TForm3: the countdown window before a power action.

#include "os/System.h"
#include "ui/Form.h"

class TForm3 : public ui::Form {
public:
    TForm3(ui::Application& app, os::System& sys);

    void FormCreate();

private:
    os::System& sys_;
};

extern TForm3* Form3;
