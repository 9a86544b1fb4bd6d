#pragma once

#include "tools/Colour.h"

// The colours of one army. Player 1 is blue and player 2 orange: apart in hue and in lightness, so
// they stay apart for colour-blind players too.
struct Palette {
    Colour main;
    Colour light;
    Colour dark;
    Colour outline;

    static constexpr Palette player1() {
        return { Colour::hex(0x2A62D8), Colour::hex(0x6C9CF2), Colour::hex(0x173C8C), Colour::hex(0x0E1A33) };
    }
    static constexpr Palette player2() {
        return { Colour::hex(0xF2871A), Colour::hex(0xFFBE5C), Colour::hex(0xB05400), Colour::hex(0x3A1A00) };
    }
    // Seen from afar: every colour drawn toward the air's colour by t.
    Palette hazed(const Colour& air, double t) const {
        return { main.mix(air, t), light.mix(air, t), dark.mix(air, t), outline.mix(air, t) };
    }
};
