#include "forms/PopupWindow.h"

#include "ui/Application.h"

void MakeTopmost(ui::Form& form) {
    form.App().GetBackend().SetWindowPos(form.WindowHandle(), ui::HwndTopMost, {},
                                         ui::SwpNoMove | ui::SwpNoSize);
}

void ScreenSaverHold::HoldOff() {
    if (!holding_) wasActive_ = sys_.ScreenSaverActive();
    holding_ = true;
    sys_.SetScreenSaverActive(false);
}

void ScreenSaverHold::PutBack() {
    if (!holding_) return;
    holding_ = false;
    if (wasActive_) sys_.SetScreenSaverActive(true);
}
