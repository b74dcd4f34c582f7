#pragma once
// TForm1: the hidden main form. It owns the tray icon and its command menu, the settings record, the
// two scheduling timers, and the Busy guard that keeps one of the program's windows open at a time.

#include <cstdint>
#include <string>

#include "core/ActionKind.h"
#include "core/Settings.h"
#include "os/System.h"
#include "ui/Form.h"
#include "ui/PopupMenu.h"
#include "ui/Timer.h"

// The tray icon's callback message.
constexpr uint32_t WM_TRAYICON = 0x0400 + 1;

class TForm1 : public ui::Form {
public:
    TForm1(ui::Application& app, os::System& sys);

    os::TrayIconData IconData;
    // Working values of the last Timer1 tick (clock texts, minutes of the day, flags).
    std::string WeekText, HourText, MinuteText, SecondText;
    // Minutes of the day are 64-bit so hand-edited hours far out of range never wrap into a due minute.
    int64_t NowMinutes = 0, ScheduleMinutes = 0;
    uint8_t Watching = 0, DayMatch = 0;
    int64_t Coffee1Minutes = 0, Coffee2Minutes = 0;
    // Working values of the last Timer2 tick (uptime).
    int32_t UpSeconds = 0, UpHours = 0, UpMinuteOfHour = 0, UpMinutes = 0;
    uint8_t Busy = 0;
    int32_t Action = 0;
    std::string VersionText;
    core::Settings Settings;

    ui::ImageList ImageList1;
    ui::PopupMenu PopupMenu1;
    ui::MenuItem N1, N2, N3, N4, N5, N6, N7, N8, N9, non, N10;
    ui::Timer Timer1;
    ui::Timer Timer2;
    // Runs only while the shell has not taken the icon: the program never stays without a way to reach it.
    ui::Timer TrayRetry;

    void FormCreate();
    void FormClose(ui::CloseAction& action);
    void Timer1Timer();
    void Timer2Timer();
    void N1Click();
    void N2Click();
    void N3Click();
    void N4Click();
    void N5Click();
    void N6Click();
    void N7Click();
    void N8Click();
    void N9Click();
    void N10Click();
    void WMTrayIcon(ui::Message& message);
    void WMSysCommand(ui::Message& message);
    void WMPowerBroadcast(ui::Message& message);
    void WMTimeChange(ui::Message& message);
    void SetTrayIcon(const std::string& tip);
    void TrayRetryTimer();

    void LoadSettings();
    // Writes the record to the INI file; false (after the error box) when the file cannot be written.
    bool SaveSettings();

    void Dispatch(ui::Message& message) override;

    os::System& Sys() const { return sys_; }

private:
    void FillIconData();
    // Opens a window modally unless one is open already; the timers rest while it is up.
    void ShowGuarded(ui::Form* form);
    void Command(core::ActionKind kind, ui::Form* form);
    // Both timers look again within a second, whatever interval they had worked out before.
    void ReEvaluateSoon();

    os::System& sys_;
};

extern TForm1* Form1;
