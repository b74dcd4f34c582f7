// Eye exercise: the step table, the two passes with the still frame between them, pupil positions and
// the eye geometry of a client area.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EyeExercise.h"

namespace {

using core::EyeExercise;
using core::EyeRect;
using core::PupilPoint;

TEST(EyeStep, TheSevenExercisesAnnounceThemselves) {
    const struct {
        int step;
        const char* text;
    } cases[] = {{1, u8"目を左右に動かしましょう"},
                 {6, u8"目を上下に動かしましょう"},
                 {10, u8"目を右回りに動かしましょう"},
                 {20, u8"目を左回りに動かしましょう"},
                 {30, u8"目をパチパチと動かしましょう"},
                 {35, u8"遠くを見ましょう"},
                 {40, u8"近くを見ましょう"}};
    int withText = 0;
    for (int step = 1; step <= core::kEyeSteps; ++step) {
        auto row = core::EyeStep(step);
        ASSERT_TRUE(row) << step;
        if (row->Text) ++withText;
    }
    EXPECT_EQ(withText, 7);
    for (const auto& c : cases) {
        auto row = core::EyeStep(c.step);
        ASSERT_TRUE(row && row->Text) << c.step;
        EXPECT_EQ(std::string(row->Text), c.text) << c.step;
    }
    EXPECT_EQ(std::string(core::kEyeFirstText), u8"目を左右に動かしましょう");
    for (int outside : {0, -1, 45, 46, 1000}) EXPECT_FALSE(core::EyeStep(outside)) << outside;
}

TEST(EyeStep, RadiiAndTargetsOfChosenRows) {
    const int k = -999;  // an empty cell
    const struct {
        int step, pupil, erase, x, y;
    } cases[] = {
        {1, 30, 30, 0, 0},  {2, k, k, -100, 0},  {8, k, k, 0, 100},   {11, k, k, -50, -50},
        {15, k, k, 50, 50}, {21, k, k, 50, -50}, {25, k, k, -50, 50}, {29, k, k, 0, 0},
        {31, 0, 30, 0, 0},  {32, 30, 0, 1, 0},   {36, 20, 30, 0, 0},  {38, 5, 10, 0, 0},
        {41, 35, 30, 0, 0}, {43, 45, 40, 0, 0},  {44, 30, 45, 1, 0},
    };
    for (const auto& c : cases) {
        auto row = core::EyeStep(c.step);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->PupilRadius.value_or(k), c.pupil) << c.step;
        EXPECT_EQ(row->EraseRadius.value_or(k), c.erase) << c.step;
        EXPECT_EQ(row->TargetX.value_or(k), c.x) << c.step;
        EXPECT_EQ(row->TargetY.value_or(k), c.y) << c.step;
    }
}

TEST(EyeExerciseRun, TwoPassesWithAStillTickBetweenAndTheEndAtTick89) {
    EyeExercise e;
    e.PupilRadius = 45;  // left over from an earlier run
    e.Start();
    std::vector<std::string> texts;
    std::vector<int> textTicks;
    int finishedAt = 0;
    for (int tick = 1; tick <= 100 && !finishedAt; ++tick) {
        const EyeExercise before = e;
        auto text = e.Tick();
        if (text) {
            texts.push_back(*text);
            textTicks.push_back(tick);
        }
        if (tick == 45) {
            // Step 45 performs no row: the frame of step 44 stays, and the next tick is step 1.
            EXPECT_FALSE(text);
            EXPECT_EQ(e.Step, 1);
            EXPECT_EQ(e.Cycle, 2);
            EXPECT_EQ(e.PupilRadius, before.PupilRadius);
            EXPECT_EQ(e.EraseRadius, before.EraseRadius);
            EXPECT_EQ(e.TargetX, before.TargetX);
            EXPECT_EQ(e.TargetY, before.TargetY);
        }
        if (tick == 1) {
            EXPECT_EQ(e.PupilRadius, 30);
        }
        if (tick == 44) {
            EXPECT_EQ(e.Cycle, 2);
        }
        if (e.Finished()) finishedAt = tick;
    }
    EXPECT_EQ(finishedAt, 89);
    EXPECT_EQ(textTicks, (std::vector<int>{1, 6, 10, 20, 30, 35, 40, 46, 51, 55, 65, 75, 80, 85}));
    ASSERT_EQ(texts.size(), 14u);
    for (size_t i = 0; i < 7; ++i) EXPECT_EQ(texts[i], texts[i + 7]);

    // A new run starts again at step 1 of the first pass.
    e.Start();
    EXPECT_EQ(e.Step, 1);
    EXPECT_EQ(e.Cycle, 1);
    EXPECT_EQ(e.Tick(), std::optional<std::string>(u8"目を左右に動かしましょう"));
}

TEST(EyeExerciseRun, AStepOutsideTheTablePerformsNothingAndRestartsThePass) {
    for (int step : {0, -5, 45, 200}) {
        EyeExercise e;
        e.Step = step;
        e.Cycle = 1;
        e.TargetX = 7;
        EXPECT_FALSE(e.Tick()) << step;
        EXPECT_EQ(e.Step, 1) << step;
        EXPECT_EQ(e.Cycle, 1) << step;
        EXPECT_EQ(e.TargetX, 7) << step;
    }
}

PupilPoint Pupil(int32_t radius, int32_t x, int32_t y, const EyeRect& eye = {0, 0, 146, 116}) {
    EyeExercise e;
    e.PupilRadius = radius;
    e.TargetX = x;
    e.TargetY = y;
    return e.CalcPupilPos(eye);
}

TEST(CalcPupilPos, WorkedPositionsAtTheDesignSize) {
    // Semi-axes 41 and 26 for a pupil of radius 30 in a 146 x 116 eye.
    const struct {
        int32_t x, y;
        PupilPoint expected;
    } cases[] = {
        {-100, 0, {-41, 0}},    {100, 0, {41, 0}},    {0, -100, {0, -26}}, {0, 100, {0, 26}},
        {-50, -50, {-21, -21}}, {50, -50, {21, -21}}, {50, 50, {21, 21}},  {-50, 50, {-21, 21}},
        {0, 0, {0, 0}},         {1, 0, {1, 0}},       {40, 0, {40, 0}},    {0, 25, {0, 25}},
        {41, 0, {41, 0}},       {-20, 10, {-20, 10}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Pupil(30, c.x, c.y), c.expected) << c.x << "," << c.y;
    }
    // The right eye has the same size, so the same positions.
    EXPECT_EQ(Pupil(30, -50, 50, {146, 0, 292, 116}), (PupilPoint{-21, 21}));
    // A larger pupil has less room: radius 45 leaves semi-axes 26 and 11.
    EXPECT_EQ(Pupil(45, 100, 0), (PupilPoint{26, 0}));
    EXPECT_EQ(Pupil(45, 0, -100), (PupilPoint{0, -11}));
}

TEST(CalcPupilPos, FollowsTheEyeOfAnotherClientSize) {
    // A 400 x 220 client area: eyes of 200 x 200, semi-axes 68 and 68.
    const EyeRect left = core::LeftEye(400, 220);
    EXPECT_EQ(Pupil(30, -100, 0, left), (PupilPoint{-68, 0}));
    EXPECT_EQ(Pupil(30, 50, 50, left), (PupilPoint{48, 48}));  // 68 / sqrt 2 = 48.08
    EXPECT_EQ(Pupil(30, 60, 0, left), (PupilPoint{60, 0}));
}

TEST(CalcPupilPos, AnEyeWithNoRoomKeepsThePupilInTheMiddle) {
    const EyeRect tiny{0, 0, 40, 40};  // semi-axes -12: no room at all
    for (auto [x, y] :
         {std::pair{0, 0}, std::pair{1, 0}, std::pair{-100, 0}, std::pair{0, 100}, std::pair{50, -50}})
        EXPECT_EQ(Pupil(30, x, y, tiny), (PupilPoint{0, 0})) << x << "," << y;
    EXPECT_EQ(Pupil(30, 100, 0, {0, 0, 64, 116}), (PupilPoint{0, 0}));  // a = 0 exactly
}

TEST(EyeGeometry, RectanglesAndCentresFollowTheClientArea) {
    const struct {
        int w, h;
        EyeRect left, right;
        PupilPoint leftCentre, rightCentre;
    } cases[] = {
        {292, 136, {0, 0, 146, 116}, {146, 0, 292, 116}, {73, 58}, {219, 58}},
        {301, 151, {0, 0, 150, 131}, {150, 0, 301, 131}, {75, 65}, {225, 65}},
    };
    for (const auto& c : cases) {
        const EyeRect l = core::LeftEye(c.w, c.h);
        const EyeRect r = core::RightEye(c.w, c.h);
        EXPECT_EQ((std::vector<int>{l.Left, l.Top, l.Right, l.Bottom}),
                  (std::vector<int>{c.left.Left, c.left.Top, c.left.Right, c.left.Bottom}));
        EXPECT_EQ((std::vector<int>{r.Left, r.Top, r.Right, r.Bottom}),
                  (std::vector<int>{c.right.Left, c.right.Top, c.right.Right, c.right.Bottom}));
        EXPECT_EQ(core::EyeCentre(l), c.leftCentre);
        EXPECT_EQ(core::EyeCentre(r), c.rightCentre);
    }
}

}  // namespace
