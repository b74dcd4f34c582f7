#include "Contract.h"

#include "ui/Application.h"
#include "ui/Controls.h"
#include "ui/Form.h"
#include "ui/PopupMenu.h"
#include "ui/Timer.h"

namespace contract {
namespace {

// The main form of every scenario: closing it would end the application, so it stays.
class Host : public ui::Form {
public:
    explicit Host(ui::Application& app) : ui::Form(app, {.className = "ContractHost"}) {}
};

// Two buttons whose tab order runs against their order of creation, and a label between them.
class Pair : public ui::Form {
public:
    explicit Pair(ui::Application& app)
        : ui::Form(app, {.className = "ContractPair", .bounds = {50, 50, 240, 120}}) {}
    std::vector<std::string> clicks;
    ui::Button Second{*this, {.left = 10, .top = 10, .caption = "Second", .tabOrder = 1, .onClick = [this] {
                                  clicks.push_back("Second");
                              }}};
    ui::Label Note{*this, {.left = 10, .top = 40, .text = "note"}};
    ui::Button First{*this, {.left = 100, .top = 10, .caption = "First", .tabOrder = 0, .onClick = [this] {
                                 clicks.push_back("First");
                                 Close();
                             }}};
    // Ends the modal display when Enter never arrives.
    ui::Timer Deadline{*this, {.enabled = false, .interval = 3000, .onTimer = [this] { Close(); }}};
    ui::Timer Press{*this, {.enabled = false, .interval = 200, .onTimer = [this] { OnPress(); }}};
    std::function<void()> OnPress;
};

// The hidden window that the tray icon reports to: its handler opens the popup menu, as the program's
// does, and a timer of its own goes on meanwhile.
class Tray : public ui::Form {
public:
    static constexpr uint32_t kTrayMessage = ui::WmUser + 1;
    explicit Tray(ui::Application& app) : ui::Form(app, {.className = "ContractTray"}) {}
    std::vector<std::string> log;
    ui::PopupMenu Menu1{*this, {}};
    ui::MenuItem One{Menu1, {.caption = "One", .onClick = [this] { log.push_back("One"); }}};
    ui::MenuItem Two{Menu1, {.caption = "Two", .onClick = [this] { log.push_back("Two"); }}};
    ui::Timer Timer1{*this, {.enabled = false, .interval = 100, .onTimer = [this] { OnTick(); }}};
    std::function<void()> OnTick;
    std::function<void()> OnTrayDone;

    void Dispatch(ui::Message& message) override {
        if (message.Msg != kTrayMessage) return ui::Form::Dispatch(message);
        log.push_back("tray in");
        App().GetBackend().ActivateApplicationWindow();
        Menu1.Popup(20, 20);
        log.push_back("tray out");
        if (OnTrayDone) OnTrayDone();
    }
};

// A modal window that opens another from its timer, to show that loops nest and unwind in order.
class Nest : public ui::Form {
public:
    Nest(ui::Application& app, std::string name, std::vector<std::string>& log)
        : ui::Form(app, {.className = "Contract" + name, .bounds = {80, 80, 160, 100}}),
          name_(std::move(name)),
          log_(log) {
        OnShow = [this] { log_.push_back(name_ + " shown"); };
    }
    ui::Timer Timer1{*this, {.enabled = false, .interval = 100, .onTimer = [this] { Tick(); }}};
    Nest* Inner = nullptr;
    int Ticks = 0;
    // Closes after this many ticks; the inner window is opened at the first one.
    int CloseAfter = 2;

    int Run() {
        Timer1.SetEnabled(true);
        ShowModal();
        Timer1.SetEnabled(false);
        log_.push_back(name_ + " ended");
        return Ticks;
    }

private:
    void Tick() {
        ++Ticks;
        if (Ticks == 1 && Inner) Inner->Run();
        if (Ticks >= CloseAfter) Close();
    }
    std::string name_;
    std::vector<std::string>& log_;
};

std::string Join(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) text += (text.empty() ? "" : ", ") + item;
    return "[" + text + "]";
}

// The application with its host and the two-button window, as the key scenarios start.
struct PairScene {
    explicit PairScene(Driver& driver) : app(driver.GetBackend()) {
        app.Initialize();
        app.CreateForm(host);
        app.CreateForm(pair);
    }
    ui::Application app;
    Host* host = nullptr;
    Pair* pair = nullptr;
};

// Shows the window modally and takes one step at each tick of its press timer, the timer stopping before
// the last; the window's deadline ends the display when no step closes it.
void ShowModalWithSteps(Driver& driver, Pair& pair, std::vector<std::function<void()>> steps) {
    size_t next = 0;
    pair.OnPress = [&] {
        if (next + 1 >= steps.size()) pair.Press.SetEnabled(false);
        if (next < steps.size()) steps[next++]();
    };
    pair.Press.SetEnabled(true);
    pair.Deadline.SetEnabled(true);
    driver.AllowTime(5000);
    pair.ShowModal();
    pair.Deadline.SetEnabled(false);
    pair.Press.SetEnabled(false);
    pair.OnPress = nullptr;  // its steps lived in this call
}

std::string FocusAfterShowIsTheFirstTabStop(Driver& driver) {
    PairScene scene(driver);
    Pair* pair = scene.pair;
    pair->Show();
    ui::Control* focused = driver.Focused(*pair);
    std::string error;
    if (focused != &pair->First)
        error = std::string("focus after show on ") + (focused ? focused->Text() : "nothing") + ", not First";
    pair->Hide();
    return error;
}

std::string EnterPressesTheFocusedButtonInsideTheModalLoop(Driver& driver) {
    PairScene scene(driver);
    Pair* pair = scene.pair;
    ShowModalWithSteps(driver, *pair, {[&] { driver.PressEnter(*pair); }});
    if (pair->clicks != std::vector<std::string>{"First"})
        return "clicks " + Join(pair->clicks) + ", not [First]";
    if (pair->Visible()) return "still visible after its button closed it";
    return {};
}

std::string TabMovesTheFocusAlongTheTabOrder(Driver& driver) {
    PairScene scene(driver);
    Pair* pair = scene.pair;
    ui::Control* afterTab = nullptr;
    ShowModalWithSteps(driver, *pair,
                       {[&] { driver.PressTab(*pair); },
                        [&] {
                            afterTab = driver.Focused(*pair);
                            driver.PressEnter(*pair);  // Second: clicked, and the window stays
                        },
                        [&] { pair->Close(); }});
    if (afterTab != &pair->Second)
        return std::string("focus after Tab on ") + (afterTab ? afterTab->Text() : "nothing") +
               ", not Second";
    if (pair->clicks != std::vector<std::string>{"Second"})
        return "clicks " + Join(pair->clicks) + ", not [Second]";
    return {};
}

std::string TimersTickAndModalLoopsNestAndUnwindInOrder(Driver& driver) {
    ui::Application app(driver.GetBackend());
    app.Initialize();
    Host* host = nullptr;
    app.CreateForm(host);
    std::vector<std::string> log;
    Nest* outer = nullptr;
    Nest* inner = nullptr;
    app.CreateForm(outer, "Outer", log);
    app.CreateForm(inner, "Inner", log);
    outer->Inner = inner;
    outer->CloseAfter = 2;
    inner->CloseAfter = 3;
    driver.AllowTime(5000);
    const int ticks = outer->Run();
    const std::vector<std::string> expected{"Outer shown", "Inner shown", "Inner ended", "Outer ended"};
    if (log != expected) return "events " + Join(log) + ", not " + Join(expected);
    if (inner->Ticks != 3) return "the inner window ticked " + std::to_string(inner->Ticks) + " times, not 3";
    // The outer timer went on while the inner loop ran, so it closes at its next tick after that.
    if (ticks < 2) return "the outer window ticked " + std::to_string(ticks) + " times, not 2 or more";
    if (outer->Visible() || inner->Visible()) return "a window is still up";
    return {};
}

std::string EscPressesTheCancelButtonAndSpaceTheFocusedOne(Driver& driver) {
    PairScene scene(driver);
    Pair* pair = scene.pair;
    pair->CancelButton = &pair->Second;
    ShowModalWithSteps(
        driver, *pair,
        {[&] { driver.PressEscape(*pair); },   // Second, though First has the focus; the window stays
         [&] { driver.PressSpace(*pair); }});  // First, which closes the window
    const std::vector<std::string> expected{"Second", "First"};
    if (pair->clicks != expected) return "clicks " + Join(pair->clicks) + ", not " + Join(expected);
    if (pair->Visible()) return "still visible after its button closed it";
    return {};
}

// What happens around a tray message whose handler opens the popup menu: the timer ticks three times
// while the menu is up, and the third tick chooses the menu's second command.
std::vector<std::string> TrayMenuEvents(Driver& driver) {
    ui::Application app(driver.GetBackend());
    app.Initialize();
    Host* host = nullptr;
    Tray* tray = nullptr;
    Pair* pair = nullptr;
    app.CreateForm(host);
    app.CreateForm(tray);
    app.CreateForm(pair);
    int ticks = 0;
    tray->OnTick = [&] {
        ++ticks;
        const bool open = driver.MenuOpen();
        tray->log.push_back(open ? "tick, menu up" : "tick, no menu");
        if (ticks == 3) {
            tray->Timer1.SetEnabled(false);
            driver.ChooseMenuItem(tray->Menu1, 1);
        }
    };
    // A menu that no keys reach is dismissed, so the scenario always ends.
    pair->OnPress = [&] {
        if (driver.MenuOpen()) driver.ChooseMenuItem(tray->Menu1, -1);
    };
    tray->OnTrayDone = [&] { pair->Close(); };
    pair->Press.SetEnabled(false);
    pair->Press.SetInterval(2000);
    pair->Deadline.SetEnabled(true);
    driver.AllowTime(5000);
    pair->OnShow = [&] {
        tray->Timer1.SetEnabled(true);
        pair->Press.SetEnabled(true);
        driver.PostToWindow(*tray, {Tray::kTrayMessage, 1, static_cast<intptr_t>(ui::WmRButtonDown), 0});
    };
    pair->ShowModal();
    pair->Deadline.SetEnabled(false);
    pair->Press.SetEnabled(false);
    tray->Timer1.SetEnabled(false);
    return tray->log;
}

std::string AChosenMenuCommandRunsBeforeTheTrayHandlerReturns(Driver& driver) {
    std::vector<std::string> events;
    for (const std::string& event : TrayMenuEvents(driver))
        if (event.rfind("tick", 0) != 0) events.push_back(event);
    const std::vector<std::string> expected{"tray in", "Two", "tray out"};
    if (events != expected) return "events " + Join(events) + ", not " + Join(expected);
    return {};
}

std::string TimersTickWhileThePopupMenuIsUp(Driver& driver) {
    const std::vector<std::string> events = TrayMenuEvents(driver);
    const std::vector<std::string> expected{"tray in",       "tick, menu up", "tick, menu up",
                                            "tick, menu up", "Two",           "tray out"};
    if (events != expected) return "events " + Join(events) + ", not " + Join(expected);
    return {};
}

}  // namespace

const std::vector<Scenario>& Scenarios() {
    static const std::vector<Scenario> scenarios{
        {"FocusAfterShowIsTheFirstTabStop", FocusAfterShowIsTheFirstTabStop},
        {"EnterPressesTheFocusedButtonInsideTheModalLoop", EnterPressesTheFocusedButtonInsideTheModalLoop},
        {"TabMovesTheFocusAlongTheTabOrder", TabMovesTheFocusAlongTheTabOrder},
        {"TimersTickAndModalLoopsNestAndUnwindInOrder", TimersTickAndModalLoopsNestAndUnwindInOrder},
        {"EscPressesTheCancelButtonAndSpaceTheFocusedOne", EscPressesTheCancelButtonAndSpaceTheFocusedOne},
        {"AChosenMenuCommandRunsBeforeTheTrayHandlerReturns",
         AChosenMenuCommandRunsBeforeTheTrayHandlerReturns},
        {"TimersTickWhileThePopupMenuIsUp", TimersTickWhileThePopupMenuIsUp},
    };
    return scenarios;
}

}  // namespace contract
