#pragma once

class FilterPointsScaling;
class FilterPointsTranslation;

// The view stays on the battlefield: the pan stops where the picture's edge reaches the window's edge,
// at every zoom. The picture is the window's size in virtual pixels, so unzoomed it cannot move at all.
class PanBounds final {
public:
    // The offset nearest to the given one that keeps a picture of the window's size in view, along one
    // axis; magnify and shrink as the zoom filter holds them.
    static int clamp(int offset, int windowSize, int magnify, int shrink);
    // Both offsets of the pan brought within the bounds of the zoom.
    static void keepInView(
        FilterPointsTranslation& pan, const FilterPointsScaling& zoom, int windowWidth, int windowHeight);
};
