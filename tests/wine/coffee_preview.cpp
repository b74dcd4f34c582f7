// Shows the program's coffee-break window on its own, as the daily timer will, so that a scenario can
// look at it and photograph it: the real forms, backend, system services and resources, and nothing
// else. Ends when the window closes (after its minute, or on 閉).
// With --damaged-pictures it shows nothing: it decodes damaged copies of the picture, each of which must
// fail without ending the process (the decoder leaves libjpeg by longjmp), then the whole picture again;
// the exit code is the number of cases that went wrong.
#include <windows.h>

#include <string>

#include "forms/Coffee.h"
#include "forms/MainForm.h"
#include "media/DamagedPictures.h"
#include "os/win32/Win32System.h"
#include "ui/Application.h"
#include "ui/Picture.h"
#include "ui/win32/Win32Backend.h"

namespace {

int DamagedPictureFaults(ui::Backend& backend) {
    const std::string bytes = backend.ResourceData(TForm4::kPictureResource).value_or(std::string());
    if (bytes.size() < 1000) return 100;
    int faults = 0;
    for (const DamagedPicture& picture : DamagedCopies(bytes))
        faults += ui::DecodeJpeg(picture.bytes) ? 1 : 0;
    const std::optional<ui::Picture> whole = ui::DecodeJpeg(bytes);
    if (!whole || whole->Width != 220 || whole->Height != 124) faults += 10;
    return faults;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR commandLine, int) {
    os::Win32System sys;
    ui::Win32Backend backend;
    if (std::wstring(commandLine) == L"--damaged-pictures") return DamagedPictureFaults(backend);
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
