#include "ui/win32/Win32Internal.h"

#include "os/win32/WideText.h"
#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/win32/Win32Backend.h"

namespace ui::win32 {

Win32Backend& BackendOf(Form& form) { return static_cast<Win32Backend&>(form.App().GetBackend()); }

std::string WindowText(HWND window) {
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return os::Narrow(text);
}

COLORREF Resolve(Color color) {
    return IsSystemColor(color) ? GetSysColor(static_cast<int>(color & 0xFF)) : static_cast<COLORREF>(color);
}

void FailToCreate(const std::string& what) {
    throw Exception(what + u8" を作れません (" + std::to_string(GetLastError()) + ")");
}

BITMAPINFO TopDown32(int width, int height) {
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = -height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    return bi;
}

}  // namespace ui::win32
