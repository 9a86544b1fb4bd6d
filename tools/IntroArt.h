#pragma once

#include "tools/Picture.h"

// The introduction screen's pictures: the strip of ground along its bottom and the figures that
// drive across it, all keyed in pure white over the screen's light green.
class IntroArt {
public:
    static constexpr std::uint32_t key = 0xFFFFFF;
    static constexpr int groundHeight = 38;
    // Where the moving pictures' bottom edge rests, in rows of the ground strip.
    static constexpr int roadRow = 18;

    static Picture ground();
    static Picture soldier();
    static Picture tank();
    static Picture jeep();
};
