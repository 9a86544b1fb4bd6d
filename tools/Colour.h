#pragma once

#include <algorithm>
#include <cstdint>

// A straight (not premultiplied) colour with channels in 0..255 and alpha in 0..1.
struct Colour {
    double r = 0;
    double g = 0;
    double b = 0;
    double a = 1;

    static constexpr Colour hex(std::uint32_t rgb, double alpha = 1) {
        return { double((rgb >> 16) & 0xFF), double((rgb >> 8) & 0xFF), double(rgb & 0xFF), alpha };
    }
    constexpr Colour withAlpha(double alpha) const { return { r, g, b, alpha }; }
    // t = 0 gives this colour, t = 1 the other one.
    constexpr Colour mix(const Colour& other, double t) const {
        return { r + (other.r - r) * t, g + (other.g - g) * t, b + (other.b - b) * t, a + (other.a - a) * t };
    }
    constexpr Colour scaled(double f) const {
        return { std::min(255.0, r * f), std::min(255.0, g * f), std::min(255.0, b * f), a };
    }
};
