// A simulated month of a busy user's program in virtual time: the shutdown countdown every evening, two
// coffee breaks and an eye exercise every hour of uptime each day, and the settings dialog and the tray
// menu opened and closed many times a day. Prints what the headless backend holds (windows, controls,
// running timers, waiting events) after each week: a leak shows as growth. A benchmark: it prints
// figures, it checks nothing.
#include <cstdio>
#include <string>

#include "Sim.h"
#include "forms/MainForm.h"
#include "forms/SetForm.h"
#include "ui/Application.h"

namespace {

void Print(const char* when, const ui::HeadlessBackend::Holdings& h, const Sim& sim) {
    std::printf("%-16s windows %3zu  controls %3zu  timers %2zu  events waiting %2zu  power requests %3zu\n",
                when, h.windows, h.controls, h.timers, h.posted, sim.sys.requests.size());
}

}  // namespace

int main() {
    // Every day at 23:00 the shutdown countdown runs to its end (the fake system only records the
    // request), coffee at 10:00 and 15:00, the eye exercise every hour of uptime.
    const std::string ini =
        "[Setting]\r\nDate_OP1=1\r\nDate_OP2=1\r\nDate_OP3=1\r\nDate_OP4=1\r\nDate_OP5=1\r\nDate_OP6=1\r\n"
        "Date_OP7=1\r\nH=23\r\nM=0\r\nOP1=1\r\nOP2=0\r\nCoffee1=1\r\nCoffeeH1=10\r\nCoffeeM1=0\r\n"
        "Coffee2=1\r\nCoffeeH2=15\r\nCoffeeM2=0\r\nVdtTime=1\r\n[Options]\r\nOP_SOUND=1\r\nOP_OFF=1\r\n";
    Sim sim({.ini = ini});
    sim.Advance(60 * 1000);
    Print("after a minute", sim.backend.Held(), sim);
    int dialogs = 0, menus = 0;
    for (int day = 1; day <= 30; ++day) {
        // Every 20 minutes the user opens the settings dialog and closes it, then opens the tray menu
        // and dismisses it; when another window is up both are refused, as the program does.
        for (int slot = 0; slot < 72; ++slot) {
            sim.Tray(ui::WmLButtonDown);
            if (sim.Visible("TForm2")) {
                sim.backend.ClickControl(Form2->Button1);
                sim.Advance(0);
                ++dialogs;
            }
            sim.Tray(ui::WmRButtonDown);
            if (sim.MenuOpen()) {
                sim.Menu("");
                ++menus;
            }
            sim.Advance(20 * 60 * 1000);
        }
        if (day % 7 == 0 || day == 30) Print(("day " + std::to_string(day)).c_str(), sim.backend.Held(), sim);
    }
    // Past the eye exercise of the hour, nothing is up: every window put back the screen saver it found.
    sim.Advance(10 * 60 * 1000);
    Print("at rest", sim.backend.Held(), sim);
    int shown = 0;
    for (const char* form : {"TForm2", "TForm3", "TForm4", "TForm5"}) shown += sim.Visible(form) ? 1 : 0;
    std::printf(
        "settings dialog closes: %d, tray menus: %d, error boxes: %zu, windows shown at rest: %d, "
        "screen saver on at rest: %s\n",
        dialogs, menus, sim.backend.errorBoxes.size(), shown, sim.sys.screenSaverActive ? "yes" : "no");
    return 0;
}
