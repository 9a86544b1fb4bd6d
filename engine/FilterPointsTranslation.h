#pragma once

#include "engine/FilterPoints.h"

// Pan: shifts virtual coordinates by an offset before the next filter.
class FilterPointsTranslation final : public FilterPoints {
public:
    explicit FilterPointsTranslation(FilterPoints* next);
    virtual ~FilterPointsTranslation() = default;

    void setOffset(int xOffsetValue, int yOffsetValue);

    bool filterPixel(DrawingSurface& surface, int& x, int& y, unsigned& colour) override;
    int toVirtualX(int x) override;
    int toVirtualY(int y) override;
    int toScreenX(int x) override;
    int toScreenY(int y) override;

    int xOffset = 0;
    int yOffset = 0;
    FilterPoints* next; // not owned
};
