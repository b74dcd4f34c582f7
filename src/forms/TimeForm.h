#pragma once
// TForm3: the countdown window before a power action, and the executor that carries the action out.

#include <cstdint>
#include <string>

#include "core/Countdown.h"
#include "core/PowerPlan.h"
#include "forms/PopupWindow.h"
#include "os/System.h"
#include "ui/Controls.h"
#include "ui/Timer.h"

class TForm3 : public PopupWindow {
public:
    TForm3(ui::Application& app, os::System& sys);

    // The seconds left, and the platform code as text ("40": the NT family; empty before the first
    // opening).
    int Count() const { return countdown_.Count; }
    const std::string& OsVersion() const { return countdown_.OsVersion; }

    ui::Shape Shape1;
    ui::Label Label1;
    ui::Label Label2;
    ui::Button Button1;
    ui::Timer Timer1;

    void FormCreate();
    void FormShow();
    void Timer1Timer();
    void Button1Click();

    // Carries out an ActionKind value with the system's requests; anything outside the seven power
    // actions does nothing. Returns the system's answer to the last request made (accepted when none
    // was made), so that a refusal can be told to the user.
    os::RequestResult ExecuteAction(int32_t Kind);

private:
    void Ending() override;
    void AddLayeredStyle();
    void SetAlpha(uint8_t alpha);
    os::RequestResult MakeRequest(const core::PowerRequest& request);
    void KeepAwake(bool on);

    core::Countdown countdown_;
    bool keepingAwake_ = false;
};

extern TForm3* Form3;
