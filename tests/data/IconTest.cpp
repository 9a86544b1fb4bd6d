// The desktop icons, decoded with their transparency.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// Fixture whose parameter is the icon's edge length in pixels; it picks the file and scales the
// grid positions. A fatal failure in SetUp skips the test body, so the tests read pixels without
// checking icon for null.
class IconTest : public testing::TestWithParam<int> {
protected:
    void SetUp() override {
        const std::string file
            = std::string(VELKORUM_ICON_DIR) + "/velkorum-" + std::to_string(GetParam()) + ".png";
        SDL_Surface* loaded = IMG_Load(file.c_str());
        ASSERT_NE(loaded, nullptr) << file << ": " << IMG_GetError();
        // ARGB8888 puts alpha in the top byte, then red, green and blue, whatever layout the PNG
        // had; the shifts in alpha and in the tests depend on it. The source surface is freed
        // before the next assertion, so a failed conversion does not leak it.
        icon.reset(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0));
        SDL_FreeSurface(loaded);
        ASSERT_NE(icon, nullptr);
    }

    // The pitch counts bytes and may include padding, so the row is found in bytes before the cast
    // and x then counts whole pixels. Nothing checks the range: x and y must lie inside the icon.
    std::uint32_t at(int x, int y) const {
        return reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(icon->pixels) + y * icon->pitch)[x];
    }
    static int alpha(std::uint32_t pixel) { return static_cast<int>(pixel >> 24); }
    // On the 64 by 64 grid the badge is drawn on.
    int place(double grid) const { return static_cast<int>(grid * GetParam() / 64); }

    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> icon { nullptr, SDL_FreeSurface };
};

TEST_P(IconTest, IsASquareBadgeWithClearCornersAndAnOpaqueInside) {
    const int size = GetParam();
    ASSERT_EQ(icon->w, size);
    ASSERT_EQ(icon->h, size);
    for (const auto& [x, y] :
        { std::pair { 0, 0 }, { size - 1, 0 }, { 0, size - 1 }, { size - 1, size - 1 } })
        EXPECT_EQ(alpha(at(x, y)), 0) << x << "," << y;
    // Positions round down: at size 48, place(6) is 4.5 cut to 4 and place(58) is 43.5 cut to 43,
    // so pixels 4 to 42 must be opaque.
    for (int y = place(6); y < place(58); ++y)
        for (int x = place(6); x < place(58); ++x)
            ASSERT_EQ(alpha(at(x, y)), 255) << x << "," << y;
}

TEST_P(IconTest, ShowsPlayerOnesBlueTankBelowTheSky) {
    int blue = 0;
    for (int y = place(30); y < place(56); ++y)
        for (int x = place(10); x < place(54); ++x) {
            const std::uint32_t p = at(x, y);
            const int r = p >> 16 & 0xFF, g = p >> 8 & 0xFF, b = p & 0xFF;
            // The army's blue: strong and well away from the pale sky above the horizon.
            if (b > 150 && r < 90 && g < 140)
                ++blue;
        }
    // The same rounded bounds as the loops, so the share is exact: at size 48 the area is 20 by
    // 33, or 660, and more than 82 pixels must be blue.
    const int area = (place(56) - place(30)) * (place(54) - place(10));
    EXPECT_GT(blue, area / 8) << "blue pixels " << blue << " of " << area;
    // Sky at the top, grass at the bottom.
    const std::uint32_t sky = at(place(32), place(5));
    EXPECT_GT(static_cast<int>(sky & 0xFF), static_cast<int>(sky >> 16 & 0xFF));
    const std::uint32_t grass = at(place(5), place(50));
    EXPECT_GT(static_cast<int>(grass >> 8 & 0xFF), static_cast<int>(grass & 0xFF));
}

INSTANTIATE_TEST_SUITE_P(Sizes, IconTest, testing::Values(48, 128, 256), testing::PrintToStringParamName());

} // namespace
