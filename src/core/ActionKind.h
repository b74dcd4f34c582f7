#pragma once
// The program's vocabulary for what a tray command or the schedule asks for: the seven power actions
// behind the countdown and the eye exercise. The numbers are those TForm1's Action holds.

#include <cstdint>

namespace core {

enum ActionKind : int32_t {
    akShutdown = 1,
    akStandby = 2,
    akHibernate = 3,
    akRestart = 4,
    akLogoff = 5,
    akScreenSaver = 6,
    akLock = 7,
    akEyeExercise = 8,
};

}  // namespace core
