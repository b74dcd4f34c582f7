// Pictures resampled for a screen of another DPI: smooth when enlarged, averaged when reduced, never
// blocks of repeated pixels.
#include <gtest/gtest.h>

#include <vector>

#include "ui/Resample.h"

namespace {

// A picture of grey levels (red = green = blue), row after row.
ui::Picture Grey(int width, int height, const std::vector<int>& levels) {
    ui::Picture p{width, height, {}};
    for (int v : levels)
        for (int c = 0; c < 3; ++c) p.Rgb.push_back(static_cast<uint8_t>(v));
    return p;
}

std::vector<int> Levels(const ui::Picture& p) {
    std::vector<int> out;
    for (size_t i = 0; i < p.Rgb.size(); i += 3) out.push_back(p.Rgb[i]);
    return out;
}

TEST(Resample, EnlargingBlendsBetweenNeighboursInsteadOfRepeatingThem) {
    // Black and white side by side, twice as wide: the outer pixels keep their colour, the two in the
    // middle are a quarter and three quarters of the way across (doubling would give 0 0 255 255).
    EXPECT_EQ(Levels(ui::Resample(Grey(2, 1, {0, 255}), 4, 1)), (std::vector<int>{0, 64, 191, 255}));
    // One and a half times: the middle pixel of three falls half-way.
    EXPECT_EQ(Levels(ui::Resample(Grey(2, 1, {0, 200}), 3, 1)), (std::vector<int>{0, 100, 200}));
    // Both ways at once: every new row blends the old rows as every new column blends the old columns.
    const ui::Picture big = ui::Resample(Grey(2, 2, {0, 0, 255, 255}), 2, 4);
    EXPECT_EQ(Levels(big), (std::vector<int>{0, 0, 64, 64, 191, 191, 255, 255}));
}

TEST(Resample, ReducingAveragesTheAreaEachPixelCovers) {
    EXPECT_EQ(Levels(ui::Resample(Grey(4, 1, {0, 100, 200, 40}), 2, 1)), (std::vector<int>{50, 120}));
    // Three into two: each new pixel is one and a half old ones.
    EXPECT_EQ(Levels(ui::Resample(Grey(3, 1, {0, 90, 180}), 2, 1)), (std::vector<int>{30, 150}));
}

TEST(Resample, KeepsColoursApartAndAnEvenAreaEven) {
    ui::Picture red{1, 1, {200, 10, 30}};
    const ui::Picture out = ui::Resample(red, 3, 2);
    ASSERT_EQ(out.Rgb.size(), 18u);
    for (size_t i = 0; i < out.Rgb.size(); i += 3)
        EXPECT_EQ((std::vector<int>{out.Rgb[i], out.Rgb[i + 1], out.Rgb[i + 2]}),
                  (std::vector<int>{200, 10, 30}));
}

TEST(Resample, TheSameSizeIsTheSamePictureAndNoSizeIsNoPicture) {
    const ui::Picture p = Grey(2, 1, {7, 9});
    EXPECT_EQ(ui::Resample(p, 2, 1).Rgb, p.Rgb);
    EXPECT_TRUE(ui::Resample(p, 0, 5).Empty());
    EXPECT_TRUE(ui::Resample(ui::Picture{}, 4, 4).Empty());
}

}  // namespace
