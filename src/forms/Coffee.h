#pragma once
// TForm4: the coffee-break picture window. A cup of coffee on top of everything for a minute, with the
// notification sound; "閉" closes it sooner.

#include <cstdint>

#include "forms/PopupWindow.h"
#include "os/System.h"
#include "ui/Controls.h"
#include "ui/Timer.h"

class TForm4 : public PopupWindow {
public:
    // The picture's resource number (IDR_COFFEE of the resource script).
    static constexpr int kPictureResource = 201;

    TForm4(ui::Application& app, os::System& sys);

    // The seconds the window has been up, from 1; it closes when they reach 60.
    int32_t Elapsed = 0;
    // 1 from creation until the window first closes, never again: the countdown and the eye exercise
    // close a coffee window that still has it.
    uint8_t OpenFlag = 0;

    ui::Image Image1;
    ui::Button Button1;
    ui::Timer Timer1;

    void FormCreate();
    void FormShow();
    void Timer1Timer();
    void Button1Click();
    void FormClose(ui::CloseAction& action);

    // Closes the window if it still has its open flag: how the countdown and the eye exercise take
    // over from a coffee break.
    void CloseIfOpen();

private:
    void Ending() override;
};

extern TForm4* Form4;
