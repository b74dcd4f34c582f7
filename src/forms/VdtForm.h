#pragma once
// TForm5: the eye-exercise window.

#include "os/System.h"
#include "ui/Form.h"

class TForm5 : public ui::Form {
public:
    TForm5(ui::Application& app, os::System& sys);

    void FormCreate();

private:
    os::System& sys_;
};

extern TForm5* Form5;
