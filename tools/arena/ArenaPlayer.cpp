/*
 * Picks one click at a time for the side that acts, reading the battle but never changing it. With
 * no troop selected, the random and greedy players answer with a Select, or a Skip when none may
 * move; with one selected, they answer with a Step. The greedy player keeps nothing between calls
 * and searches again for each click, while the random one carries its generator and the computer
 * its planned clicks. The grid helpers and the attack search at the top serve these choices.
 */
#include "ArenaPlayer.h"

#include <chrono>
#include <cstdlib>

namespace {

// A negative cell would turn into a huge index, so callers rule out noCell first.
constexpr std::size_t at(int cell) {
    return static_cast<std::size_t>(cell);
}

// Read in pairs by direction: 0 is one row back, 1 one column back, 2 one column on, 3 one row on.
// This order settles ties, since later candidates must be strictly better.
constexpr int stepColumn[] = { 0, -1, 1, 0 };
constexpr int stepRow[] = { -1, 0, 0, 1 };

ComputerClick clickOn(ComputerClick::Kind kind, int cell) {
    ComputerClick click;
    click.kind = kind;
    click.cell = cell;
    return click;
}

// The neighbour in a direction, noCell outside the grid.
int neighbour(int cell, int direction) {
    const int column = board::columnOf(cell) + stepColumn[direction];
    const int row = board::rowOf(cell) + stepRow[direction];
    return board::inside(column, row) ? board::cellOf(column, row) : Battle::noCell;
}

// Counts columns plus rows and ignores whatever stands between: a and b 3 columns and 1 row apart
// give 4.
int distanceBetween(int a, int b) {
    return std::abs(board::columnOf(a) - board::columnOf(b)) + std::abs(board::rowOf(a) - board::rowOf(b));
}

// The life an attack from a cell takes from the defender, less the life it costs the attacker.
int attackWorth(const Battle& battle, int attacker, int from, int defender) {
    const Unit& a = battle.unitAt(attacker);
    const Unit& d = battle.unitAt(defender);
    const FightOutcome fight = Combat::resolve(
        a.kind, a.life, battle.terrain[at(from)], d.kind, d.life, battle.terrain[at(defender)]);
    // Damage beyond the life left counts for nothing: a blow of 9 on a troop with 4 life, costing
    // 3, is worth 4 - 3 = 1. The result can be negative.
    return std::min(fight.defenderDamage, d.life) - std::min(fight.attackerDamage, a.life);
}

// A worth of 0 or less is still a real attack, so found, not worth, tells whether there is one.
struct Strike {
    int worth = 0;
    int firstClick = Battle::noCell; // where the troop steps first on its way to the attack
    bool found = false;
};

// The best attack of the troop standing on mover, now at cell here with steps left, through open cells.
void bestStrike(const Battle& battle, int mover, int here, int steps, int firstClick, Strike& best) {
    // The attack itself needs a step left, so with 1 step only enemies next to here are
    // considered.
    if (steps <= 0)
        return;
    // The battle is not altered during the search: the troop still stands on mover, so side and
    // unit are read there and only the terrain comes from here.
    const Side enemy = board::opponentOf(battle.sideAt(mover));
    for (int direction = 0; direction < 4; ++direction) {
        const int next = neighbour(here, direction);
        if (next == Battle::noCell)
            continue;
        // Fixed at the first move and passed down unchanged, so a deep find still names the click
        // to make now.
        const int first = firstClick == Battle::noCell ? next : firstClick;
        if (battle.sideAt(next) == enemy) {
            const int worth = attackWorth(battle, mover, here, next);
            if (!best.found || worth > best.worth)
                best = Strike { worth, first, true };
        } else if (battle.occupancy[at(next)] == 0) {
            // Routes may cross the same cell again; the falling step count ends the recursion.
            bestStrike(battle, mover, next, steps - 1, first, best);
        }
    }
}

int nearestEnemy(const Battle& battle, int cell, Side enemy) {
    // More than any two cells can be apart, so it also serves as the answer when no enemy is left.
    int nearest = board::columns + board::rows;
    for (int other = 0; other < board::cells; ++other)
        if (battle.sideAt(other) == enemy)
            nearest = std::min(nearest, distanceBetween(cell, other));
    return nearest;
}

} // namespace

// The caller owns the player. The greedy kind takes no seed because it draws nothing at random.
std::unique_ptr<ArenaPlayer> ArenaPlayer::make(Kind kind, std::uint64_t seed) {
    switch (kind) {
    case Kind::Computer:
        return std::make_unique<ComputerArenaPlayer>(seed);
    case Kind::Greedy:
        return std::make_unique<GreedyArenaPlayer>();
    case Kind::Random:
        break;
    }
    return std::make_unique<RandomArenaPlayer>(seed);
}

const char* ArenaPlayer::nameOf(Kind kind) {
    switch (kind) {
    case Kind::Computer:
        return "computer";
    case Kind::Greedy:
        return "greedy";
    case Kind::Random:
        break;
    }
    return "random";
}

ComputerClick ComputerArenaPlayer::next(const Battle& battle) {
    // Clicks already planned are used up first; a new decision is made only when none is left.
    if (const ComputerClick* planned = computer.next(battle))
        return *planned;
    const auto start = std::chrono::steady_clock::now();
    computer.decide(battle);
    const auto took = std::chrono::steady_clock::now() - start;
    // Only the decision is timed, not the handing out of its clicks.
    longestMicros = std::max(longestMicros,
        static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(took).count()));
    if (const ComputerClick* planned = computer.next(battle))
        return *planned;
    return clickOn(ComputerClick::Kind::Skip, Battle::noCell);
}

ComputerClick RandomArenaPlayer::next(const Battle& battle) {
    if (battle.selected == Battle::noCell) {
        const Side side = ComputerPlayer::actingSide(battle);
        std::array<int, board::cells> movable {};
        int count = 0;
        for (int cell = 0; cell < board::cells; ++cell)
            if (battle.sideAt(cell) == side && battle.unitAt(cell).canMove)
                movable[at(count++)] = cell;
        if (count == 0)
            return clickOn(ComputerClick::Kind::Skip, Battle::noCell);
        // The return above keeps count from being 0 here, which the remainder needs. With 3
        // movable troops, a draw of 7 picks index 1.
        return clickOn(ComputerClick::Kind::Select, movable[at(static_cast<int>(random() % count))]);
    }
    // Slot 0 holds the troop's own cell, so count starts at 1. Neighbours are taken whether or not
    // they are occupied.
    std::array<int, 5> targets { battle.selected };
    int count = 1;
    for (int direction = 0; direction < 4; ++direction)
        if (const int cell = neighbour(battle.selected, direction); cell != Battle::noCell)
            targets[at(count++)] = cell;
    return clickOn(ComputerClick::Kind::Step, targets[at(static_cast<int>(random() % count))]);
}

ComputerClick GreedyArenaPlayer::next(const Battle& battle) {
    const Side side = ComputerPlayer::actingSide(battle);
    if (battle.selected == Battle::noCell) {
        // The troop with the best attack goes first; without any, the first that may move.
        int chosen = Battle::noCell;
        Strike best;
        for (int cell = 0; cell < board::cells; ++cell) {
            if (battle.sideAt(cell) != side || !battle.unitAt(cell).canMove)
                continue;
            // Stands in until some troop has an attack, whatever that attack is worth.
            if (chosen == Battle::noCell)
                chosen = cell;
            Strike strike;
            bestStrike(battle, cell, cell, Battle::stepsOf(battle.unitAt(cell).kind), Battle::noCell, strike);
            if (strike.found && (!best.found || strike.worth > best.worth)) {
                best = strike;
                chosen = cell;
            }
        }
        if (chosen == Battle::noCell)
            return clickOn(ComputerClick::Kind::Skip, Battle::noCell);
        return clickOn(ComputerClick::Kind::Select, chosen);
    }
    Strike strike;
    // Uses the steps still left, not the full allowance of the kind, because the troop may be
    // partway along its route.
    bestStrike(battle, battle.selected, battle.selected, battle.stepsLeft, Battle::noCell, strike);
    if (strike.found)
        return clickOn(ComputerClick::Kind::Step, strike.firstClick);
    const Side enemy = board::opponentOf(side);
    // Stays the troop's own cell unless an open neighbour is strictly nearer to an enemy. From
    // distance 5, with two neighbours at 4, the first in direction order wins.
    int step = battle.selected;
    int nearest = nearestEnemy(battle, battle.selected, enemy);
    for (int direction = 0; direction < 4; ++direction) {
        const int next = neighbour(battle.selected, direction);
        if (next == Battle::noCell || battle.occupancy[at(next)] != 0)
            continue;
        if (const int distance = nearestEnemy(battle, next, enemy); distance < nearest) {
            nearest = distance;
            step = next;
        }
    }
    return clickOn(ComputerClick::Kind::Step, step);
}
