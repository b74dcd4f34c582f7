#include "ui/Resample.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace ui {

namespace {

struct Tap {
    int index;
    float weight;
};

// For each of `to` new pixels along one axis, the old pixels it is made of and their weights (summing
// to 1).
std::vector<std::vector<Tap>> Taps(int from, int to) {
    std::vector<std::vector<Tap>> taps(static_cast<size_t>(to));
    const double ratio = static_cast<double>(from) / to;
    for (int i = 0; i < to; ++i) {
        std::vector<Tap>& t = taps[static_cast<size_t>(i)];
        if (to >= from) {
            // The new pixel's centre between the two old centres around it.
            const double centre = std::clamp((i + 0.5) * ratio - 0.5, 0.0, static_cast<double>(from - 1));
            const int left = static_cast<int>(centre);
            const float frac = static_cast<float>(centre - left);
            t.push_back({left, 1.0f - frac});
            if (frac > 0.0f && left + 1 < from) t.push_back({left + 1, frac});
            continue;
        }
        // The span [start, end) of old pixels the new one covers, partly covered ones weighted by how much.
        const double start = i * ratio;
        const double end = (i + 1) * ratio;
        for (int k = static_cast<int>(start); k < from && k < end; ++k) {
            const double covered = std::min(end, k + 1.0) - std::max(start, static_cast<double>(k));
            if (covered > 0) t.push_back({k, static_cast<float>(covered / ratio)});
        }
    }
    return taps;
}

uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L)); }

}  // namespace

Picture Resample(const Picture& source, int width, int height) {
    if (width <= 0 || height <= 0 || source.Empty()) return {};
    if (width == source.Width && height == source.Height) return source;
    const auto across = Taps(source.Width, width);
    const auto down = Taps(source.Height, height);
    // Rows first, to the new width, then columns, to the new height.
    std::vector<float> rows(static_cast<size_t>(source.Height) * width * 3);
    for (int y = 0; y < source.Height; ++y) {
        const uint8_t* in = &source.Rgb[static_cast<size_t>(y) * source.Width * 3];
        float* out = &rows[static_cast<size_t>(y) * width * 3];
        for (int x = 0; x < width; ++x)
            for (const Tap& tap : across[static_cast<size_t>(x)])
                for (int c = 0; c < 3; ++c) out[x * 3 + c] += tap.weight * in[tap.index * 3 + c];
    }
    Picture result{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 3)};
    for (int y = 0; y < height; ++y) {
        uint8_t* out = &result.Rgb[static_cast<size_t>(y) * width * 3];
        for (int x = 0; x < width * 3; ++x) {
            float v = 0;
            for (const Tap& tap : down[static_cast<size_t>(y)])
                v += tap.weight * rows[static_cast<size_t>(tap.index) * width * 3 + x];
            out[x] = ToByte(v);
        }
    }
    return result;
}

}  // namespace ui
