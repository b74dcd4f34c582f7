#pragma once
// A form's timer. Enabling a disabled timer, or giving it a different interval, starts its period
// afresh; setting the value it already has changes nothing.

#include <cstdint>

#include "ui/Function.h"

namespace ui {

class Form;

class Timer {
public:
    struct Args {
        bool enabled = true;
        uint32_t interval = 1000;
        Function<void()> onTimer{};
    };

    Timer(Form& owner, Args args);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    uint32_t Interval() const { return interval_; }
    void SetInterval(uint32_t interval);

    Form& Owner() const { return owner_; }
    // Called by the backend when the period has run out.
    void Tick();

    Function<void()> OnTimer;

private:
    void Update();

    Form& owner_;
    bool enabled_;
    uint32_t interval_;
};

}  // namespace ui
