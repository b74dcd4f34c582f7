#include "forms/MainForm.h"

#include "core/EyeRest.h"
#include "core/Platform.h"
#include "core/Schedule.h"
#include "forms/Coffee.h"
#include "forms/SetForm.h"
#include "forms/SettingsFile.h"
#include "forms/TimeForm.h"
#include "forms/VdtForm.h"
#include "ui/Application.h"

TForm1* Form1 = nullptr;

namespace {
constexpr int kMenuImagesResource = 101;
// How often an icon the shell refused is offered again.
constexpr uint32_t kTrayRetryMs = 2000;
}

TForm1::TForm1(ui::Application& app, os::System& sys)
    : ui::Form(app, {.className = "TForm1", .caption = "Form1", .bounds = {192, 114, 200, 150}}),
      ImageList1(*this, {.resourceId = kMenuImagesResource, .width = 16, .height = 16}),
      PopupMenu1(*this, {.images = &ImageList1}),
      N1(PopupMenu1, {.caption = u8"シャットダウン", .imageIndex = 6, .onClick = [this] { N1Click(); }}),
      N2(PopupMenu1, {.caption = u8"スタンバイ", .imageIndex = 5, .onClick = [this] { N2Click(); }}),
      N3(PopupMenu1, {.caption = u8"休止", .imageIndex = 7, .onClick = [this] { N3Click(); }}),
      N4(PopupMenu1, {.caption = u8"再起動", .imageIndex = 4, .onClick = [this] { N4Click(); }}),
      N5(PopupMenu1, {.caption = u8"ログオフ", .imageIndex = 1, .onClick = [this] { N5Click(); }}),
      N6(PopupMenu1, {.caption = u8"ｽｸﾘｰﾝｾｰﾊﾞｰ起動", .imageIndex = 0, .onClick = [this] { N6Click(); }}),
      N7(PopupMenu1, {.caption = u8"ﾊﾟｿｺﾝのﾛｯｸ", .imageIndex = 2, .onClick = [this] { N7Click(); }}),
      N8(PopupMenu1, {.caption = u8"目の体操(VDT)", .imageIndex = 8, .onClick = [this] { N8Click(); }}),
      N9(PopupMenu1, {.caption = u8"設定", .imageIndex = 3, .onClick = [this] { N9Click(); }}),
      non(PopupMenu1, {.caption = "-"}),
      N10(PopupMenu1, {.caption = u8"終了", .onClick = [this] { N10Click(); }}),
      Timer1(*this, {.enabled = true, .interval = 1000, .onTimer = [this] { Timer1Timer(); }}),
      Timer2(*this, {.enabled = true, .interval = 1000, .onTimer = [this] { Timer2Timer(); }}),
      TrayRetry(*this, {.enabled = false, .interval = kTrayRetryMs, .onTimer = [this] { TrayRetryTimer(); }}),
      sys_(sys) {
    OnCreate = [this] { FormCreate(); };
    OnClose = [this](ui::CloseAction& action) { FormClose(action); };
}

void TForm1::FormCreate() {
    LoadSettings();
    VersionText = "1.03";
    FillIconData();
    SetTrayIcon("Hinomado Ver" + VersionText);
    App().HideTaskbarButton();
    App().ShowMainForm = false;
    Timer1.SetEnabled(true);
    Timer1.SetInterval(1000);
    Timer2.SetEnabled(true);
    Timer2.SetInterval(1000);
    os::VersionInfo v = sys_.GetVersion();
    if (core::PlatformCode(v.PlatformId, v.MinorVersion) != core::kPlatformNT) N7.SetEnabled(false);
}

void TForm1::FormClose(ui::CloseAction&) {
    // A settings file that cannot be written (a folder the user may not write to, a read-only share)
    // is reported, and the program ends all the same: keeping it open would only repeat the message at
    // every attempt and leave the user the Task Manager as the way out.
    SaveSettings();
    TrayRetry.SetEnabled(false);
    sys_.NotifyIcon(os::TrayOp::Delete, IconData);
}

namespace {
std::string TwoDigits(int value) {
    std::string text = std::to_string(value);
    return text.size() < 2 ? "0" + text : text;
}
}  // namespace

void TForm1::Timer1Timer() {
    const os::LocalTime now = sys_.Now();
    // The day's Japanese name comes from the weekday number, not from the user's locale, so the
    // schedule works on every Windows language.
    WeekText = std::string(core::JapaneseWeekdayName(now.DayOfWeek));
    HourText = TwoDigits(now.Hour);
    MinuteText = TwoDigits(now.Minute);
    SecondText = TwoDigits(now.Second);
    const core::ScheduleDecision d = core::EvaluateSchedule({WeekText, now.Hour, now.Minute, now.Second}, Settings);
    NowMinutes = d.NowMinutes;
    ScheduleMinutes = d.ScheduleMinutes;
    Coffee1Minutes = d.Coffee1Minutes;
    Coffee2Minutes = d.Coffee2Minutes;
    DayMatch = d.DayMatch;
    Watching = d.Watching;

    switch (d.Event) {
        case core::seNone:
            Timer1.SetInterval(static_cast<uint32_t>(d.IntervalMs));
            break;
        case core::seScheduledMoment:
            Timer1.SetEnabled(false);
            if (d.StartShutdown) N1Click();
            if (d.StartStandby) N2Click();
            // A full minute from now the due minute has passed, so the moment fires once.
            Timer1.SetInterval(60000);
            Timer1.SetEnabled(true);
            break;
        case core::seCoffeeBreak:
            if (Busy == 1) break;
            ShowGuarded(Form4);
            Timer1.SetInterval(60000);
            break;
    }
}

void TForm1::Timer2Timer() {
    const core::EyeRestDecision d = core::EvaluateEyeRest(sys_.TickCount(), Settings.Setting_VdtTime);
    UpSeconds = d.UpSeconds;
    UpHours = d.UpHours;
    UpMinuteOfHour = d.UpMinuteOfHour;
    UpMinutes = d.UpMinutes;
    if (d.Due) {
        Timer2.SetEnabled(false);
        N8Click();
        Timer2.SetInterval(60000);
    } else {
        Timer2.SetInterval(static_cast<uint32_t>(d.IntervalMs));
    }
}

void TForm1::FillIconData() {
    IconData.Window = WindowHandle();
    IconData.Id = 1;
    IconData.Flags = os::NifMessage | os::NifIcon | os::NifTip;
    IconData.CallbackMessage = WM_TRAYICON;
}

void TForm1::SetTrayIcon(const std::string& tip) {
    IconData.Icon = App().GetBackend().SmallIcon(*this);
    IconData.Tip = tip;
    const bool modified = sys_.NotifyIcon(os::TrayOp::Modify, IconData);
    const bool added = sys_.NotifyIcon(os::TrayOp::Add, IconData);
    // At logon the program may start before the shell's taskbar is ready to take the icon.
    if (!modified && !added) TrayRetry.SetEnabled(true);
}

void TForm1::TrayRetryTimer() {
    // An icon that got in after all (the shell may report a busy add as failed) only needs its data.
    if (sys_.NotifyIcon(os::TrayOp::Modify, IconData) || sys_.NotifyIcon(os::TrayOp::Add, IconData))
        TrayRetry.SetEnabled(false);
}

void TForm1::ShowGuarded(ui::Form* form) {
    if (Busy == 1) return;
    Busy = 1;
    Timer1.SetEnabled(false);
    Timer2.SetEnabled(false);
    // The window's own failures must not leave the guard set for good.
    struct Restore {
        TForm1& f;
        ~Restore() {
            f.Busy = 0;
            f.Timer1.SetEnabled(true);
            f.Timer2.SetEnabled(true);
        }
    } restore{*this};
    if (form) form->ShowModal();
}

void TForm1::Command(core::ActionKind kind, ui::Form* form) {
    Action = kind;
    ShowGuarded(form);
}

void TForm1::N1Click() { Command(core::akShutdown, Form3); }
void TForm1::N2Click() { Command(core::akStandby, Form3); }
void TForm1::N3Click() { Command(core::akHibernate, Form3); }
void TForm1::N4Click() { Command(core::akRestart, Form3); }
void TForm1::N5Click() { Command(core::akLogoff, Form3); }
void TForm1::N6Click() { Command(core::akScreenSaver, Form3); }
void TForm1::N7Click() { Command(core::akLock, Form3); }
void TForm1::N8Click() { Command(core::akEyeExercise, Form5); }
void TForm1::N9Click() { ShowGuarded(Form2); }
void TForm1::N10Click() { Close(); }

void TForm1::WMTrayIcon(ui::Message& message) {
    switch (message.LParam) {
        case ui::WmLButtonDown:
            ShowGuarded(Form2);
            break;
        case ui::WmRButtonDown: {
            ui::Backend& backend = App().GetBackend();
            ui::Point p = backend.CursorPos();
            backend.ActivateApplicationWindow();
            App().ProcessMessages();
            // Asked each time, since the power settings can change while the program runs; a command the
            // system cannot carry out is not offered.
            N2.SetEnabled(sys_.SuspendAllowed());
            N3.SetEnabled(sys_.HibernateAllowed());
            PopupMenu1.Popup(p.X, p.Y);
            break;
        }
        default:
            break;
    }
}

void TForm1::WMSysCommand(ui::Message& message) {
    if (message.WParam != ui::ScMinimize) return;
    ui::Backend& backend = App().GetBackend();
    backend.MoveApplicationWindow(Bounds());
    backend.MinimizeApplicationWindow();
    App().HideTaskbarButton();
    FillIconData();
    SetTrayIcon("Hinoma");
}

void TForm1::WMPowerBroadcast(ui::Message& message) {
    switch (message.WParam) {
        case ui::PbtApmSuspend:
            // A count left up while the PC sleeps would act unseen on waking: it is stopped as the
            // user would stop it.
            if (Form3 && Form3->Visible()) Form3->Button1Click();
            break;
        case ui::PbtApmResumeAutomatic:
        case ui::PbtApmResumeSuspend:
            ReEvaluateSoon();
            break;
        default:
            break;
    }
}

void TForm1::WMTimeChange(ui::Message&) { ReEvaluateSoon(); }

void TForm1::ReEvaluateSoon() {
    // Intervals worked out before a sleep or a clock change may let a due minute pass unseen. A timer
    // at rest behind an open window takes the short interval up when the window closes.
    Timer1.SetInterval(1000);
    Timer2.SetInterval(1000);
}

void TForm1::Dispatch(ui::Message& message) {
    if (message.Msg == WM_TRAYICON) {
        WMTrayIcon(message);
        return;
    }
    if (message.Msg == ui::WmPowerBroadcast) WMPowerBroadcast(message);
    if (message.Msg == ui::WmTimeChange) WMTimeChange(message);
    if (message.Msg == ui::WmSysCommand) WMSysCommand(message);
    if (message.Msg == sys_.TaskbarCreatedMessage()) {
        // The shell's taskbar came back (after a crash of the shell): our icon has to be added again.
        if (!sys_.NotifyIcon(os::TrayOp::Add, IconData)) TrayRetry.SetEnabled(true);
        return;
    }
    if (message.Msg == ui::WmQueryEndSession) {
        // Never hold up the end of the session, our own shutdown requests included.
        message.Result = 1;
        return;
    }
    ui::Form::Dispatch(message);
}

void TForm1::LoadSettings() { Settings = LoadSettingsFile(sys_, core::IniPathFor(sys_.ExePath())); }

bool TForm1::SaveSettings() {
    std::string path = core::IniPathFor(sys_.ExePath());
    if (SaveSettingsFile(sys_, path, Settings) == os::FileStatus::Ok) return true;
    App().ErrorBox(path + u8" に書き込めません。");
    return false;
}
