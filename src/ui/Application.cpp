#include "ui/Application.h"

namespace ui {

Application::Application(Backend& backend) : backend_(backend) {}

Application::~Application() {
    // Forms go in reverse order of creation, so a form never outlives one it was created after.
    while (!forms_.empty()) {
        forms_.back().clearGlobal();
        forms_.pop_back();
    }
}

void Application::Initialize() {
    if (!handle_) handle_ = backend_.CreateApplicationWindow(*this);
}

void Application::SetTitle(std::string title) {
    title_ = std::move(title);
    backend_.SetApplicationTitle(title_);
}

void Application::Run() {
    if (ShowMainForm && mainForm_) mainForm_->Show();
    if (!terminated_) backend_.RunLoop(*this);
}

void Application::Terminate() {
    if (terminated_) return;
    terminated_ = true;
    backend_.Quit();
}

void Application::ProcessMessages() { backend_.ProcessMessages(*this); }

void Application::ShowException(const std::exception& e) { ErrorBox(e.what()); }

void Application::Guard(const Function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        ShowException(e);
    } catch (...) {
        ShowException(Exception(""));
    }
}

void Application::ErrorBox(const std::string& text) { backend_.ErrorBox(title_, text); }

}  // namespace ui
