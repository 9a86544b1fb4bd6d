/*
 * Hashes whole-number points to fixed values, blends between them and layers the blends at rising
 * frequencies.
 */
#include "tools/Noise.h"

#include <cmath>

double Noise::lattice(int x, int y) const {
    std::uint32_t h = seed * 0x9E3779B9u ^ static_cast<std::uint32_t>(x) * 0x85EBCA6Bu
        ^ static_cast<std::uint32_t>(y) * 0xC2B2AE35u;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return (h & 0xFFFFFF) / double(0xFFFFFF);
}

// floor keeps negative positions continuous: -0.25 lies in cell -1 at 0.75. The smoothing curve
// flattens at cell borders, hiding creases.
double Noise::at(double x, double y) const {
    int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    double fx = x - ix, fy = y - iy;
    double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    double top = lattice(ix, iy) + (lattice(ix + 1, iy) - lattice(ix, iy)) * sx;
    double bottom = lattice(ix, iy + 1) + (lattice(ix + 1, iy + 1) - lattice(ix, iy + 1)) * sx;
    return top + (bottom - top) * sy;
}

// Dividing by the summed weights, 1.75 for three octaves, keeps the range; octaves must be at
// least 1.
double Noise::fractal(double x, double y, int octaves) const {
    double sum = 0, weight = 1, total = 0, f = 1;
    for (int i = 0; i < octaves; ++i) {
        sum += at(x * f, y * f) * weight;
        total += weight;
        weight /= 2;
        f *= 2;
    }
    return sum / total;
}
