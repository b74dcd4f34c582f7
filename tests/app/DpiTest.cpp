// The five windows on screens of 96 to 192 pixels per inch: sizes, controls, fonts and drawing in pixels
// of the window's screen, the eye exercise's arithmetic unchanged, and a window dragged to a screen of
// another DPI taking that screen's sizes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Sim.h"
#include "forms/Coffee.h"
#include "forms/MainForm.h"
#include "forms/SetForm.h"
#include "forms/TimeForm.h"
#include "forms/VdtForm.h"
#include "ui/Controls.h"
#include "ui/Form.h"

namespace {

using Drawing = ui::HeadlessBackend::WindowState::Drawing;

// value * dpi / 96 rounded half up: what the system's MulDiv gives for these positive values.
int Scaled(int value, int dpi) { return static_cast<int>(std::floor(value * dpi / 96.0 + 0.5)); }

std::vector<int> Spelt(const ui::Rect& r) { return {r.Left, r.Top, r.Width, r.Height}; }

// The program started on one screen of that DPI.
struct OnScreen {
    explicit OnScreen(int dpi) : sim({.start = false}) {
        sim.backend.monitors = {{{0, 0, 2560, 1600}, {0, 0, 2560, 1560}, dpi}};
        sim.Start();
    }
    Sim sim;
};

std::vector<int> ClientPixels(const Sim& sim, const ui::Form& form) {
    const ui::Rect r = sim.backend.ClientRect(form);
    return {r.Width, r.Height};
}

class EveryDpi : public testing::TestWithParam<int> {};

INSTANTIATE_TEST_SUITE_P(Dpi, EveryDpi, testing::Values(96, 120, 144, 192));

TEST_P(EveryDpi, WindowsControlsAndFontsScaleByDpiOver96) {
    const int dpi = GetParam();
    OnScreen screen(dpi);
    Sim& sim = screen.sim;
    // The hidden main form gives its window's size, not a client size: the window is that size scaled, at
    // the position it was designed at.
    EXPECT_EQ(Spelt(sim.backend.Window("TForm1")->bounds),
              (std::vector<int>{192, 114, Scaled(200, dpi), Scaled(150, dpi)}));
    struct Designed {
        ui::Form* form;
        int width, height;
    };
    for (const Designed& d : {Designed{Form2, 422, 301}, Designed{Form3, 172, 117}, Designed{Form4, 220, 124},
                              Designed{Form5, 292, 136}}) {
        SCOPED_TRACE(d.form->ClassName());
        EXPECT_EQ(d.form->Dpi(), dpi);
        EXPECT_EQ(ClientPixels(sim, *d.form),
                  (std::vector<int>{Scaled(d.width, dpi), Scaled(d.height, dpi)}));
        // The form's own coordinates stay those of the layout.
        EXPECT_EQ(d.form->ClientRect().Width, d.width);
        EXPECT_EQ(d.form->ClientRect().Height, d.height);
        for (ui::Control* control : d.form->Controls()) {
            const auto* state = sim.backend.ControlOf(*control);
            ASSERT_NE(state, nullptr);
            EXPECT_EQ(state->font.height, Scaled(control->GetFont().height, dpi));
            const ui::Rect designed = control->FormBounds();
            const ui::Rect shown = state->pixelBounds;
            EXPECT_EQ(shown.Left, Scaled(designed.Left, dpi));
            EXPECT_EQ(shown.Top, Scaled(designed.Top, dpi));
            auto* label = dynamic_cast<ui::Label*>(control);
            auto* shape = dynamic_cast<ui::Shape*>(control);
            if (label && label->AutoSize()) {
                // Exactly as large as its text measures in the font it is shown in.
                const ui::Point text = sim.backend.TextExtent(state->font, label->Text());
                EXPECT_EQ(shown.Width, text.X) << label->Text();
                EXPECT_EQ(shown.Height, text.Y) << label->Text();
            } else if (shape) {
                EXPECT_EQ((std::vector<int>{shown.Width, shown.Height}), ClientPixels(sim, *d.form));
            } else {
                EXPECT_EQ(shown.Width, Scaled(designed.Width, dpi));
                EXPECT_EQ(shown.Height, Scaled(designed.Height, dpi));
            }
        }
    }
}

// A few places worked out by hand, so the rounding is pinned down: halves go up, as MulDiv rounds them.
TEST(Dpi, TheCountdownsPlacesWorkedOutByHand) {
    struct Row {
        int dpi;
        std::vector<int> client, button;
        int countFont;
    };
    for (const Row& row :
         {Row{96, {172, 117}, {50, 72, 80, 33}, 21}, Row{120, {215, 146}, {63, 90, 100, 41}, 26},
          Row{144, {258, 176}, {75, 108, 120, 50}, 32}, Row{192, {344, 234}, {100, 144, 160, 66}, 42}}) {
        SCOPED_TRACE(row.dpi);
        OnScreen screen(row.dpi);
        EXPECT_EQ(ClientPixels(screen.sim, *Form3), row.client);
        EXPECT_EQ(Spelt(screen.sim.backend.ControlOf(Form3->Button1)->pixelBounds), row.button);
        EXPECT_EQ(screen.sim.backend.ControlOf(Form3->Label2)->font.height, row.countFont);
    }
}

TEST(Dpi, TheCountdownOpensAtItsScaledSizeInsideTheScreen) {
    OnScreen screen(144);
    Sim& sim = screen.sim;
    sim.Tray(ui::WmRButtonDown);
    sim.Menu(u8"シャットダウン");
    ASSERT_TRUE(sim.Visible("TForm3"));
    const ui::Rect b = sim.backend.Window("TForm3")->bounds;
    EXPECT_EQ(b.Width, 258);
    EXPECT_EQ(b.Height, 176);
    EXPECT_GE(b.Left, 0);
    EXPECT_GE(b.Top, 0);
    EXPECT_LE(b.Left + b.Width, 2560);
    EXPECT_LE(b.Top + b.Height, 1600);
    EXPECT_EQ(sim.backend.ControlOf(Form3->Label2)->text, u8"30秒");
}

// Every ellipse the eye exercise draws over a whole run, as edges and pen width, and where the pupils
// ended.
struct EyeRun {
    std::vector<std::vector<int>> ellipses;  // left, top, right, bottom, pen width (0: no outline)
    core::PupilPoint pupils[2];
};

EyeRun RunEyes(int dpi) {
    OnScreen screen(dpi);
    Sim& sim = screen.sim;
    sim.Tray(ui::WmRButtonDown);
    sim.Menu(u8"目の体操(VDT)");
    EyeRun run;
    for (int tick = 0; tick < 40; ++tick) sim.Advance(1000);
    for (const Drawing& d : sim.backend.Window("TForm5")->drawing) {
        if (d.kind != Drawing::Kind::Ellipse) continue;
        run.ellipses.push_back({d.bounds.Left, d.bounds.Top, d.bounds.Left + d.bounds.Width,
                                d.bounds.Top + d.bounds.Height,
                                d.pen.style == ui::PenStyle::Clear ? 0 : d.pen.width});
    }
    run.pupils[0] = Form5->PupilPos[0];
    run.pupils[1] = Form5->PupilPos[1];
    return run;
}

TEST(Dpi, TheEyeExerciseDrawsTheSameCirclesScaledWithItsWindow) {
    const EyeRun designed = RunEyes(96);
    ASSERT_GT(designed.ellipses.size(), 100u);
    // The eye whites at 96 dpi, with their 4-pixel outline.
    EXPECT_EQ(designed.ellipses[0], (std::vector<int>{0, 0, 146, 116, 4}));
    for (int dpi : {120, 144, 192}) {
        SCOPED_TRACE(dpi);
        const EyeRun run = RunEyes(dpi);
        ASSERT_EQ(run.ellipses.size(), designed.ellipses.size());
        for (size_t i = 0; i < run.ellipses.size(); ++i) {
            const std::vector<int>& d = designed.ellipses[i];
            EXPECT_EQ(run.ellipses[i],
                      (std::vector<int>{Scaled(d[0], dpi), Scaled(d[1], dpi), Scaled(d[2], dpi),
                                        Scaled(d[3], dpi), d[4] ? Scaled(d[4], dpi) : 0}))
                << "ellipse " << i;
        }
        // The pupils' arithmetic is that of the layout: the same offsets on every screen.
        EXPECT_EQ(run.pupils[0], designed.pupils[0]);
        EXPECT_EQ(run.pupils[1], designed.pupils[1]);
    }
}

TEST(Dpi, TheCoffeePictureIsShownAtTheWindowsPixelSize) {
    OnScreen screen(144);
    Sim& sim = screen.sim;
    const auto* image = sim.backend.ControlOf(Form4->Image1);
    ASSERT_NE(image->picture, nullptr);
    EXPECT_EQ((std::vector<int>{image->picture->Width, image->picture->Height}),
              (std::vector<int>{330, 186}));
    EXPECT_EQ(Spelt(image->pixelBounds), (std::vector<int>{0, 0, 330, 186}));
    EXPECT_EQ(ClientPixels(sim, *Form4), (std::vector<int>{330, 186}));
    // The decoded picture itself stays as the file has it.
    EXPECT_EQ(Form4->Image1.GetPicture()->Width, 220);
}

// Two screens side by side: 96 dpi on the left, 144 dpi on the right.
struct TwoScreens {
    TwoScreens() : sim({.start = false}) {
        sim.backend.monitors = {{{0, 0, 1280, 800}, {0, 0, 1280, 760}, 96},
                                {{1280, 0, 1920, 1200}, {1280, 0, 1920, 1160}, 144}};
        sim.Start();
        sim.Tray(ui::WmLButtonDown);
    }
    void Drag(int left, int top) {
        ASSERT_TRUE(sim.backend.DragWindow(*Form2, {left, top}));
        sim.Advance(0);
    }
    std::vector<std::vector<int>> Controls() const {
        std::vector<std::vector<int>> out;
        for (ui::Control* c : Form2->Controls()) {
            std::vector<int> row = Spelt(sim.backend.ControlOf(*c)->pixelBounds);
            row.push_back(sim.backend.ControlOf(*c)->font.height);
            out.push_back(row);
        }
        return out;
    }
    Sim sim;
};

TEST(Dpi, TheDialogDraggedOntoAScreenOfAnotherDpiTakesItsSizesAndBackAgain) {
    TwoScreens s;
    ASSERT_TRUE(s.sim.Visible("TForm2"));
    ASSERT_EQ(Form2->Dpi(), 96);
    const std::vector<std::vector<int>> at96 = s.Controls();

    s.Drag(1400, 100);
    EXPECT_EQ(Form2->Dpi(), 144);
    EXPECT_EQ(ClientPixels(s.sim, *Form2), (std::vector<int>{633, 452}));
    // The corner it was dropped at stays where it was dropped.
    EXPECT_EQ(Form2->Left(), 1400);
    EXPECT_EQ(Form2->Top(), 100);
    EXPECT_EQ(Spelt(s.sim.backend.ControlOf(Form2->Button1)->pixelBounds),
              (std::vector<int>{510, 383, 105, 50}));
    EXPECT_EQ(s.sim.backend.ControlOf(Form2->CheckBox1)->font.height, 18);
    // A control in a group box: the box's corner and its own place, added up and then scaled.
    EXPECT_EQ(Spelt(s.sim.backend.ControlOf(Form2->CSpinEdit3)->pixelBounds),
              (std::vector<int>{443, 75, 60, 32}));

    // Back on the first screen everything is exactly as it was: nothing drifts by rounding.
    s.Drag(100, 120);
    EXPECT_EQ(Form2->Dpi(), 96);
    EXPECT_EQ(ClientPixels(s.sim, *Form2), (std::vector<int>{422, 301}));
    EXPECT_EQ(s.Controls(), at96);
}

TEST(Dpi, TheScreenHoldingMostOfTheWindowDecidesAndTheWindowDoesNotBounceBack) {
    struct Row {
        int left;
        int dpi;
    };
    // At 96 dpi the dialog is 430 wide: dropped at 900 most of it is on the left screen; at 1100 most of
    // it is on the right one, where it grows to 645 and so lies even more on that screen.
    for (const Row& row : {Row{900, 96}, Row{1100, 144}, Row{1279, 144}, Row{1700, 144}}) {
        SCOPED_TRACE(row.left);
        TwoScreens s;
        s.Drag(row.left, 50);
        EXPECT_EQ(Form2->Dpi(), row.dpi);
        EXPECT_EQ(Form2->Left(), row.left);
        EXPECT_EQ(ClientPixels(s.sim, *Form2)[0], Scaled(422, row.dpi));
    }
}

TEST(Dpi, TheStoredPositionIsTheScreenCornerWhereTheDialogWasClosed) {
    TwoScreens s;
    s.Drag(1500, 200);
    ASSERT_EQ(Form2->Dpi(), 144);
    ASSERT_TRUE(s.sim.backend.ClickButton(Form2->Button1));
    s.sim.Advance(0);
    ASSERT_FALSE(s.sim.Visible("TForm2"));
    const std::string ini = s.sim.Ini();
    EXPECT_NE(ini.find("Top=200\r\nLeft=1500\r\n"), std::string::npos) << ini;
}

}  // namespace
