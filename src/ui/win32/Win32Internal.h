#pragma once
// What the files of the Win32 backend share: how a window finds its form or control, colours and
// bitmap headers as GDI wants them, and the window procedure that every form's class uses.

#include <windows.h>

#include <optional>
#include <string>

#include "ui/Types.h"

namespace ui {

class Form;
class Control;
class Win32Backend;

namespace win32 {

// Menu-bar command ids start here, well clear of control ids and the system's own commands.
constexpr unsigned kFirstMenuCommand = 0x1000;

inline HINSTANCE Instance() { return GetModuleHandleW(nullptr); }

// A form's window keeps its Form in the user data, a child control's window its Control.
inline Form* FormOf(HWND hwnd) { return reinterpret_cast<Form*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)); }
inline Control* ControlOf(HWND child) {
    return child ? reinterpret_cast<Control*>(GetWindowLongPtrW(child, GWLP_USERDATA)) : nullptr;
}

Win32Backend& BackendOf(Form& form);
std::string WindowText(HWND window);
// A system colour resolved to what the system shows it as now.
COLORREF Resolve(Color color);
// The header of a 32-bit bitmap whose rows run from the top down.
BITMAPINFO TopDown32(int width, int height);

// The pixels per inch of the system (of the primary screen when the program started) and of the screen a
// window is on; 96 at 100 %.
int SystemDpi();
int WindowDpi(HWND window);
// Grows a client rectangle to the window rectangle of that style at that DPI (the frame and the menu bar
// are larger on a screen of more pixels per inch).
void AdjustWindowForDpi(RECT& rect, DWORD style, bool menu, DWORD exStyle, int dpi);

// The size a picture designed at designSize pixels is shown at on a screen of that DPI: the smallest size
// it is drawn at that is not smaller than its scaled size (the largest when none is large enough).
int PictureSize(int designSize, int dpi);
// The width of the small icon (the tray's, a caption's) at that DPI.
int SmallIconSize(int dpi);
// Picture `index` of the picture resource `resourceId` (a menu list, a button's picture) at size x size
// pixels, as a 32-bit top-down bitmap: with premultiplied alpha over nothing, or opaque over background.
// Null when it cannot be loaded.
HBITMAP PictureBitmap(int resourceId, int index, int size, std::optional<COLORREF> background);

// Without its windows the program cannot run: throws the reason, with the system's error code, for the
// exception box at the top.
[[noreturn]] void FailToCreate(const std::string& what);

LRESULT CALLBACK FormWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace win32
}  // namespace ui
