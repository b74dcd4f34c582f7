/*
 * A borderless popup showing a picture and a close button, which closes itself after about a
 * minute. FormShow starts the one-second Timer1, and each tick keeps the window topmost, holds off
 * the screen saver and hides the taskbar button again until the count runs out. OpenFlag is 1 from
 * creation until Ending clears it, and CloseIfOpen checks it so callers can close the window
 * without knowing its state.
 */
#include "forms/Coffee.h"

#include "forms/MainForm.h"
#include "ui/Application.h"

TForm4* Form4 = nullptr;

namespace {
// Elapsed starts at 1 on show and grows by one per 1000 ms tick. Ticks 1 to 59 raise it to 60, so
// the 60th tick closes the window.
constexpr int kCloseAfterSeconds = 60;
}  // namespace

TForm4::TForm4(ui::Application& app, os::System& sys)
    : PopupWindow(app, sys, {.className = "TForm4",
                     .caption = "Form4",
                     .border = ui::BorderStyle::None,
                     .clientWidth = 220,
                     .clientHeight = 124,
                     .position = ui::Position::DesktopCenter,
                     .color = ui::Colors::BtnFace,
                     .font = {.name = u8"ＭＳ Ｐゴシック", .height = 12}}),
      // Decoded here, as the window is made; a picture that cannot be decoded leaves the window plain.
      Image1(*this, {.left = 0,
                     .top = 0,
                     .width = 220,
                     .height = 124,
                     .autoSize = true,
                     .jpegResource = kPictureResource}),
      Button1(*this, {.left = 184,
                      .top = 96,
                      .width = 33,
                      .height = 25,
                      .caption = u8"閉",
                      .onClick = [this] { Button1Click(); }}),
      Timer1(*this, {.enabled = false, .interval = 1000, .onTimer = [this] { Timer1Timer(); }}) {
    // The handlers are assigned here, after every member exists, because they reach Timer1 and
    // Button1.
    OnCreate = [this] { FormCreate(); };
    OnShow = [this] { FormShow(); };
    OnClose = [this](ui::CloseAction& action) { FormClose(action); };
    CancelButton = &Button1;
}

void TForm4::FormCreate() {
    App().HideTaskbarButton();
    OpenFlag = 1;
}

void TForm4::FormShow() {
    Begin();
    HoldScreenSaver();
    MakeTopmost();
    Timer1.SetEnabled(true);
    Elapsed = 1;
    // Reads the settings through Form1, so Form1 must be set before this window is shown.
    if (Form1->Settings.Options_OP_SOUND) sys_.PlayResourceSound(os::kNotificationSound);
}

void TForm4::Timer1Timer() {
    if (Elapsed >= kCloseAfterSeconds) {
        Close();
        return;
    }
    // Repeated every second because the topmost state, the screen saver hold and the hidden
    // taskbar button are set once, not kept.
    HoldScreenSaver();
    MakeTopmost();
    App().HideTaskbarButton();
    ++Elapsed;
}

void TForm4::Button1Click() { Close(); }

// Every close, whoever asked for it, ends the window, shown or not.
void TForm4::FormClose(ui::CloseAction&) { End(); }

void TForm4::CloseIfOpen() {
    // Does nothing once Ending has reset OpenFlag, so a second call does not close the window
    // again.
    if (OpenFlag == 1) Close();
}

void TForm4::Ending() {
    // The timer is stopped first so that no further tick runs after the window has ended.
    Timer1.SetEnabled(false);
    OpenFlag = 0;
}
