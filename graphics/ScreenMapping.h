#pragma once

#include "graphics/ScreenRect.h"

#include <cstdint>

// What a surface's filter chain does to a pixel when the chain is the game's own (an optional pan,
// an optional whole-number zoom, then an engine's clip): virtual (x, y) covers the screen block that
// starts at ((x + offsetX) * scaleX, (y + offsetY) * scaleY), and only the part inside clip is written.
// When direct is false the chain is something else and every pixel must go through it.
struct ScreenMapping {
    bool direct = false;
    int offsetX = 0;
    int offsetY = 0;
    int scaleX = 1;
    int scaleY = 1;
    ScreenRect clip;
    // The surface's rows, kept here so that loops writing pixels need not reread the surface.
    std::uint32_t* pixels = nullptr;
    int stride = 0;

    std::uint32_t* row(int screenYValue) const { return pixels + screenYValue * stride; }

    constexpr int screenX(int virtualX) const { return (virtualX + offsetX) * scaleX; }
    constexpr int screenY(int virtualY) const { return (virtualY + offsetY) * scaleY; }
    // The virtual column or row that covers a screen position inside the clip (never negative there).
    constexpr int virtualX(int screenXValue) const { return screenXValue / scaleX - offsetX; }
    constexpr int virtualY(int screenYValue) const { return screenYValue / scaleY - offsetY; }

    // The clipped screen pixels that the inclusive virtual rectangle covers.
    constexpr ScreenRect cover(int left, int top, int right, int bottom) const {
        return clip.intersect(
            { screenX(left), screenY(top), screenX(right) + scaleX - 1, screenY(bottom) + scaleY - 1 });
    }
};
