#pragma once

#include "tools/Canvas.h"
#include "tools/Palette.h"

// The soldiers and vehicles of the game, each drawn facing right in a 40 by 40 box standing on
// y = 36. Troop tiles, the introduction's moving pictures and the menu scenes all draw them, placed and
// scaled by the canvas transform, so an army looks the same everywhere.
class Figures {
public:
    // haze draws every colour toward air, for figures far away in a scene.
    Figures(const Palette& palette, const Colour& air = Colour {}, double haze = 0);

    void soldier(Canvas& canvas) const;
    void tank(Canvas& canvas) const;
    void jeep(Canvas& canvas) const;
    // A soldier carrying a flag on a pole, for the scenes of the war.
    void flagBearer(Canvas& canvas) const;

    // Outline thickness in the figure's own units; thinner when a figure is drawn large.
    double outlineWidth = 1.3;

private:
    Colour tone(const Colour& c) const { return c.mix(air, haze); }
    // One cel of a figure: its outline, then its colour.
    void part(Canvas& canvas, const Polygon& shape, const Colour& colour) const;
    void soldierBody(Canvas& canvas, bool armed) const;

    Palette team;
    Colour air;
    double haze;
};
