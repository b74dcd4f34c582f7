#pragma once
// Plain types shared by the form framework, its backends and the forms: window handles, rectangles,
// window messages and the message numbers the forms act on.

#include <cstdint>

namespace ui {

// A window as the backend knows it: an HWND under Win32, a token in the headless backend.
using Handle = void*;

struct Rect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};

struct Point {
    int X = 0;
    int Y = 0;
};

struct Message {
    uint32_t Msg = 0;
    uintptr_t WParam = 0;
    intptr_t LParam = 0;
    intptr_t Result = 0;
};

// Message numbers, with the values Windows gives them, spelt so they never meet the <windows.h> macros.
constexpr uint32_t WmClose = 0x0010;
constexpr uint32_t WmQueryEndSession = 0x0011;
constexpr uint32_t WmEndSession = 0x0016;
constexpr uint32_t WmSysCommand = 0x0112;
constexpr uint32_t WmMouseMove = 0x0200;
constexpr uint32_t WmLButtonDown = 0x0201;
constexpr uint32_t WmLButtonUp = 0x0202;
constexpr uint32_t WmLButtonDblClk = 0x0203;
constexpr uint32_t WmRButtonDown = 0x0204;
constexpr uint32_t WmRButtonUp = 0x0205;
constexpr uint32_t WmRButtonDblClk = 0x0206;
constexpr uint32_t WmMButtonDown = 0x0207;
constexpr uint32_t WmUser = 0x0400;

constexpr uintptr_t ScMinimize = 0xF020;

// ShowWindow commands.
constexpr int SwHide = 0;
constexpr int SwShow = 5;

// SetWindowPos flags and insert-after values.
constexpr uint32_t SwpNoSize = 0x0001;
constexpr uint32_t SwpNoMove = 0x0002;
constexpr uint32_t SwpNoZOrder = 0x0004;
constexpr uint32_t SwpNoActivate = 0x0010;
const Handle HwndTop = nullptr;
const Handle HwndBottom = reinterpret_cast<Handle>(1);
const Handle HwndTopMost = reinterpret_cast<Handle>(-1);

enum class CloseAction { None, Hide, Free, Minimize };

}  // namespace ui
