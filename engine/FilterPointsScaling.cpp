/*
 * Zooms by whole factors, each axis on its own; a magnify factor above 1 takes precedence over the
 * shrink factor. Pixels and screen conversions are scaled first and then passed to the next
 * filter, while virtual conversions ask the next filter first and then undo the scaling.
 */
#include "engine/FilterPointsScaling.h"

#include "graphics/DrawingSurface.h"

FilterPointsScaling::FilterPointsScaling(FilterPoints* nextFilter)
    : next(nextFilter) {
}

void FilterPointsScaling::setScale(
    int xMagnifyFactor, int xShrinkFactor, int yMagnifyFactor, int yShrinkFactor) {
    xMagnify = xMagnifyFactor;
    xShrink = xShrinkFactor;
    yMagnify = yMagnifyFactor;
    yShrink = yShrinkFactor;
}

bool FilterPointsScaling::filterPixel(DrawingSurface& surface, int& x, int& y, unsigned& colour) {
    // With a magnify factor of 3, x = 5 fills columns 15 to 17; with a shrink factor of 2, x = 4
    // and x = 5 both land on column 2.
    const int firstColumn = xMagnify > 1 ? x * xMagnify : x / xShrink;
    const int columns = xMagnify > 1 ? xMagnify : 1;
    const int firstRow = yMagnify > 1 ? y * yMagnify : y / yShrink;
    const int rows = yMagnify > 1 ? yMagnify : 1;
    for (int i = 0; i < columns; ++i) {
        for (int j = 0; j < rows; ++j) {
            // The next filter may change its arguments, so each pixel of the block starts from
            // fresh copies.
            int px = firstColumn + i;
            int py = firstRow + j;
            unsigned c = colour;
            if (next != nullptr && !next->filterPixel(surface, px, py, c))
                continue;
            surface.rawSetPixel(px, py, c);
        }
    }
    // The block is already plotted, so the surface must not plot the unscaled point as well.
    return false;
}

int FilterPointsScaling::toVirtualX(int x) {
    const int v = next != nullptr ? next->toVirtualX(x) : x;
    return xMagnify > 1 ? v / xMagnify : v * xShrink;
}

int FilterPointsScaling::toVirtualY(int y) {
    const int v = next != nullptr ? next->toVirtualY(y) : y;
    return yMagnify > 1 ? v / yMagnify : v * yShrink;
}

int FilterPointsScaling::toScreenX(int x) {
    const int s = xMagnify > 1 ? x * xMagnify : x / xShrink;
    return next != nullptr ? next->toScreenX(s) : s;
}

int FilterPointsScaling::toScreenY(int y) {
    const int s = yMagnify > 1 ? y * yMagnify : y / yShrink;
    return next != nullptr ? next->toScreenY(s) : s;
}
