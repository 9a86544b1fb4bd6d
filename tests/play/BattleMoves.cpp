/*
 * Turns the state of a battle into the next click, in two stages that nextClick tells apart by the
 * selection: first a troop that may move, then a cell beside it. The game has to handle one click
 * before the next is asked for, or the stage would not advance. The choice is greedy: it compares
 * distances to enemies one step ahead and plans no path around obstacles.
 */
#include "BattleMoves.h"

#include "battle/Board.h"
#include "battle/PlayState.h"
#include "battle/Troop.h"
#include "game/BattleEngine.h"

#include <climits>
#include <cstdlib>

namespace {

template <typename Visit> void eachTroop(const BattleEngine& engine, Visit visit) {
    for (int i = 1; i < PlayState::fightIndex; ++i)
        if (auto* troop = dynamic_cast<Troop*>(engine.objectAt(i)))
            visit(*troop);
}

// Counted in steps along columns and rows, so a diagonal neighbour is 2 away.
int distance(int column, int row, const Troop& troop) {
    return std::abs(troop.column - column) + std::abs(troop.row - row);
}

} // namespace

int BattleMoves::player(const PlayState& battle) {
    return battle.model.turn % 2 != 0 ? 1 : 2;
}

Troop* BattleMoves::movableTroop(const BattleEngine& engine, int side, unsigned pick) {
    int count = 0;
    eachTroop(engine, [&](const Troop& troop) { count += troop.owner == side && troop.canMove ? 1 : 0; });
    if (count == 0)
        return nullptr;
    // The count above and the search below use the same condition, so this index is always
    // reached: pick 7 with 3 movable troops gives 1, the second one met.
    int wanted = static_cast<int>(pick % static_cast<unsigned>(count));
    Troop* found = nullptr;
    eachTroop(engine, [&](Troop& troop) {
        if (troop.owner == side && troop.canMove && wanted-- == 0)
            found = &troop;
    });
    return found;
}

void BattleMoves::stepTowardEnemy(
    const BattleEngine& engine, const PlayState& battle, const Troop& mover, int& column, int& row) {
    static constexpr int stepColumn[] = { 1, -1, 0, 0 };
    static constexpr int stepRow[] = { 0, 0, 1, -1 };
    int best = INT_MAX;
    // The mover's own cell remains the answer when no neighbour qualifies or no enemy is found.
    column = mover.column;
    row = mover.row;
    for (int direction = 0; direction < 4; ++direction) {
        const int c = mover.column + stepColumn[direction];
        const int r = mover.row + stepRow[direction];
        if (c < 0 || c >= board::columns || r < 0 || r >= board::rows)
            continue;
        const int code = battle.occupancyAt(c, r);
        if (code == mover.owner)
            continue;
        // The nearest enemy as seen from that neighbour; standing on one is nearest of all.
        int nearest = INT_MAX;
        eachTroop(engine, [&](const Troop& troop) {
            if (troop.owner != mover.owner && distance(c, r, troop) < nearest)
                nearest = distance(c, r, troop);
        });
        // Strictly less, so a tie keeps the earlier direction. From 4,4 with the only enemy at
        // 7,6, cells 5,4 and 4,5 are both 4 away and 5,4 wins.
        if (nearest < best) {
            best = nearest;
            column = c;
            row = r;
        }
    }
}

bool BattleMoves::nextClick(BattleEngine& engine, const PlayState& battle, unsigned pick, int& x, int& y) {
    int column = 0;
    int row = 0;
    if (battle.selectedTroop() == nullptr) {
        const Troop* troop = movableTroop(engine, player(battle), pick);
        if (troop == nullptr)
            return false;
        column = troop->column;
        row = troop->row;
    } else {
        stepTowardEnemy(engine, battle, *battle.selectedTroop(), column, row);
    }
    cellOnScreen(engine, column, row, x, y);
    return true;
}

void BattleMoves::cellOnScreen(BattleEngine& engine, int column, int row, int& x, int& y) {
    // Half a cell is added to reach the middle. The field begins two rows down, so row 0 is
    // centred 2.5 cells from the top before zoom and pan.
    x = engine.translation.toScreenX(column * board::cellSize + board::cellSize / 2);
    y = engine.translation.toScreenY((row + 2) * board::cellSize + board::cellSize / 2);
}
