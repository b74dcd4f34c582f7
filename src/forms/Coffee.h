#pragma once
// TForm4: the coffee-break picture window.

#include "os/System.h"
#include "ui/Form.h"

class TForm4 : public ui::Form {
public:
    TForm4(ui::Application& app, os::System& sys);

    void FormCreate();

private:
    os::System& sys_;
};

extern TForm4* Form4;
