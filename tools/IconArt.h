#pragma once

#include <cstdint>
#include <vector>

// The game's icon for the desktop's menus: a blue tank before a mountain on a rounded badge, with
// transparent corners.
class IconArt {
public:
    static constexpr int sizes[] = { 48, 128, 256 };

    // Straight red, green, blue and alpha bytes of a size by size icon.
    static std::vector<std::uint8_t> icon(int size);
};
