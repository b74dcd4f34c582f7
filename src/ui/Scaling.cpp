#include "ui/Scaling.h"

#include <cstdint>

namespace ui {

namespace {

int MulDiv(int value, int numerator, int denominator) {
    if (denominator <= 0) return value;
    const int64_t product = int64_t{value} * numerator;
    const int64_t half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

}  // namespace

int ScaleToDpi(int value, int dpi) { return MulDiv(value, dpi, kDesignDpi); }

int ScaleFromDpi(int pixels, int dpi) { return MulDiv(pixels, kDesignDpi, dpi); }

Rect ScaleToDpi(const Rect& r, int dpi) {
    return {ScaleToDpi(r.Left, dpi), ScaleToDpi(r.Top, dpi), ScaleToDpi(r.Width, dpi),
            ScaleToDpi(r.Height, dpi)};
}

Font ScaleToDpi(Font font, int dpi) {
    font.height = ScaleToDpi(font.height, dpi);
    return font;
}

}  // namespace ui
