/*
 * Decodes an image file into a packed array of 32-bit ARGB words, cropped and optionally turned by
 * quarter turns. Unturned pictures that need only a format change are converted straight into the
 * array; the rest are first blitted onto a temporary ARGB surface and then copied point by point.
 * Both ways get their array, width and height from allocate.
 */
#include "graphics/RawImageData.h"

#include "engine/SdlDeleter.h"

#include <SDL_image.h>

#include <limits>
#include <new>
#include <utility>

namespace {

// Whether the library's plain blit of this picture onto a fresh ARGB surface converts each pixel on
// its own: nothing blends, nothing is keyed or tinted, and the converter reads the format.
bool blitOnlyConverts(SDL_Surface& picture) {
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    Uint32 key = 0;
    Uint8 alpha = 0;
    Uint8 red = 0;
    Uint8 green = 0;
    Uint8 blue = 0;
    SDL_GetSurfaceBlendMode(&picture, &mode);
    SDL_GetSurfaceAlphaMod(&picture, &alpha);
    SDL_GetSurfaceColorMod(&picture, &red, &green, &blue);
    // SDL_GetColorKey returns nonzero when the surface has no key, so that is the wanted answer
    // here.
    return mode == SDL_BLENDMODE_NONE && SDL_GetColorKey(&picture, &key) != 0 && alpha == 255 && red == 255
        && green == 255 && blue == 255 && !SDL_ISPIXELFORMAT_INDEXED(picture.format->format)
        && !SDL_ISPIXELFORMAT_FOURCC(picture.format->format);
}

// Rows of three bytes red, green, blue (what the JPEG decoder gives) as opaque ARGB words: the
// library's converter does the same one pixel at a time, at several times the cost.
void rgbToArgb(const Uint8* from, int pitch, std::uint32_t* to, int width, int height) {
    for (int y = 0; y < height; ++y) {
        // Source rows may be padded, so they advance by pitch: 5 pixels take 15 bytes but may sit
        // in a row of 16. The output has no padding. Bytes 0x10, 0x20, 0x30 become 0xFF102030.
        const Uint8* row = from + static_cast<size_t>(y) * static_cast<size_t>(pitch);
        std::uint32_t* out = to + static_cast<size_t>(y) * static_cast<size_t>(width);
        for (int x = 0; x < width; ++x)
            out[x] = 0xFF000000u | static_cast<std::uint32_t>(row[3 * x]) << 16
                | static_cast<std::uint32_t>(row[3 * x + 1]) << 8 | row[3 * x + 2];
    }
}

} // namespace

RawImageData::RawImageData(std::string picturePath)
    : path(std::move(picturePath)) {
}

bool RawImageData::loadFromFile(
    const std::string& file, int quarterTurns, int top, int bottom, int left, int right) {
    // The old pixels go first, so a file that cannot be decoded leaves none behind.
    pixels.reset();
    SdlPtr<SDL_Surface> decoded(IMG_Load(file.c_str()));
    if (!decoded)
        return false;
    // Whole turns drop out: 5 becomes 1.
    int turn = (quarterTurns + 4) % 4;
    if (turn != 1 && turn != 2 && turn != 3)
        turn = 0;
    // Unturned, such a picture goes straight into the pixels in one pass: no surface in between.
    if (turn == 0 && blitOnlyConverts(*decoded)) {
        if (!allocate(decoded->w - left - right, decoded->h - top - bottom))
            return false;
        // A picture cropped to nothing still counts as loaded.
        if (width == 0 || height == 0)
            return true;
        // Points at the first pixel kept by the crop. With top 2, left 3, a pitch of 300 and 3
        // bytes per pixel, that is 609 bytes in.
        const auto* corner = static_cast<const Uint8*>(decoded->pixels) + top * decoded->pitch
            + left * decoded->format->BytesPerPixel;
        if (decoded->format->format == SDL_PIXELFORMAT_RGB24) {
            rgbToArgb(corner, decoded->pitch, pixels.get(), width, height);
            return true;
        }
        return SDL_ConvertPixels(width, height, decoded->format->format, corner, decoded->pitch,
                   SDL_PIXELFORMAT_ARGB8888, pixels.get(), width * 4)
            == 0;
    }

    SdlPtr<SDL_Surface> surface(
        SDL_CreateRGBSurface(0, decoded->w, decoded->h, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000));
    if (!surface)
        return false;
    // The blit takes care of palettes, colour keys and blending, which the direct conversion
    // cannot.
    SDL_BlitSurface(decoded.get(), nullptr, surface.get(), nullptr);
    // Not needed after the blit, so its memory is given back before the final array is requested.
    decoded.reset();

    const int surfaceWidth = surface->w;
    const int surfaceHeight = surface->h;
    const bool odd = quarterTurns % 2 == 1;
    if (!allocate(odd ? surfaceHeight - top - bottom : surfaceWidth - left - right,
            odd ? surfaceWidth - left - right : surfaceHeight - top - bottom))
        return false;

    const Uint32* source = static_cast<const Uint32*>(surface->pixels);
    // The pitch is in bytes, while source is indexed in 4-byte words.
    const int sourceStride = surface->pitch / 4;
    for (int i = 0; i < height; ++i) {
        for (int j = 0; j < width; ++j) {
            int sx = 0;
            int sy = 0;
            // Finds the surface pixel for row i, column j of the result. Without a crop, the
            // result's top left comes from the surface's bottom left for turn 1, its bottom right
            // for turn 2 and its top right for turn 3.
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

bool RawImageData::allocate(int newWidth, int newHeight) {
    // Multiplied in 64 bits, as 50000 by 50000 would overflow an int; its 10,000,000,000 bytes are
    // then refused by the 32-bit limit. The signs are tested separately because two negative sizes
    // give a positive count.
    const long long count = static_cast<long long>(newWidth) * newHeight;
    if (newWidth < 0 || newHeight < 0 || count * 4 > std::numeric_limits<std::uint32_t>::max())
        return false;
    // The words start uninitialised, so the caller has to fill them all. When memory runs out this
    // gives null instead of throwing.
    pixels.reset(new (std::nothrow) std::uint32_t[static_cast<size_t>(count)]);
    if (!pixels)
        return false;
    // Set only once the array exists, so a refused size leaves the old width and height.
    width = newWidth;
    height = newHeight;
    return true;
}
