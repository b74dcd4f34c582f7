#pragma once
// TForm5: the eye-exercise window. Two large eyes over a see-through background lead the user through
// seven exercises, one step a second, twice; the line below names the exercise, "閉" ends it early.

#include <cstdint>

#include "core/EyeExercise.h"
#include "forms/PopupWindow.h"
#include "os/System.h"
#include "ui/Controls.h"
#include "ui/Timer.h"

class TForm5 : public PopupWindow {
public:
    TForm5(ui::Application& app, os::System& sys);

    // Radii, target, step and pass; radii and target carry over from one run to the next.
    core::EyeExercise Exercise;
    // The pupil centre last drawn in each eye (0 left, 1 right), relative to that eye's centre.
    core::PupilPoint PupilPos[2];
    // 1 from creation until the window first closes, never again: the countdown closes an eye window
    // that still has it.
    uint8_t OpenFlag = 0;

    ui::Label Label1;
    ui::Button Button1;
    ui::Timer Timer1;

    void FormCreate();
    void FormShow();
    void Timer1Timer();
    void FormPaint();
    void FormResize();
    void Button1Click();
    void FormClose(ui::CloseAction& action);

    // Wipes the pupil of eye `eye` (0 left, 1 right) and draws it where the current step sends it.
    void DrawPupil(int eye, core::EyeRect rect);
    core::PupilPoint CalcPupilPos(const core::EyeRect& rect) const { return Exercise.CalcPupilPos(rect); }

    // Closes the window if it still has its open flag: how the countdown takes over from it.
    void CloseIfOpen();

private:
    void Ending() override;
    core::EyeRect LeftEyeRect() const;
    core::EyeRect RightEyeRect() const;
};

extern TForm5* Form5;
