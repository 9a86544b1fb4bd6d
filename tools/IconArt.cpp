#include "tools/IconArt.h"

#include "tools/Canvas.h"
#include "tools/Figures.h"
#include "tools/Palette.h"

namespace {
// The badge is drawn on a 64 by 64 grid, whatever the icon's size.
constexpr double grid = 64;
constexpr double horizon = 40;
const Colour outline = Colour::hex(0x2C2824);
const Colour snow = Colour::hex(0xEEF2F6);
} // namespace

std::vector<std::uint8_t> IconArt::icon(int size) {
    Canvas canvas(size, size);
    const double scale = size / grid;
    canvas.scale(scale, scale);
    // Lines about a pixel and a half wide on the smallest icon, a few pixels on the largest.
    const double line = (1.2 + size / 128.0) / scale;
    const auto part = [&](const Polygon& shape, const Colour& colour) {
        canvas.stroke(shape, line, outline);
        canvas.fill(shape, colour);
    };

    const Polygon badge = Polygon::roundRect(2, 2, 62, 62, 12);
    canvas.fill(badge, [](double, double y) {
        if (y < horizon)
            return Colour::hex(0x7DB4E0).mix(Colour::hex(0xD6EAF2), y / horizon);
        return Colour::hex(0xB8D68C).mix(Colour::hex(0x82AA56), (y - horizon) / (62 - horizon));
    });

    // Two peaks on the horizon, lit from the left as the terrain tiles are.
    part(Polygon({ { 28, horizon }, { 45, 19 }, { 59, horizon } }), Colour::hex(0x8A7A68));
    canvas.fill(Polygon({ { 45, 19 }, { 48, horizon }, { 59, horizon } }), Colour::hex(0x6E5F50));
    part(Polygon({ { 5, horizon }, { 23, 11 }, { 40, horizon } }), Colour::hex(0x7A6A5A));
    canvas.fill(Polygon({ { 5, horizon }, { 23, 11 }, { 25.5, 24 }, { 21.5, 33 }, { 23, horizon } }),
        Colour::hex(0xAE9A80));
    part(Polygon({ { 18.5, 19 }, { 23, 11 }, { 27.5, 18.5 }, { 25.3, 17.2 }, { 23.5, 19.4 }, { 21, 17.4 } }),
        snow);
    part(Polygon({ { 42, 23.5 }, { 45, 19 }, { 48, 23.8 }, { 46.3, 22.9 }, { 44.8, 24 } }), snow);

    // Player 1's tank, the army that moves first, large in front.
    Figures figures(Palette::player1());
    const double figureScale = 1.2;
    figures.outlineWidth = line / figureScale;
    canvas.save();
    canvas.translate(8, 12);
    canvas.scale(figureScale, figureScale);
    figures.tank(canvas);
    canvas.restore();

    canvas.stroke(badge, 1.5 * line, outline);
    return canvas.straightRgba();
}
