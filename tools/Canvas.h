#pragma once

#include "tools/Colour.h"
#include "tools/Picture.h"
#include "tools/Polygon.h"

#include <functional>
#include <vector>

// A colour at a point of the canvas, for gradients and textures.
using Paint = std::function<Colour(double x, double y)>;

// A picture being painted: premultiplied floating-point pixels, shapes filled with supersampled
// coverage so edges come out smooth. Starts fully transparent.
class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return w; }
    int height() const { return h; }

    // Affine placement of everything filled afterwards; save/restore nest.
    void save();
    void restore();
    void translate(double dx, double dy);
    void scale(double sx, double sy);
    void rotate(double radians);

    void fill(const Polygon& shape, const Colour& colour);
    void fill(const Polygon& shape, const Paint& paint);
    // The union of the shapes in one pass, so overlaps do not darken soft edges.
    void fill(const std::vector<Polygon>& shapes, const Paint& paint);
    void fill(const std::vector<Polygon>& shapes, const Colour& colour);
    // The outline of a shape as a stroke of the given width, centred on its edges.
    void stroke(const Polygon& shape, double width, const Colour& colour);
    // Every pixel, painted at its centre (device coordinates, the transform is not used).
    void fillAll(const Paint& paint);
    // Source-over blend of one device pixel.
    void blend(int x, int y, const Colour& colour);
    // Another canvas laid over this one with its top-left at (x, y), device coordinates.
    void draw(const Canvas& other, int x, int y);

    double alphaAt(int x, int y) const { return px[index(x, y)].a; }

    // Opaque picture: transparent parts show the matte colour.
    Picture flatten(const Colour& matte) const;
    // Keyed picture: pixels less than half covered and open to the picture's edge become the key colour;
    // the rest are laid over the matte and kept at least keyDistance away from the key so none of them
    // vanishes when drawn.
    Picture flattenKeyed(std::uint32_t keyRgb, const Colour& matte) const;
    // Straight 8-bit red, green, blue and alpha per pixel, for pictures that keep their transparency.
    std::vector<std::uint8_t> straightRgba() const;

    static constexpr int keyDistance = 30;

private:
    struct Premultiplied {
        double r = 0, g = 0, b = 0, a = 0;
    };
    struct Affine {
        double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    };

    size_t index(int x, int y) const { return static_cast<size_t>(y) * static_cast<size_t>(w) + x; }
    Point apply(const Point& p) const;

    int w;
    int h;
    std::vector<Premultiplied> px;
    Affine current;
    std::vector<Affine> saved;
};
