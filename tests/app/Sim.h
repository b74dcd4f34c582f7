#pragma once
// The whole program on the headless backend with the recording OS, on its own thread. The test and
// the program take turns: the program runs until it waits for the next event past the test's target
// time, then the test goes on. Only one of them ever runs at a time.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "os/fake/FakeSystem.h"
#include "ui/headless/HeadlessBackend.h"

class Sim {
public:
    struct Options {
        uint32_t platformId = 2;
        uint32_t minorVersion = 0;
        std::string exePath = "C:\\Tools\\Hinomado.exe";
        std::string ini{};              // the INI file's bytes before start; empty: no file
        bool start = true;            // start the program in the constructor
        // The bytes of the coffee picture among the program's resources; none: the picture the build made.
        std::optional<std::string> coffeePicture{};
    };

    explicit Sim(Options options);
    Sim() : Sim(Options{}) {}
    ~Sim();
    Sim(const Sim&) = delete;
    Sim& operator=(const Sim&) = delete;

    void Start();
    // Lets virtual time pass.
    void Advance(uint64_t ms);
    // Runs an action on the program's loop now and lets the program react.
    void Do(ui::Function<void()> action);
    void Tray(uint32_t mouseMessage);
    void Message(uint32_t msg, uintptr_t wParam = 0, intptr_t lParam = 0);
    // Chooses a popup-menu item by caption (the menu must be open).
    void Menu(const std::string& caption);
    void CloseForm(const std::string& className);

    bool Visible(const std::string& className) const;
    bool MenuOpen() const { return backend.openMenu != nullptr; }
    bool Finished() const { return finished_; }
    int ExitCode() const { return exitCode_; }
    std::string IniPath() const;
    std::string Ini() const;

    os::FakeSystem sys;
    ui::HeadlessBackend backend;

private:
    void RunProgram();
    void GiveTurn(bool toProgram);
    void WaitTurn(bool program);

    Options options_;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable cv_;
    bool programTurn_ = false;
    bool finished_ = false;
    bool started_ = false;
    int exitCode_ = -1;
};
