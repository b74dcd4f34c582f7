/*
 * Runs the eye-exercise window. Each one-second timer tick advances Exercise, updates the label
 * when there is new text and redraws only the two pupils, while a paint draws both eye whites and
 * then the pupils. Pupil positions are kept in PupilPos relative to each eye's centre, so each
 * pupil can be wiped at its old place before it is drawn at the new one. OpenFlag is set at
 * creation and cleared in Ending, and CloseIfOpen reads it so that the countdown window can take
 * over.
 */
#include "forms/VdtForm.h"

#include "forms/Coffee.h"
#include "forms/MainForm.h"
#include "ui/Application.h"

TForm5* Form5 = nullptr;

TForm5::TForm5(ui::Application& app, os::System& sys)
    : PopupWindow(app, sys, {.className = "TForm5",
                     .caption = u8"目の体操(VDT)",
                     .border = ui::BorderStyle::None,
                     .clientWidth = 292,
                     .clientHeight = 136,
                     .position = ui::Position::DesktopCenter,
                     .color = ui::Colors::SkyBlue,
                     .font = {.name = u8"ＭＳ Ｐゴシック", .height = 12}}),
      Label1(*this,
             {.left = 0,
              .top = 120,
              .width = 260,
              .height = 16,
              .text = "Label1",
              .font =
                  ui::Font{
                      .name = u8"ＭＳ ゴシック", .height = 15, .style = ui::Bold, .color = ui::Colors::Blue},
              .autoSize = false,
              .color = ui::Colors::White}),
      Button1(*this, {.left = 260,
                      .top = 112,
                      .width = 33,
                      .height = 25,
                      .caption = u8"閉",
                      .onClick = [this] { Button1Click(); }}),
      Timer1(*this, {.enabled = false, .interval = 1000, .onTimer = [this] { Timer1Timer(); }}) {
    // The sky-blue background is see-through: only the eyes, the label and the button show.
    SetTransparentColor(true, ui::Colors::SkyBlue);
    OnCreate = [this] { FormCreate(); };
    OnShow = [this] { FormShow(); };
    OnPaint = [this] { FormPaint(); };
    OnResize = [this] { FormResize(); };
    OnClose = [this](ui::CloseAction& action) { FormClose(action); };
    CancelButton = &Button1;
}

void TForm5::FormCreate() {
    App().HideTaskbarButton();
    // Both radii start equal, so the white disc that wipes a pupil covers exactly the black disc
    // drawn there before.
    Exercise.PupilRadius = 30;
    Exercise.EraseRadius = 30;
    OpenFlag = 1;
}

void TForm5::FormShow() {
    Begin();
    HoldScreenSaver();
    MakeTopmost();
    Timer1.SetEnabled(true);
    Exercise.Start();
    Label1.SetText(core::kEyeFirstText);
    SetTransparentColor(true, ui::Colors::SkyBlue);
    // The eye exercise takes over from a coffee window that was never closed.
    if (Form4) Form4->CloseIfOpen();
    if (Form1->Settings.Options_OP_SOUND) sys_.PlayResourceSound(os::kNotificationSound);
}

void TForm5::Timer1Timer() {
    HoldScreenSaver();
    MakeTopmost();
    App().HideTaskbarButton();
    // The label changes only on ticks where Exercise returns text; an empty optional leaves the
    // label as it is.
    if (std::optional<std::string> text = Exercise.Tick()) Label1.SetText(*text);
    // Only the pupils move; the eye whites stay as the last paint left them.
    DrawPupil(0, LeftEyeRect());
    DrawPupil(1, RightEyeRect());
    // This is checked after drawing, so the last step is shown before the window closes.
    if (Exercise.Finished()) Close();
}

void TForm5::FormPaint() {
    // Pen and brush are set again on every paint because DrawPupil leaves the pen at width 1 and
    // clear.
    Canvas.Pen.width = 4;
    Canvas.Pen.style = ui::PenStyle::Solid;
    Canvas.Brush = ui::Colors::White;
    const core::EyeRect left = LeftEyeRect();
    const core::EyeRect right = RightEyeRect();
    Canvas.Ellipse(left.Left, left.Top, left.Right, left.Bottom);
    Canvas.Ellipse(right.Left, right.Top, right.Right, right.Bottom);
    DrawPupil(0, left);
    DrawPupil(1, right);
}

// A resize changes the client size the eyes are sized from, so the whole window is repainted.
void TForm5::FormResize() { Refresh(); }

void TForm5::DrawPupil(int eye, core::EyeRect rect) {
    const core::PupilPoint centre = core::EyeCentre(rect);
    ui::Point previous;
    // Drawing coordinates from the eye's centre; a surface that will not take that draws nothing.
    if (Canvas.SetWindowOrgEx(-centre.X, -centre.Y, &previous) != 1) return;
    Canvas.Pen.width = 1;
    Canvas.Pen.style = ui::PenStyle::Clear;
    Canvas.Brush = ui::Colors::White;
    core::PupilPoint p = PupilPos[eye];
    const int32_t erase = Exercise.EraseRadius;
    // A clear pen leaves no outline, so the wipe is a plain filled disc. For example, a pupil last
    // drawn at (10, -5) with erase radius 30 is wiped by a white disc from (-20, -35) to (40, 25).
    Canvas.Ellipse(p.X - erase, p.Y - erase, p.X + erase, p.Y + erase);
    // Both eyes always look the same way: the right one copies the left one's offset.
    PupilPos[eye] = eye == 0 ? CalcPupilPos(rect) : PupilPos[0];
    Canvas.Brush = ui::Colors::Black;
    // Eye 1 has to be drawn after eye 0 in the same pass because it copies PupilPos[0] as just
    // updated; both callers draw 0 and then 1.
    p = PupilPos[eye];
    const int32_t radius = Exercise.PupilRadius;
    Canvas.Ellipse(p.X - radius, p.Y - radius, p.X + radius, p.Y + radius);
    // Restores the origin the surface had, so the next paint of the eye whites uses client
    // coordinates again.
    Canvas.SetWindowOrgEx(previous.X, previous.Y, nullptr);
}

void TForm5::Button1Click() { Close(); }

// Every close, whatever caused it, ends the window, shown or not.
void TForm5::FormClose(ui::CloseAction&) { End(); }

void TForm5::CloseIfOpen() {
    // Once Ending has cleared the flag, further calls do nothing, so a window that has already
    // closed is not closed twice.
    if (OpenFlag == 1) Close();
}

void TForm5::Ending() {
    // Stopping the timer ends the ticks, so Exercise does not advance while the window is gone.
    Timer1.SetEnabled(false);
    OpenFlag = 0;
}

// The rect is derived from the current client size on every call, so after a resize both paints
// and ticks use the new size.
core::EyeRect TForm5::LeftEyeRect() const {
    const ui::Rect client = ClientRect();
    return core::LeftEye(client.Width, client.Height);
}

core::EyeRect TForm5::RightEyeRect() const {
    const ui::Rect client = ClientRect();
    return core::RightEye(client.Width, client.Height);
}
