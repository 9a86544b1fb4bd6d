#include "battle/PanBounds.h"

#include "engine/FilterPointsScaling.h"
#include "engine/FilterPointsTranslation.h"

#include <algorithm>

int PanBounds::clamp(int offset, int windowSize, int magnify, int shrink) {
    // Virtual x shows at (x + offset) * magnify (or / shrink): the left edge must not pass the
    // window's left edge, nor the right edge its right one. A picture smaller than the window (a
    // shrinking zoom) stays where it is put, within the window.
    const int shown = magnify > 1 ? windowSize / magnify : windowSize * std::max(shrink, 1);
    const int lowest = std::min(shown - windowSize, 0);
    const int highest = std::max(shown - windowSize, 0);
    return std::clamp(offset, lowest, highest);
}

void PanBounds::keepInView(
    FilterPointsTranslation& pan, const FilterPointsScaling& zoom, int windowWidth, int windowHeight) {
    pan.setOffset(clamp(pan.xOffset, windowWidth, zoom.xMagnify, zoom.xShrink),
        clamp(pan.yOffset, windowHeight, zoom.yMagnify, zoom.yShrink));
}
