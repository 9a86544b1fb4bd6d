/*
 * Rasterises polygons with soft edges into floating-point pixels and converts the result to 8-bit
 * pictures. Points given to fill and stroke pass through the current transform, which save and
 * restore keep on a stack; fillAll, blend and draw take device coordinates and ignore it. Fill
 * turns coverage into alpha, and everything painted reaches the pixels through blend, so the order
 * of calls is the order of layers. The flatten functions and straightRgba only read the pixels, so
 * painting can go on after them.
 */
#include "tools/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
// Samples per pixel along each axis.
constexpr int samples = 5;

// Colour channels run from 0 to 255 as doubles. Rounds to nearest, then clamps, so 127.5 gives 128
// and 300 gives 255 instead of wrapping round in the cast.
std::uint8_t toByte(double v) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}
} // namespace

Canvas::Canvas(int width, int height)
    : w(width)
    , h(height)
    , px(static_cast<size_t>(width) * height) {
}

void Canvas::save() {
    saved.push_back(current);
}

// Needs an earlier save that has not been restored yet, as back() on an empty stack is undefined.
void Canvas::restore() {
    current = saved.back();
    saved.pop_back();
}

// The offset is measured in the current local axes, not in pixels: after scale(2, 2), translate(3,
// 0) moves later shapes 6 pixels.
void Canvas::translate(double dx, double dy) {
    current.e += current.a * dx + current.c * dy;
    current.f += current.b * dx + current.d * dy;
}

// Leaves e and f alone, so shapes grow about the current local origin rather than the canvas
// corner.
void Canvas::scale(double sx, double sy) {
    current.a *= sx;
    current.b *= sx;
    current.c *= sy;
    current.d *= sy;
}

// Works from a copy because a and b are overwritten before c and d are computed from their old
// values. With y pointing down, a positive angle turns clockwise on screen: a quarter turn takes
// (1, 0) to (0, 1).
void Canvas::rotate(double radians) {
    double cs = std::cos(radians), sn = std::sin(radians);
    Affine m = current;
    current.a = m.a * cs + m.c * sn;
    current.b = m.b * cs + m.d * sn;
    current.c = -m.a * sn + m.c * cs;
    current.d = -m.b * sn + m.d * cs;
}

Point Canvas::apply(const Point& p) const {
    return { current.a * p.x + current.c * p.y + current.e, current.b * p.x + current.d * p.y + current.f };
}

void Canvas::fill(const Polygon& shape, const Colour& colour) {
    fill(std::vector<Polygon> { shape }, [colour](double, double) { return colour; });
}

void Canvas::fill(const Polygon& shape, const Paint& paint) {
    fill(std::vector<Polygon> { shape }, paint);
}

void Canvas::fill(const std::vector<Polygon>& shapes, const Colour& colour) {
    fill(shapes, [colour](double, double) { return colour; });
}

void Canvas::fill(const std::vector<Polygon>& shapes, const Paint& paint) {
    std::vector<std::vector<Point>> device;
    // The bounds start inside out, so an empty list, or shapes wholly beyond the right or bottom
    // edge, leave an empty box and return early below.
    double minX = w, minY = h, maxX = 0, maxY = 0;
    for (const Polygon& shape : shapes) {
        std::vector<Point> pts;
        for (const Point& p : shape.points) {
            Point q = apply(p);
            minX = std::min(minX, q.x);
            minY = std::min(minY, q.y);
            maxX = std::max(maxX, q.x);
            maxY = std::max(maxY, q.y);
            pts.push_back(q);
        }
        device.push_back(std::move(pts));
    }
    // x1 and y1 are exclusive. A shape from x = 2.3 to 4.6 gives columns 2 to 5, clipped to the
    // canvas.
    int x0 = std::max(0, static_cast<int>(std::floor(minX)));
    int y0 = std::max(0, static_cast<int>(std::floor(minY)));
    int x1 = std::min(w, static_cast<int>(std::ceil(maxX)) + 1);
    int y1 = std::min(h, static_cast<int>(std::ceil(maxY)) + 1);
    if (x0 >= x1 || y0 >= y1)
        return;

    // One flag per sample in the box. Flags are set, not added up, which makes overlapping shapes
    // a union.
    const int sw = (x1 - x0) * samples, sh = (y1 - y0) * samples;
    std::vector<std::uint8_t> hit(static_cast<size_t>(sw) * sh, 0);
    std::vector<double> crossings;
    for (const std::vector<Point>& pts : device) {
        for (int sy = 0; sy < sh; ++sy) {
            // Samples sit at the centres of their cells: pixel row 10 is tested at 10.1, 10.3,
            // 10.5, 10.7 and 10.9.
            double y = y0 + (sy + 0.5) / samples;
            crossings.clear();
            for (size_t i = 0; i < pts.size(); ++i) {
                const Point& p = pts[i];
                const Point& q = pts[(i + 1) % pts.size()];
                // Counting one end as inclusive makes a corner lying exactly on the sample line
                // count once when the outline passes through it. Horizontal edges never qualify,
                // so the division cannot be by zero.
                if ((p.y <= y) != (q.y <= y))
                    crossings.push_back(p.x + (y - p.y) * (q.x - p.x) / (q.y - p.y));
            }
            std::sort(crossings.begin(), crossings.end());
            // Crossings pair up as enter and leave, so a single outline that overlaps itself
            // follows the even-odd rule and can have holes.
            for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
                // Picks samples whose centres lie from the first crossing up to, but not
                // including, the second. With x0 = 0, crossings at 0.25 and 0.8 give samples 1 to
                // 3, centred at 0.3, 0.5 and 0.7.
                int from = std::max(0, static_cast<int>(std::ceil((crossings[i] - x0) * samples - 0.5)));
                int to = std::min(sw, static_cast<int>(std::ceil((crossings[i + 1] - x0) * samples - 0.5)));
                if (from < to)
                    std::fill(hit.begin() + static_cast<long>(sy) * sw + from,
                        hit.begin() + static_cast<long>(sy) * sw + to, 1);
            }
        }
    }

    // Paint works in the shape's own coordinates: undo the placement for each pixel centre.
    double det = current.a * current.d - current.b * current.c;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            int count = 0;
            for (int sy = 0; sy < samples; ++sy) {
                const std::uint8_t* row
                    = &hit[static_cast<size_t>((y - y0) * samples + sy) * sw + (x - x0) * samples];
                for (int sx = 0; sx < samples; ++sx)
                    count += row[sx];
            }
            if (count == 0)
                continue;
            double dx = x + 0.5 - current.e, dy = y + 0.5 - current.f;
            double lx = (current.d * dx - current.c * dy) / det;
            double ly = (-current.b * dx + current.a * dy) / det;
            Colour c = paint(lx, ly);
            // Coverage scales the paint's own alpha: 10 of 25 samples hit leaves 0.4 of it.
            c.a *= double(count) / (samples * samples);
            blend(x, y, c);
        }
    }
}

// Treats the outline as closed, joining the last point to the first. The ellipses fill the gaps at
// corners, and one fill for all parts keeps a translucent colour even where they overlap. The
// width is in local units, so scale affects it too.
void Canvas::stroke(const Polygon& shape, double width, const Colour& colour) {
    std::vector<Polygon> parts;
    const auto& pts = shape.points;
    for (size_t i = 0; i < pts.size(); ++i) {
        const Point& p = pts[i];
        const Point& q = pts[(i + 1) % pts.size()];
        parts.push_back(Polygon::line(p.x, p.y, q.x, q.y, width));
        parts.push_back(Polygon::ellipse(p.x, p.y, width / 2, width / 2, 12));
    }
    fill(parts, colour);
}

void Canvas::fillAll(const Paint& paint) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            blend(x, y, paint(x + 0.5, y + 0.5));
}

// Takes a straight colour and stores it premultiplied: 200 at alpha 0.5 over an opaque 100 gives
// 150. Pixels off the canvas are ignored, so draw may hang over an edge.
void Canvas::blend(int x, int y, const Colour& c) {
    if (x < 0 || y < 0 || x >= w || y >= h)
        return;
    Premultiplied& d = px[index(x, y)];
    double keep = 1 - c.a;
    d.r = c.r * c.a + d.r * keep;
    d.g = c.g * c.a + d.g * keep;
    d.b = c.b * c.a + d.b * keep;
    d.a = c.a + d.a * keep;
}

void Canvas::draw(const Canvas& other, int x, int y) {
    for (int oy = 0; oy < other.h; ++oy) {
        for (int ox = 0; ox < other.w; ++ox) {
            const Premultiplied& s = other.px[other.index(ox, oy)];
            if (s.a <= 0)
                continue;
            // Back to straight colour, since blend multiplies by alpha again; the test above keeps
            // zero out of the division.
            blend(x + ox, y + oy, { s.r / s.a, s.g / s.a, s.b / s.a, s.a });
        }
    }
}

Picture Canvas::flatten(const Colour& matte) const {
    Picture out { w, h, std::vector<std::uint8_t>(static_cast<size_t>(w) * h * 3), std::nullopt, {} };
    for (size_t i = 0; i < px.size(); ++i) {
        const Premultiplied& p = px[i];
        out.rgb[i * 3] = toByte(p.r + (1 - p.a) * matte.r);
        out.rgb[i * 3 + 1] = toByte(p.g + (1 - p.a) * matte.g);
        out.rgb[i * 3 + 2] = toByte(p.b + (1 - p.a) * matte.b);
    }
    return out;
}

std::vector<std::uint8_t> Canvas::straightRgba() const {
    std::vector<std::uint8_t> out(px.size() * 4);
    for (size_t i = 0; i < px.size(); ++i) {
        const Premultiplied& p = px[i];
        // A fully transparent pixel has no colour to recover and comes out as zeros.
        const double unmultiply = p.a > 0 ? 1 / p.a : 0;
        out[i * 4] = toByte(p.r * unmultiply);
        out[i * 4 + 1] = toByte(p.g * unmultiply);
        out[i * 4 + 2] = toByte(p.b * unmultiply);
        out[i * 4 + 3] = toByte(p.a * 255);
    }
    return out;
}

Picture Canvas::flattenKeyed(std::uint32_t keyRgb, const Colour& matte) const {
    Picture out = flatten(matte);
    out.key = keyRgb;
    out.isKey.assign(px.size(), false);
    const int key[3] = { int(keyRgb >> 16 & 0xFF), int(keyRgb >> 8 & 0xFF), int(keyRgb & 0xFF) };
    // Key is what lies outside the figure: uncovered pixels reachable from the edge. A pocket enclosed
    // by the figure keeps the figure's colour, so the key never shows inside it.
    std::vector<size_t> open;
    auto reach = [&](int x, int y) {
        size_t i = index(x, y);
        // Marking a pixel as it is pushed means it enters the stack at most once, so the flood
        // ends.
        if (!out.isKey[i] && px[i].a < 0.5) {
            out.isKey[i] = true;
            open.push_back(i);
        }
    };
    for (int x = 0; x < w; ++x) {
        reach(x, 0);
        reach(x, h - 1);
    }
    for (int y = 0; y < h; ++y) {
        reach(0, y);
        reach(w - 1, y);
    }
    // Spreads to the four side neighbours only, so the key does not leak through a diagonal gap in
    // an outline.
    while (!open.empty()) {
        int x = static_cast<int>(open.back() % w), y = static_cast<int>(open.back() / w);
        open.pop_back();
        if (x > 0)
            reach(x - 1, y);
        if (x + 1 < w)
            reach(x + 1, y);
        if (y > 0)
            reach(x, y - 1);
        if (y + 1 < h)
            reach(x, y + 1);
    }
    for (size_t i = 0; i < px.size(); ++i) {
        std::uint8_t* c = &out.rgb[i * 3];
        if (out.isKey[i]) {
            for (int k = 0; k < 3; ++k)
                c[k] = static_cast<std::uint8_t>(key[k]);
            continue;
        }
        // Distance is the largest difference in a single channel, so one channel far enough from
        // the key is sufficient.
        int distance = 0;
        for (int k = 0; k < 3; ++k)
            distance = std::max(distance, std::abs(c[k] - key[k]));
        if (distance >= keyDistance)
            continue;
        // Moves each channel towards the middle of the range, which leaves room for the full
        // distance without overflow. With key (255, 0, 255), a pixel (250, 10, 240) becomes (225,
        // 30, 225).
        for (int k = 0; k < 3; ++k)
            c[k] = static_cast<std::uint8_t>(key[k] >= 128 ? std::min<int>(c[k], key[k] - keyDistance)
                                                           : std::max<int>(c[k], key[k] + keyDistance));
    }
    return out;
}
