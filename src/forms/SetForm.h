#pragma once
// TForm2: the settings dialog.

#include "os/System.h"
#include "ui/Form.h"

class TForm2 : public ui::Form {
public:
    TForm2(ui::Application& app, os::System& sys);

    void FormCreate();

private:
    os::System& sys_;
};

extern TForm2* Form2;
