/*
 * Paints the ground strip in layers and the three moving figures from the shared set, then
 * flattens each canvas against the same key and screen colour. The strip is built from the top
 * down: turf, tufts, road, soil and stones, each layer painted over the ones before. Its variation
 * comes from noise with a fixed seed, so repeated runs give the same strip.
 */
#include "tools/IntroArt.h"

#include "tools/Canvas.h"
#include "tools/Figures.h"
#include "tools/Noise.h"

#include <cmath>

namespace {
// The introduction screen's background, which the figures' soft edges blend into.
const Colour screenGreen = Colour::hex(0xC1FFC1);

// A figure of the shared set, enlarged by scale, its box shifted by (dx, dy) before scaling.
template <typename Draw>
Picture enlarged(
    int width, int height, double scale, double dx, double dy, const Palette& palette, Draw draw) {
    // The outline width is divided by the scale so that it comes out at 1.8 pixels in every
    // picture; the tank at scale 3 uses 0.6 units.
    Canvas canvas(width, height);
    canvas.scale(scale, scale);
    canvas.translate(dx, dy);
    Figures figures(palette);
    figures.outlineWidth = 1.8 / scale;
    draw(figures, canvas);
    return canvas.flattenKeyed(IntroArt::key, screenGreen);
}
} // namespace

Picture IntroArt::ground() {
    // The turf's upper edge wanders between y = 6 and 8.5. Its lower edge at 14 lies under the
    // road, which starts at 13, so no gap opens between them.
    constexpr int width = 1280;
    Canvas canvas(width, groundHeight);
    Noise noise(7);
    const Colour grass = Colour::hex(0x5FAE44), deepGrass = Colour::hex(0x3F8A30);
    std::vector<Polygon> turf;
    std::vector<Point> edge;
    for (int x = 0; x <= width; x += 4)
        edge.push_back({ double(x), 6 + 2.5 * noise.fractal(x / 40.0, 0.5, 3) });
    edge.push_back({ double(width), 14 });
    edge.push_back({ 0, 14 });
    canvas.fill(Polygon(edge), [&](double, double y) { return grass.mix(deepGrass, (y - 5) / 9); });
    // Tufts stand above the turf; the strip's first pixels stay clear for the key.
    for (double x = 6; x < width - 4; x += 5 + 9 * noise.lattice(int(x), 3)) {
        // The second lattice argument picks a separate random series for spacing, height and lean.
        // Heights run from 3 to 8, so the tallest tip just touches row 0.
        double h = 3 + 5 * noise.lattice(int(x), 4);
        double lean = 2 * noise.lattice(int(x), 5) - 1;
        turf.push_back(Polygon({ { x - 2, 8 }, { x + lean, 8 - h }, { x + 2, 8 } }));
    }
    canvas.fill(turf, deepGrass);
    const Colour road = Colour::hex(0xD9BC88), rut = Colour::hex(0xBE9C68);
    canvas.fill(Polygon::rect(0, 13, width, 21), [&](double x, double y) {
        double n = noise.fractal(x / 9.0, y / 3.0, 2);
        bool inRut = std::abs(y - 16) < 0.9 || std::abs(y - 19.2) < 0.9;
        return (inRut ? rut : road).scaled(0.94 + 0.1 * n);
    });
    const Colour soil = Colour::hex(0x8C6140), deepSoil = Colour::hex(0x5E3E26);
    canvas.fill(Polygon::rect(0, 21, width, groundHeight), [&](double x, double y) {
        double n = noise.fractal(x / 14.0, y / 5.0, 3);
        // Depth gives at most 0.7 and noise at most 0.3, so the mix stays within 0..1.
        return soil.mix(deepSoil, (y - 21) / 17 * 0.7 + 0.3 * n);
    });
    const Colour stone = Colour::hex(0xA89E92), darkStone = Colour::hex(0x7C7066);
    for (int i = 0; i < 90; ++i) {
        double x = noise.lattice(i, 11) * width;
        double y = 24 + noise.lattice(i, 12) * 12;
        double r = 1.2 + noise.lattice(i, 13) * 2.2;
        canvas.fill(Polygon::ellipse(x, y, r * 1.5, r, 14), i % 3 ? darkStone : stone);
    }
    return canvas.flattenKeyed(key, screenGreen);
}

Picture IntroArt::soldier() {
    return enlarged(
        46, 56, 1.5, -9.5, 0, Palette::player1(), [](const Figures& f, Canvas& c) { f.soldier(c); });
}

Picture IntroArt::tank() {
    return enlarged(
        114, 80, 3, -1.7, -9.5, Palette::player2(), [](const Figures& f, Canvas& c) { f.tank(c); });
}

Picture IntroArt::jeep() {
    return enlarged(
        98, 64, 2.5, -0.2, -10.5, Palette::player1(), [](const Figures& f, Canvas& c) { f.jeep(c); });
}
