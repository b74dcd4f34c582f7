/*
 * Implements the screen-saver hold and the single exit path that every pop-up window's hide goes
 * through, restoring the screen saver before the window's own Ending.
 */
#include "forms/PopupWindow.h"

#include "forms/MainForm.h"
#include "ui/Application.h"

void ScreenSaverHold::HoldOff() {
    // Only the first call of a hold records the state, so later calls don't record our own "off".
    if (!holding_) wasActive_ = sys_.ScreenSaverActive();
    holding_ = true;
    sys_.SetScreenSaverActive(false);
}

void ScreenSaverHold::PutBack() {
    if (!holding_) return;
    holding_ = false;
    if (wasActive_) sys_.SetScreenSaverActive(true);
}

PopupWindow::PopupWindow(ui::Application& app, os::System& sys, ui::FormArgs args)
    : ui::Form(app, std::move(args)), sys_(sys), screenSaver_(sys) {
    OnHide = [this] { End(); };
}

void PopupWindow::End() {
    // Set until Begin clears it, so a second hide in one showing does nothing.
    if (ended_) return;
    ended_ = true;
    screenSaver_.PutBack();
    Ending();
}

void PopupWindow::HoldScreenSaver() {
    if (Form1->Settings.Options_OP_OFF) screenSaver_.HoldOff();
}

void PopupWindow::MakeTopmost() { App().GetBackend().SetTopmost(*this); }
