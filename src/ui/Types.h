#pragma once
// Plain types shared by the form framework, its backends and the forms: window handles, rectangles,
// colours, fonts, window messages and the message numbers the forms act on.

#include <cstdint>
#include <string>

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

// One screen: its whole area and the part of it windows should use (without the taskbar), in virtual-
// screen coordinates, and its pixels per inch (96 at 100 %).
struct Monitor {
    Rect bounds;
    Rect workArea;
    int dpi = 96;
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
constexpr uint32_t WmSysKeyDown = 0x0104;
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
// The system's broadcasts about power and the clock, and their power events (wParam).
constexpr uint32_t WmTimeChange = 0x001E;
constexpr uint32_t WmPowerBroadcast = 0x0218;
constexpr uintptr_t PbtApmSuspend = 0x0004;
constexpr uintptr_t PbtApmResumeSuspend = 0x0007;
constexpr uintptr_t PbtApmResumeAutomatic = 0x0012;

constexpr uintptr_t ScMinimize = 0xF020;
constexpr uintptr_t ScClose = 0xF060;
constexpr uintptr_t VkF4 = 0x73;
// WM_SYSKEYDOWN's lParam bit that says Alt was down.
constexpr intptr_t KeyAltDown = intptr_t{1} << 29;

enum class CloseAction { None, Hide, Free, Minimize };

// A colour as Windows stores it, 0x00BBGGRR, or a system colour: the high bit set and the system's colour
// index in the low byte, resolved by the backend when it paints.
using Color = uint32_t;
constexpr Color Rgb(uint8_t r, uint8_t g, uint8_t b) {
    return static_cast<Color>(r) | static_cast<Color>(g) << 8 | static_cast<Color>(b) << 16;
}
constexpr Color SystemColorFlag = 0x80000000u;
constexpr bool IsSystemColor(Color c) { return (c & SystemColorFlag) != 0; }

namespace Colors {
constexpr Color Black = Rgb(0, 0, 0);
constexpr Color Red = Rgb(255, 0, 0);
constexpr Color Navy = Rgb(0, 0, 128);
constexpr Color Fuchsia = Rgb(255, 0, 255);
constexpr Color White = Rgb(255, 255, 255);
constexpr Color SkyBlue = Rgb(166, 202, 240);
constexpr Color Blue = Rgb(0, 0, 255);
constexpr Color WindowText = SystemColorFlag | 8;  // COLOR_WINDOWTEXT
constexpr Color BtnFace = SystemColorFlag | 15;    // COLOR_BTNFACE
}  // namespace Colors

enum FontStyle : uint8_t { Regular = 0, Bold = 1 };

// Every face the program names is a Japanese one, so fonts ask for the Shift-JIS character set.
constexpr uint8_t ShiftJisCharset = 128;

struct Font {
    std::string name{};
    int height = 12;  // character height in pixels
    FontStyle style = Regular;
    Color color = Colors::WindowText;
    uint8_t charset = ShiftJisCharset;

    bool operator==(const Font& o) const {
        return name == o.name && height == o.height && style == o.style && color == o.color && charset == o.charset;
    }
};

enum class Align { None, Client };
enum class Alignment { Left, Right, Center };
enum class Position { Designed, DesktopCenter };

// The extended window style of a layered window, with the value Windows gives it.
constexpr uint32_t WsExLayered = 0x00080000;

// How a canvas draws outlines; Clear draws none.
enum class PenStyle { Solid, Clear };

struct Pen {
    int width = 1;
    PenStyle style = PenStyle::Solid;
    Color color = Colors::Black;

    bool operator==(const Pen& o) const { return width == o.width && style == o.style && color == o.color; }
};

}  // namespace ui
