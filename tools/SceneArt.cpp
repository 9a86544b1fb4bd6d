/*
 * Paints the seven numbered scenes and the battlefield background entirely in code. A scene number
 * selects a painting function from a table; that function creates its own canvas and a noise
 * source with a fixed number, so no drawing state passes from one picture to the next. Painting
 * runs roughly from far to near, because later fills cover earlier ones: sky first, then clouds
 * and land, then the units. Positions are in pixels with y growing downward, and the finished
 * canvas is flattened into a Picture.
 */
#include "tools/SceneArt.h"

#include "tools/Canvas.h"
#include "tools/Figures.h"
#include "tools/Noise.h"

#include <cmath>
#include <functional>
#include <numbers>

namespace {
constexpr double W = SceneArt::width;
constexpr double H = SceneArt::height;

enum class Unit { Soldier, Tank, Jeep, FlagBearer };

void sky(Canvas& canvas, const Colour& top, const Colour& horizon, double horizonY) {
    // The blend reaches the horizon colour at horizonY, and the minimum holds it there for the
    // rows below, where y / horizonY would exceed 1.
    canvas.fillAll([&](double, double y) { return top.mix(horizon, std::min(1.0, y / horizonY)); });
}

void sun(Canvas& canvas, double x, double y, double r, const Colour& colour) {
    // Four faint discs of 2.8 down to 1.45 times the radius lie on top of each other, so the glow
    // is one layer deep at its rim and four deep next to the sun.
    for (int ring = 4; ring >= 1; --ring)
        canvas.fill(
            Polygon::ellipse(x, y, r * (1 + ring * 0.45), r * (1 + ring * 0.45), 96), colour.withAlpha(0.08));
    canvas.fill(Polygon::ellipse(x, y, r, r, 96), colour);
}

void cloud(Canvas& canvas, const Noise& noise, double x, double y, double size, const Colour& colour) {
    std::vector<Polygon> puffs;
    for (int i = 0; i < 7; ++i) {
        double px = x + (i - 3) * size * 0.32 + (noise.lattice(i, int(x)) - 0.5) * size * 0.2;
        // The middle puff gains an extra 0.14 of size and the two end puffs none, which heaps the
        // cloud up in the centre. A puff reaches 0.3 r below y, so one with r at 0.4 of size ends
        // level with the flat base added after the loop.
        double r = size * (0.22 + 0.2 * noise.lattice(int(y), i) + 0.14 * (3 - std::abs(i - 3)) / 3);
        puffs.push_back(Polygon::ellipse(px, y - r * 0.5, r, r * 0.8, 40));
    }
    puffs.push_back(
        Polygon::roundRect(x - size * 1.1, y - size * 0.15, x + size * 1.1, y + size * 0.12, size * 0.12));
    canvas.fill(puffs, colour);
}

// A band of land whose upper edge follows noise; filled from the edge down to the bottom.
void ridge(Canvas& canvas, const Noise& noise, double baseY, double amplitude, double wavelength, int octaves,
    const Paint& paint) {
    std::vector<Point> pts;
    // The outline starts and ends 8 pixels outside the picture, and its two lower corners lie
    // outside too, so the side and bottom edges of the band never show. Using baseY as the second
    // noise coordinate gives ridges at different heights different profiles.
    for (double x = -8; x <= W + 8; x += 4)
        pts.push_back(
            { x, baseY - amplitude * (noise.fractal(x / wavelength, baseY / 97.0, octaves) - 0.5) * 2 });
    pts.push_back({ W + 8, H + 8 });
    pts.push_back({ -8, H + 8 });
    canvas.fill(Polygon(pts), paint);
}

Paint flat(const Colour& c) {
    return [c](double, double) { return c; };
}

// Land fading from one colour at its top to another lower down, with a light mottling.
Paint field(const Noise& noise, const Colour& top, const Colour& bottom, double y0, double y1) {
    // The colours and limits are copied, but noise is held by reference, so the paint must not
    // outlive it. y0 and y1 must differ, since their distance is a divisor.
    return [&noise, top, bottom, y0, y1](double x, double y) {
        // Dividing x by more than y stretches the mottling sideways, as flat land looks from a low
        // viewpoint.
        double n = noise.fractal(x / 60.0, y / 25.0, 3) - 0.5;
        return top.mix(bottom, std::clamp((y - y0) / (y1 - y0), 0.0, 1.0)).scaled(1 + 0.08 * n);
    };
}

// Jagged peaks with snow above the snow line.
void mountains(Canvas& canvas, const Noise& noise, const std::vector<Point>& peaks, double baseY,
    const Colour& rock, const Colour& shade, const Colour& snow) {
    for (const Point& peak : peaks) {
        // The foot of a mountain grows with its height: a peak at y 140 over a base at 600 is 460
        // high and spreads 621 pixels to each side.
        double half = (baseY - peak.y) * 1.35;
        Polygon shape;
        shape.points.push_back({ peak.x - half, baseY });
        // Eleven points climb the left slope. Their vertical jitter shrinks with 1 - t, so the
        // foot is rough while the line still runs cleanly into the exact peak.
        for (int i = 1; i < 12; ++i) {
            double t = i / 12.0;
            shape.points.push_back({ peak.x - half * (1 - t),
                baseY - (baseY - peak.y) * t + (noise.lattice(i, int(peak.x)) - 0.5) * 18 * (1 - t) });
        }
        shape.points.push_back(peak);
        // The right slope counts down so that the outline goes on from the peak to the foot
        // without crossing itself. Adding 40 to the noise index gives it a different jitter from
        // the left slope.
        for (int i = 11; i > 0; --i) {
            double t = i / 12.0;
            shape.points.push_back({ peak.x + half * (1 - t),
                baseY - (baseY - peak.y) * t + (noise.lattice(i + 40, int(peak.x)) - 0.5) * 18 * (1 - t) });
        }
        shape.points.push_back({ peak.x + half, baseY });
        double snowLine = peak.y + (baseY - peak.y) * 0.3;
        canvas.fill(shape, [&, peak, snowLine](double x, double y) {
            // The wobble depends on x alone, so the snow has one ragged lower edge per column
            // instead of loose specks.
            double wobble = 10 * (noise.at(x / 14.0, 3.3) - 0.5);
            // The border between light and shade leans right on its way down: for a peak at (120,
            // 140) it has reached x 145 at y 240.
            bool lit = x < peak.x + (y - peak.y) * 0.25;
            if (y < snowLine + wobble)
                return lit ? snow : snow.mix(shade, 0.3);
            return lit ? rock : shade;
        });
    }
}

void trees(
    Canvas& canvas, const Noise& noise, double x0, double x1, double y, double size, const Colour& colour) {
    std::vector<Polygon> crowns;
    // The step must stay positive or the loop would not end. With size 26 and noise from 0 to 1
    // the trees stand 18.2 to 33.8 apart, and the separate noise rows 21 and 22 keep spacing and
    // height unrelated.
    for (double x = x0; x < x1; x += size * (0.7 + 0.6 * noise.lattice(int(x), 21))) {
        double s = size * (0.8 + 0.4 * noise.lattice(int(x), 22));
        crowns.push_back(Polygon({ { x - s * 0.45, y }, { x, y - s * 1.5 }, { x + s * 0.45, y } }));
    }
    canvas.fill(crowns, colour);
}

void skyline(Canvas& canvas, const Noise& noise, double x0, double x1, double baseY, const Colour& colour,
    const Colour& lit) {
    for (double x = x0; x < x1;) {
        // Width and height are looked up from the building's left edge, so the same noise and
        // start always give the same row of houses. For noise from 0 to 1 they are 22 to 62 wide
        // and 40 to 160 high.
        double w = 22 + 40 * noise.lattice(int(x), 31);
        double h = 40 + 120 * noise.lattice(int(x), 32);
        canvas.fill(Polygon::rect(x, baseY - h, x + w, baseY), colour);
        // Windows keep 8 pixels from the roof line. The column limit of x + w - 6 leaves more than
        // 2 pixels of wall to the right of a 4-pixel window.
        for (double wy = baseY - h + 8; wy < baseY - 8; wy += 12)
            for (double wx = x + 5; wx < x + w - 6; wx += 9)
                if (noise.lattice(int(wx * 3 + wy), 33) > 0.6)
                    canvas.fill(Polygon::rect(wx, wy, wx + 4, wy + 5), lit);
        // The extra 2 pixels leave a slit of sky between neighbouring buildings.
        x += w + 2;
    }
}

void smoke(Canvas& canvas, const Noise& noise, double x, double y, double rise, const Colour& colour) {
    for (int i = 0; i < 14; ++i) {
        // t runs from 0 at the source to 1 at the top puff. Meanwhile the radius grows from 14 to
        // 54 and the opacity falls from 0.32 to 0.128, so the plume spreads and thins.
        double t = i / 13.0;
        double r = 14 + 40 * t;
        // Squaring t bends the plume: halfway up it has drifted 22.5 pixels and at the top 90,
        // apart from the random sway.
        double drift = 90 * t * t + (noise.lattice(i, int(x)) - 0.5) * 24;
        canvas.fill(Polygon::ellipse(x + drift, y - rise * t, r, r * 0.8, 40),
            colour.withAlpha(0.32 * (1 - 0.6 * t)));
    }
}

// One figure standing with its feet at (x, y), size times its tile size.
void unit(Canvas& canvas, Unit kind, const Palette& palette, double x, double y, double size, bool facingLeft,
    const Colour& air = {}, double haze = 0) {
    Figures figures(palette, air, haze);
    // Dividing by size offsets the scaling below, so figures of different sizes get outlines of
    // about 1.7 pixels: at size 2.6 the width is 0.65, which scales back to 1.7. The floor of 0.35
    // takes over above a size of about 4.9.
    figures.outlineWidth = std::max(0.35, 1.7 / size);
    // A shadow on the ground keeps the figure standing on the land rather than floating over it.
    double reach = kind == Unit::Soldier || kind == Unit::FlagBearer ? 8 : 17;
    // This is drawn before the canvas is transformed, so it uses scene pixels and has to multiply
    // by size itself. Haze weakens it along with the figure.
    canvas.fill(Polygon::ellipse(x + (facingLeft ? -1 : 1) * size, y, reach * size, 2.2 * size, 40),
        Colour::hex(0x202818, 0.22 * (1 - haze)));
    // Transforms apply to a point in reverse order: tile point (20, 36) first moves to the origin,
    // is then scaled or mirrored about it, and lands on (x, y). At size 2 facing left, tile point
    // (30, 36) lands 20 pixels left of x. The save and restore keep this from affecting whatever
    // is drawn next.
    canvas.save();
    canvas.translate(x, y);
    canvas.scale(facingLeft ? -size : size, size);
    canvas.translate(-20, -36);
    switch (kind) {
    case Unit::Soldier:
        figures.soldier(canvas);
        break;
    case Unit::Tank:
        figures.tank(canvas);
        break;
    case Unit::Jeep:
        figures.jeep(canvas);
        break;
    case Unit::FlagBearer:
        figures.flagBearer(canvas);
        break;
    }
    canvas.restore();
}

void dust(Canvas& canvas, double x, double y, double size, const Colour& colour) {
    // The puffs trail to the left, so they suit a unit driving right. Each is larger, higher and
    // fainter than the one before, from opacity 0.35 down to 0.17.
    for (int i = 0; i < 4; ++i)
        canvas.fill(Polygon::ellipse(x - i * size * 0.5, y - size * 0.15 * i, size * (0.3 + 0.12 * i),
                        size * (0.2 + 0.08 * i), 32),
            colour.withAlpha(0.35 - 0.06 * i));
}

// Shell holes of earlier fighting, flattened by perspective.
void craters(Canvas& canvas, const Noise& noise, int count, double x0, double x1, double y0, double y1) {
    for (int i = 0; i < count; ++i) {
        double x = x0 + (x1 - x0) * noise.lattice(i, 51), y = y0 + (y1 - y0) * noise.lattice(i, 52);
        // Craters grow toward the viewer: the base radius is 10 at y0 and 36 at y1, before up to 8
        // of variation. y0 and y1 must differ.
        double r = 10 + 26 * (y - y0) / (y1 - y0) + 8 * noise.lattice(i, 53);
        canvas.fill(Polygon::ellipse(x, y, r * 1.2, r * 0.42, 40), Colour::hex(0x8C7A5A, 0.8));
        // The darker hollow is smaller than the pale ellipse beneath it and sits slightly off
        // centre, which leaves an uneven rim.
        canvas.fill(
            Polygon::ellipse(x + r * 0.1, y + r * 0.05, r * 0.85, r * 0.26, 40), Colour::hex(0x5E4E38, 0.85));
    }
}

void house(Canvas& canvas, double x, double y, double s, const Colour& wall, const Colour& roof) {
    canvas.fill(Polygon::rect(x, y - s, x + s * 1.3, y), wall);
    // The roof overhangs the walls by 0.15 s on both sides and starts one pixel below their top,
    // so no sky shows through the joint.
    canvas.fill(
        Polygon({ { x - s * 0.15, y - s + 1 }, { x + s * 0.65, y - s * 1.7 }, { x + s * 1.45, y - s + 1 } }),
        roof);
    canvas.fill(Polygon::rect(x + s * 0.5, y - s * 0.5, x + s * 0.8, y), roof.scaled(0.6));
}

const Palette blue = Palette::player1();
const Palette orange = Palette::player2();

Picture dawnAdvance() {
    Canvas c(SceneArt::width, SceneArt::height);
    Noise noise(101);
    const Colour air = Colour::hex(0xF8DDB8);
    sky(c, Colour::hex(0xB8D4EC), air, 470);
    sun(c, 1010, 440, 46, Colour::hex(0xFFF0B0));
    cloud(c, noise, 190, 110, 90, Colour::hex(0xFFF6EA, 0.85));
    cloud(c, noise, 1080, 180, 70, Colour::hex(0xFFF1E0, 0.8));
    ridge(c, noise, 450, 40, 260, 3, flat(Colour::hex(0xB9B4B0)));
    ridge(c, noise, 500, 30, 180, 3, field(noise, Colour::hex(0x9CB57A), Colour::hex(0x87A566), 470, 540));
    ridge(c, noise, 580, 22, 300, 2, field(noise, Colour::hex(0xA9C97E), Colour::hex(0x7FA95A), 560, 800));
    craters(c, noise, 3, 560, 760, 600, 780);
    // Moving down the picture also means moving closer: size grows from 2.2 at y 610 to 3.55 at y
    // 730. Dust goes first so that the tank covers its near end.
    for (int i = 0; i < 4; ++i) {
        double x = 90 + i * 110, y = 610 + i * 40, s = 2.2 + i * 0.45;
        dust(c, x - 30 * s, y - 6, 30 * s, Colour::hex(0xE8D8B8));
        unit(c, Unit::Tank, blue, x, y, s, false);
    }
    unit(c, Unit::Jeep, blue, 420, 560, 1.5, false);
    // These small tanks pass the sky's horizon colour and some haze, which sets them farther back
    // than the large ones below.
    for (int i = 0; i < 3; ++i)
        unit(c, Unit::Tank, orange, 900 + i * 90, 500 + i * 8, 0.9, true, air, 0.35);
    unit(c, Unit::Tank, orange, 1120, 640, 2.6, true);
    unit(c, Unit::Soldier, orange, 1010, 690, 2.4, true);
    unit(c, Unit::Soldier, orange, 1215, 720, 2.6, true);
    return c.flatten(air);
}

Picture riverCrossing() {
    Canvas c(SceneArt::width, SceneArt::height);
    Noise noise(202);
    const Colour air = Colour::hex(0xE4F0F6);
    sky(c, Colour::hex(0x9CC8EA), air, 430);
    cloud(c, noise, 240, 150, 80, Colour::hex(0xFFFFFF, 0.9));
    cloud(c, noise, 980, 100, 110, Colour::hex(0xFFFFFF, 0.9));
    ridge(c, noise, 430, 26, 220, 3, flat(Colour::hex(0xA9BCC4)));
    ridge(c, noise, 470, 14, 150, 3, field(noise, Colour::hex(0x93B870), Colour::hex(0x6E9E50), 450, 800));
    trees(c, noise, 0, 1280, 466, 26, Colour::hex(0x4E7E44));
    // The river comes from the far hills and widens toward the viewer.
    c.fill(Polygon({ { 600, 470 }, { 660, 470 }, { 980, 800 }, { 700, 800 } }),
        [](double, double y) { return Colour::hex(0x8FCBE4).mix(Colour::hex(0x4C9ACB), (y - 470) / 330); });
    // The ripples step right as they come down to follow the slanting river, whose middle moves
    // from x 630 at the top to 840 at the bottom.
    for (int i = 0; i < 9; ++i) {
        double y = 500 + i * 33, x = 640 + (y - 470) * 0.68;
        c.fill(Polygon::line(x - 20, y, x + 24, y - 3, 2.5), Colour::hex(0xD4F0FA, 0.8));
    }
    // A bridge across it, and the tanks of player 2 crossing.
    c.fill(Polygon::rect(640, 560, 900, 582), Colour::hex(0x8A6E52));
    c.fill(Polygon::rect(640, 552, 900, 560), Colour::hex(0x6E5440));
    // Five piers stand at x 660 to 852, all within the deck from 640 to 900.
    for (double x = 660; x < 900; x += 48)
        c.fill(Polygon::rect(x, 582, x + 10, 640), Colour::hex(0x6E5440));
    unit(c, Unit::Tank, orange, 840, 556, 1.6, true);
    unit(c, Unit::Tank, orange, 1010, 575, 1.9, true);
    unit(c, Unit::Tank, orange, 1180, 640, 2.6, true);
    // The remainders by 2 and 3 break up the line. Rows at y 620, 675 and 730 get sizes 2.2, 2.5
    // and 2.8, and the rightmost soldier stands at x 440, left of the menu buttons.
    for (int i = 0; i < 6; ++i)
        unit(c, Unit::Soldier, blue, 70 + i * 70 + (i % 2) * 20, 620 + (i % 3) * 55, 2.2 + (i % 3) * 0.3,
            false);
    return c.flatten(air);
}

Picture mountainPass() {
    Canvas c(SceneArt::width, SceneArt::height);
    Noise noise(303);
    const Colour air = Colour::hex(0xEAF1F7);
    sky(c, Colour::hex(0xA6C4E2), air, 400);
    cloud(c, noise, 640, 90, 60, Colour::hex(0xFFFFFF, 0.7));
    // The base at 600 lies lower than the ridge painted next around y 540, which therefore hides
    // the straight feet of the mountains.
    mountains(c, noise, { { 120, 140 }, { 330, 250 }, { 640, 270 }, { 920, 220 }, { 1180, 120 } }, 600,
        Colour::hex(0xA4A8B8), Colour::hex(0x868A9E), Colour::hex(0xF2F6FA));
    ridge(c, noise, 540, 40, 160, 4, field(noise, Colour::hex(0x8E9A76), Colour::hex(0x6C7A56), 500, 800));
    // The road through the pass.
    c.fill(Polygon({ { 560, 560 }, { 600, 560 }, { 420, 800 }, { 180, 800 } }), Colour::hex(0xC8B48E));
    unit(c, Unit::Tank, blue, 470, 640, 2.2, false);
    unit(c, Unit::Tank, blue, 340, 720, 2.8, false);
    unit(c, Unit::Jeep, blue, 150, 650, 2.0, false);
    for (int i = 0; i < 4; ++i)
        unit(c, Unit::Soldier, orange, 900 + i * 95, 600 + (i % 2) * 70, 2.1 + i * 0.2, true);
    return c.flatten(air);
}

Picture citySiege() {
    Canvas c(SceneArt::width, SceneArt::height);
    Noise noise(404);
    const Colour air = Colour::hex(0xF2E6D8);
    sky(c, Colour::hex(0xC6CCDA), air, 480);
    skyline(c, noise, 20, 1260, 500, Colour::hex(0xA8A2A6), Colour::hex(0xE8D6A8));
    // Smoke follows the skyline so that the plumes pass in front of the buildings; the ridge then
    // covers whatever reaches below its edge.
    smoke(c, noise, 180, 420, 320, Colour::hex(0x7A7476));
    smoke(c, noise, 960, 400, 340, Colour::hex(0x6E686A));
    ridge(c, noise, 520, 10, 200, 2, field(noise, Colour::hex(0xB4B48A), Colour::hex(0x8EA064), 500, 800));
    craters(c, noise, 5, 480, 820, 560, 790);
    for (int i = 0; i < 3; ++i)
        unit(c, Unit::Tank, orange, 1150 - i * 130, 720 - i * 60, 2.8 - i * 0.5, true);
    // Every second soldier stands 60 pixels higher and is 0.4 smaller, so the two ranks agree with
    // the perspective.
    for (int i = 0; i < 5; ++i)
        unit(c, Unit::Soldier, blue, 60 + i * 85, 700 - (i % 2) * 60, 2.4 - (i % 2) * 0.4, false);
    return c.flatten(air);
}

Picture townHeld() {
    Canvas c(SceneArt::width, SceneArt::height);
    Noise noise(505);
    const Colour air = Colour::hex(0xEEF4E4);
    sky(c, Colour::hex(0xA0CCEC), air, 450);
    cloud(c, noise, 1000, 130, 90, Colour::hex(0xFFFFFF, 0.9));
    cloud(c, noise, 150, 220, 60, Colour::hex(0xFFFFFF, 0.85));
    ridge(c, noise, 450, 30, 240, 3, flat(Colour::hex(0xB4C8B8)));
    ridge(c, noise, 520, 50, 500, 2, field(noise, Colour::hex(0x9CC474), Colour::hex(0x6FA050), 470, 800));
    const Colour wall = Colour::hex(0xF0E2C2), roof = Colour::hex(0xC0582E);
    // Odd houses are shifted 10 right and 14 down and keep the full roof colour. Even the closest
    // neighbours are 68 apart, while a roof is about 54 wide, so gaps remain.
    for (int i = 0; i < 5; ++i)
        house(c, 830 + i * 78 + (i % 2) * 10, 520 + (i % 2) * 14, 34, wall, i % 2 ? roof : roof.scaled(0.85));
    // The tower comes after the houses because it overlaps the right edge of the last one.
    c.fill(Polygon::rect(1180, 400, 1210, 520), wall);
    c.fill(Polygon({ { 1172, 402 }, { 1195, 350 }, { 1218, 402 } }), roof.scaled(0.8));
    unit(c, Unit::FlagBearer, orange, 1000, 640, 2.6, true);
    unit(c, Unit::Soldier, orange, 1120, 690, 2.6, true);
    unit(c, Unit::Soldier, orange, 880, 700, 2.4, true);
    unit(c, Unit::Tank, blue, 120, 700, 2.8, false);
    unit(c, Unit::Tank, blue, 330, 620, 2.0, false);
    return c.flatten(air);
}

Picture duskRidge() {
    Canvas c(SceneArt::width, SceneArt::height);
    Noise noise(606);
    const Colour air = Colour::hex(0xF8C8A0);
    sky(c, Colour::hex(0xD8CCE8), air, 520);
    sun(c, 230, 500, 60, Colour::hex(0xFFE0A0));
    cloud(c, noise, 900, 160, 120, Colour::hex(0xF4D8E4, 0.8));
    ridge(c, noise, 520, 30, 300, 3, flat(Colour::hex(0xB08C98)));
    ridge(c, noise, 600, 40, 200, 3, flat(Colour::hex(0x6E5466)));
    // Both sides get a dark colour with strong haze instead of the pale air, which pulls their
    // colours toward the evening shade.
    for (int i = 0; i < 3; ++i)
        unit(c, Unit::Tank, blue, 110 + i * 150, 640 + i * 30, 2.4, false, Colour::hex(0x3E2E3E), 0.55);
    for (int i = 0; i < 3; ++i)
        unit(c, Unit::Tank, orange, 1180 - i * 140, 650 + i * 25, 2.4, true, Colour::hex(0x3E2E3E), 0.55);
    return c.flatten(air);
}

Picture victoryHill() {
    Canvas c(SceneArt::width, SceneArt::height);
    Noise noise(707);
    const Colour air = Colour::hex(0xE8F4FC);
    sky(c, Colour::hex(0x88BEEA), air, 500);
    cloud(c, noise, 260, 170, 120, Colour::hex(0xFFFFFF, 0.95));
    cloud(c, noise, 1050, 110, 90, Colour::hex(0xFFFFFF, 0.95));
    ridge(c, noise, 560, 20, 300, 2, field(noise, Colour::hex(0xA8CC80), Colour::hex(0x80AE5C), 540, 800));
    // The hill's top is at 700 - 190 = 510, where its colour fade also starts, so the two must
    // move together. The flag bearer's feet at y 525 are just inside it.
    c.fill(Polygon::ellipse(1060, 700, 330, 190, 96),
        field(noise, Colour::hex(0x8CBE64), Colour::hex(0x5E9A42), 510, 800));
    unit(c, Unit::FlagBearer, blue, 1060, 525, 3.2, false);
    unit(c, Unit::Soldier, blue, 940, 580, 2.6, false);
    unit(c, Unit::Soldier, blue, 1180, 585, 2.6, true);
    unit(c, Unit::Tank, blue, 160, 700, 3.0, false);
    unit(c, Unit::Jeep, blue, 380, 640, 2.0, false);
    return c.flatten(air);
}
} // namespace

Picture SceneArt::scene(int number) {
    // The order is the scene numbering, and the table is built on the first call. An entry left
    // out would be an empty function that throws when called.
    static const std::function<Picture()> scenes[sceneCount]
        = { dawnAdvance, riverCrossing, mountainPass, citySiege, townHeld, duskRidge, victoryHill };
    // Numbers past the last scene wrap round: 7 picks index 6 and 8 picks index 0. The number must
    // be at least 1, because the remainder of a negative value is negative.
    return scenes[(number - 1) % sceneCount]();
}

Picture SceneArt::battleback() {
    Canvas c(width, height);
    Noise noise(808);
    const Colour meadow = Colour::hex(0xCDE4A6), band = Colour::hex(0xE6F0CC);
    c.fillAll([&](double x, double y) {
        // Wide patches and fine grain are added as small brightness changes. With noise from 0 to
        // 1 the factor stays between 0.9525 and 1.0475, so text over the meadow stays readable.
        double broad = noise.fractal(x / 220.0, y / 220.0, 3) - 0.5;
        double fine = noise.fractal(x / 6.0, y / 3.0, 2) - 0.5;
        Colour base = y < 80 ? band : meadow;
        return base.scaled(1 + 0.06 * broad + 0.035 * fine);
    });
    // This dark line covers the last four rows of the pale band and marks its border with the
    // meadow at y 80.
    c.fill(Polygon::rect(0, 76, width, 80), Colour::hex(0xA8C484));
    return c.flatten(meadow);
}
