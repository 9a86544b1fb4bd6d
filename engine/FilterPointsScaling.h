#pragma once

#include "engine/FilterPoints.h"

// Zoom: one virtual pixel covers a block of screen pixels, or several virtual pixels share one.
class FilterPointsScaling final : public FilterPoints {
public:
    explicit FilterPointsScaling(FilterPoints* next);
    virtual ~FilterPointsScaling() = default;

    void setScale(int xMagnifyFactor, int xShrinkFactor, int yMagnifyFactor, int yShrinkFactor);

    bool filterPixel(DrawingSurface& surface, int& x, int& y, unsigned& colour) override;
    int toVirtualX(int x) override;
    int toVirtualY(int y) override;
    int toScreenX(int x) override;
    int toScreenY(int y) override;

    FilterPoints* next; // not owned; null ends the chain
    int xMagnify = 1;
    int yMagnify = 1;
    int xShrink = 1; // never 0
    int yShrink = 1;
};
