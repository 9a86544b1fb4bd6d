#pragma once

#include <algorithm>

// An inclusive rectangle of pixel positions; empty when left > right or top > bottom.
struct ScreenRect {
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;

    constexpr bool empty() const { return left > right || top > bottom; }
    constexpr bool contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
    constexpr ScreenRect intersect(const ScreenRect& other) const {
        return { std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
            std::min(bottom, other.bottom) };
    }
};
