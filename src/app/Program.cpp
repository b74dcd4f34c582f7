#include "app/Program.h"

#include "core/Platform.h"
#include "forms/Coffee.h"
#include "forms/MainForm.h"
#include "forms/SetForm.h"
#include "forms/TimeForm.h"
#include "forms/VdtForm.h"
#include "ui/Application.h"

int RunHinomado(os::System& sys, ui::Backend& backend) {
    // One copy per file name: the guard is named after the executable's file name alone, in any case.
    const std::string name = core::GuardName(sys.ExePath());
    if (sys.OpenNamedMutex(name)) return 0;
    os::System::CreatedMutex guard = sys.CreateNamedMutex(name);
    if (guard.AlreadyExisted) return 0;  // another start won the race between the two calls
    if (guard.AccessDenied) return 0;    // a copy runs elevated: its guard is there, out of our reach

    {
        ui::Application app(backend);
        try {
            app.Initialize();
            app.SetTitle("Hinomado");
            app.CreateForm(Form1, sys);
            app.CreateForm(Form2, sys, *Form1);
            app.CreateForm(Form3, sys);
            app.CreateForm(Form4, sys);
            app.CreateForm(Form5, sys);
            app.Run();
        } catch (const std::exception& e) {
            // The framework's own exceptions and the library's (bad_alloc, out_of_range) alike.
            app.ShowException(e);
        } catch (...) {
            app.ShowException(ui::Exception(""));
        }
    }
    if (guard.Handle) sys.ReleaseMutex(guard.Handle);
    return 0;
}
