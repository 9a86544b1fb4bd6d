#pragma once

#include "tools/Picture.h"

// The pictures drawn on battlefield cells: terrain, troops and the fight between two cells.
class TileArt {
public:
    static constexpr int cell = 40;
    // PNG pictures can take a key no figure uses; JPEG keys must be pure white to survive decoding.
    static constexpr std::uint32_t pngKey = 0xFF00FF;
    static constexpr std::uint32_t jpegKey = 0xFFFFFF;

    static Picture city();
    static Picture town();
    static Picture mountain();
    // Covers its cell but for a two-pixel ring of key, where the plain shows between river cells.
    static Picture river();
    static Picture infantry(int player);
    static Picture tank(int player);
    // Two cells side by side, the clash on the edge between them.
    static Picture fight();
};
