#include "forms/TimeForm.h"

#include "core/Platform.h"
#include "forms/Coffee.h"
#include "forms/MainForm.h"
#include "forms/VdtForm.h"
#include "ui/Application.h"

TForm3* Form3 = nullptr;

namespace {
const char* const kGothic = u8"ＭＳ ゴシック";
}  // namespace

TForm3::TForm3(ui::Application& app, os::System& sys)
    : PopupWindow(app, sys, {.className = "TForm3",
                     .caption = "Form3",
                     .border = ui::BorderStyle::None,
                     .clientWidth = 172,
                     .clientHeight = 117,
                     .position = ui::Position::DesktopCenter,
                     .color = ui::Colors::SkyBlue,
                     .font = {.name = u8"ＭＳ Ｐゴシック", .height = 12}}),
      Shape1(*this, {.align = ui::Align::Client, .brush = ui::Colors::SkyBlue}),
      Label1(
          *this,
          {.left = 10,
           .top = 10,
           .width = 153,
           .height = 16,
           .text = u8"シャットダウンまで",
           .font = ui::Font{.name = kGothic, .height = 16, .style = ui::Bold, .color = ui::Colors::Black}}),
      Label2(*this,
             {.left = 90,
              .top = 40,
              .width = 50,
              .height = 21,
              .text = u8"00秒",
              .font = ui::Font{.name = kGothic, .height = 21, .style = ui::Bold, .color = ui::Colors::Red},
              .autoSize = false,
              .alignment = ui::Alignment::Right}),
      Button1(*this, {.left = 50,
                      .top = 72,
                      .width = 80,
                      .height = 33,
                      .caption = u8"停止(中止)",
                      .onClick = [this] { Button1Click(); }}),
      Timer1(*this, {.enabled = false, .interval = 1000, .onTimer = [this] { Timer1Timer(); }}) {
    OnCreate = [this] { FormCreate(); };
    OnShow = [this] { FormShow(); };
}

void TForm3::FormCreate() { App().HideTaskbarButton(); }

void TForm3::FormShow() {
    Begin();
    // The countdown takes over from a reminder that is still up.
    if (Form4) Form4->CloseIfOpen();
    if (Form5) Form5->CloseIfOpen();
    HoldScreenSaver();
    if (Form1->Settings.Options_OP_SOUND) sys_.PlayResourceSound(os::kNotificationSound);

    const os::VersionInfo version = sys_.GetVersion();
    core::CountdownOpening opening =
        countdown_.Open(Form1->Action, core::PlatformCode(version.PlatformId, version.MinorVersion));
    if (opening.Caption) Label1.SetText(*opening.Caption);
    Label2.SetText(opening.Seconds);
    Timer1.SetEnabled(true);
    if (opening.Layered) AddLayeredStyle();
    if (opening.Alpha) SetAlpha(*opening.Alpha);
    MakeTopmost();
}

void TForm3::Timer1Timer() {
    core::CountdownTick tick = countdown_.Tick();
    if (tick.Layered) AddLayeredStyle();
    MakeTopmost();
    if (tick.Zero) {
        // The window ends before the action: the screen saver is back, so the screen-saver command can
        // start it, and the count has stopped.
        End();
        if (tick.Alpha) SetAlpha(*tick.Alpha);
        ExecuteAction(Form1->Action);  // what the user chose last, not what the window opened for
        Close();
        return;
    }
    if (tick.Seconds) Label2.SetText(*tick.Seconds);
    if (tick.Alpha) SetAlpha(*tick.Alpha);
}

void TForm3::Button1Click() { Close(); }

// However the window goes (the button, zero, or the program ending under it), the count stops.
void TForm3::Ending() { Timer1.SetEnabled(false); }

void TForm3::ExecuteAction(int32_t Kind) {
    const core::PowerPlan plan =
        core::PlanExecuteAction(Kind, countdown_.OsVersion, Form1->Settings.Options_OP1, sys_.Privileges());
    if (!MakeRequest(plan.Request) && plan.FollowUp.Call != core::PowerCall::None) MakeRequest(plan.FollowUp);
}

bool TForm3::MakeRequest(const core::PowerRequest& r) {
    switch (r.Call) {
        case core::PowerCall::None:
            return false;
        case core::PowerCall::ExitWindowsEx:
            return sys_.ExitWindowsRequest(r.Flags);
        case core::PowerCall::SetSystemPowerState:
            return sys_.SystemPowerStateRequest(r.Suspend, r.Force);
        case core::PowerCall::SetSuspendState:
            return sys_.SuspendStateRequest(r.Hibernate, r.Force, r.DisableWakeEvent);
        case core::PowerCall::LockWorkStation:
            return sys_.LockRequest();
        case core::PowerCall::StartScreenSaver:
            return sys_.ScreenSaverRequest();
    }
    return false;
}

void TForm3::AddLayeredStyle() {
    App().GetBackend().SetLayered(*this, true);
}

void TForm3::SetAlpha(uint8_t alpha) {
    App().GetBackend().SetAlpha(*this, alpha);
}
