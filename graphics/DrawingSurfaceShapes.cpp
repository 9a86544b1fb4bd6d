// Lines, triangles, ovals and polygons. Figures keep real coordinates and round only when a pixel is
// produced; every pixel goes through plot() in the order the figure produces it, because recording
// filters see that order.

#include "graphics/DrawingSurface.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <numbers>
#include <utility>
#include <vector>

namespace {

constexpr double pi = std::numbers::pi;
constexpr double fullTurn = 2.0 * pi;

struct Point {
    double x;
    double y;
};

// Truncation, not floor: the rounding is trunc(v + 0.5) also for negative v.
inline int toPixel(double v) {
    return static_cast<int>(v + 0.5);
}

inline Point moved(double x, double y, double distance, double angle) {
    return { x + distance * std::cos(angle), y + distance * std::sin(angle) };
}

// Into [0, 2pi). Differences of two getAngle values lie within one turn, so one correction each way
// suffices; the second catches a tiny negative value that rounds up to a whole turn.
inline double normalised(double angle) {
    if (angle < 0.0)
        angle += fullTurn;
    if (angle >= fullTurn)
        angle -= fullTurn;
    return angle;
}

// Plots column x from row `from` down to row `to`, both included; nothing when to < from.
inline void plotColumn(
    DrawingSurface& surface, const ScreenMapping& mapping, int x, int from, int to, unsigned colour) {
    for (int y = from; y <= to; ++y)
        surface.plot(mapping, x, y, colour);
}

inline void plotSpan(
    DrawingSurface& surface, const ScreenMapping& mapping, int x, int y1, int y2, unsigned colour) {
    plotColumn(surface, mapping, x, std::min(y1, y2), std::max(y1, y2), colour);
}

// The normalised left, top, right and bottom of a rectangle given by two opposite corners, with the
// centre and squared half-axes of the ellipse it bounds.
struct Ellipse {
    Ellipse(int x1, int y1, int x2, int y2)
        : left(std::min(x1, x2))
        , top(std::min(y1, y2))
        , right(std::max(x1, x2))
        , bottom(std::max(y1, y2))
        , cx((left + right) * 0.5)
        , cy((top + bottom) * 0.5) {
        const double width = static_cast<double>(right) - left;
        const double height = static_cast<double>(bottom) - top;
        ax2 = width * width * 0.25;
        ay2 = height * height * 0.25;
    }

    // The column's share of the ellipse expression; adding rowTerm(y) gives the whole expression.
    double columnTerm(int x) const { return (x - cx) * (x - cx) / ax2; }
    double rowTerm(int y) const { return (y - cy) * (y - cy) / ay2; }

    int left;
    int top;
    int right;
    int bottom;
    double cx;
    double cy;
    double ax2 = 0.0;
    double ay2 = 0.0;
};

// The corner i + 1 of three points is convex when, going round the centroid in the direction of increasing
// angle from point i, point i + 1 comes before point i + 2.
bool convexCorner(const Point& a, const Point& b, const Point& c) {
    const double mx = (a.x + b.x + c.x) / 3.0;
    const double my = (a.y + b.y + c.y) / 3.0;
    const double toA = DrawingSurface::getAngle(mx, my, a.x, a.y);
    const double toB = DrawingSurface::getAngle(mx, my, b.x, b.y);
    const double toC = DrawingSurface::getAngle(mx, my, c.x, c.y);
    return normalised(toB - toA) < normalised(toC - toA);
}

// Whether p lies less than half a turn after the edge from `from` to `to`, seen from `from`.
bool aheadOfEdge(const Point& from, const Point& to, const Point& p) {
    return normalised(DrawingSurface::getAngle(from.x, from.y, p.x, p.y)
               - DrawingSurface::getAngle(from.x, from.y, to.x, to.y))
        < pi;
}

bool insideTriangle(const Point& a, const Point& b, const Point& c, const Point& p) {
    return aheadOfEdge(a, b, p) && aheadOfEdge(b, c, p) && aheadOfEdge(c, a, p);
}

} // namespace

double DrawingSurface::getAngle(double x1, double y1, double x2, double y2) {
    if (x1 == x2)
        return y1 > y2 ? 1.5 * pi : 0.5 * pi;
    const double angle = std::atan((y2 - y1) / (x2 - x1));
    return x1 > x2 ? angle + pi : angle;
}

void DrawingSurface::drawLine(double x1, double y1, double x2, double y2, unsigned colour) {
    if (culled(x1, y1, x2, y2))
        return;
    // More samples than pixels on purpose: the line never has a gap, at the cost of some repeats.
    const int steps = std::abs(toPixel(x2) - toPixel(x1)) + std::abs(toPixel(y2) - toPixel(y1)) + 2;
    const double dx = (x2 - x1) / steps;
    const double dy = (y2 - y1) / steps;
    const ScreenMapping mapping = screenMapping();
    if (mapping.direct && (dx == 0.0 || dy == 0.0)) {
        // Straight across or down, as the grid draws: a step is under a pixel, so the samples cover
        // every pixel between the first and the last without a gap, a rectangle one pixel wide.
        const int xFirst = static_cast<int>(x1 + 0.5 + 0 * dx);
        const int xLast = static_cast<int>(x1 + 0.5 + steps * dx);
        const int yFirst = static_cast<int>(y1 + 0.5 + 0 * dy);
        const int yLast = static_cast<int>(y1 + 0.5 + steps * dy);
        fillRect(mapping, std::min(xFirst, xLast), std::min(yFirst, yLast), std::max(xFirst, xLast),
            std::max(yFirst, yLast), colour);
        return;
    }
    if (mapping.direct && mapping.scaleX == 1 && mapping.scaleY == 1) {
        // The chain decided once, so the loop holds nothing but the samples.
        const ScreenRect clip = mapping.clip;
        const int offsetX = mapping.offsetX;
        const int offsetY = mapping.offsetY;
        std::uint32_t* const pixels = mapping.pixels;
        const int stride = mapping.stride;
        for (int i = 0; i <= steps; ++i) {
            const int x = static_cast<int>(x1 + 0.5 + i * dx) + offsetX;
            const int y = static_cast<int>(y1 + 0.5 + i * dy) + offsetY;
            if (clip.contains(x, y))
                pixels[y * stride + x] = colour;
        }
        return;
    }
    for (int i = 0; i <= steps; ++i)
        plot(mapping, static_cast<int>(x1 + 0.5 + i * dx), static_cast<int>(y1 + 0.5 + i * dy), colour);
}

void DrawingSurface::drawThickLine(
    double x1, double y1, double x2, double y2, unsigned colour, int thickness) {
    if (culled(x1, y1, x2, y2))
        return;
    if (thickness < 2) {
        drawLine(x1, y1, x2, y2, colour);
        return;
    }
    const double a = getAngle(x1, y1, x2, y2);
    const double r = thickness / 2.0;
    const Point p1 = moved(x1, y1, r, a - 5.0 * pi / 4.0);
    const Point p3 = moved(x1, y1, r, a + 5.0 * pi / 4.0);
    const Point p2 = moved(x2, y2, r, a + pi - 5.0 * pi / 4.0);
    const Point p4 = moved(x2, y2, r, a + pi + 5.0 * pi / 4.0);
    drawTriangle(p1.x, p1.y, p3.x, p3.y, p2.x, p2.y, colour);
    drawTriangle(p2.x, p2.y, p4.x, p4.y, p1.x, p1.y, colour);
}

void DrawingSurface::drawShortenedLine(
    int x1, int y1, int x2, int y2, int startGap, int endGap, unsigned colour, int thickness) {
    if (culled(x1, y1, x2, y2))
        return;
    const double a = getAngle(x1, y1, x2, y2);
    const Point start = moved(x1, y1, startGap, a);
    const Point end = moved(x2, y2, endGap, a + pi);
    if (thickness > 1)
        drawThickLine(start.x, start.y, end.x, end.y, colour, thickness);
    else
        drawLine(start.x, start.y, end.x, end.y, colour);
}

void DrawingSurface::drawArrow(
    int x1, int y1, int x2, int y2, int startGap, int endGap, unsigned colour, int thickness, int headSize) {
    if (culled(x1, y1, x2, y2))
        return;
    const double a = getAngle(x1, y1, x2, y2);
    const double back = a + pi;
    const Point tip = moved(x2, y2, endGap, back);
    const Point start = moved(x1, y1, startGap, a);
    if (thickness > 1) {
        // A thick shaft would poke out of the head's sides near the tip, so it stops short.
        const Point shaftEnd = moved(x2, y2, 1.5 * thickness + endGap, back);
        drawThickLine(start.x, start.y, shaftEnd.x, shaftEnd.y, colour, thickness);
    } else {
        drawLine(start.x, start.y, tip.x, tip.y, colour);
    }
    const Point side1 = moved(tip.x, tip.y, headSize, back + pi / 6.0);
    const Point side2 = moved(tip.x, tip.y, headSize, back - pi / 6.0);
    drawTriangle(tip.x, tip.y, side1.x, side1.y, side2.x, side2.y, colour);
}

void DrawingSurface::drawTriangle(
    double x1, double y1, double x2, double y2, double x3, double y3, unsigned colour) {
    if (culled({ x1, x2, x3 }, { y1, y2, y3 }))
        return;
    Point a { x1, y1 };
    Point b { x2, y2 };
    Point c { x3, y3 };
    if (a.x > b.x)
        std::swap(a, b);
    if (c.x < b.x)
        std::swap(c, b);
    if (a.x > b.x)
        std::swap(a, b);
    if (a.x != b.x && b.x != c.x) {
        // Split at xb: the long edge a-c against the two short ones.
        const double ym = (b.x - a.x) * (c.y - a.y) / (c.x - a.x) + a.y;
        fillBetweenEdges(a.x, b.x, a.y, b.y, a.y, ym, colour);
        fillBetweenEdges(b.x, c.x, b.y, c.y, ym, c.y, colour);
    } else if (a.x != b.x) {
        fillBetweenEdges(a.x, c.x, a.y, b.y, a.y, c.y, colour);
    } else {
        fillBetweenEdges(a.x, c.x, a.y, c.y, b.y, c.y, colour);
    }
}

void DrawingSurface::fillBetweenEdges(
    double xLeft, double xRight, double yA1, double yB1, double yA2, double yB2, unsigned colour) {
    if (culled({ xLeft, xRight }, { yA1, yB1, yA2, yB2 }, false))
        return;
    if (xLeft > xRight) {
        std::swap(xLeft, xRight);
        std::swap(yA1, yB1);
        std::swap(yA2, yB2);
    }
    const ScreenMapping mapping = screenMapping();
    const int left = toPixel(xLeft);
    const int right = toPixel(xRight);
    if (left == right) {
        plotColumn(*this, mapping, left, toPixel(yA1), toPixel(yB1), colour);
        return;
    }
    plotSpan(*this, mapping, left, toPixel(yA1), toPixel(yA2), colour);
    const double width = xRight - xLeft;
    for (int x = left + 1; x < right; ++x) {
        const double yA = (yB1 - yA1) * (x - xLeft) / width + yA1;
        const double yB = (yB2 - yA2) * (x - xLeft) / width + yA2;
        plotColumn(*this, mapping, x, toPixel(std::min(yA, yB)), toPixel(std::max(yA, yB)), colour);
    }
    plotSpan(*this, mapping, right, toPixel(yB1), toPixel(yB2), colour);
}

void DrawingSurface::drawOval(int x1, int y1, int x2, int y2, unsigned colour) {
    if (culled(x1, y1, x2, y2))
        return;
    const Ellipse oval(x1, y1, x2, y2);
    const ScreenMapping mapping = screenMapping();
    for (int x = oval.left; x <= oval.right; ++x) {
        const double column = oval.columnTerm(x);
        for (int y = oval.top; y <= oval.bottom; ++y)
            if (column + oval.rowTerm(y) <= 1.0)
                plot(mapping, x, y, colour);
    }
}

void DrawingSurface::drawHollowOval(
    int x1, int y1, int x2, int y2, int innerX1, int innerY1, int innerX2, int innerY2, unsigned colour) {
    // Only the outer rectangle produces pixels, so it alone decides the culling.
    if (culled(x1, y1, x2, y2))
        return;
    const Ellipse outer(x1, y1, x2, y2);
    const Ellipse inner(innerX1, innerY1, innerX2, innerY2);
    const ScreenMapping mapping = screenMapping();
    for (int x = outer.left; x <= outer.right; ++x) {
        const double outerColumn = outer.columnTerm(x);
        const double innerColumn = inner.columnTerm(x);
        for (int y = outer.top; y <= outer.bottom; ++y)
            if (outerColumn + outer.rowTerm(y) <= 1.0 && innerColumn + inner.rowTerm(y) >= 1.0)
                plot(mapping, x, y, colour);
    }
}

void DrawingSurface::drawPolygon(int count, const double* xs, const double* ys, unsigned colour) {
    if (count <= 0)
        return;
    if (count == 1) {
        plot(screenMapping(), static_cast<int>(xs[0]), static_cast<int>(ys[0]), colour);
        return;
    }
    if (count == 2) {
        drawLine(xs[0], ys[0], xs[1], ys[1], colour);
        return;
    }
    std::vector<Point> corners;
    corners.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        corners.push_back({ xs[i], ys[i] });

    while (corners.size() >= 3) {
        const size_t n = corners.size();
        bool cut = false;
        for (size_t i = 0; i < n && !cut; ++i) {
            const size_t i1 = (i + 1) % n;
            const size_t i2 = (i + 2) % n;
            const Point& a = corners[i];
            const Point& b = corners[i1];
            const Point& c = corners[i2];
            if (!convexCorner(a, b, c))
                continue;
            bool ear = true;
            if (n > 3) {
                for (size_t j = 0; j < n && ear; ++j)
                    if (j != i && j != i1 && j != i2 && insideTriangle(a, b, c, corners[j]))
                        ear = false;
            }
            if (!ear)
                continue;
            drawTriangle(a.x, a.y, b.x, b.y, c.x, c.y, colour);
            if (n == 3)
                return;
            corners.erase(corners.begin() + static_cast<std::ptrdiff_t>(i1));
            cut = true;
        }
        if (!cut)
            return; // no ear: not a simple polygon in the expected winding
    }
}
