#pragma once

#include "graphics/ScreenMapping.h"

#include <SDL.h>

#include <initializer_list>

class BaseEngine;
class FilterPoints;
class Font;

// One 32-bit ARGB pixel surface and every primitive that draws on it. Every pixel a primitive
// produces follows the plotting rule: through the filter chain, then a range test, then the store.
// When the chain is the game's own, primitives may compute the same pixels as screen rows
// (screenMapping); tests hold both paths to the same result.
class DrawingSurface final {
public:
    explicit DrawingSurface(BaseEngine* owner);

    // The plotting rule.
    void setPixel(int x, int y, unsigned colour);
    // Steps 2 and 3 of the plotting rule: range test and store, no filter.
    void rawSetPixel(int x, int y, unsigned colour);

    void lockSurface();
    void unlockSurface();

    // Bulk copies between the engine's two surfaces, which share size and pitch. No filter.
    void copyEntireSurface(const DrawingSurface& source);
    void copyRectangleFrom(const DrawingSurface& source, int x, int y, int width, int height);

    void drawRectangle(int x1, int y1, int x2, int y2, unsigned colour);
    void drawText(int x, int y, const char* text, unsigned colour, Font* font);
    void drawTextBlit(int x, int y, const char* text, unsigned colour, Font* font);

    // Lines and figures.
    void drawLine(double x1, double y1, double x2, double y2, unsigned colour);
    void drawThickLine(double x1, double y1, double x2, double y2, unsigned colour, int thickness);
    void drawShortenedLine(
        int x1, int y1, int x2, int y2, int startGap, int endGap, unsigned colour, int thickness);
    void drawArrow(int x1, int y1, int x2, int y2, int startGap, int endGap, unsigned colour, int thickness,
        int headSize);
    void drawTriangle(double x1, double y1, double x2, double y2, double x3, double y3, unsigned colour);
    void fillBetweenEdges(
        double xLeft, double xRight, double yA1, double yB1, double yA2, double yB2, unsigned colour);
    void drawOval(int x1, int y1, int x2, int y2, unsigned colour);
    void drawHollowOval(
        int x1, int y1, int x2, int y2, int innerX1, int innerY1, int innerX2, int innerY2, unsigned colour);
    // Fills a simple polygon by cutting ears; works on copies, so the caller's arrays stay as they are.
    void drawPolygon(int count, const double* xs, const double* ys, unsigned colour);
    static double getAngle(double x1, double y1, double x2, double y2);

    int getWidth() const { return pixelSurface != nullptr ? pixelSurface->w : 0; }
    int getHeight() const { return pixelSurface != nullptr ? pixelSurface->h : 0; }
    // Pixel (x, y) without any test; for copies, readers and the fast paths.
    Uint32* pixelRow(int y) const { return static_cast<Uint32*>(pixelSurface->pixels) + y * stride(); }
    Uint32 rawGetPixel(int x, int y) const { return pixelRow(y)[x]; }
    int stride() const { return static_cast<int>(static_cast<unsigned>(pixelSurface->pitch) / 4u); }

    // The fast path: how this surface's chain maps pixels right now (direct only for the game's own chain).
    ScreenMapping screenMapping() const;
    // Exactly what setPixel(x, y, colour) leaves on the surface, for a mapping taken from this surface.
    inline void plot(const ScreenMapping& mapping, int x, int y, unsigned colour);
    // Exactly what plotting every pixel of the inclusive virtual rectangle leaves (any filling order).
    void fillRect(const ScreenMapping& mapping, int left, int top, int right, int bottom, unsigned colour);

    FilterPoints* filter; // not owned
    int lockCount = 0;
    SDL_Surface* pixelSurface = nullptr; // not owned: the engine creates and frees it
    BaseEngine* engine;
    bool boundsEnabled = false;
    int boundsTop = 0;
    int boundsBottom = 0;
    int boundsLeft = 0;
    int boundsRight = 0;

private:
    static void reportBadPixel();
    // The culling rectangle's test: whether a figure with these defining values is skipped. With
    // farInclusive false a value exactly on boundsRight or boundsBottom still counts as inside.
    bool culled(
        std::initializer_list<double> xs, std::initializer_list<double> ys, bool farInclusive = true) const;
    // The same for a figure defined by two points or two opposite corners.
    bool culled(double x1, double y1, double x2, double y2) const { return culled({ x1, x2 }, { y1, y2 }); }
    // The given font, else the engine's default; what drawText and drawTextBlit render with.
    Font* fontOrDefault(Font* font) const;
};

inline void DrawingSurface::plot(const ScreenMapping& mapping, int x, int y, unsigned colour) {
    if (!mapping.direct) {
        setPixel(x, y, colour);
        return;
    }
    if (mapping.scaleX == 1 && mapping.scaleY == 1) {
        const int sx = mapping.screenX(x);
        const int sy = mapping.screenY(y);
        if (mapping.clip.contains(sx, sy))
            mapping.row(sy)[sx] = colour;
        return;
    }
    const ScreenRect block = mapping.cover(x, y, x, y);
    for (int py = block.top; py <= block.bottom; ++py) {
        std::uint32_t* row = mapping.row(py);
        for (int px = block.left; px <= block.right; ++px)
            row[px] = colour;
    }
}
