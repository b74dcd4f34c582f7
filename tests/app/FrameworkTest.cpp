// The framework rules the forms rely on, on the headless backend: the timer rule, modal display and
// the exception box of the message loop.
#include <gtest/gtest.h>

#include <stdexcept>

#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/Timer.h"
#include "ui/headless/HeadlessBackend.h"

namespace {

class TickCounter : public ui::Form {
public:
    explicit TickCounter(ui::Application& app) : ui::Form(app, {.className = "TickCounter"}) {}
    std::vector<uint64_t> ticks;
    ui::Timer Timer1{*this, {.enabled = true, .interval = 1000, .onTimer = [this] { OnTick(); }}};
    std::function<void()> extra;
    ui::HeadlessBackend* backend = nullptr;

private:
    void OnTick() {
        ticks.push_back(backend->Now());
        if (extra) extra();
    }
};

// Runs the loop until virtual time `until`, with a quit posted as the last event.
void RunFor(ui::HeadlessBackend& backend, ui::Application& app, uint64_t until) {
    backend.Target = until;
    backend.RunLoop(app);  // returns when nothing more is due before the target (no driver attached)
}

TEST(TimerRule, EnablingOrChangingTheIntervalRestartsThePeriodButTheSameValueDoesNot) {
    ui::HeadlessBackend backend;
    ui::Application app(backend);
    app.Initialize();
    TickCounter form(app);
    form.backend = &backend;
    RunFor(backend, app, 2500);
    EXPECT_EQ(form.ticks, (std::vector<uint64_t>{1000, 2000}));

    form.Timer1.SetInterval(1000);  // the same value: the period runs on
    RunFor(backend, app, 3000);
    EXPECT_EQ(form.ticks.back(), 3000u);

    RunFor(backend, app, 3400);
    form.Timer1.SetInterval(500);  // a new value: the period starts now
    RunFor(backend, app, 4000);
    EXPECT_EQ(form.ticks.back(), 3900u);

    form.Timer1.SetEnabled(false);
    RunFor(backend, app, 10000);
    EXPECT_EQ(form.ticks.back(), 3900u);
    form.Timer1.SetEnabled(true);  // enabling: one full period from now
    RunFor(backend, app, 10600);
    EXPECT_EQ(form.ticks.back(), 10500u);
    form.Timer1.SetEnabled(true);  // already enabled: nothing changes
    RunFor(backend, app, 11000);
    EXPECT_EQ(form.ticks.back(), 11000u);
}

TEST(TimerRule, AHandlerThatChangesItsOwnIntervalSetsTheNextTick) {
    ui::HeadlessBackend backend;
    ui::Application app(backend);
    app.Initialize();
    TickCounter form(app);
    form.backend = &backend;
    form.extra = [&] { form.Timer1.SetInterval(form.Timer1.Interval() == 1000 ? 60000 : 1000); };
    RunFor(backend, app, 62000);
    EXPECT_EQ(form.ticks, (std::vector<uint64_t>{1000, 61000, 62000}));
}

TEST(MessageLoop, AnExceptionInAHandlerIsShownAndTheLoopGoesOn) {
    ui::HeadlessBackend backend;
    ui::Application app(backend);
    app.Initialize();
    app.SetTitle("Hinomado");
    TickCounter form(app);
    form.backend = &backend;
    int calls = 0;
    form.extra = [&] {
        if (++calls == 1) throw ui::Exception("broken");
        if (calls == 2) throw 42;  // not the framework's: shown with an empty message
    };
    RunFor(backend, app, 3000);
    EXPECT_EQ(form.ticks.size(), 3u);
    EXPECT_EQ(backend.errorBoxes, (std::vector<std::string>{"Hinomado|broken", "Hinomado|"}));
}

TEST(ModalDisplay, CloseEndsItUnlessTheCloseEventRefusesAndEndingTheProgramSkipsTheCloseEvent) {
    ui::HeadlessBackend backend;
    ui::Application app(backend);
    app.Initialize();
    ui::Form main(app, {.className = "Main"});
    TickCounter dialog(app);
    dialog.backend = &backend;
    int closeEvents = 0;
    bool refuse = true;
    dialog.OnClose = [&](ui::CloseAction& action) {
        ++closeEvents;
        if (refuse) action = ui::CloseAction::None;
    };
    // First tick: a refused close; second: an accepted one.
    dialog.extra = [&] {
        if (dialog.ticks.size() == 2) refuse = false;
        dialog.Close();
    };
    backend.Target = 10000;
    dialog.ShowModal();
    EXPECT_EQ(closeEvents, 2);
    EXPECT_EQ(dialog.ticks, (std::vector<uint64_t>{1000, 2000}));
    EXPECT_FALSE(dialog.Visible());

    // The program ends while the window is up: no close event.
    dialog.extra = [&] { app.Terminate(); };
    backend.Target = 20000;
    dialog.ShowModal();
    EXPECT_EQ(closeEvents, 2);
    EXPECT_FALSE(dialog.Visible());
    EXPECT_TRUE(app.Terminated());
}

}  // namespace
