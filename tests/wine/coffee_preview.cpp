// Shows the program's coffee-break window on its own, as the daily timer will, so that a scenario can
// look at it and photograph it: the real forms, backend, system services and resources, and nothing
// else. Ends when the window closes (after its minute, or on 閉).
#include <windows.h>

#include "forms/Coffee.h"
#include "forms/MainForm.h"
#include "os/win32/Win32System.h"
#include "ui/Application.h"
#include "ui/win32/Win32Backend.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    os::Win32System sys;
    ui::Win32Backend backend;
    ui::Application app(backend);
    app.Initialize();
    app.SetTitle("Hinomado");
    // The coffee window reads its settings from the main form.
    app.CreateForm(Form1, sys);
    app.CreateForm(Form4, sys);
    Form4->ShowModal();
    // As the program's own exit: the settings are written and the tray icon goes.
    Form1->Close();
    return 0;
}
