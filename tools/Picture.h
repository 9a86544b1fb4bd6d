#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// A finished picture: 8-bit RGB rows, and for a keyed picture which pixels carry the key colour.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
    std::optional<std::uint32_t> key;
    std::vector<bool> isKey;

    std::uint32_t pixel(int x, int y) const {
        size_t i = (static_cast<size_t>(y) * width + x) * 3;
        return std::uint32_t(rgb[i]) << 16 | std::uint32_t(rgb[i + 1]) << 8 | rgb[i + 2];
    }
};
