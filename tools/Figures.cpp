/*
 * Draws the figures as stacks of flat shapes, painted from back to front, so the order of the
 * calls decides what hides what. Main shapes go through part(), which adds an outline, while
 * stripes, highlights and wheel faces are filled directly without one. Both ways pass their
 * colours through tone(), so haze reaches the whole figure. Coordinates are in the figure's own
 * box, and the caller sets the canvas transform beforehand.
 */
#include "tools/Figures.h"

#include <numbers>

namespace {
const Colour skin = Colour::hex(0xF0C08C);
const Colour boot = Colour::hex(0x2B2622);
const Colour wood = Colour::hex(0x5A3B22);
const Colour gunMetal = Colour::hex(0x3A3B42);
const Colour track = Colour::hex(0x3C3C44);
const Colour wheel = Colour::hex(0x9A9AA4);
const Colour glass = Colour::hex(0xB8DCF0);
const Colour lamp = Colour::hex(0xFFE27A);
constexpr double pi = std::numbers::pi;
} // namespace

// The palette is kept unhazed and mixed at each drawing call. With haze 0 the mix returns the
// colour unchanged, so the default air has no effect; with haze 1 everything becomes air.
Figures::Figures(const Palette& palette, const Colour& airColour, double hazeAmount)
    : team(palette)
    , air(airColour)
    , haze(hazeAmount) {
}

// The stroke goes first so that the fill covers the part of it that lies inside the shape.
void Figures::part(Canvas& canvas, const Polygon& shape, const Colour& colour) const {
    canvas.stroke(shape, outlineWidth, tone(team.outline));
    canvas.fill(shape, tone(colour));
}

void Figures::soldierBody(Canvas& canvas, bool armed) const {
    // Back leg, then the pack, so the front of the body overlaps them.
    part(canvas, Polygon::line(18, 25, 14.5, 34, 4.2), team.dark);
    part(canvas, Polygon::roundRect(11.5, 33, 17.5, 36.5, 1.2), boot);
    part(canvas, Polygon::roundRect(11, 15, 16, 24, 1.5), team.dark);
    part(canvas, Polygon::line(21, 25, 25, 34, 4.2), team.dark);
    part(canvas, Polygon::roundRect(22.5, 33, 29, 36.5, 1.2), boot);
    part(canvas, Polygon::roundRect(14.5, 14, 24, 27, 2.2), team.main);
    canvas.fill(Polygon::rect(14.8, 23.3, 23.7, 24.8), tone(team.dark));
    canvas.fill(Polygon::rect(16, 15.2, 18, 22.5), tone(team.light));
    part(canvas, Polygon::ellipse(20.5, 10.6, 3.5, 3.6), skin);
    part(canvas, Polygon({ { 15, 10 }, { 16.2, 6.6 }, { 19, 4.8 }, { 22.4, 4.8 }, { 25, 6.8 }, { 26, 10 } }),
        team.dark);
    canvas.fill(Polygon::rect(17, 6.2, 21, 7.3), tone(team.light));
    // The weapon comes after the torso but before the arm and hand below, so the hand closes over
    // it.
    if (armed) {
        part(canvas, Polygon::line(12.5, 23, 29, 18.8, 2.4), wood);
        part(canvas, Polygon::line(27, 19.3, 37, 16.8, 1.5), gunMetal);
    }
    part(canvas, Polygon::line(20.5, 16.5, 26.5, 20, 3.2), team.main);
    part(canvas, Polygon::ellipse(27.3, 20, 1.8, 1.8, 16), skin);
}

void Figures::soldier(Canvas& canvas) const {
    soldierBody(canvas, true);
}

// The pole is drawn before the body, so the hand, which spans x 25.5 to 29.1, covers the pole at x
// = 28 and seems to grip it.
void Figures::flagBearer(Canvas& canvas) const {
    part(canvas, Polygon::line(28, 2, 28, 31, 1.4), wood);
    Polygon flag({ { 28.5, 1.5 }, { 38.5, 3.5 }, { 36.5, 6.5 }, { 39, 10 }, { 28.5, 9.5 } });
    part(canvas, flag, team.main);
    soldierBody(canvas, false);
}

void Figures::tank(Canvas& canvas) const {
    part(canvas, Polygon::roundRect(4, 26, 36.5, 35.5, 4.5), track);
    // Five wheels with centres from 9 to 31.4; with radius 2.5 they span 6.5 to 33.9 and stay
    // inside the track, which runs from 4 to 36.5.
    for (int i = 0; i < 5; ++i) {
        double x = 9 + i * 5.6;
        canvas.fill(Polygon::ellipse(x, 30.8, 2.5, 2.5, 16), tone(wheel));
        canvas.fill(Polygon::ellipse(x, 30.8, 0.9, 0.9, 8), tone(track));
    }
    part(canvas, Polygon({ { 4.5, 20.5 }, { 33, 20.5 }, { 38, 26 }, { 2.5, 26 } }), team.main);
    canvas.fill(Polygon::rect(5, 22.3, 34, 23.6), tone(team.dark));
    // Barrel first so the turret covers its root.
    part(canvas, Polygon::rect(25, 15, 36.5, 17.6), gunMetal);
    part(canvas, Polygon::rect(35.5, 14.3, 38.8, 18.3), gunMetal);
    part(canvas,
        Polygon({ { 11, 20.5 }, { 13, 14 }, { 17, 12.2 }, { 25, 12.6 }, { 28.5, 16 }, { 28.5, 20.5 } }),
        team.main);
    canvas.fill(Polygon({ { 13.6, 14.6 }, { 17.2, 13.3 }, { 24.6, 13.7 }, { 26.4, 15.6 }, { 13.1, 16 } }),
        tone(team.light));
    part(canvas, Polygon::roundRect(15, 10.3, 20.5, 12.8, 1), team.dark);
}

void Figures::jeep(Canvas& canvas) const {
    part(canvas, Polygon::ellipse(3.2, 25, 2.6, 3.6, 16), track);
    part(canvas, Polygon::line(23, 20, 20.5, 11.5, 1.2), gunMetal);
    // The alpha is set after tone(), because mix() blends alpha too; set earlier, it would drift
    // toward air's alpha as haze grows.
    canvas.fill(
        Polygon({ { 20.8, 12.5 }, { 22.6, 19 }, { 25.5, 19 }, { 23.3, 12.5 } }), tone(glass).withAlpha(0.9));
    part(canvas, Polygon::ellipse(16.5, 13.8, 2.6, 2.7, 16), skin);
    part(canvas, Polygon::sector(16.5, 13.2, 3.2, 3, pi, 2 * pi, 12), team.dark);
    part(canvas,
        Polygon({ { 4, 20 }, { 12, 20 }, { 14, 17.8 }, { 22, 17.8 }, { 24.5, 21 }, { 36, 22 }, { 38, 25 },
            { 37.5, 29.5 }, { 3.5, 29.5 } }),
        team.main);
    canvas.fill(Polygon::rect(5, 24.2, 36.5, 25.4), tone(team.dark));
    canvas.fill(Polygon::rect(14.5, 19, 21.5, 20.2), tone(team.light));
    part(canvas, Polygon::ellipse(36.4, 23.4, 1.2, 1.1, 10), lamp);
    // The wheels come last, as they reach up to y = 25.7 and must cover the body's lower edge at
    // 29.5.
    for (double x : { 10.0, 30.0 }) {
        part(canvas, Polygon::ellipse(x, 30.5, 4.8, 4.8, 24), track);
        canvas.fill(Polygon::ellipse(x, 30.5, 2, 2, 16), tone(wheel));
    }
}
