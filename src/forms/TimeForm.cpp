#include "forms/TimeForm.h"

#include "core/Platform.h"
#include "core/PowerFailure.h"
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
    CancelButton = &Button1;
}

void TForm3::FormCreate() { App().HideTaskbarButton(); }

void TForm3::FormShow() {
    Begin();
    // The countdown takes over from a reminder that is still up.
    if (Form4) Form4->CloseIfOpen();
    if (Form5) Form5->CloseIfOpen();
    HoldScreenSaver();
    if (Form1->Settings.Options_OP_SOUND) sys_.PlayResourceSound(os::kNotificationSound);
    // Whoever is at the PC sees what is about to happen: no idle sleep, no dark screen while it counts.
    KeepAwake(true);

    const os::VersionInfo version = sys_.GetVersion();
    core::CountdownOpening opening = countdown_.Open(
        Form1->Action, core::PlatformCode(version.PlatformId, version.MinorVersion), sys_.TickCount64());
    if (opening.Caption) Label1.SetText(*opening.Caption);
    Label2.SetText(opening.Seconds);
    Timer1.SetEnabled(true);
    if (opening.Layered) AddLayeredStyle();
    if (opening.Alpha) SetAlpha(*opening.Alpha);
    MakeTopmost();
}

void TForm3::Timer1Timer() {
    core::CountdownTick tick = countdown_.Tick(sys_.TickCount64(), Form1->Action);
    if (tick.Overdue) {
        // Zero passed while the PC slept or the program stood still: nobody saw the end of the count,
        // so nothing is carried out.
        Button1Click();
        return;
    }
    if (tick.Caption) Label1.SetText(*tick.Caption);
    if (tick.Layered) AddLayeredStyle();
    MakeTopmost();
    if (tick.Zero) {
        // The window ends before the action: the screen saver is back, so the screen-saver command can
        // start it, and the count has stopped.
        End();
        if (tick.Alpha) SetAlpha(*tick.Alpha);
        const int32_t kind = Form1->Action;  // what the user chose last, not what the window opened for
        const os::RequestResult result = ExecuteAction(kind);
        Close();
        // A refused request is never silent: the user would otherwise trust an action that did not happen.
        // The count is over, so its window goes before the box comes.
        if (!result.Accepted) {
            Hide();
            App().ErrorBox(core::PowerFailureText(kind, result.Error, sys_.ErrorText(result.Error)));
        }
        return;
    }
    if (tick.Seconds) Label2.SetText(*tick.Seconds);
    if (tick.Alpha) SetAlpha(*tick.Alpha);
}

void TForm3::Button1Click() { Close(); }

// However the window goes (the button, Esc, zero, a suspend, or the program ending under it), the count
// stops and the system may sleep and darken the screen again.
void TForm3::Ending() {
    Timer1.SetEnabled(false);
    KeepAwake(false);
}

os::RequestResult TForm3::ExecuteAction(int32_t Kind) {
    const core::PowerPlan plan =
        core::PlanExecuteAction(Kind, countdown_.OsVersion, Form1->Settings.Options_OP1, sys_.Privileges());
    os::RequestResult result = MakeRequest(plan.Request);
    if (!result.Accepted && plan.FollowUp.Call != core::PowerCall::None) result = MakeRequest(plan.FollowUp);
    return result;
}

void TForm3::KeepAwake(bool on) {
    if (on == keepingAwake_) return;
    keepingAwake_ = on;
    sys_.SetExecutionState(on ? os::EsContinuous | os::EsSystemRequired | os::EsDisplayRequired
                              : os::EsContinuous);
}

os::RequestResult TForm3::MakeRequest(const core::PowerRequest& r) {
    switch (r.Call) {
        case core::PowerCall::None:
            return {};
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
    return {};
}

void TForm3::AddLayeredStyle() {
    App().GetBackend().SetLayered(*this, true);
}

void TForm3::SetAlpha(uint8_t alpha) {
    App().GetBackend().SetAlpha(*this, alpha);
}
