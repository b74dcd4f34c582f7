#include "ui/Timer.h"

#include "ui/Application.h"
#include "ui/Form.h"

namespace ui {

Timer::Timer(Form& owner, Args args)
    : OnTimer(std::move(args.onTimer)), owner_(owner), enabled_(args.enabled), interval_(args.interval) {
    Update();
}

Timer::~Timer() { owner_.App().GetBackend().StopTimer(*this); }

void Timer::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    Update();
}

void Timer::SetInterval(uint32_t interval) {
    if (interval == interval_) return;
    interval_ = interval;
    Update();
}

void Timer::Update() {
    Backend& backend = owner_.App().GetBackend();
    if (enabled_ && interval_ > 0)
        backend.StartTimer(*this, interval_);
    else
        backend.StopTimer(*this);
}

void Timer::Tick() {
    if (enabled_ && OnTimer) owner_.App().Guard([this] { OnTimer(); });
}

}  // namespace ui
