/*
 * Shifts points by a fixed offset: added on the way to the screen before the next filter,
 * subtracted on the way back after it. With an offset of 20, virtual 5 becomes 25 and 25 returns
 * to 5.
 */
#include "engine/FilterPointsTranslation.h"

FilterPointsTranslation::FilterPointsTranslation(FilterPoints* nextFilter)
    : next(nextFilter) {
}

void FilterPointsTranslation::setOffset(int xOffsetValue, int yOffsetValue) {
    xOffset = xOffsetValue;
    yOffset = yOffsetValue;
}

bool FilterPointsTranslation::filterPixel(DrawingSurface& surface, int& x, int& y, unsigned& colour) {
    // The caller's own coordinates are changed, so at the end of the chain the surface plots at
    // the shifted place.
    x += xOffset;
    y += yOffset;
    return next != nullptr ? next->filterPixel(surface, x, y, colour) : true;
}

int FilterPointsTranslation::toVirtualX(int x) {
    return (next != nullptr ? next->toVirtualX(x) : x) - xOffset;
}

int FilterPointsTranslation::toVirtualY(int y) {
    return (next != nullptr ? next->toVirtualY(y) : y) - yOffset;
}

int FilterPointsTranslation::toScreenX(int x) {
    return next != nullptr ? next->toScreenX(x + xOffset) : x + xOffset;
}

int FilterPointsTranslation::toScreenY(int y) {
    return next != nullptr ? next->toScreenY(y + yOffset) : y + yOffset;
}
