#pragma once

#include "engine/DisplayableObject.h"

#include <array>

class Troop;

// The blinking frames on the neighbouring cells that the selected troop may step onto or attack.
class OptionHelper final : public DisplayableObject {
public:
    enum Direction { Up = 0, Left = 1, Right = 2, Down = 3 };

    explicit OptionHelper(BaseEngine* owner);

    // Moves to the troop's cell and marks each neighbour inside the grid not held by the troop's side.
    // occupancy is the battle's 576 cell codes, row-major.
    void placeMarkers(const Troop& troop, const int* occupancy);
    void clearMarkers();

    void draw() override;
    void update(int time) override;

    std::array<bool, 4> markers {};
    bool blinkOn = false;
    int blinkStart = 0;
};
