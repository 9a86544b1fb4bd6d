/*
 * Works out in integers the room the frame leaves on the desktop and shrinks a window that exceeds
 * it.
 */
#include "engine/WindowPlace.h"

#include <algorithm>

SDL_Rect WindowPlace::choose(const SDL_Rect& desktop, const Frame& frame, const SDL_Rect& wanted) {
    const int roomX = desktop.w - frame.left - frame.right;
    const int roomY = desktop.h - frame.top - frame.bottom;
    // A non-positive size goes back untouched, which also keeps zero out of the divisions below.
    if ((wanted.w <= roomX && wanted.h <= roomY) || wanted.w <= 0 || wanted.h <= 0)
        return wanted;
    // Whole pixels, rounded down on the tighter side so the frame never pokes out.
    int width = roomX;
    int height = static_cast<int>(static_cast<long long>(roomX) * wanted.h / wanted.w);
    // Cross-multiplied in 64 bits to avoid rounding: room 1000x600 and wanted 1280x800 give 768000
    // < 800000, so height binds and the result is 960x600.
    if (static_cast<long long>(roomY) * wanted.w < static_cast<long long>(roomX) * wanted.h) {
        height = roomY;
        width = static_cast<int>(static_cast<long long>(roomY) * wanted.w / wanted.h);
    }
    width = std::max(width, 1);
    height = std::max(height, 1);
    return { desktop.x + frame.left + std::max(0, (roomX - width) / 2),
        desktop.y + frame.top + std::max(0, (roomY - height) / 2), width, height };
}
