#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

struct Point {
    double x = 0;
    double y = 0;
};

// A closed outline, filled by the even-odd rule. The factories build the shapes the art is made of.
class Polygon {
public:
    Polygon() = default;
    Polygon(std::initializer_list<Point> corners)
        : points(corners) { }
    explicit Polygon(std::vector<Point> corners)
        : points(std::move(corners)) { }

    static Polygon rect(double x0, double y0, double x1, double y1);
    static Polygon ellipse(double cx, double cy, double rx, double ry, int segments = 48);
    // Rectangle with corners rounded by radius.
    static Polygon roundRect(double x0, double y0, double x1, double y1, double radius);
    // A straight stroke of the given width with square ends.
    static Polygon line(double x0, double y0, double x1, double y1, double width);
    // Arc of an ellipse from angle a0 to a1 (radians, clockwise on screen from +x), closed through the
    // centre.
    static Polygon sector(
        double cx, double cy, double rx, double ry, double a0, double a1, int segments = 32);
    // Star with alternating outer and inner radius.
    static Polygon star(double cx, double cy, double outer, double inner, int spikes, double turn = 0);

    Polygon translated(double dx, double dy) const;

    std::vector<Point> points;
};
