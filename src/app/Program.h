#pragma once
// The program from start to end, the same on the real system and in whole-program tests.

#include "os/System.h"
#include "ui/Backend.h"

// Returns the process exit code, which is 0 in every case.
int RunHinomado(os::System& sys, ui::Backend& backend);
