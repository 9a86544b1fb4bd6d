#include "graphics/RawImageData.h"

#include "engine/SdlDeleter.h"

#include <SDL_image.h>

#include <limits>
#include <new>
#include <utility>

RawImageData::RawImageData(std::string picturePath)
    : path(std::move(picturePath)) {
}

bool RawImageData::loadFromFile(
    const std::string& file, int quarterTurns, int top, int bottom, int left, int right) {
    pixels.reset();
    SdlPtr<SDL_Surface> decoded(IMG_Load(file.c_str()));
    if (!decoded)
        return false;
    SdlPtr<SDL_Surface> surface(
        SDL_CreateRGBSurface(0, decoded->w, decoded->h, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000));
    if (!surface)
        return false;
    SDL_BlitSurface(decoded.get(), nullptr, surface.get(), nullptr);
    decoded.reset();

    const int surfaceWidth = surface->w;
    const int surfaceHeight = surface->h;
    const bool odd = quarterTurns % 2 == 1;
    const int newWidth = odd ? surfaceHeight - top - bottom : surfaceWidth - left - right;
    const int newHeight = odd ? surfaceWidth - left - right : surfaceHeight - top - bottom;
    const long long count = static_cast<long long>(newWidth) * newHeight;
    if (newWidth < 0 || newHeight < 0 || count * 4 > std::numeric_limits<std::uint32_t>::max())
        return false;
    pixels.reset(new (std::nothrow) std::uint32_t[static_cast<size_t>(count)]);
    if (!pixels)
        return false;
    width = newWidth;
    height = newHeight;

    int turn = (quarterTurns + 4) % 4;
    if (turn != 1 && turn != 2 && turn != 3)
        turn = 0;
    const Uint32* source = static_cast<const Uint32*>(surface->pixels);
    const int sourceStride = surface->pitch / 4;
    for (int i = 0; i < height; ++i) {
        for (int j = 0; j < width; ++j) {
            int sx = 0;
            int sy = 0;
            switch (turn) {
            case 0:
                sx = left + j;
                sy = top + i;
                break;
            case 1:
                sx = top + i;
                sy = surfaceHeight - 1 - left - j;
                break;
            case 2:
                sx = surfaceWidth - 1 - left - j;
                sy = surfaceHeight - 1 - top - i;
                break;
            default:
                sx = surfaceWidth - 1 - top - i;
                sy = left + j;
                break;
            }
            pixels[static_cast<size_t>(i) * static_cast<size_t>(width) + static_cast<size_t>(j)]
                = source[sy * sourceStride + sx];
        }
    }
    return true;
}
