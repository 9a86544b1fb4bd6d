#pragma once

#include "battle/Board.h"
#include "battle/Combat.h"

#include <array>

// The troop on a cell; its side is the cell's occupancy.
struct Unit {
    TroopKind kind = TroopKind::Infantry;
    int life = 0;
    bool canMove = false;

    bool operator==(const Unit&) const = default;
};

// What one step did, for the screens that show it.
enum class StepKind {
    Spent, // the step went without a move: a click beside the neighbours, on a friend or a blocked cell
    Moved,
    Attacked,
};

struct StepResult {
    StepKind kind = StepKind::Spent;
    int from = -1; // the mover's cell before the step
    int to = -1; // the cell moved to or attacked
    FightOutcome fight; // when attacked
    bool onNeighbour = false; // the click was on a neighbour inside the grid: the marks move
    bool selectionEnded = false;
};

// The battle's rules on plain values: terrain and troops per cell, the turn, the side to move and
// which of its troops may still move, the selection and its steps. No pointer leaves it, so a copy is a
// whole battle to try moves on.
class Battle final {
public:
    static constexpr int noCell = -1;

    // Puts a map or saved-game cell code on a cell: a troop with its life, a blocked code as it is.
    void place(int cell, int code, int life);

    Side sideAt(int cell) const {
        const int code = occupancy[static_cast<std::size_t>(cell)];
        return code == 1 || code == 2 ? static_cast<Side>(code) : Side::None;
    }
    const Unit& unitAt(int cell) const { return units[static_cast<std::size_t>(cell)]; }
    // The cell's code as a saved game writes it: a troop code, a blocked code or 0.
    int fileCodeAt(int cell) const;
    Side sideToMove() const { return board::sideOfTurn(turn); }
    int livingTroops(Side side) const { return living[static_cast<std::size_t>(side)]; }
    int movableTroops(Side side) const { return movable[static_cast<std::size_t>(side)]; }
    static int stepsOf(TroopKind kind) { return static_cast<int>(kind) + 1; }

    // The start of a pass: on every hundredth turn each side's reinforcement cell, when open, gets an
    // infantry (cells gets where, the count is returned); then, on a new turn, the side to move may
    // move all its troops (true when that happened).
    int reinforce(std::array<int, 2>& cells);
    bool startTurnIfNew();
    // The end of a pass: the winner when a side has no troop left (player 2 when neither has);
    // otherwise the turn passes once no troop may move (passed says so).
    Side endPass(bool& passed);

    // Selects the troop on the cell when it may move; it then may not again this turn.
    bool select(int cell);
    // One step of the selected troop at a cell (which may lie outside the grid): onto an open
    // neighbour it moves; onto an enemy's, when onTroop (the click is on the troop, not on the cell's
    // edge), it attacks and the selection ends. Any other step is spent.
    StepResult step(int column, int row, bool onTroop);
    // The cell that the selected troop's next step at (column, row) would attack, or noCell when that
    // step would be no attack; step attacks exactly there.
    int attackTarget(int column, int row, bool onTroop) const;
    // Ends the selection, passes the turn.
    void skip();
    void endSelection();

    // Cell for cell, turn, selection and steps.
    bool operator==(const Battle&) const = default;

    // The combat of the troop on one cell attacking that on another, as the fight would resolve it.
    FightOutcome preview(int attacker, int defender) const;

    std::array<int, board::cells> terrain {};
    // 0 open, 1 or 2 the side whose troop stands there, any other code blocked.
    std::array<int, board::cells> occupancy {};
    std::array<Unit, board::cells> units {};
    int turn = 1;
    bool newTurn = true;
    int selected = noCell;
    int stepsLeft = 0;

private:
    void removeTroop(int cell);
    void moveTroop(int from, int to);
    void attack(int attacker, int defender, StepResult& result);

    // Indexed by side: 0 unused.
    std::array<int, 3> living {};
    std::array<int, 3> movable {};
};
