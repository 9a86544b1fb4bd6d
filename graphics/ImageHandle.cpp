/*
 * Puts rectangles of a decoded picture onto a surface: plain, keyed, turned, recoloured or shrunk.
 * The plain and keyed draws end in copyClipped, which cuts the rectangle with clipToSurface and
 * then writes whole screen rows when the surface maps directly to screen pixels, or single pixels
 * through setPixel when it does not. The effects draw hands over to that same copy when nothing
 * would change and otherwise plots point by point. The shrunk draw clips for itself, against the
 * window and the dirty area. Source coordinates repeat over the picture, so the clipping is about
 * destinations.
 */
#include "graphics/ImageHandle.h"

#include "engine/BaseEngine.h"
#include "graphics/DrawingSurface.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace {

// Clearing the top byte lets a picture pixel compare equal to a plain 0xRRGGBB key whatever its
// alpha was.
constexpr unsigned colourMask = 0x00FFFFFF;

// Picture coordinates repeat; a negative one wraps too instead of reading outside the picture.
inline int wrap(int value, int size) {
    // A remainder takes the sign of the dividend: -1 % 5 is -1, which becomes 4. The size must be
    // above zero.
    const int r = value % size;
    return r < 0 ? r + size : r;
}

// Brightness is a percentage, and a blendColour of -1 means no blending. A channel of 200 at
// brightness 50 gives 100; averaged with a blend channel of 64 it gives 82.
unsigned adjustColour(unsigned colour, int brightness, int blendColour) {
    double channels[3] = { static_cast<double>((colour >> 16) & 0xFF),
        static_cast<double>((colour >> 8) & 0xFF), static_cast<double>(colour & 0xFF) };
    unsigned result = 0;
    for (int i = 0; i < 3; ++i) {
        const int shift = 16 - 8 * i;
        double channel = static_cast<int>(channels[i]) * brightness / 100.0;
        if (blendColour != -1)
            channel = (channel + ((static_cast<unsigned>(blendColour) >> shift) & 0xFF)) * 0.5;
        // The cap comes after the blend, so a channel pushed past 255 still counts in full: 200 at
        // brightness 150 is 300, and averaged with 0 gives 150. Adding 0.5 before the cut to a
        // whole number rounds to nearest.
        const unsigned value
            = static_cast<unsigned>(static_cast<long long>(std::min(255.0, channel) + 0.5)) & 0xFF;
        result |= value << shift;
    }
    return result;
}

// One row of picture pixels onto one screen row, leaving out the key colour when there is one.
inline void copyRun(const std::uint32_t* from, Uint32* to, int count, bool useKey, unsigned keyColour) {
    if (!useKey) {
        for (int i = 0; i < count; ++i)
            to[i] = from[i] & colourMask;
        return;
    }
    // Rewriting a keyed pixel with what it holds lets the loop run without a branch.
    for (int i = 0; i < count; ++i) {
        const unsigned colour = from[i] & colourMask;
        to[i] = colour != keyColour ? colour : to[i];
    }
}

// One picture pixel over count screen pixels of a row, unless it is the key colour.
inline void fillBlock(Uint32* to, int count, std::uint32_t from, bool useKey, unsigned keyColour) {
    const unsigned colour = from & colourMask;
    if (!useKey || colour != keyColour)
        std::fill_n(to, count, colour);
}

// A row of picture pixels, each over scale screen pixels; the game zooms by 2, so that has a loop of
// its own that the compiler can widen.
inline void stretchRun(
    const std::uint32_t* from, Uint32* to, int count, int scale, bool useKey, unsigned keyColour) {
    if (scale != 2) {
        for (int i = 0; i < count; ++i)
            fillBlock(to + i * scale, scale, from[i], useKey, keyColour);
        return;
    }
    if (!useKey) {
        for (int i = 0; i < count; ++i)
            to[2 * i] = to[2 * i + 1] = from[i] & colourMask;
        return;
    }
    for (int i = 0; i < count; ++i) {
        const unsigned colour = from[i] & colourMask;
        to[2 * i] = colour != keyColour ? colour : to[2 * i];
        to[2 * i + 1] = colour != keyColour ? colour : to[2 * i + 1];
    }
}

} // namespace

ImageHandle::ImageHandle(std::shared_ptr<RawImageData> data)
    : imageData(std::move(data)) {
}

// Needs a picture whose width and height are above zero, because wrap divides by them.
unsigned ImageHandle::pixel(int x, int y) const {
    return imageData->pixelAt(wrap(x, imageData->width), wrap(y, imageData->height)) & colourMask;
}

void ImageHandle::drawImage(
    DrawingSurface& surface, int srcX, int srcY, int destX, int destY, int width, int height) const {
    // With useKey false the 0 is not compared with anything, so black pixels are drawn too.
    copyClipped(surface, srcX, srcY, destX, destY, width, height, false, 0);
}

void ImageHandle::drawImageWithColourKey(DrawingSurface& surface, int srcX, int srcY, int destX, int destY,
    int width, int height, int keyColour) const {
    // The key meets pixels whose top byte is cleared, so a keyColour with bits set there, such as
    // -1, matches nothing and the whole rectangle is drawn.
    copyClipped(surface, srcX, srcY, destX, destY, width, height, true, static_cast<unsigned>(keyColour));
}

void ImageHandle::drawImageWithCornerKey(
    DrawingSurface& surface, int srcX, int srcY, int destX, int destY, int width, int height) const {
    // The bottom right pixel is read for the key before copyClipped gets to make its own checks,
    // so a missing picture has to be caught here.
    if (!exists())
        return;
    copyClipped(surface, srcX, srcY, destX, destY, width, height, true,
        pixel(imageData->width - 1, imageData->height - 1));
}

// Changes the caller's variables in place, and may have done so even when it returns false. The
// source start can end up outside the picture; later reads wrap it.
bool ImageHandle::clipToSurface(const DrawingSurface& surface, int& srcX, int& srcY, int& destX, int& destY,
    int& width, int& height) const {
    if (!exists() || imageData->width <= 0 || imageData->height <= 0 || surface.pixelSurface == nullptr)
        return false;
    const int surfaceWidth = surface.getWidth();
    const int surfaceHeight = surface.getHeight();
    // Cutting on the left moves the source start along by the same amount, so the visible part
    // does not shift: destX -3 with srcX 0 and width 10 becomes destX 0, srcX 3, width 7.
    if (destX < 0) {
        srcX -= destX;
        width += destX;
        destX = 0;
    }
    if (destY < 0) {
        srcY -= destY;
        height += destY;
        destY = 0;
    }
    // A rectangle wholly past the edge gets a negative size: destX 700 on a surface 640 wide gives
    // -60, which the last test turns into false.
    if (destX + width >= surfaceWidth)
        width = surfaceWidth - destX;
    if (destY + height >= surfaceHeight)
        height = surfaceHeight - destY;
    return width > 0 && height > 0;
}

// Uses the same clip as drawImage, so the two agree on what gets written.
bool ImageHandle::coversSurface(const DrawingSurface& surface, int destX, int destY) const {
    int srcX = 0;
    int srcY = 0;
    int width = getWidth();
    int height = getHeight();
    if (!clipToSurface(surface, srcX, srcY, destX, destY, width, height))
        return false;
    const ScreenMapping mapping = surface.screenMapping();
    // ScreenRect edges are inclusive, hence the - 1.
    const ScreenRect whole { 0, 0, surface.getWidth() - 1, surface.getHeight() - 1 };
    const auto same = [](const ScreenRect& a, const ScreenRect& b) {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    };
    // The cover is cut to the clip, so a partial redraw, which writes only its dirty area, says no.
    return mapping.direct && same(mapping.cover(destX, destY, destX + width - 1, destY + height - 1), whole);
}

// Keying and wrapping exist twice here and must stay in step: the indirect branch asks pixel for
// each point, while the direct one wraps by hand and leaves masking and keying to copyRun,
// fillBlock and stretchRun.
void ImageHandle::copyClipped(DrawingSurface& surface, int srcX, int srcY, int destX, int destY, int width,
    int height, bool useKey, unsigned keyColour) const {
    if (!clipToSurface(surface, srcX, srcY, destX, destY, width, height))
        return;

    const RawImageData& picture = *imageData;
    const ScreenMapping mapping = surface.screenMapping();
    if (!mapping.direct) {
        for (int r = 0; r < height; ++r)
            for (int c = 0; c < width; ++c) {
                const unsigned colour = pixel(srcX + c, srcY + r);
                if (!useKey || colour != keyColour)
                    surface.setPixel(destX + c, destY + r, colour);
            }
        return;
    }

    // The same pixels, computed as clipped screen rows: each screen pixel takes the colour of the
    // virtual pixel that covers it.
    const ScreenRect area = mapping.cover(destX, destY, destX + width - 1, destY + height - 1);
    if (area.empty())
        return;
    // The cover may start to the right of destX, so the source column is worked out from the first
    // screen pixel written. With destX 10, srcX 5 and virtual column 12 at area.left, it is 7, or
    // 1 in a picture 6 wide.
    const int firstColumn = mapping.virtualX(area.left);
    const int firstSourceColumn = wrap(srcX + firstColumn - destX, picture.width);
    const size_t rowBytes = static_cast<size_t>(area.right - area.left + 1) * sizeof(Uint32);
    for (int sy = area.top; sy <= area.bottom; ++sy) {
        Uint32* target = surface.pixelRow(sy);
        const int vy = mapping.virtualY(sy);
        // Zoomed in, an unkeyed row repeats the screen row above it when both show the same virtual row.
        if (!useKey && sy > area.top && mapping.virtualY(sy - 1) == vy) {
            // Keyed rows cannot be repeated, since their gaps keep what was painted there before,
            // which can differ between two screen rows.
            std::memcpy(target + area.left, surface.pixelRow(sy - 1) + area.left, rowBytes);
            continue;
        }
        const std::uint32_t* source = picture.row(wrap(srcY + vy - destY, picture.height));
        int column = firstSourceColumn;
        if (mapping.scaleX == 1) {
            int sx = area.left;
            while (sx <= area.right) {
                // Each run stops at the picture's right edge and the next starts at column 0. From
                // column 7 of a picture 10 wide, 25 screen pixels are copied as runs of 3, 10, 10
                // and 2.
                const int run = std::min(area.right - sx + 1, picture.width - column);
                copyRun(source + column, target + sx, run, useKey, keyColour);
                sx += run;
                column = 0;
            }
            continue;
        }
        // Zoomed in: the first block may be cut by the clip on the left and the last on the right;
        // those between are whole.
        const int scale = mapping.scaleX;
        int sx = area.left;
        // firstEnd is the last screen pixel of the first block. At scale 2 with that block at 10
        // and area.left 11, firstEnd is 11: one pixel is filled, and whole blocks start at 12 with
        // the next column. An uncut first block is left to the loop below.
        const int firstEnd = std::min(area.right, mapping.screenX(firstColumn) + scale - 1);
        if (firstEnd - sx + 1 < scale) {
            fillBlock(target + sx, firstEnd - sx + 1, source[column], useKey, keyColour);
            sx = firstEnd + 1;
            if (++column == picture.width)
                column = 0;
        }
        // column stays below the picture's width, so each run has at least one block and the loop
        // ends. From sx 12 to area.right 16 at scale 2 there are two whole blocks, and pixel 16 is
        // left for the final fill.
        for (int blocks = (area.right - sx + 1) / scale; blocks > 0;) {
            const int run = std::min(blocks, picture.width - column);
            stretchRun(source + column, target + sx, run, scale, useKey, keyColour);
            sx += run * scale;
            blocks -= run;
            column += run;
            if (column == picture.width)
                column = 0;
        }
        if (sx <= area.right)
            fillBlock(target + sx, area.right - sx + 1, source[column], useKey, keyColour);
    }
}

void ImageHandle::drawImageWithEffects(DrawingSurface& surface, int srcX, int srcY, int destX, int destY,
    int width, int height, int quarterTurns, int keyX, int keyY, int brightness, int oddColour,
    int thirdColour, int fourthColour, int blendColour) const {
    // These checks come before the key is read, as pixel would use the picture and divide by its
    // size.
    if (!exists() || imageData->width <= 0 || imageData->height <= 0 || surface.pixelSurface == nullptr)
        return;
    // The key is given as a position in the picture, not as a colour; a negative coordinate means
    // no key.
    const bool hasKey = keyX >= 0 && keyY >= 0;
    const unsigned key = hasKey ? pixel(keyX, keyY) : 0;
    if (height < 1)
        return;
    // Each entry holds the x and y step for the next picture column, then for the next picture
    // row. Entry 1 sends columns down and rows left, a clockwise quarter turn.
    static constexpr int steps[4][4] = { { 1, 0, 0, 1 }, { 0, 1, -1, 0 }, { -1, 0, 0, -1 }, { 0, -1, 1, 0 } };
    const int k = wrap(quarterTurns, 4);
    const int ax = steps[k][0];
    const int ay = steps[k][1];
    const int bx = steps[k][2];
    const int by = steps[k][3];
    const bool patterns = oddColour != -1 || thirdColour != -1 || fourthColour != -1;
    const bool adjust = brightness != 100 || blendColour != -1;
    // Unturned and unchanged, the pixels are those of a keyed copy: the same points, dropped at the
    // same edges, plotted in the same order.
    if (k == 0 && !patterns && !adjust) {
        copyClipped(surface, srcX, srcY, destX, destY, width, height, hasKey, key);
        return;
    }
    const int surfaceWidth = surface.getWidth();
    const int surfaceHeight = surface.getHeight();
    const RawImageData& picture = *imageData;
    const ScreenMapping mapping = surface.screenMapping();

    const int firstSourceColumn = wrap(srcX, picture.width);
    for (int r = 0; r < height; ++r) {
        // Finds where the row's first pixel lands, starting from the middle of the rectangle.
        // Unturned, the halves cancel and leave destX and destY + r.
        const int x0 = destX + width / 2 + bx * r - ((ax + bx) * width) / 2;
        const int y0 = destY + height / 2 + by * r - ((ay + by) * height) / 2;
        const std::uint32_t* source = picture.row(wrap(srcY + r, picture.height));
        int column = firstSourceColumn;
        // Both counters advance in the loop header so that the continue statements below cannot
        // leave column behind j.
        for (int j = 0; j < width; ++j, ++column) {
            if (column == picture.width)
                column = 0;
            unsigned colour = source[column] & colourMask;
            if (hasKey && colour == key)
                continue;
            // Points off the surface are dropped rather than folded onto the opposite edge.
            const int px = x0 + ax * j;
            const int py = y0 + ay * j;
            if (px < 0 || px >= surfaceWidth || py < 0 || py >= surfaceHeight)
                continue;
            bool patterned = false;
            if (patterns) {
                // The patterns follow diagonals of the drawn rectangle, counted before turning, so
                // they turn with the picture. A later match overrides an earlier one: 7 matches
                // odd and third and takes the third colour, while 5 matches odd and fourth and
                // takes the fourth.
                const int l = r + j;
                if (oddColour != -1 && l % 2 == 1) {
                    colour = static_cast<unsigned>(oddColour);
                    patterned = true;
                }
                if (thirdColour != -1 && l % 3 == 1) {
                    colour = static_cast<unsigned>(thirdColour);
                    patterned = true;
                }
                if (fourthColour != -1 && l % 4 == 1) {
                    colour = static_cast<unsigned>(fourthColour);
                    patterned = true;
                }
            }
            // Pattern colours go out as given; brightness and blending touch only the picture's
            // own pixels.
            if (!patterned && adjust)
                colour = adjustColour(colour, brightness, blendColour);
            surface.plot(mapping, px, py, colour);
        }
    }
}

void ImageHandle::drawImageShrunk(BaseEngine& engine, DrawingSurface& surface, int destX, int destY, int srcX,
    int srcY, int width, int height, int factor, int keyColour) const {
    if (!exists() || factor <= 0)
        return;
    // width and height are measured in picture pixels, and factor of them make one drawn unit. The
    // division drops a remainder: 103 at factor 4 draws 25.
    const int drawnWidth = width / factor;
    const int drawnHeight = height / factor;
    FilterPoints* f = engine.foreground.filter;
    auto toVirtualX = [f](int v) { return f != nullptr ? f->toVirtualX(v) : v; };
    auto toVirtualY = [f](int v) { return f != nullptr ? f->toVirtualY(v) : v; };
    int left = toVirtualX(0);
    int top = toVirtualY(0);
    int right = toVirtualX(engine.windowWidth);
    int bottom = toVirtualY(engine.windowHeight);
    // A partial redraw narrows the visible range to the dirty rectangle.
    if (!engine.redrawWholeScreen) {
        left = std::max(left, engine.dirtyMinX);
        top = std::max(top, engine.dirtyMinY);
        right = std::min(right, engine.dirtyMaxX);
        bottom = std::min(bottom, engine.dirtyMaxY);
    }
    // firstI and limitI are offsets from destX, the limit being exclusive. With destX 10 and left
    // 40, the first 30 columns are skipped.
    int firstI = destX < left ? left - destX : 0;
    const int limitI = destX + drawnWidth <= right ? drawnWidth : right - destX;
    int firstJ = destY < top ? top - destY : 0;
    const int limitJ = destY + drawnHeight <= bottom ? drawnHeight : bottom - destY;
    if (firstI >= limitI || firstJ >= limitJ)
        return;
    // A step of 0 would make wrap divide by zero and the loops below run forever, so it is at
    // least 1.
    const int stepX = std::max(1, toVirtualX(1) - left);
    const int stepY = std::max(1, toVirtualY(1) - top);
    // Moves the start back until srcX + firstI is a multiple of stepX, so for a given step the
    // chosen columns do not depend on where the visible part begins. With srcX 5, firstI 6 and
    // step 4, firstI becomes 3.
    firstI -= wrap(srcX + firstI, stepX);
    firstJ -= wrap(srcY + firstJ, stepY);
    for (int j = firstJ; j < limitJ; j += stepY)
        for (int i = firstI; i < limitI; i += stepX) {
            const unsigned colour = pixel(srcX + factor * i, srcY + factor * j);
            if (keyColour == -1 || colour != static_cast<unsigned>(keyColour))
                surface.setPixel(destX + i, destY + j, colour);
        }
}
