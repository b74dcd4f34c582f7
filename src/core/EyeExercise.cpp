#include "core/EyeExercise.h"

#include <cmath>

namespace core {
namespace {

using R = EyeStepRow;
constexpr int32_t kKeep = INT32_MIN;  // spelt in the table as an empty cell

// Step, text, pupil radius, erase radius, target x, target y; y grows downward.
struct TableRow {
    const char* text;
    int32_t pupil, erase, x, y;
};

const TableRow kTable[kEyeSteps] = {
    {u8"目を左右に動かしましょう", 30, 30, 0, 0},  // 1
    {nullptr, kKeep, kKeep, -100, 0},
    {nullptr, kKeep, kKeep, 0, 0},
    {nullptr, kKeep, kKeep, 100, 0},
    {nullptr, kKeep, kKeep, 0, 0},
    {u8"目を上下に動かしましょう", kKeep, kKeep, 0, -100},  // 6
    {nullptr, kKeep, kKeep, 0, 0},
    {nullptr, kKeep, kKeep, 0, 100},
    {nullptr, kKeep, kKeep, 0, 0},
    {u8"目を右回りに動かしましょう", kKeep, kKeep, -100, 0},  // 10
    {nullptr, kKeep, kKeep, -50, -50},
    {nullptr, kKeep, kKeep, 0, -100},
    {nullptr, kKeep, kKeep, 50, -50},
    {nullptr, kKeep, kKeep, 100, 0},
    {nullptr, kKeep, kKeep, 50, 50},
    {nullptr, kKeep, kKeep, 0, 100},
    {nullptr, kKeep, kKeep, -50, 50},
    {nullptr, kKeep, kKeep, -100, 0},
    {nullptr, kKeep, kKeep, 0, 0},
    {u8"目を左回りに動かしましょう", kKeep, kKeep, 100, 0},  // 20
    {nullptr, kKeep, kKeep, 50, -50},
    {nullptr, kKeep, kKeep, 0, -100},
    {nullptr, kKeep, kKeep, -50, -50},
    {nullptr, kKeep, kKeep, -100, 0},
    {nullptr, kKeep, kKeep, -50, 50},
    {nullptr, kKeep, kKeep, 0, 100},
    {nullptr, kKeep, kKeep, 50, 50},
    {nullptr, kKeep, kKeep, 100, 0},
    {nullptr, kKeep, kKeep, 0, 0},
    {u8"目をパチパチと動かしましょう", 30, 30, 1, 0},  // 30
    {nullptr, 0, 30, 0, 0},
    {nullptr, 30, 0, 1, 0},
    {nullptr, 0, 30, 0, 0},
    {nullptr, 30, 0, 1, 0},
    {u8"遠くを見ましょう", 30, 30, 1, 0},  // 35
    {nullptr, 20, 30, 0, 0},
    {nullptr, 10, 20, 1, 0},
    {nullptr, 5, 10, 0, 0},
    {nullptr, 30, 30, 1, 0},
    {u8"近くを見ましょう", 30, 30, 1, 0},  // 40
    {nullptr, 35, 30, 0, 0},
    {nullptr, 40, 35, 1, 0},
    {nullptr, 45, 40, 0, 0},
    {nullptr, 30, 45, 1, 0},  // 44
};

std::optional<int32_t> Cell(int32_t v) { return v == kKeep ? std::nullopt : std::optional<int32_t>(v); }

void Assign(int32_t& field, const std::optional<int32_t>& cell) {
    if (cell) field = *cell;
}

}  // namespace

const char* const kEyeFirstText = u8"目を左右に動かしましょう";

std::optional<EyeStepRow> EyeStep(int step) {
    if (step < 1 || step > kEyeSteps) return std::nullopt;
    const TableRow& t = kTable[step - 1];
    return R{t.text, Cell(t.pupil), Cell(t.erase), Cell(t.x), Cell(t.y)};
}

void EyeExercise::Start() {
    Step = 1;
    Cycle = 1;
}

std::optional<std::string> EyeExercise::Tick() {
    std::optional<std::string> text;
    if (std::optional<EyeStepRow> row = EyeStep(Step)) {
        Assign(PupilRadius, row->PupilRadius);
        Assign(EraseRadius, row->EraseRadius);
        Assign(TargetX, row->TargetX);
        Assign(TargetY, row->TargetY);
        if (row->Text) text = row->Text;
        if (Step == kEyeSteps) ++Cycle;
    } else {
        // After the last step of a pass: one still frame, then the next pass from step 1.
        Step = 0;
    }
    ++Step;
    return text;
}

PupilPoint EyeExercise::CalcPupilPos(const EyeRect& eye) const {
    const int32_t hw = (eye.Right - eye.Left) / 2;
    const int32_t hh = (eye.Bottom - eye.Top) / 2;
    const double a = static_cast<double>(hw) - (static_cast<double>(PupilRadius) + 2);
    const double b = static_cast<double>(hh) - (static_cast<double>(PupilRadius) + 2);
    // An eye too small for the pupil leaves it no room to move: it stays in the middle, rather than
    // the division by a zero semi-axis sending it anywhere.
    if (a <= 0 || b <= 0) return {0, 0};
    const double tx = TargetX;
    const double ty = TargetY;
    const double s = tx * tx / (a * a) + ty * ty / (b * b);
    if (s < 1.0) return {TargetX, TargetY};
    double x = 0;
    double y = 0;
    if (TargetX == 0) {
        y = TargetY < 0 ? -b : b;
    } else {
        const double k = ty / tx;
        x = a * b / std::sqrt(b * b + (a * k) * (a * k));
        if (TargetX < 0) x = -x;
        y = x * k;
    }
    return {static_cast<int32_t>(x), static_cast<int32_t>(y)};
}

EyeRect LeftEye(int clientWidth, int clientHeight) { return {0, 0, clientWidth / 2, clientHeight - 20}; }

EyeRect RightEye(int clientWidth, int clientHeight) {
    return {clientWidth / 2, 0, clientWidth, clientHeight - 20};
}

PupilPoint EyeCentre(const EyeRect& eye) {
    return {eye.Left + (eye.Right - eye.Left) / 2, eye.Top + (eye.Bottom - eye.Top) / 2};
}

}  // namespace core
