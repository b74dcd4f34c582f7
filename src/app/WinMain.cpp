// The Windows entry point: no command line, exit code 0 in every case.
#include <windows.h>

#include "app/Program.h"
#include "os/win32/Win32System.h"
#include "ui/win32/Win32Backend.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    os::Win32System sys;
    ui::Win32Backend backend;
    return RunHinomado(sys, backend);
}
