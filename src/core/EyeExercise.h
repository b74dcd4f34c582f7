#pragma once
// The eye exercise without the window: the 44-step table, the step and pass counters, the eye
// rectangles of a client area and where a pupil may sit inside an eye. The form draws what these say.

#include <cstdint>
#include <optional>
#include <string>

namespace core {

// A rectangle as the drawing calls take it: right and bottom are exclusive edges.
struct EyeRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
};

struct PupilPoint {
    int32_t X = 0;
    int32_t Y = 0;
    bool operator==(const PupilPoint& o) const { return X == o.X && Y == o.Y; }
};

// One row of the table. An empty field leaves the exercise's value as it was.
struct EyeStepRow {
    const char* Text = nullptr;  // UTF-8; null: the label keeps its text
    std::optional<int32_t> PupilRadius{};
    std::optional<int32_t> EraseRadius{};
    std::optional<int32_t> TargetX{};
    std::optional<int32_t> TargetY{};
};

constexpr int kEyeSteps = 44;

// Row `step` (1..44) of the table; nullopt for any other number.
std::optional<EyeStepRow> EyeStep(int step);

// The text every run starts with, before its first tick.
extern const char* const kEyeFirstText;

// The eye exercise's own numbers; they live as long as the window, so radii and target carry over
// from one run to the next.
struct EyeExercise {
    int32_t PupilRadius = 30;
    int32_t EraseRadius = 30;
    int32_t Step = 0;
    int32_t Cycle = 0;
    int32_t TargetX = 0;
    int32_t TargetY = 0;

    // A new run: step 1 of the first pass. Radii and target stay.
    void Start();
    // Performs the row `Step` names and moves on to the next step; a step outside the table performs
    // nothing and the next tick starts the pass again. Returns the row's text, if it has one.
    std::optional<std::string> Tick();
    // Both passes are done: the window closes.
    bool Finished() const { return Cycle >= 3; }

    // The pupil centre for the current target and radius, relative to the centre of `eye`: the target
    // itself when the pupil fits there, else where the ray towards it meets the eye's shrunk ellipse.
    PupilPoint CalcPupilPos(const EyeRect& eye) const;
};

// The eyes share the client area side by side above a 20-pixel band for the label and the button.
EyeRect LeftEye(int clientWidth, int clientHeight);
EyeRect RightEye(int clientWidth, int clientHeight);
PupilPoint EyeCentre(const EyeRect& eye);

}  // namespace core
