#pragma once
// The application object: title, the forms in creation order, the message loop and the exception box.

#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/Backend.h"
#include "ui/Form.h"
#include "ui/Function.h"

namespace ui {

// The framework's own exception class: its message is what the exception box shows. Not a
// std::runtime_error: that class keeps its text in the library's old reference-counted string, whose
// whole implementation a static Windows build would then carry for this one message.
class Exception : public std::exception {
public:
    explicit Exception(std::string what) : what_(std::move(what)) {}
    const char* what() const noexcept override { return what_.c_str(); }

private:
    std::string what_;
};

class Application {
public:
    explicit Application(Backend& backend);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    void Initialize();
    const std::string& Title() const { return title_; }
    void SetTitle(std::string title);
    // The hidden application window (the one that would carry the taskbar button).
    Handle WindowHandle() const { return handle_; }
    // Hides the application window again, so no form of the program gets a taskbar button.
    void HideTaskbarButton() { backend_.HideApplicationWindow(); }

    // Constructs a form, stores it in its global variable, then runs its creation event. The first
    // form created is the main form; closing it ends Run.
    template <class T, class... Args>
    T* CreateForm(T*& global, Args&&... args) {
        auto form = std::make_unique<T>(*this, std::forward<Args>(args)...);
        T* raw = form.get();
        global = raw;
        forms_.push_back({std::move(form), [&global] { global = nullptr; }});
        if (!mainForm_) mainForm_ = raw;
        raw->DoCreate();
        return raw;
    }

    Form* MainForm() const { return mainForm_; }
    bool ShowMainForm = true;

    void Run();
    void Terminate();
    bool Terminated() const { return terminated_; }
    void ProcessMessages();

    void ShowException(const std::exception& e);
    // Runs an event handler the way the message loop does: an exception it raises is shown and the
    // loop goes on.
    void Guard(const Function<void()>& handler);
    void ErrorBox(const std::string& text);

    Backend& GetBackend() const { return backend_; }

private:
    struct OwnedForm {
        std::unique_ptr<Form> form;
        Function<void()> clearGlobal;
    };

    Backend& backend_;
    Handle handle_ = nullptr;
    std::string title_;
    std::vector<OwnedForm> forms_;
    Form* mainForm_ = nullptr;
    bool terminated_ = false;
};

}  // namespace ui
