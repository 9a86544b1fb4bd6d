/*
 * Turns rectangles and text into pixels of one 32-bit surface, and copies pixels between two such
 * surfaces. The rectangle and drawText calls first take a ScreenMapping: when it is direct, pixels
 * are stored straight into clipped screen rows, otherwise each goes through setPixel, which asks
 * the filter chain and then tests the range. The copies and drawTextBlit bypass the filters.
 * Locking is left to the caller, who pairs lockSurface with unlockSurface around the drawing;
 * drawTextBlit alone suspends a lock while it blits.
 */
#include "graphics/DrawingSurface.h"

#include "engine/BaseEngine.h"
#include "engine/FilterPointsScaling.h"
#include "engine/FilterPointsTranslation.h"
#include "engine/Font.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <typeinfo>

// The owner is also the first filter, so until others are put in front of it the chain is the
// engine alone.
DrawingSurface::DrawingSurface(BaseEngine* owner)
    : filter(owner)
    , engine(owner) {
}

void DrawingSurface::reportBadPixel() {
    std::fputs("Error in setting pixel- should never happen!\n", stdout);
    std::fflush(stdout);
}

// Needs a pixelSurface. The range test covers the whole surface, not the engine's window or dirty
// area.
void DrawingSurface::rawSetPixel(int x, int y, unsigned colour) {
    if (x < 0 || x >= pixelSurface->w || y < 0 || y >= pixelSurface->h) {
        reportBadPixel();
        return;
    }
    pixelRow(y)[x] = colour;
}

void DrawingSurface::setPixel(int x, int y, unsigned colour) {
    if (filter != nullptr && !filter->filterPixel(*this, x, y, colour))
        return;
    rawSetPixel(x, y, colour);
}

void DrawingSurface::lockSurface() {
    if (pixelSurface != nullptr && SDL_MUSTLOCK(pixelSurface)) {
        // Locks nest: only the step from 0 to 1 reaches SDL, and only the step back to 0 unlocks.
        // Calls must pair up on the same surface, since an extra unlock would leave -1 and the
        // next lock would then stop at 0 without locking.
        if (++lockCount == 1)
            SDL_LockSurface(pixelSurface);
    }
}

void DrawingSurface::unlockSurface() {
    if (pixelSurface != nullptr && SDL_MUSTLOCK(pixelSurface)) {
        if (--lockCount == 0)
            SDL_UnlockSurface(pixelSurface);
    }
}

void DrawingSurface::copyEntireSurface(const DrawingSurface& source) {
    if (pixelSurface == nullptr || source.pixelSurface == nullptr)
        return;
    // The size comes from this surface alone, so the source must be at least as large. A pitch of
    // 5120 and a height of 800 copy 4,096,000 bytes, row padding included.
    const size_t bytes
        = (static_cast<size_t>(pixelSurface->pitch) / 4 * 4) * static_cast<size_t>(pixelSurface->h);
    std::memcpy(pixelSurface->pixels, source.pixelSurface->pixels, bytes);
}

void DrawingSurface::copyRectangleFrom(const DrawingSurface& source, int x, int y, int width, int height) {
    if (pixelSurface == nullptr || source.pixelSurface == nullptr)
        return;
    const int sourceWidth = source.pixelSurface->w;
    const int sourceHeight = source.pixelSurface->h;
    if (x + width < 0 || y + height < 0 || x >= sourceWidth || y >= sourceHeight)
        return;
    // The rectangle is cut to the source and lands at the same coordinates here. With x = -10 and
    // width = 30, left is 0 and right is 20, so 20 pixels of each row are copied. When x + width
    // is exactly 0 the test above lets it through, and left >= right stops it.
    const int left = std::max(x, 0);
    const int right = std::min(x + width, sourceWidth);
    const int top = std::max(y, 0);
    const int bottom = std::min(y + height, sourceHeight);
    if (left >= right || top >= bottom)
        return;
    // Both buffers are addressed with this surface's pitch: the engine's surfaces share it.
    const int rowStride = stride();
    const Uint32* from = static_cast<const Uint32*>(source.pixelSurface->pixels);
    Uint32* to = static_cast<Uint32*>(pixelSurface->pixels);
    for (int row = top; row < bottom; ++row)
        std::memcpy(to + row * rowStride + left, from + row * rowStride + left,
            static_cast<size_t>(right - left) * sizeof(Uint32));
}

// Accepts an optional translation, then an optional scaling, then an engine, in that order. Every
// early return leaves direct unset, which sends the callers to setPixel. The result is a snapshot:
// take a new one after the chain, the window, the dirty area or the surface changes.
ScreenMapping DrawingSurface::screenMapping() const {
    ScreenMapping mapping;
    if (pixelSurface == nullptr || filter == nullptr)
        return mapping;
    // Asked once per primitive, so the chain is recognised by exact types (both filters are final) and
    // by the owning engine's address before any cast that walks class hierarchies.
    FilterPoints* link = filter;
    if (typeid(*link) == typeid(FilterPointsTranslation)) {
        auto* translation = static_cast<FilterPointsTranslation*>(link);
        mapping.offsetX = translation->xOffset;
        mapping.offsetY = translation->yOffset;
        link = translation->next;
    }
    if (link != nullptr && typeid(*link) == typeid(FilterPointsScaling)) {
        auto* scaling = static_cast<FilterPointsScaling*>(link);
        // A magnification above 1 wins over any shrink. Shrinking alone cannot be put as a
        // whole-number scale, so it stays on the per-pixel path.
        if (scaling->xMagnify > 1)
            mapping.scaleX = scaling->xMagnify;
        else if (scaling->xShrink != 1)
            return mapping;
        if (scaling->yMagnify > 1)
            mapping.scaleY = scaling->yMagnify;
        else if (scaling->yShrink != 1)
            return mapping;
        link = scaling->next;
    }
    // The address comparison settles the usual case without a dynamic_cast, which also turns a
    // null or unknown link into null.
    BaseEngine* clipper = engine != nullptr && link == static_cast<FilterPoints*>(engine)
        ? engine
        : dynamic_cast<BaseEngine*>(link);
    if (clipper == nullptr)
        return mapping;
    // A window larger than the surface would make the per-pixel path report pixels: leave those to it.
    if (clipper->windowWidth > pixelSurface->w || clipper->windowHeight > pixelSurface->h)
        return mapping;
    // Clip edges are inclusive: a window 1280 wide gives columns 0 to 1279. During a partial
    // redraw the clip narrows further to the dirty rectangle.
    mapping.clip = { 0, 0, clipper->windowWidth - 1, clipper->windowHeight - 1 };
    if (clipper->redrawNeeded && !clipper->redrawWholeScreen)
        mapping.clip = mapping.clip.intersect({ clipper->dirtyScreenMinX, clipper->dirtyScreenMinY,
            clipper->dirtyScreenMaxX, clipper->dirtyScreenMaxY });
    mapping.pixels = static_cast<std::uint32_t*>(pixelSurface->pixels);
    mapping.stride = stride();
    mapping.direct = true;
    return mapping;
}

void DrawingSurface::fillRect(
    const ScreenMapping& mapping, int left, int top, int right, int bottom, unsigned colour) {
    // Both corners are inclusive and must already be in order; with left > right this loop plots
    // nothing.
    if (!mapping.direct) {
        for (int x = left; x <= right; ++x)
            for (int y = top; y <= bottom; ++y)
                setPixel(x, y, colour);
        return;
    }
    const ScreenRect area = mapping.cover(left, top, right, bottom);
    if (area.empty())
        return;
    // The + 1 counts the inclusive right edge: columns 10 to 12 are 3 pixels.
    for (int row = area.top; row <= area.bottom; ++row)
        std::fill_n(pixelRow(row) + area.left, area.right - area.left + 1, colour);
}

// Skips a figure only when its extent lies wholly outside the bounds; one that overlaps them is
// drawn whole, not clipped. With boundsRight at 100, a figure starting at x = 100 is skipped by
// default but kept when farInclusive is false. A figure ending exactly on boundsLeft is kept
// either way.
bool DrawingSurface::culled(
    std::initializer_list<double> xs, std::initializer_list<double> ys, bool farInclusive) const {
    if (!boundsEnabled)
        return false;
    const auto [minX, maxX] = std::minmax(xs);
    const auto [minY, maxY] = std::minmax(ys);
    if (maxX < boundsLeft || maxY < boundsTop)
        return true;
    if (farInclusive)
        return minX >= boundsRight || minY >= boundsBottom;
    return minX > boundsRight || minY > boundsBottom;
}

void DrawingSurface::drawRectangle(int x1, int y1, int x2, int y2, unsigned colour) {
    if (culled(x1, y1, x2, y2))
        return;
    // fillRect needs ordered corners, while callers may give any two opposite ones.
    fillRect(screenMapping(), std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2), colour);
}

namespace {

// The rendered text of a solid renderer, freed when it goes out of scope.
SdlPtr<SDL_Surface> renderSolidText(const char* text, unsigned colour, Font* font) {
    if (font == nullptr || font->handle() == nullptr || text == nullptr)
        return nullptr;
    // Splits the colour as 0xRRGGBB: 0xFF8000 gives 255, 128, 0.
    const SDL_Color sdlColour { static_cast<Uint8>((colour >> 16) & 0xFF),
        static_cast<Uint8>((colour >> 8) & 0xFF), static_cast<Uint8>(colour & 0xFF), 0 };
    return SdlPtr<SDL_Surface>(TTF_RenderText_Solid(font->handle(), text, sdlColour));
}

// Calls visit(column, row) for every pixel of the rendered text whose value is not 0, reading values of
// the given width; column by column unless rowsFirst.
template <typename Value, typename Visit>
void visitInk(const SDL_Surface& rendered, bool rowsFirst, Visit visit) {
    const Value* values = static_cast<const Value*>(rendered.pixels);
    const int pitch = rendered.pitch;
    const int width = rendered.w;
    const int height = rendered.h;
    auto at = [=](int column, int row) {
        // The pitch is in bytes and the index in values: with 16-bit values and a pitch of 64, row
        // 2 starts at value 64.
        if (values[(row * pitch) / static_cast<int>(sizeof(Value)) + column] != 0)
            visit(column, row);
    };
    if (rowsFirst) {
        for (int row = 0; row < height; ++row)
            for (int column = 0; column < width; ++column)
                at(column, row);
        return;
    }
    for (int column = 0; column < width; ++column)
        for (int row = 0; row < height; ++row)
            at(column, row);
}

// The same for the rendered surface's depth; any other depth has no ink.
template <typename Visit> void visitInk(const SDL_Surface& rendered, bool rowsFirst, Visit visit) {
    switch (rendered.format->BitsPerPixel) {
    case 8:
        visitInk<Uint8>(rendered, rowsFirst, visit);
        break;
    case 16:
        visitInk<Uint16>(rendered, rowsFirst, visit);
        break;
    case 32:
        visitInk<Uint32>(rendered, rowsFirst, visit);
        break;
    default:
        break;
    }
}

} // namespace

Font* DrawingSurface::fontOrDefault(Font* font) const {
    // Can still be null, without an engine or a default font; renderSolidText then returns nothing
    // and no text is drawn.
    return font == nullptr && engine != nullptr ? engine->defaultFont : font;
}

void DrawingSurface::drawText(int x, int y, const char* text, unsigned colour, Font* font) {
    SdlPtr<SDL_Surface> rendered = renderSolidText(text, colour, fontOrDefault(font));
    if (!rendered)
        return;
    // Taken once for the whole text, as the chain does not change between its pixels. The rendered
    // surface serves only as a mask; plot stores the caller's colour.
    const ScreenMapping mapping = screenMapping();
    // On the direct path every text pixel has a screen block of its own, so the order does not show
    // and the rows can be walked in memory order.
    visitInk(
        *rendered, mapping.direct, [&](int column, int row) { plot(mapping, x + column, y + row, colour); });
}

void DrawingSurface::drawTextBlit(int x, int y, const char* text, unsigned colour, Font* font) {
    SdlPtr<SDL_Surface> rendered = renderSolidText(text, colour, fontOrDefault(font));
    if (!rendered || pixelSurface == nullptr)
        return;
    // SDL must not blit to a locked surface, so a held lock is released for the blit and taken
    // again after it. lockCount stays as it is, so the caller's own unlockSurface still matches.
    const bool relock = SDL_MUSTLOCK(pixelSurface) && lockCount > 0;
    if (relock)
        SDL_UnlockSurface(pixelSurface);
    // These are surface coordinates, with no translation or scaling applied. SDL takes the size
    // from the text, ignores the zeros, and clips at the surface's edges.
    SDL_Rect at { x, y, 0, 0 };
    SDL_BlitSurface(rendered.get(), nullptr, pixelSurface, &at);
    if (relock)
        SDL_LockSurface(pixelSurface);
}
