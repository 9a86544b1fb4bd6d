// Decoding holds to the library's way: the decoded picture blitted plainly onto a fresh ARGB
// surface, then copied element by element. Pictures that only need converting take a shorter road,
// which must leave the very same words, alpha bytes included.
#include "graphics/RawImageData.h"

#include "TestPictures.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Margins {
    int top;
    int bottom;
    int left;
    int right;
};

// The element words the library's plain blit gives, cropped by the margins; empty when it fails.
std::vector<std::uint32_t> byBlit(const std::string& path, const Margins& m, int& width, int& height) {
    SDL_Surface* decoded = IMG_Load(path.c_str());
    if (decoded == nullptr)
        return {};
    SDL_Surface* surface
        = SDL_CreateRGBSurface(0, decoded->w, decoded->h, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000);
    SDL_BlitSurface(decoded, nullptr, surface, nullptr);
    SDL_FreeSurface(decoded);
    width = surface->w - m.left - m.right;
    height = surface->h - m.top - m.bottom;
    std::vector<std::uint32_t> words;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            words.push_back(
                static_cast<const Uint32*>(surface->pixels)[(m.top + y) * surface->pitch / 4 + m.left + x]);
    SDL_FreeSurface(surface);
    return words;
}

void expectSameAsBlit(const std::string& path) {
    for (const Margins& margins : { Margins { 0, 0, 0, 0 }, Margins { 1, 2, 3, 4 } }) {
        int width = 0;
        int height = 0;
        const std::vector<std::uint32_t> expected = byBlit(path, margins, width, height);
        ASSERT_FALSE(expected.empty()) << path;
        RawImageData picture(path);
        ASSERT_TRUE(picture.loadFromFile(path, 0, margins.top, margins.bottom, margins.left, margins.right))
            << path;
        ASSERT_EQ(picture.width, width) << path;
        ASSERT_EQ(picture.height, height) << path;
        const std::vector<std::uint32_t> decoded(picture.pixels.get(), picture.pixels.get() + width * height);
        int differing = 0;
        for (size_t i = 0; i < decoded.size(); ++i)
            differing += decoded[i] != expected[i] ? 1 : 0;
        EXPECT_EQ(differing, 0) << path << " cropped by " << margins.top << ", " << margins.bottom << ", "
                                << margins.left << ", " << margins.right;
    }
}

TEST(PictureDecoding, EveryShippedPictureDecodesAsTheLibrarysBlitLeavesIt) {
    int seen = 0;
    for (const auto& entry : std::filesystem::directory_iterator("images")) {
        expectSameAsBlit(entry.path().string());
        ++seen;
    }
    EXPECT_GE(seen, 21); // every picture of the game folder, JPEG and PNG
}

TEST(PictureDecoding, PicturesThatBlendOrCarryAKeyStillGoThroughTheBlit) {
    // Half-transparent pixels blend onto the fresh surface; a key leaves its pixels untouched (zero).
    const auto colourAt = [](int x, int y) -> std::uint32_t {
        return static_cast<std::uint32_t>((x * 37 + y * 11) & 0xFF) << 24 | 0x00C08040u | (x << 8);
    };
    const std::string opaque = testPictures::writePng("opaque.png", 23, 9, colourAt);
    SDL_Surface* withAlpha
        = SDL_CreateRGBSurface(0, 23, 9, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 23; ++x)
            static_cast<Uint32*>(withAlpha->pixels)[y * withAlpha->pitch / 4 + x] = colourAt(x, y);
    const std::string alphaPath = std::filesystem::path(opaque).parent_path().string() + "/alpha.png";
    ASSERT_EQ(IMG_SavePNG(withAlpha, alphaPath.c_str()), 0);
    SDL_FreeSurface(withAlpha);

    SDL_Surface* paletted = SDL_CreateRGBSurfaceWithFormat(0, 17, 5, 8, SDL_PIXELFORMAT_INDEX8);
    const SDL_Color colours[3] = { { 255, 255, 255, 255 }, { 10, 200, 30, 255 }, { 90, 0, 160, 255 } };
    SDL_SetPaletteColors(paletted->format->palette, colours, 0, 3);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 17; ++x)
            static_cast<Uint8*>(paletted->pixels)[y * paletted->pitch + x] = static_cast<Uint8>((x + y) % 3);
    SDL_SetColorKey(paletted, SDL_TRUE, 0);
    const std::string palettePath = std::filesystem::path(opaque).parent_path().string() + "/keyed.png";
    ASSERT_EQ(IMG_SavePNG(paletted, palettePath.c_str()), 0);
    SDL_FreeSurface(paletted);

    for (const std::string& path : { opaque, alphaPath, palettePath })
        expectSameAsBlit(path);
}

} // namespace
