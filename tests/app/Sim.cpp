#include "Sim.h"

#include <fstream>
#include <iterator>

#include "app/Program.h"
#include "core/Platform.h"
#include "forms/Coffee.h"
#include "forms/MainForm.h"
#include "ui/Application.h"

Sim::Sim(Options options) : options_(std::move(options)) {
    sys.exePath = options_.exePath;
    sys.version = {options_.platformId, options_.minorVersion};
    if (!options_.ini.empty()) sys.files[IniPath()] = options_.ini;
    if (options_.coffeePicture) {
        backend.resources[TForm4::kPictureResource] = *options_.coffeePicture;
    } else {
        std::ifstream in(HINOMADO_COFFEE_JPEG, std::ios::binary);
        backend.resources[TForm4::kPictureResource] =
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    sys.elapsedMs = [this] { return backend.Now(); };
    sys.onSleep = [this](uint32_t ms) { backend.Stall(ms); };
    backend.OnWait = [this] {
        GiveTurn(false);
        WaitTurn(true);
    };
    if (options_.start) Start();
}

Sim::~Sim() {
    if (started_ && !finished_) {
        // End the program the way the system would: its loops unwind and the forms are destroyed.
        backend.Post([this] { backend.Quit(); });
        Advance(0);
    }
    if (thread_.joinable()) thread_.join();
}

void Sim::Start() {
    started_ = true;
    backend.Target = backend.Now();
    programTurn_ = true;
    thread_ = std::thread([this] { RunProgram(); });
    WaitTurn(false);
}

void Sim::RunProgram() {
    WaitTurn(true);
    exitCode_ = RunHinomado(sys, backend);
    std::lock_guard<std::mutex> lock(mutex_);
    finished_ = true;
    programTurn_ = false;
    cv_.notify_all();
}

void Sim::GiveTurn(bool toProgram) {
    std::lock_guard<std::mutex> lock(mutex_);
    programTurn_ = toProgram;
    cv_.notify_all();
}

void Sim::WaitTurn(bool program) {
    std::unique_lock<std::mutex> lock(mutex_);
    cv_.wait(lock, [&] { return program ? programTurn_ : (!programTurn_ || finished_); });
}

void Sim::Advance(uint64_t ms) {
    if (!started_ || finished_) return;
    backend.Target = backend.Now() + ms;
    GiveTurn(true);
    WaitTurn(false);
}

void Sim::Do(ui::Function<void()> action) {
    backend.Post(std::move(action));
    Advance(0);
}

void Sim::Tray(uint32_t mouseMessage) { Message(WM_TRAYICON, 1, static_cast<intptr_t>(mouseMessage)); }

void Sim::Message(uint32_t msg, uintptr_t wParam, intptr_t lParam) {
    Do([this, msg, wParam, lParam] {
        ui::Message m{msg, wParam, lParam, 0};
        Form1->App().Guard([&] { Form1->Dispatch(m); });
    });
}

void Sim::Menu(const std::string& caption) {
    backend.ChooseMenuItem(caption);
    Advance(0);
}

void Sim::CloseForm(const std::string& className) {
    Do([this, className] {
        if (const auto* w = backend.Window(className)) w->form->App().Guard([w] { w->form->Close(); });
    });
}

bool Sim::Visible(const std::string& className) const {
    const auto* w = backend.Window(className);
    return w && w->visible;
}

std::string Sim::IniPath() const { return core::IniPathFor(options_.exePath); }

std::string Sim::Ini() const {
    auto it = sys.files.find(IniPath());
    return it == sys.files.end() ? std::string() : it->second;
}
