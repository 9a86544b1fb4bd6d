/*
 * Draws the small pictures for battlefield cells from flat, outlined shapes on a canvas of one
 * cell, or two for the fight. Each picture is built from back to front, so the order of calls
 * decides what hides what. At the end the canvas is flattened with a key colour for the uncovered
 * pixels and a second colour for the soft edges. Both kinds of troop share one routine that
 * mirrors the figure for the second side.
 */
#include "tools/TileArt.h"

#include "tools/Canvas.h"
#include "tools/Figures.h"

#include <cmath>
#include <numbers>

namespace {
// The plain that shows around a tile's figure, for its soft edges.
const Colour plain = Colour::hex(0xC6DFA0);
const Colour outline = Colour::hex(0x2C2824);
constexpr double line = 1.2;

// The outline goes first and the fill on top, so the shape keeps its full size and only the part
// of the line outside it stays visible.
void part(Canvas& canvas, const Polygon& shape, const Colour& colour) {
    canvas.stroke(shape, line, outline);
    canvas.fill(shape, colour);
}

void windows(
    Canvas& canvas, double x0, double y0, int columns, int rows, double dx, double dy, const Colour& lit) {
    // Dark windows fall on diagonals: with three columns, row 0 has its middle one dark, row 1 the
    // left and row 2 the right, so one window in each row is unlit.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            canvas.fill(Polygon::rect(x0 + c * dx, y0 + r * dy, x0 + c * dx + 1.8, y0 + r * dy + 2.2),
                (r + c) % 3 == 1 ? Colour::hex(0x5A5E66) : lit);
}

void house(Canvas& canvas, double x0, double x1, double wallTop, double ridge, const Colour& roof) {
    const double bottom = 35;
    double mid = (x0 + x1) / 2;
    part(canvas, Polygon::rect(x0, wallTop, x1, bottom), Colour::hex(0xEAD9B0));
    // The roof starts half a unit below the top of the wall to cover the seam, and reaches 2 units
    // past both sides. ridge is a y position and must be smaller than wallTop for the roof to
    // point up.
    part(canvas, Polygon({ { x0 - 2, wallTop + 0.5 }, { mid, ridge }, { x1 + 2, wallTop + 0.5 } }), roof);
    part(canvas, Polygon::rect(mid - 1.8, bottom - 6, mid + 1.8, bottom), Colour::hex(0x6B4226));
    part(canvas, Polygon::rect(x0 + 1.8, wallTop + 2.5, x0 + 4.4, wallTop + 5.2), Colour::hex(0xF6D66E));
}

Picture troop(int player, bool armoured) {
    Canvas canvas(TileArt::cell, TileArt::cell);
    Figures figures(player == 1 ? Palette::player1() : Palette::player2());
    // Player 2 faces left, toward player 1, so the side also shows in the shape.
    if (player != 1) {
        // Together these two calls turn x into 40 - x. They come before the shifts below, so those
        // are mirrored as well: the soldier moves 3 left for player 1 and 3 right for the other
        // side.
        canvas.translate(TileArt::cell, 0);
        canvas.scale(-1, 1);
    }
    if (armoured) {
        canvas.translate(-0.5, 0);
        figures.tank(canvas);
    } else {
        canvas.translate(-3, 0);
        figures.soldier(canvas);
    }
    return canvas.flattenKeyed(TileArt::pngKey, plain);
}
} // namespace

Picture TileArt::city() {
    Canvas canvas(cell, cell);
    part(canvas, Polygon::roundRect(3, 31.5, 37, 36.5, 1.5), Colour::hex(0x8F8B84));
    part(canvas, Polygon::rect(5, 13, 14, 33), Colour::hex(0xC2AE8C));
    windows(canvas, 6.6, 15.5, 3, 5, 2.6, 3.4, Colour::hex(0xF4DA86));
    // The mast is drawn before the tower, which starts at 4.5 and hides the mast's foot.
    part(canvas, Polygon::rect(19.4, 1.2, 20.4, 5), outline);
    part(canvas, Polygon::rect(14, 4.5, 25.5, 33), Colour::hex(0xA9A398));
    canvas.fill(Polygon::rect(14.6, 5.1, 16.2, 32.4), Colour::hex(0xC8C2B6));
    windows(canvas, 17, 7, 3, 7, 2.8, 3.4, Colour::hex(0xF4DA86));
    part(canvas, Polygon::rect(25.5, 16, 35, 33), Colour::hex(0xB56A4C));
    part(canvas, Polygon::rect(24.8, 14.5, 35.7, 16.5), Colour::hex(0x7E4432));
    windows(canvas, 27, 18.5, 3, 4, 2.8, 3.4, Colour::hex(0xF4DA86));
    return canvas.flattenKeyed(pngKey, plain);
}

Picture TileArt::town() {
    Canvas canvas(cell, cell);
    // The tree comes first so that the right-hand house, drawn later, hides the lower trunk.
    part(canvas, Polygon::line(31.5, 15, 31.5, 26, 2.2), Colour::hex(0x6B4A2E));
    part(canvas, Polygon::ellipse(31.5, 12, 5.5, 6.5, 28), Colour::hex(0x4E8E38));
    canvas.fill(Polygon::ellipse(30, 10, 2.4, 2.6, 16), Colour::hex(0x78B456));
    house(canvas, 5.5, 18, 22, 13.5, Colour::hex(0xC2542E));
    // The chimney is placed before its house for the same reason: the sloping roof then cuts off
    // its lower end.
    part(canvas, Polygon::rect(25.5, 18, 27.7, 23), Colour::hex(0x8A5A40));
    house(canvas, 22, 33, 26, 19.5, Colour::hex(0xA8442A));
    part(canvas, Polygon({ { 9, 37 }, { 11, 35 }, { 14, 35 }, { 16, 37 } }), Colour::hex(0xD9C08A));
    return canvas.flattenKeyed(pngKey, plain);
}

Picture TileArt::mountain() {
    Canvas canvas(cell, cell);
    const Polygon back({ { 18, 36.5 }, { 28.5, 14 }, { 38.5, 36.5 } });
    part(canvas, back, Colour::hex(0x8A7A68));
    // The right face of the back peak is darkened and the left face of the front peak lightened
    // below, so both are lit from the left.
    canvas.fill(Polygon({ { 28.5, 14 }, { 31, 36.5 }, { 38.5, 36.5 } }), Colour::hex(0x6E5F50));
    const Polygon peak({ { 1.5, 36.5 }, { 16, 4.5 }, { 31, 36.5 } });
    part(canvas, peak, Colour::hex(0x7A6A5A));
    canvas.fill(Polygon({ { 1.5, 36.5 }, { 16, 4.5 }, { 18.5, 17 }, { 14.5, 27 }, { 16, 36.5 } }),
        Colour::hex(0xAE9A80));
    // The snow caps reuse the exact summit points (16, 4.5) and (28.5, 14), so moving a peak means
    // moving its cap too.
    part(canvas,
        Polygon({ { 11.4, 14.5 }, { 16, 4.5 }, { 20.5, 14 }, { 18.3, 12.6 }, { 16.5, 14.8 }, { 14, 12.8 } }),
        Colour::hex(0xEEF2F6));
    part(canvas, Polygon({ { 26.2, 19 }, { 28.5, 14 }, { 31, 19.4 }, { 29.4, 18.4 }, { 28, 19.6 } }),
        Colour::hex(0xEEF2F6));
    return canvas.flattenKeyed(pngKey, plain);
}

Picture TileArt::river() {
    Canvas canvas(cell, cell);
    canvas.fill(Polygon::rect(2, 2, 38, 38),
        [](double, double y) { return Colour::hex(0x58B2DE).mix(Colour::hex(0x3A8FC6), (y - 2) / 36); });
    // Ripples: short bent strokes in rows, offset so they do not line up from cell to cell.
    const Colour foam = Colour::hex(0xB4E2F4);
    // Even rows start their ripples at x 4 and 20, odd rows at 12 and 28. A ripple is 8 wide, so
    // the last ends at 36, inside the water's edge at 38.
    for (int row = 0; row < 4; ++row) {
        double y = 7.5 + row * 8.5;
        for (int k = 0; k < 2; ++k) {
            double x = 4 + (row % 2) * 8 + k * 16;
            canvas.fill(Polygon::line(x, y, x + 4, y - 1.6, 1.5), foam);
            canvas.fill(Polygon::line(x + 4, y - 1.6, x + 8, y, 1.5), foam);
        }
    }
    return canvas.flattenKeyed(jpegKey, Colour::hex(0xFFFFFF));
}

Picture TileArt::infantry(int player) {
    return troop(player, false);
}

Picture TileArt::tank(int player) {
    return troop(player, true);
}

Picture TileArt::fight() {
    Canvas canvas(2 * cell, cell);
    constexpr double pi = std::numbers::pi;
    for (int i = 0; i < 8; ++i) {
        // The eighth of pi turns the strokes so that none is exactly level or upright. Different
        // stretch factors for the two ends make the strokes longer toward the sides, yet all stay
        // inside the 80 by 40 picture.
        double a = pi / 4 * i + pi / 8;
        double r0 = 15, r1 = 19.5;
        canvas.fill(Polygon::line(40 + std::cos(a) * r0 * 1.6, 20 + std::sin(a) * r0,
                        40 + std::cos(a) * r1 * 1.9, 20 + std::sin(a) * r1, 2.2),
            Colour::hex(0x5A4A40));
    }
    Polygon outer = Polygon::star(40, 20, 19, 10, 12);
    // Only x is stretched, after the star is built: it then reaches 28.5 to the sides but still 19
    // up and down, which fits the cell height of 40.
    for (Point& p : outer.points)
        p.x = 40 + (p.x - 40) * 1.5;
    canvas.stroke(outer, 1.4, outline);
    canvas.fill(outer, Colour::hex(0xE2401E));
    // The turn of 18 degrees is half the spacing of ten spikes, so a notch of this star lies under
    // the top spike of the outer one.
    Polygon middle = Polygon::star(40, 20, 14, 8, 10, pi / 10);
    for (Point& p : middle.points)
        p.x = 40 + (p.x - 40) * 1.45;
    canvas.fill(middle, Colour::hex(0xFF9A22));
    canvas.fill(Polygon::ellipse(40, 20, 11, 7.5), Colour::hex(0xFFE066));
    canvas.fill(Polygon::ellipse(40, 20, 5.5, 3.8), Colour::hex(0xFFF2A8));
    // White is the key here, so no colour of the blast may be pure white; even the palest centre
    // stays yellowish.
    return canvas.flattenKeyed(jpegKey, plain);
}
