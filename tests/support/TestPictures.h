#pragma once

#include "graphics/ImageHandle.h"
#include "graphics/RawImageData.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <unistd.h>

// Pictures made on the spot for tests, in memory or as files in a scratch folder of the test directory.
namespace testPictures {

// A handle on a picture whose pixel (x, y) is colourAt(x, y).
inline ImageHandle make(int width, int height, const std::function<std::uint32_t(int, int)>& colourAt) {
    auto data = std::make_shared<RawImageData>("memory");
    data->width = width;
    data->height = height;
    data->pixels
        = std::make_unique<std::uint32_t[]>(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            data->pixels[static_cast<size_t>(y * width + x)] = colourAt(x, y);
    return ImageHandle(data);
}

// Writes a PNG file with those pixels and returns its path. Each test process has a folder of its own,
// since ctest runs tests side by side.
inline std::string writePng(
    const std::string& name, int width, int height, const std::function<std::uint32_t(int, int)>& colourAt) {
    const std::string folder = "test-pictures/" + std::to_string(getpid());
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/" + name;
    SDL_Surface* surface = SDL_CreateRGBSurface(0, width, height, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            static_cast<Uint32*>(surface->pixels)[y * surface->pitch / 4 + x] = colourAt(x, y);
    IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    return path;
}

} // namespace testPictures
