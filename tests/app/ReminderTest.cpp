// The two reminder windows in whole-program runs: the coffee-break picture for its minute, and the eye
// exercise from the tray command through its two passes, with what each draws, says and switches.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Sim.h"
#include "forms/Coffee.h"
#include "forms/MainForm.h"
#include "forms/VdtForm.h"
#include "ui/Application.h"
#include "ui/Controls.h"

namespace {

using Log = std::vector<std::string>;
using Drawing = ui::HeadlessBackend::WindowState::Drawing;

// The seven instructions in the order the exercises run; index i is the i-th exercise's text.
const char* const kTexts[] = {u8"目を左右に動かしましょう",
                              u8"目を上下に動かしましょう",
                              u8"目を右回りに動かしましょう",
                              u8"目を左回りに動かしましょう",
                              u8"目をパチパチと動かしましょう",
                              u8"遠くを見ましょう",
                              u8"近くを見ましょう"};

// ASSERTs here return only from the helper; callers then go on with a window that may not be open.
void OpenEyes(Sim& sim) {
    sim.Tray(ui::WmRButtonDown);
    ASSERT_TRUE(sim.MenuOpen());
    sim.Menu(u8"目の体操(VDT)");
    ASSERT_TRUE(sim.Visible("TForm5"));
}

// Until the daily timer opens it, the coffee window is opened the way that timer will: modally.
void OpenCoffee(Sim& sim) {
    // The modal show runs inside Do, so its loop is driven by the simulated run.
    sim.Do([] { Form4->ShowModal(); });
    ASSERT_TRUE(sim.Visible("TForm4"));
}

// Advance(0) delivers whatever the click queued before the caller checks the result.
void Click(Sim& sim, ui::Button& button) {
    ASSERT_TRUE(sim.backend.ClickButton(button));
    sim.Advance(0);
}

std::string LabelText(const Sim& sim) { return sim.backend.ControlOf(Form5->Label1)->text; }

// The returned reference grows as the window draws. Sizes taken before an Advance mark where the
// new drawing starts.
const std::vector<Drawing>& Drawn(const Sim& sim, const char* form) {
    return sim.backend.Window(form)->drawing;
}

// Counts exact matches; used on the fake's log for entries that may repeat.
long Count(const Log& log, const std::string& entry) { return std::count(log.begin(), log.end(), entry); }

// The ellipses drawn since entry `from` of the window's drawing, as "brush:left,top,width,height".
std::vector<std::string> Ellipses(const Sim& sim, size_t from) {
    // Only ellipses are kept, so erase entries and any other shapes are skipped.
    std::vector<std::string> out;
    const auto& drawn = Drawn(sim, "TForm5");
    for (size_t i = from; i < drawn.size(); ++i) {
        const Drawing& d = drawn[i];
        // Brushes other than white or black are spelt "?", which can never match an expected disc.
        if (d.kind != Drawing::Kind::Ellipse) continue;
        const char* brush = d.brush == ui::Colors::White   ? "white"
                            : d.brush == ui::Colors::Black ? "black"
                                                           : "?";
        out.push_back(std::string(brush) + ":" + std::to_string(d.bounds.Left) + "," +
                      std::to_string(d.bounds.Top) + "," + std::to_string(d.bounds.Width) + "," +
                      std::to_string(d.bounds.Height));
    }
    return out;
}

// A disc of radius r around (x, y) in client coordinates, spelt as Ellipses spells it.
std::string Disc(const char* brush, int x, int y, int r) {
    // Disc("black", 73, 58, 30) gives "black:43,28,60,60".
    return std::string(brush) + ":" + std::to_string(x - r) + "," + std::to_string(y - r) + "," +
           std::to_string(2 * r) + "," + std::to_string(2 * r);
}

// The window is 292 × 136, so centring it on 1280 × 800 puts it at ((1280 - 292) / 2, (800 - 136)
// / 2) = (494, 332). Left alone, the run shows each text at its first step in both passes, 45
// ticks apart, and closes at tick 89.
TEST(EyeExercise, ARunLeftAloneShowsTheSevenTextsTwiceAndClosesAtTick89) {
    Sim sim;
    OpenEyes(sim);
    const auto* w = sim.backend.Window("TForm5");
    EXPECT_EQ(w->caption, u8"目の体操(VDT)");
    EXPECT_TRUE(w->topmost);
    EXPECT_TRUE(w->exStyle & ui::WsExLayered);
    EXPECT_EQ(w->colorKey, ui::Colors::SkyBlue);
    EXPECT_EQ(w->color, ui::Colors::SkyBlue);
    // Borderless, 292 x 136, centred on the 1280 x 800 desktop.
    EXPECT_EQ((std::vector<int>{w->bounds.Left, w->bounds.Top, w->bounds.Width, w->bounds.Height}),
              (std::vector<int>{494, 332, 292, 136}));
    EXPECT_EQ(LabelText(sim), kTexts[0]);
    EXPECT_EQ(Form5->Exercise.Step, 1);
    EXPECT_EQ(Form5->Exercise.Cycle, 1);
    EXPECT_EQ(Form1->Busy, 1);
    // The instruction line: a white band under the eyes, blue bold text; "閉" at its right.
    const auto* label = sim.backend.ControlOf(Form5->Label1);
    EXPECT_EQ(
        (std::vector<int>{label->bounds.Left, label->bounds.Top, label->bounds.Width, label->bounds.Height}),
        (std::vector<int>{0, 120, 260, 16}));
    EXPECT_EQ(label->color, ui::Colors::White);
    EXPECT_FALSE(label->transparent);
    EXPECT_EQ(label->font,
              (ui::Font{u8"ＭＳ ゴシック", 15, ui::Bold, ui::Colors::Blue, ui::ShiftJisCharset}));
    const auto* button = sim.backend.ControlOf(Form5->Button1);
    EXPECT_EQ((std::vector<int>{button->bounds.Left, button->bounds.Top, button->bounds.Width,
                                button->bounds.Height}),
              (std::vector<int>{260, 112, 33, 25}));
    EXPECT_EQ(button->text, u8"閉");

    // The text of each exercise appears at its first step, in both passes.
    const int firstTicks[] = {1, 6, 10, 20, 30, 35, 40};
    // The second pass repeats the first one 45 ticks later, so its first ticks are 46, 51, 55, 65,
    // 75, 80 and 85.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < 7; ++i) {
            const int tick = firstTicks[i] + pass * 45;
            // The run's clock reads 0 at the opening, so tick n falls at n × 1000 ms.
            sim.Advance(uint64_t(tick) * 1000 - (sim.backend.Now() - 0));
            EXPECT_EQ(LabelText(sim), kTexts[i]) << "tick " << tick;
        }
    }
    // texts holds every text the label has been given, starting with its initial caption. The
    // expected list therefore shows each instruction was set exactly once per pass.
    std::vector<std::string> expected{"Label1"};
    for (int pass = 0; pass < 2; ++pass)
        expected.insert(expected.end(), std::begin(kTexts), std::end(kTexts));
    EXPECT_EQ(sim.backend.ControlOf(Form5->Label1)->texts, expected);

    // Tick 88 still shows the window, in cycle 2. Tick 89 moves to cycle 3 and closes it: the flag
    // drops, TForm5's timer stops and the main timer runs again.
    sim.Advance(88000 - sim.backend.Now());
    EXPECT_TRUE(sim.Visible("TForm5"));
    EXPECT_EQ(Form5->Exercise.Cycle, 2);
    sim.Advance(1000);
    EXPECT_FALSE(sim.Visible("TForm5"));
    EXPECT_EQ(Form5->Exercise.Cycle, 3);
    EXPECT_EQ(Form5->OpenFlag, 0);
    EXPECT_FALSE(sim.backend.TimerRunning(Form5->Timer1));
    EXPECT_EQ(Form1->Busy, 0);
    EXPECT_TRUE(sim.backend.TimerRunning(Form1->Timer1));
}

// Tick 45, between the passes, wipes with a radius-45 disc and draws the tick-44 pupils again at
// the same place. The label and step stay the same, and tick 46 starts the second pass at step 1
// with radius 30.
TEST(EyeExercise, TheStillTickBetweenThePassesRedrawsTheLastFrameUnchanged) {
    Sim sim;
    OpenEyes(sim);
    sim.Advance(43000);
    // These sizes split the drawing into what tick 44 added and what tick 45 added.
    const size_t before44 = Drawn(sim, "TForm5").size();
    sim.Advance(1000);  // tick 44
    const size_t before45 = Drawn(sim, "TForm5").size();
    const std::string text44 = LabelText(sim);
    sim.Advance(1000);  // tick 45
    // Elements 1 and 3 of tick 44's ellipses are its two pupils, the only ones compared.
    std::vector<std::string> tick44 = Ellipses(sim, before44);
    tick44.resize(before45 - before44);
    // The same pupils again, after a wipe over the very place of the last ones: nothing changes on screen.
    EXPECT_EQ(Ellipses(sim, before45), (std::vector<std::string>{Disc("white", 74, 58, 45), tick44[1],
                                                                 Disc("white", 220, 58, 45), tick44[3]}));
    // The tick-44 pupil has radius 30, one pixel right of the left eye's centre at 73.
    EXPECT_EQ(tick44[1], Disc("black", 74, 58, 30));
    EXPECT_EQ(LabelText(sim), text44);
    EXPECT_EQ(Form5->Exercise.Step, 1);
    sim.Advance(1000);  // tick 46: the second pass begins
    EXPECT_EQ(LabelText(sim), kTexts[0]);
    EXPECT_EQ(Form5->Exercise.PupilRadius, 30);
}

// Each case reads the pupils drawn at one tick. The offset from the eye centre is the same in both
// eyes and equals PupilPos.
TEST(EyeExercise, PupilsSitAtTheWorkedPositionsInBothEyes) {
    Sim sim;
    OpenEyes(sim);
    // Eye centres (73, 58) and (219, 58); at radius 30 the pupil reaches 41 across and 26 up or down.
    const struct {
        int tick, dx, dy;
    } cases[] = {{2, -41, 0},   {4, 41, 0},   {6, 0, -26},   {8, 0, 26}, {11, -21, -21},
                 {13, 21, -21}, {15, 21, 21}, {17, -21, 21}, {19, 0, 0}, {30, 1, 0}};
    for (const auto& c : cases) {
        // Stopping 1 ms before the tick and then advancing 1 ms isolates exactly that tick's
        // drawing.
        sim.Advance(uint64_t(c.tick) * 1000 - sim.backend.Now() - 1);
        const size_t from = Drawn(sim, "TForm5").size();
        sim.Advance(1);
        std::vector<std::string> drawn = Ellipses(sim, from);
        // Four ellipses per tick: a wipe and then a pupil for the left eye, then the same for the
        // right. Indices 1 and 3 are the pupils.
        ASSERT_EQ(drawn.size(), 4u) << c.tick;
        EXPECT_EQ(drawn[1], Disc("black", 73 + c.dx, 58 + c.dy, 30)) << c.tick;
        EXPECT_EQ(drawn[3], Disc("black", 219 + c.dx, 58 + c.dy, 30)) << c.tick;
        EXPECT_EQ(Form5->PupilPos[0], Form5->PupilPos[1]);
        EXPECT_EQ(Form5->PupilPos[0], (core::PupilPoint{c.dx, c.dy}));
    }
}

// Blink steps alternate between wiping with no pupil (radius 0) and drawing with no wipe (wipe
// radius 0). Step 36 wipes at the previous radius, 30, before drawing a 20-radius pupil.
TEST(EyeExercise, BlinkStepsWipeWithoutPupilAndDrawWithoutWiping) {
    Sim sim;
    OpenEyes(sim);
    // At step 30 the pupil has radius 30 at offset (1, 0), so the centres are 74 and 220.
    sim.Advance(30000);  // step 30: radius 30 at (1, 0)
    const struct {
        int step;
        std::vector<std::string> drawn;
    } cases[] = {
        // Radius 0: the old pupils are wiped and no new ones appear.
        {31, {Disc("white", 74, 58, 30), Disc("white", 220, 58, 30)}},
        // Erase radius 0: nothing is wiped and the pupils of radius 30 come back.
        {32, {Disc("black", 74, 58, 30), Disc("black", 220, 58, 30)}},
        {33, {Disc("white", 74, 58, 30), Disc("white", 220, 58, 30)}},
        {34, {Disc("black", 74, 58, 30), Disc("black", 220, 58, 30)}},
        // Looking far: the wipe is as large as the pupil drawn before.
        {36,
         {Disc("white", 74, 58, 30), Disc("black", 73, 58, 20), Disc("white", 220, 58, 30),
          Disc("black", 219, 58, 20)}},
    };
    for (const auto& c : cases) {
        // Advancing to step − 1 seconds and then 1000 ms more captures exactly that step's
        // drawing.
        sim.Advance(uint64_t(c.step - 1) * 1000 - sim.backend.Now());
        const size_t from = Drawn(sim, "TForm5").size();
        sim.Advance(1000);
        EXPECT_EQ(Ellipses(sim, from), c.drawn) << "step " << c.step;
    }
}

// The first paint erases and then draws two eyes with a 4-pixel solid black pen on white. Each eye
// then gets a wipe and a pupil at its centre, and the pupils have no outline. Resizing to 400 ×
// 220 repaints with 200 × 200 eyes, and tick 2 then reaches 68 across.
TEST(EyeExercise, PaintDrawsBothEyesThenThePupilsAndFollowsTheClientSize) {
    Sim sim;
    OpenEyes(sim);
    const auto& drawn = Drawn(sim, "TForm5");
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.front().kind, Drawing::Kind::Erase);
    ASSERT_GE(drawn.size(), 3u);
    for (size_t i : {size_t{1}, size_t{2}}) {
        EXPECT_EQ(drawn[i].pen, (ui::Pen{4, ui::PenStyle::Solid, ui::Colors::Black}));
        EXPECT_EQ(drawn[i].brush, ui::Colors::White);
    }
    EXPECT_EQ(Ellipses(sim, 0),
              (std::vector<std::string>{"white:0,0,146,116", "white:146,0,146,116", Disc("white", 73, 58, 30),
                                        Disc("black", 73, 58, 30), Disc("white", 219, 58, 30),
                                        Disc("black", 219, 58, 30)}));
    // The pupils are drawn without an outline.
    EXPECT_EQ(drawn.back().pen.style, ui::PenStyle::Clear);

    // A larger window: the eyes are 200 x 200 and reach 68 across.
    sim.Advance(1000);
    const size_t from = drawn.size();
    // SetBounds inside Do triggers the repaint that is read from index from onward.
    sim.Do([] { Form5->SetBounds({0, 0, 400, 220}); });
    std::vector<std::string> repaint = Ellipses(sim, from);
    ASSERT_EQ(repaint.size(), 6u);
    EXPECT_EQ(repaint[0], "white:0,0,200,200");
    EXPECT_EQ(repaint[1], "white:200,0,200,200");
    EXPECT_EQ(repaint[3], Disc("black", 100, 100, 30));
    sim.Advance(1000);  // tick 2: left
    EXPECT_EQ(Form5->PupilPos[0], (core::PupilPoint{-68, 0}));
}

// While the surface refuses drawing, ticks 2 to 4 move the target but draw nothing, and the pupils
// stay at (0, 0). Once drawing works again, tick 5 draws four ellipses, and the window origin is
// back at (0, 0).
TEST(EyeExercise, ASurfaceThatRefusesTheOriginLeavesThePupilsAsTheyWere) {
    Sim sim;
    OpenEyes(sim);
    sim.Advance(1000);
    // From here each attempt to draw fails until the flag is cleared below.
    sim.backend.SetCannotDraw(*Form5, true);
    const size_t from = Drawn(sim, "TForm5").size();
    sim.Advance(3000);  // ticks 2 to 4: the targets move, the pupils cannot
    EXPECT_EQ(Drawn(sim, "TForm5").size(), from);
    EXPECT_EQ(Form5->PupilPos[0], (core::PupilPoint{0, 0}));
    EXPECT_EQ(Form5->Exercise.TargetX, 100);
    sim.backend.SetCannotDraw(*Form5, false);
    sim.Advance(1000);  // tick 5: centre again, drawn
    EXPECT_EQ(Ellipses(sim, from).size(), 4u);
    EXPECT_EQ(Form5->Canvas.WindowOrg().X, 0);
    EXPECT_EQ(Form5->Canvas.WindowOrg().Y, 0);
}

// Closing at any tick, with OP_OFF on, hides the window at once: the flag drops, the timer stops
// and Busy returns to 0. The screen saver is switched back on as the last call, and five more
// seconds add no drawing and no step.
TEST(EyeExercise, CloseStopsTheSequenceAtOnceAtAnyTick) {
    for (int tick : {0, 1, 30, 45, 88}) {
        // OP_OFF=1 makes the window touch the screen saver, so its restore on close can be
        // checked.
        Sim sim({.ini = "[Options]\r\nOP_OFF=1\r\n"});
        OpenEyes(sim);
        sim.Advance(uint64_t(tick) * 1000 + 500);
        Click(sim, Form5->Button1);
        EXPECT_FALSE(sim.Visible("TForm5")) << tick;
        EXPECT_EQ(Form5->OpenFlag, 0) << tick;
        EXPECT_FALSE(sim.backend.TimerRunning(Form5->Timer1)) << tick;
        EXPECT_EQ(Form1->Busy, 0) << tick;
        EXPECT_EQ(sim.sys.log.back(), "SetScreenSaverActive(1)") << tick;
        EXPECT_TRUE(sim.sys.screenSaverActive);
        const size_t drawn = Drawn(sim, "TForm5").size();
        const int32_t step = Form5->Exercise.Step;
        sim.Advance(5000);
        EXPECT_EQ(Drawn(sim, "TForm5").size(), drawn) << tick;
        EXPECT_EQ(Form5->Exercise.Step, step) << tick;
    }
}

// A second run starts again at step 1 and cycle 1. Its first paint still shows the pupils of
// radius 10 at (1, 0) where the last run stopped, and only its first tick moves them back to
// radius 30 at the centre.
TEST(EyeExercise, ReopeningStartsAtStepOneWithThePupilsTheLastRunLeft) {
    Sim sim;
    OpenEyes(sim);
    sim.Advance(37000);  // step 37: radius 10 at (1, 0)
    EXPECT_EQ(LabelText(sim), kTexts[5]);
    Click(sim, Form5->Button1);
    ASSERT_FALSE(sim.Visible("TForm5"));
    const size_t from = Drawn(sim, "TForm5").size();
    OpenEyes(sim);
    EXPECT_EQ(LabelText(sim), kTexts[0]);
    EXPECT_EQ(Form5->Exercise.Step, 1);
    EXPECT_EQ(Form5->Exercise.Cycle, 1);
    EXPECT_EQ(Form5->OpenFlag, 0);  // never set again
    // Six ellipses in the first paint: two eyes, then a wipe and a pupil for each.
    std::vector<std::string> firstPaint = Ellipses(sim, from);
    ASSERT_EQ(firstPaint.size(), 6u);
    EXPECT_EQ(firstPaint[3], Disc("black", 74, 58, 10));
    EXPECT_EQ(firstPaint[5], Disc("black", 220, 58, 10));
    sim.Advance(1000);
    EXPECT_EQ(Form5->Exercise.PupilRadius, 30);
    EXPECT_EQ(Form5->PupilPos[0], (core::PupilPoint{0, 0}));
}

// TForm4's flag is 1 from start-up. Opening the eye exercise clears it, stops TForm4's timer and
// leaves that window hidden; a later run finds the flag already 0.
TEST(EyeExercise, ClosesACoffeeWindowWhoseFlagIsStillSet) {
    Sim sim;
    ASSERT_EQ(Form4->OpenFlag, 1);
    // The timer is enabled by hand so the test can see the eye exercise stop it.
    Form4->Timer1.SetEnabled(true);  // as if left running
    OpenEyes(sim);
    EXPECT_EQ(Form4->OpenFlag, 0);
    EXPECT_FALSE(sim.backend.TimerRunning(Form4->Timer1));
    EXPECT_FALSE(sim.Visible("TForm4"));
    // Closed for good: a second run finds nothing to close.
    Click(sim, Form5->Button1);
    OpenEyes(sim);
    EXPECT_EQ(Form4->OpenFlag, 0);
}

// The 220 × 124 window centres at ((1280 - 220) / 2, (800 - 124) / 2) = (530, 338). Elapsed starts
// at 1 and reaches 60 after 59999 ms, and the next millisecond closes the window.
TEST(CoffeeBreak, ThePictureStaysAMinuteOnTopAndClosesAtTick60) {
    Sim sim;
    OpenCoffee(sim);
    const auto* w = sim.backend.Window("TForm4");
    EXPECT_TRUE(w->topmost);
    // The window's size equals the picture's, so the image fills it.
    EXPECT_EQ((std::vector<int>{w->bounds.Left, w->bounds.Top, w->bounds.Width, w->bounds.Height}),
              (std::vector<int>{530, 338, 220, 124}));
    const auto* image = sim.backend.ControlOf(Form4->Image1);
    ASSERT_NE(image->picture, nullptr);
    EXPECT_EQ(image->picture->Width, 220);
    EXPECT_EQ(image->picture->Height, 124);
    EXPECT_EQ((std::vector<int>{image->bounds.Width, image->bounds.Height}), (std::vector<int>{220, 124}));
    // The button sits at 220 - 33 - 3 = 184 and 124 - 25 - 3 = 96, 3 pixels in from the corner.
    const auto* button = sim.backend.ControlOf(Form4->Button1);
    EXPECT_EQ(button->text, u8"閉");
    // Over the lower right corner of the picture.
    EXPECT_EQ((std::vector<int>{button->bounds.Left, button->bounds.Top, button->bounds.Width,
                                button->bounds.Height}),
              (std::vector<int>{184, 96, 33, 25}));
    // The default settings have OP_SOUND=1, so the sound plays once on opening.
    EXPECT_EQ(Count(sim.sys.log, "PlaySound(MYWAVE1)"), 1);
    EXPECT_EQ(Form4->Elapsed, 1);

    sim.Advance(59999);
    EXPECT_TRUE(sim.Visible("TForm4"));
    EXPECT_EQ(Form4->Elapsed, 60);
    EXPECT_EQ(Form4->OpenFlag, 1);
    sim.Advance(1);
    EXPECT_FALSE(sim.Visible("TForm4"));
    EXPECT_EQ(Form4->OpenFlag, 0);
    EXPECT_FALSE(sim.backend.TimerRunning(Form4->Timer1));

    // The next break starts its minute afresh, but the flag stays down.
    OpenCoffee(sim);
    // Elapsed restarts at 1 on each opening, while the flag cleared by the first close stays 0.
    EXPECT_EQ(Form4->Elapsed, 1);
    EXPECT_EQ(Form4->OpenFlag, 0);
    sim.Advance(60000);
    EXPECT_FALSE(sim.Visible("TForm4"));
}

// Closing from 0 to 59 seconds in closes at once. The 500 ms offset keeps each click away from a
// tick, so Elapsed is exactly seconds + 1.
TEST(CoffeeBreak, CloseButtonClosesAtOnce) {
    for (int seconds : {0, 1, 30, 59}) {
        Sim sim;
        OpenCoffee(sim);
        sim.Advance(uint64_t(seconds) * 1000 + 500);
        Click(sim, Form4->Button1);
        EXPECT_FALSE(sim.Visible("TForm4")) << seconds;
        EXPECT_EQ(Form4->OpenFlag, 0) << seconds;
        EXPECT_FALSE(sim.backend.TimerRunning(Form4->Timer1)) << seconds;
        // The opening counts 1, and each full second adds one more.
        EXPECT_EQ(Form4->Elapsed, seconds + 1) << seconds;
    }
}

// A picture cut to half its bytes does not decode: the image has no picture, but the window keeps
// its 220 width and still closes after a minute.
TEST(CoffeeBreak, APictureThatCannotBeDecodedLeavesThePlainWindow) {
    std::string half;
    {
        Sim whole;
        // The first run exists only to read the full resource, and it ends before the second run
        // is built.
        half = whole.backend.resources.at(TForm4::kPictureResource);
        half.resize(half.size() / 2);
    }
    Sim sim({.coffeePicture = half});
    // A null picture is what a failed decode leaves behind.
    EXPECT_EQ(sim.backend.ControlOf(Form4->Image1)->picture, nullptr);
    OpenCoffee(sim);
    EXPECT_EQ(sim.backend.Window("TForm4")->bounds.Width, 220);
    sim.Advance(60000);
    EXPECT_FALSE(sim.Visible("TForm4"));
}

// Both windows hold the screen saver off only when OP_OFF asks for it, and put back what they found.
TEST(Reminders, ScreenSaverIsHeldOffOnlyWithTheOptionAndPutBackAsFound) {
    // The two windows, each closed two ways, run against four settings, 16 runs in all. OP_SOUND=0
    // keeps PlaySound out of the log.
    const struct {
        const char* window;
        std::function<void(Sim&)> open;
        std::function<void(Sim&)> close;
    } windows[] = {
        {"TForm4", OpenCoffee, [](Sim& sim) { sim.Advance(60000); }},
        {"TForm4", OpenCoffee, [](Sim& sim) { Click(sim, Form4->Button1); }},
        {"TForm5", OpenEyes, [](Sim& sim) { sim.Advance(89000); }},
        {"TForm5", OpenEyes, [](Sim& sim) { Click(sim, Form5->Button1); }},
    };
    const struct {
        bool opOff, activeBefore;
    } settings[] = {{true, true}, {true, false}, {false, true}, {false, false}};
    // Each run starts with the screen-saver state given by the setting, so the close can be
    // checked to restore it.
    for (const auto& w : windows) {
        for (const auto& s : settings) {
            Sim sim(
                {.ini = s.opOff ? "[Options]\r\nOP_OFF=1\r\nOP_SOUND=0\r\n" : "[Options]\r\nOP_SOUND=0\r\n"});
            sim.sys.screenSaverActive = s.activeBefore;
            w.open(sim);
            sim.Advance(3000);
            // The check is skipped if the window has already closed before the 3 s are up.
            if (sim.Visible(w.window)) {
                EXPECT_EQ(sim.sys.screenSaverActive, s.opOff ? false : s.activeBefore);
            }
            w.close(sim);
            ASSERT_FALSE(sim.Visible(w.window));
            const std::string what = std::string(w.window) + (s.opOff ? " OP_OFF" : "") +
                                     (s.activeBefore ? " active" : " inactive");
            EXPECT_EQ(sim.sys.screenSaverActive, s.activeBefore) << what;
            // The saver is switched back on only when the option is set and it was on to begin
            // with. With it off beforehand, leaving it off already restores what was found.
            EXPECT_EQ(Count(sim.sys.log, "SetScreenSaverActive(1)"), s.opOff && s.activeBefore ? 1 : 0)
                << what;
            // Held off at the opening and again at every tick; never touched without the option.
            EXPECT_EQ(Count(sim.sys.log, "SetScreenSaverActive(0)") >= 4, s.opOff) << what;
            EXPECT_EQ(Count(sim.sys.log, "PlaySound(MYWAVE1)"), 0) << what;
        }
    }
}

}  // namespace
