#pragma once
// TForm4: the coffee-break picture window.

#include <cstdint>

#include "os/System.h"
#include "ui/Form.h"

class TForm4 : public ui::Form {
public:
    TForm4(ui::Application& app, os::System& sys);

    // 1 from creation until the window first closes; the countdown closes a window that still has it.
    uint8_t OpenFlag = 0;

    void FormCreate();

private:
    os::System& sys_;
};

extern TForm4* Form4;
