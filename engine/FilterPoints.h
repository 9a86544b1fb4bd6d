#pragma once

class DrawingSurface;

// One link of the chain that every plotted pixel and every mouse position passes.
// Filters are deleted through their own type, so the destructor is not virtual.
class FilterPoints {
public:
    // May move the pixel, recolour it or plot it itself; false tells the surface not to plot it.
    virtual bool filterPixel(DrawingSurface& surface, int& x, int& y, unsigned& colour) = 0;
    virtual int toVirtualX(int x) { return x; }
    virtual int toVirtualY(int y) { return y; }
    virtual int toScreenX(int x) { return x; }
    virtual int toScreenY(int y) { return y; }

protected:
    ~FilterPoints() = default;
};
