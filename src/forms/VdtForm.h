#pragma once
// TForm5: the eye-exercise window.

#include <cstdint>

#include "os/System.h"
#include "ui/Form.h"

class TForm5 : public ui::Form {
public:
    TForm5(ui::Application& app, os::System& sys);

    // 1 from creation until the window first closes; the countdown closes a window that still has it.
    uint8_t OpenFlag = 0;

    void FormCreate();

private:
    os::System& sys_;
};

extern TForm5* Form5;
