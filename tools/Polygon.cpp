/*
 * Builds the outlines of basic shapes as lists of corner points, with curves cut into short
 * straight pieces. Nothing is drawn here: each factory returns a new polygon whose last point
 * joins back to its first, and moving one returns a shifted copy.
 */
#include "tools/Polygon.h"

#include <algorithm>
#include <cmath>
#include <numbers>

Polygon Polygon::rect(double x0, double y0, double x1, double y1) {
    return { { x0, y0 }, { x1, y0 }, { x1, y1 }, { x0, y1 } };
}

Polygon Polygon::ellipse(double cx, double cy, double rx, double ry, int segments) {
    std::vector<Point> pts;
    for (int i = 0; i < segments; ++i) {
        double a = 2 * std::numbers::pi * i / segments;
        pts.push_back({ cx + rx * std::cos(a), cy + ry * std::sin(a) });
    }
    return Polygon(std::move(pts));
}

Polygon Polygon::roundRect(double x0, double y0, double x1, double y1, double radius) {
    // The radius may not exceed half the shorter side, or the corner arcs would cross: a 10 by 4
    // box asked for radius 3 gets 2.
    radius = std::min({ radius, (x1 - x0) / 2, (y1 - y0) / 2 });
    std::vector<Point> pts;
    const Point centres[4] = { { x1 - radius, y0 + radius }, { x1 - radius, y1 - radius },
        { x0 + radius, y1 - radius }, { x0 + radius, y0 + radius } };
    for (int corner = 0; corner < 4; ++corner) {
        for (int i = 0; i <= 8; ++i) {
            // Corner 0 is the top right and sweeps from -90 to 0 degrees in nine points. The next
            // corner begins at the angle where this one ends, so joining the arcs gives the
            // straight sides.
            double a = std::numbers::pi / 2 * (corner - 1) + std::numbers::pi / 2 * i / 8;
            pts.push_back(
                { centres[corner].x + radius * std::cos(a), centres[corner].y + radius * std::sin(a) });
        }
    }
    return Polygon(std::move(pts));
}

Polygon Polygon::line(double x0, double y0, double x1, double y1, double width) {
    double dx = x1 - x0, dy = y1 - y0;
    double len = std::hypot(dx, dy);
    // A stroke without length has no direction to divide by, so it becomes a square of side width.
    if (len == 0)
        return rect(x0 - width / 2, y0 - width / 2, x0 + width / 2, y0 + width / 2);
    double nx = -dy / len * width / 2, ny = dx / len * width / 2;
    return { { x0 + nx, y0 + ny }, { x1 + nx, y1 + ny }, { x1 - nx, y1 - ny }, { x0 - nx, y0 - ny } };
}

Polygon Polygon::sector(double cx, double cy, double rx, double ry, double a0, double a1, int segments) {
    std::vector<Point> pts { { cx, cy } };
    for (int i = 0; i <= segments; ++i) {
        double a = a0 + (a1 - a0) * i / segments;
        pts.push_back({ cx + rx * std::cos(a), cy + ry * std::sin(a) });
    }
    return Polygon(std::move(pts));
}

Polygon Polygon::star(double cx, double cy, double outer, double inner, int spikes, double turn) {
    std::vector<Point> pts;
    for (int i = 0; i < spikes * 2; ++i) {
        // The quarter turn back puts the first outer point at the top when turn is 0. Five spikes
        // give ten points, 36 degrees apart.
        double a = turn + std::numbers::pi * i / spikes - std::numbers::pi / 2;
        double r = i % 2 == 0 ? outer : inner;
        pts.push_back({ cx + r * std::cos(a), cy + r * std::sin(a) });
    }
    return Polygon(std::move(pts));
}

Polygon Polygon::translated(double dx, double dy) const {
    Polygon moved = *this;
    for (Point& p : moved.points) {
        p.x += dx;
        p.y += dy;
    }
    return moved;
}
