/*
 * Carries out the battle's rules on three things that must agree: the occupancy codes, the units,
 * and the per-side counts of living and movable troops. A pass runs reinforce, then
 * startTurnIfNew, then selection and steps, then endPass, which reads only the counts to find a
 * winner or pass the turn. Any change to a cell therefore goes through place, removeTroop or
 * moveTroop, or the counts drift from the grid.
 */
#include "battle/Battle.h"

#include <cstdlib>

namespace {

constexpr std::size_t at(int cell) {
    return static_cast<std::size_t>(cell);
}

constexpr std::size_t of(Side side) {
    return static_cast<std::size_t>(side);
}

} // namespace

// A troop already on the cell is removed first so that its side's living count drops. The new
// troop cannot move until startTurnIfNew frees it, which is why movable is left alone here.
void Battle::place(int cell, int code, int life) {
    if (sideAt(cell) != Side::None)
        removeTroop(cell);
    if (!board::isTroopCode(code)) {
        occupancy[at(cell)] = code;
        units[at(cell)] = Unit {};
        return;
    }
    const Side side = board::sideOfCode(code);
    occupancy[at(cell)] = static_cast<int>(side);
    units[at(cell)] = Unit { board::kindOfCode(code), life, false };
    ++living[of(side)];
}

// Occupancy holds only the side, so the kind comes from the unit: a tank of player 2 has occupancy
// 2 but file code 4.
int Battle::fileCodeAt(int cell) const {
    const Side side = sideAt(cell);
    if (side == Side::None)
        return occupancy[at(cell)];
    return board::codeOf(side, units[at(cell)].kind);
}

// Needs a troop on the cell. One that was already selected this turn has left movable, so only a
// troop that can still move is taken off that count.
void Battle::removeTroop(int cell) {
    const Side side = sideAt(cell);
    --living[of(side)];
    if (units[at(cell)].canMove)
        --movable[of(side)];
    occupancy[at(cell)] = 0;
    units[at(cell)] = Unit {};
}

// The counts stay as they are because the troop only changes cells. The target must hold no troop,
// since it is overwritten without being counted out.
void Battle::moveTroop(int from, int to) {
    occupancy[at(to)] = occupancy[at(from)];
    units[at(to)] = units[at(from)];
    occupancy[at(from)] = 0;
    units[at(from)] = Unit {};
}

// Runs before startTurnIfNew so that a new infantry of the side to move is counted and may move at
// once. The cells are 256 and 287, the two ends of row 8; a blocked code shuts one just as a troop
// does.
int Battle::reinforce(std::array<int, 2>& cells) {
    if (turn % board::reinforcementTurns != 0)
        return 0;
    int count = 0;
    const int columnOf[] = { 0, board::columns - 1 };
    const int codeOf[] = { static_cast<int>(CellCode::Infantry1), static_cast<int>(CellCode::Infantry2) };
    for (std::size_t i = 0; i < 2; ++i) {
        const int cell = board::cellOf(columnOf[i], board::reinforcementRow);
        if (occupancy[at(cell)] != 0)
            continue;
        place(cell, codeOf[i], board::fullLife);
        cells[static_cast<std::size_t>(count++)] = cell;
    }
    return count;
}

bool Battle::startTurnIfNew() {
    if (!newTurn)
        return false;
    newTurn = false;
    const Side side = sideToMove();
    for (int cell = 0; cell < board::cells; ++cell) {
        const Side holder = sideAt(cell);
        if (holder != Side::None)
            units[at(cell)].canMove = holder == side;
    }
    // Recounted from living rather than adjusted, so whatever a skipped turn left in movable is
    // wiped out.
    movable[of(side)] = living[of(side)];
    movable[of(board::opponentOf(side))] = 0;
    return true;
}

Side Battle::endPass(bool& passed) {
    passed = false;
    if (living[of(Side::Player1)] == 0)
        return Side::Player2;
    if (living[of(Side::Player2)] == 0)
        return Side::Player1;
    // select has already taken the chosen troop off movable, so the turn can pass while the last
    // troop is still selected and has steps left.
    if (movable[of(Side::Player1)] == 0 && movable[of(Side::Player2)] == 0) {
        ++turn;
        newTurn = true;
        passed = true;
    }
    return Side::None;
}

bool Battle::select(int cell) {
    if (sideAt(cell) == Side::None || !units[at(cell)].canMove)
        return false;
    units[at(cell)].canMove = false;
    --movable[of(sideAt(cell))];
    selected = cell;
    stepsLeft = stepsOf(units[at(cell)].kind);
    return true;
}

void Battle::endSelection() {
    selected = noCell;
    stepsLeft = 0;
}

FightOutcome Battle::preview(int attacker, int defender) const {
    const Unit& a = units[at(attacker)];
    const Unit& d = units[at(defender)];
    return Combat::resolve(a.kind, a.life, terrain[at(attacker)], d.kind, d.life, terrain[at(defender)]);
}

// The fight is resolved before either life changes, since preview reads both lives from the units.
void Battle::attack(int attacker, int defender, StepResult& result) {
    result.kind = StepKind::Attacked;
    result.fight = preview(attacker, defender);
    units[at(attacker)].life -= result.fight.attackerDamage;
    units[at(defender)].life -= result.fight.defenderDamage;
    switch (result.fight.result) {
    case FightResult::BothSurvive:
        break;
    case FightResult::AttackerDefeated:
        removeTroop(attacker);
        break;
    case FightResult::DefenderDefeated:
        // The loser has to be counted out before the attacker moves onto its cell, because
        // moveTroop would overwrite it.
        removeTroop(defender);
        moveTroop(attacker, defender);
        break;
    case FightResult::BothDefeated:
        removeTroop(defender);
        removeTroop(attacker);
        break;
    }
}

int Battle::attackTarget(int column, int row, bool onTroop) const {
    // The grid check comes before cellOf, where column -1 of row 1 would wrap to cell 31, the end
    // of row 0.
    if (selected == noCell || !onTroop || !board::inside(column, row))
        return noCell;
    const int dc = column - board::columnOf(selected);
    const int dr = row - board::rowOf(selected);
    // A sum of 1 leaves just the four straight neighbours: a diagonal gives 2 and the troop's own
    // cell 0.
    if (std::abs(dc) + std::abs(dr) != 1)
        return noCell;
    const int cell = board::cellOf(column, row);
    const Side holder = sideAt(cell);
    return holder != Side::None && holder != sideAt(selected) ? cell : noCell;
}

// Expects a selected troop with steps left. An attack returns early and ends the selection
// whatever steps remain; a move or a spent step costs one, so infantry gets one step and a tank
// three.
StepResult Battle::step(int column, int row, bool onTroop) {
    StepResult result;
    result.from = selected;
    if (const int target = attackTarget(column, row, onTroop); target != noCell) {
        result.to = target;
        result.onNeighbour = true;
        attack(selected, target, result);
        endSelection();
        result.selectionEnded = true;
        return result;
    }
    const int dc = column - board::columnOf(selected);
    const int dr = row - board::rowOf(selected);
    const bool neighbour = std::abs(dc) + std::abs(dr) == 1;
    if (board::inside(column, row) && neighbour) {
        const int cell = board::cellOf(column, row);
        result.to = cell;
        result.onNeighbour = true;
        if (occupancy[at(cell)] == 0) {
            moveTroop(selected, cell);
            // The selection follows the troop, so the next step is measured from its new cell.
            selected = cell;
            result.kind = StepKind::Moved;
        }
    }
    if (--stepsLeft != 0)
        return result;
    endSelection();
    result.selectionEnded = true;
    return result;
}

void Battle::skip() {
    endSelection();
    ++turn;
    newTurn = true;
}
