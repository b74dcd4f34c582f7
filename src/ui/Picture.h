#pragma once
// A decoded picture in memory, and the JPEG decoder that makes one. Both backends show it: the
// real one as a bitmap, the headless one keeps it for tests to look at.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ui {

struct Picture {
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Rgb;  // Width x Height pixels, top row first, three bytes each: red, green, blue

    bool Empty() const { return Width <= 0 || Height <= 0; }
    // The pixel at (x, y) as 0x00BBGGRR, the way the framework spells colours.
    uint32_t PixelAt(int x, int y) const;
};

// Decodes a whole JPEG file with libjpeg. A file that is not a JPEG, is cut short or is damaged in
// any way the library notices gives nullopt, never half a picture.
std::optional<Picture> DecodeJpeg(const std::string& bytes);

}  // namespace ui
