#pragma once

#include "engine/DisplayableObject.h"

#include <array>
#include <optional>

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
    int nextChangeDue(int time) override;

    std::array<bool, 4> markers {};
    bool blinkOn = false;
    int blinkStart = 0;

private:
    // What draw() shows; nothing at all while the marks are off or there are none.
    struct Look {
        bool shown = false;
        int x = 0;
        int y = 0;
        std::array<bool, 4> markers {};
        bool operator==(const Look&) const = default;
    };
    Look look() const;
    std::optional<Look> drawn;
};
