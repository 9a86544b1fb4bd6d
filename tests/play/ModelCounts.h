#pragma once

#include "battle/Battle.h"

#include <string>

// Whether the counts the model keeps agree with its cells, and every troop lives: the first
// disagreement in one line, empty when there is none.
inline std::string countsDisagree(const Battle& battle) {
    int living[3] {};
    int movable[3] {};
    for (int cell = 0; cell < board::cells; ++cell) {
        const Side side = battle.sideAt(cell);
        if (side == Side::None)
            continue;
        ++living[static_cast<int>(side)];
        movable[static_cast<int>(side)] += battle.unitAt(cell).canMove ? 1 : 0;
        if (battle.unitAt(cell).life <= 0)
            return "a troop without life stands on cell " + std::to_string(cell);
    }
    for (const Side side : { Side::Player1, Side::Player2 }) {
        const int i = static_cast<int>(side);
        if (battle.livingTroops(side) != living[i] || battle.movableTroops(side) != movable[i])
            return "player " + std::to_string(i) + " is counted with "
                + std::to_string(battle.livingTroops(side)) + " troops, "
                + std::to_string(battle.movableTroops(side)) + " movable, where the field has "
                + std::to_string(living[i]) + " and " + std::to_string(movable[i]);
    }
    return {};
}
