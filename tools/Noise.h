#pragma once

#include <cstdint>

// Smooth value noise from a fixed seed, for textures and ridges that are the same on every build.
class Noise {
public:
    explicit Noise(std::uint32_t seedValue)
        : seed(seedValue) { }

    // A hash of a lattice point, in 0..1.
    double lattice(int x, int y) const;
    // Smoothly interpolated noise in 0..1 at any point.
    double at(double x, double y) const;
    // Sum of octaves, each at twice the frequency and half the weight; in 0..1.
    double fractal(double x, double y, int octaves) const;

private:
    std::uint32_t seed;
};
