// The program's icon and pictures at the size a screen's DPI wants. Every picture list is an icon
// resource drawn at several sizes, so LoadImageW picks (and decompresses) the right one; a menu item or
// a button gets its picture cut from it into a 32-bit bitmap.

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "os/win32/SystemLibrary.h"
#include "resource_ids.h"
#include "ui/win32/GdiOwners.h"
#include "ui/win32/Win32Internal.h"

namespace ui::win32 {

namespace {

using GetSystemMetricsForDpiFn = int WINAPI(int, UINT);

// The sizes the pictures are drawn at: 100 %, 125 %, 150 % and 200 % of their 16 pixels.
constexpr int kPictureSizes[] = {16, 20, 24, 32};

}  // namespace

int PictureSize(int designSize, int dpi) {
    const int wanted = MulDiv(designSize, dpi, 96);
    for (int size : kPictureSizes)
        if (size >= wanted) return size;
    return kPictureSizes[std::size(kPictureSizes) - 1];
}

int SmallIconSize(int dpi) {
    // Windows 10 1607 and later give the size for any DPI; before, every screen has the system's.
    static os::LazySystemFunction<GetSystemMetricsForDpiFn> forDpiFunction(L"user32.dll",
                                                                           "GetSystemMetricsForDpi");
    auto* forDpi = forDpiFunction.Get();
    const int size = forDpi ? forDpi(SM_CXSMICON, static_cast<UINT>(dpi)) : 0;
    return size > 0 ? size : GetSystemMetrics(SM_CXSMICON);
}

HBITMAP PictureBitmap(int resourceId, int index, int size, std::optional<COLORREF> background) {
    const int columns = HINOMADO_PICTURE_COLUMNS(resourceId);
    const int side = columns * size;
    HICON icon = static_cast<HICON>(LoadImageW(
        Instance(), MAKEINTRESOURCEW(HINOMADO_PICTURE_ICON(resourceId)), IMAGE_ICON, side, side, 0));
    if (!icon) return nullptr;
    BITMAPINFO bi = TopDown32(size, size);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC dc = CreateCompatibleDC(nullptr);
    if (bitmap && dc) {
        auto* pixels = static_cast<uint32_t*>(bits);
        const size_t count = static_cast<size_t>(size) * static_cast<size_t>(size);
        auto drawOver = [&](uint32_t under) {
            std::fill(pixels, pixels + count, under);
            Selection selected(dc, bitmap);
            // The bitmap clips the drawing to the one picture that lands on it.
            DrawIconEx(dc, -(index % columns) * size, -(index / columns) * size, icon, side, side, 0, nullptr,
                       DI_NORMAL);
            GdiFlush();
        };
        if (background) {
            drawOver(RGB(GetBValue(*background), GetGValue(*background), GetRValue(*background)));
            for (size_t i = 0; i < count; ++i) pixels[i] |= 0xFF000000u;
        } else {
            // Whether the blend writes the alpha channel of a bitmap differs between systems; what any
            // of them shows over black and over white gives the picture's alpha and its colour
            // premultiplied by it, as a menu item's bitmap wants.
            drawOver(0x00FFFFFFu);
            std::vector<uint32_t> overWhite(pixels, pixels + count);
            drawOver(0);
            for (size_t i = 0; i < count; ++i) {
                const int seen =
                    static_cast<int>((overWhite[i] >> 8) & 0xFF) - static_cast<int>((pixels[i] >> 8) & 0xFF);
                const uint32_t alpha = static_cast<uint32_t>(255 - std::clamp(seen, 0, 255));
                uint32_t pixel = alpha << 24;
                for (int shift = 0; shift < 24; shift += 8)
                    pixel |= std::min((pixels[i] >> shift) & 0xFFu, alpha) << shift;
                pixels[i] = pixel;
            }
        }
    } else if (bitmap) {
        DeleteObject(bitmap);
        bitmap = nullptr;
    }
    if (dc) DeleteDC(dc);
    DestroyIcon(icon);
    return bitmap;
}

}  // namespace ui::win32
