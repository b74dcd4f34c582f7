#include <windows.h>

#include <optional>
#include <vector>

#include "os/win32/WideText.h"
#include "ui/Application.h"
#include "ui/Controls.h"
#include "ui/FontFaces.h"
#include "ui/Form.h"
#include "ui/win32/GdiOwners.h"
#include "ui/win32/Win32Backend.h"
#include "ui/win32/Win32Internal.h"

namespace ui {

using namespace win32;

namespace {

// Shapes and pictures onto the device context of a background being erased.
class GdiPainter : public Painter {
public:
    GdiPainter(Win32Backend& backend, HDC dc) : backend_(backend), dc_(dc) {}

    void Fill(const Rect& b, Color color) override {
        RECT r{b.Left, b.Top, b.Left + b.Width, b.Top + b.Height};
        FillRect(dc_, &r, static_cast<HBRUSH>(backend_.Brush(color)));
    }

    void DrawPicture(const Picture& picture, const Rect& b) override {
        // 32-bit top-down rows, blue green red as the DIB wants them.
        std::vector<uint32_t> bits(static_cast<size_t>(picture.Width) * static_cast<size_t>(picture.Height));
        for (size_t i = 0; i < bits.size(); ++i) {
            const uint8_t* p = &picture.Rgb[i * 3];
            bits[i] = static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2];
        }
        BITMAPINFO bi = TopDown32(picture.Width, picture.Height);
        StretchDIBits(dc_, b.Left, b.Top, b.Width, b.Height, 0, 0, picture.Width, picture.Height, bits.data(),
                      &bi, DIB_RGB_COLORS, SRCCOPY);
    }

private:
    Win32Backend& backend_;
    HDC dc_;
};

// The font at the height and in the style asked for, with that face. A negative height asks for that
// character height, as the layouts give it.
HFONT FontWithFace(const Font& font, const std::string& face) {
    return CreateFontW(-font.height, 0, 0, 0, (font.style & Bold) ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                       font.charset, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, os::Widen(face).c_str());
}

// The font in the first face that the system really has with Japanese characters (see JapaneseFace):
// each face tried is made and selected into a screen DC, and the mapper's choice read back.
HFONT JapaneseFont(const Font& font) {
    WindowDc screen(nullptr);
    HFONT tried = nullptr;
    std::string triedFace;
    const std::string face = JapaneseFace(font.name, [&](const std::string& candidate) {
        if (tried) DeleteObject(tried);
        tried = FontWithFace(font, candidate);
        triedFace = candidate;
        // Without a DC to ask, the face asked for is taken as it is.
        if (!screen || !tried) return SelectedFace{candidate, true};
        Selection selected(screen.Get(), tried);
        wchar_t name[LF_FACESIZE]{};
        GetTextFaceW(screen.Get(), LF_FACESIZE, name);
        return SelectedFace{os::Narrow(name), GetTextCharset(screen.Get()) == SHIFTJIS_CHARSET};
    });
    // The last face tried is the one chosen, unless none would do.
    if (face == triedFace && tried) return tried;
    if (tried) DeleteObject(tried);
    return FontWithFace(font, face);
}

}  // namespace

void Win32Backend::EraseBackground(Form& form, void* dc) {
    HDC hdc = static_cast<HDC>(dc);
    RECT client{};
    GetClientRect(static_cast<HWND>(form.WindowHandle()), &client);
    FillRect(hdc, &client, static_cast<HBRUSH>(Brush(form.GetColor())));
    GdiPainter painter(*this, hdc);
    for (const Control* control : form.Controls()) control->PaintBackground(painter);
}

void Win32Backend::Paint(Form& form) {
    HWND hwnd = static_cast<HWND>(form.WindowHandle());
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(hwnd, &ps);
    // The paint handler's drawing goes to this DC, clipped to what needs painting.
    Form* outer = painting_;
    HDC outerDc = static_cast<HDC>(paintDc_);
    painting_ = &form;
    paintDc_ = dc;
    form.App().Guard([&form] { form.DoPaint(); });
    painting_ = outer;
    paintDc_ = outerDc;
    EndPaint(hwnd, &ps);
}

void Win32Backend::Repaint(Form& form) {
    RedrawWindow(static_cast<HWND>(form.WindowHandle()), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

bool Win32Backend::CanDraw(Form& form) {
    if (painting_ == &form) return true;
    HWND hwnd = static_cast<HWND>(form.WindowHandle());
    return hwnd && WindowDc(hwnd);
}

void Win32Backend::DrawEllipse(Form& form, const Rect& b, const Pen& pen, Color brush) {
    // Outside a paint the drawing goes straight to the window.
    const bool inPaint = painting_ == &form;
    std::optional<WindowDc> own;
    if (!inPaint) own.emplace(static_cast<HWND>(form.WindowHandle()));
    HDC dc = inPaint ? static_cast<HDC>(paintDc_) : own->Get();
    if (!dc) return;
    GdiObject made(pen.style == PenStyle::Clear ? nullptr : CreatePen(PS_SOLID, pen.width, Resolve(pen.color)));
    Selection penSelected(dc, made ? made.Get() : GetStockObject(NULL_PEN));
    Selection brushSelected(dc, static_cast<HBRUSH>(Brush(brush)));
    Ellipse(dc, b.Left, b.Top, b.Left + b.Width, b.Top + b.Height);
}

void* Win32Backend::FontHandle(const Font& font) {
    if (font.name.empty()) return GetStockObject(DEFAULT_GUI_FONT);
    std::string key = font.name + "|" + std::to_string(font.height) + "|" + std::to_string(font.style) + "|" +
                      std::to_string(font.charset);
    return fonts_.FindOrMake(key, [&]() -> void* {
        return font.charset == ShiftJisCharset ? JapaneseFont(font) : FontWithFace(font, font.name);
    });
}

void* Win32Backend::Brush(Color color) {
    COLORREF rgb = Resolve(color);
    return brushes_.FindOrMake(rgb, [rgb] { return CreateSolidBrush(rgb); });
}

Point Win32Backend::TextExtent(const Font& font, const std::string& text) {
    std::wstring wide = os::Widen(text);
    WindowDc screen(nullptr);
    SIZE size{};
    if (!screen) return {0, 0};
    Selection selected(screen.Get(), static_cast<HFONT>(FontHandle(font)));
    GetTextExtentPoint32W(screen.Get(), wide.c_str(), static_cast<int>(wide.size()), &size);
    if (wide.empty()) {
        TEXTMETRICW tm{};
        GetTextMetricsW(screen.Get(), &tm);
        size.cy = tm.tmHeight;
    }
    return {size.cx, size.cy};
}

void* Win32Backend::ButtonBitmap(int resourceId, int dpi) {
    // Picture buttons are drawn at 16 pixels at 96 dpi.
    const int size = PictureSize(16, dpi);
    return buttonBitmaps_.FindOrMake({resourceId, 0, size}, [&] {
        return PictureBitmap(resourceId, 0, size, GetSysColor(COLOR_BTNFACE));
    });
}

}  // namespace ui
