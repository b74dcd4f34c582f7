// The JPEG decoder on the program's own coffee picture, and on files that are not whole pictures.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "media/DamagedPictures.h"
#include "ui/Picture.h"

namespace {

std::string CoffeeJpeg() {
    std::ifstream in(HINOMADO_COFFEE_JPEG, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

uint8_t Red(uint32_t c) { return c & 0xFF; }
uint8_t Green(uint32_t c) { return (c >> 8) & 0xFF; }
uint8_t Blue(uint32_t c) { return (c >> 16) & 0xFF; }

TEST(DecodeJpeg, TheCoffeePictureIsACupOnDarkBlue) {
    const std::string bytes = CoffeeJpeg();
    ASSERT_GT(bytes.size(), 1000u);
    auto picture = ui::DecodeJpeg(bytes);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Width, 220);
    EXPECT_EQ(picture->Height, 124);
    ASSERT_EQ(picture->Rgb.size(), 220u * 124u * 3u);

    // Count the pixels by kind: the background is the dominant colour, the cup and saucer white, the
    // coffee black.
    std::map<std::string, int> kinds;
    for (int y = 0; y < picture->Height; ++y) {
        for (int x = 0; x < picture->Width; ++x) {
            uint32_t c = picture->PixelAt(x, y);
            if (Blue(c) > Red(c) + 20 && Blue(c) > Green(c) + 10 && Blue(c) < 160)
                ++kinds["dark blue"];
            else if (Red(c) > 200 && Green(c) > 200 && Blue(c) > 200)
                ++kinds["white"];
            else if (Red(c) < 60 && Green(c) < 60 && Blue(c) < 60)
                ++kinds["black"];
        }
    }
    const int all = 220 * 124;
    EXPECT_GT(kinds["dark blue"], all / 2);
    EXPECT_GT(kinds["white"], all / 6);
    EXPECT_GT(kinds["black"], 300);
    // Corners are background; the middle of the cup is white.
    for (auto [x, y] : {std::pair{1, 1}, std::pair{218, 1}, std::pair{1, 122}, std::pair{218, 122}}) {
        uint32_t c = picture->PixelAt(x, y);
        EXPECT_GT(Blue(c), Red(c) + 20) << x << "," << y;
    }
    EXPECT_GT(Red(picture->PixelAt(80, 70)), 200);
}

TEST(DecodeJpeg, APictureThatIsNotWholeFailsCleanly) {
    const std::string bytes = CoffeeJpeg();
    ASSERT_GT(bytes.size(), 1000u);
    for (const DamagedPicture& c : DamagedCopies(bytes)) EXPECT_FALSE(ui::DecodeJpeg(c.bytes)) << c.what;
    // The whole file still decodes after all that.
    EXPECT_TRUE(ui::DecodeJpeg(bytes));
}

TEST(Picture, PixelsOutsideAreBlackAndAnEmptyPictureIsEmpty) {
    ui::Picture p{2, 1, {10, 20, 30, 40, 50, 60}};
    EXPECT_EQ(p.PixelAt(1, 0), 0x3C3228u);
    EXPECT_EQ(p.PixelAt(2, 0), 0u);
    EXPECT_EQ(p.PixelAt(0, -1), 0u);
    EXPECT_FALSE(p.Empty());
    EXPECT_TRUE(ui::Picture{}.Empty());
}

}  // namespace
