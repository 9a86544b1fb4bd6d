#pragma once

class BattleEngine;
class PlayState;
class Troop;

// A plain-minded player for the programs that drive the game: picks a troop of the side to move and
// walks it at the nearest enemy, so battles come to an end.
class BattleMoves final {
public:
    // The side whose turn it is.
    static int player(const PlayState& battle);
    // One of that side's troops that may still move, chosen by pick; null when none may.
    static Troop* movableTroop(const BattleEngine& engine, int side, unsigned pick);
    // The neighbouring cell that brings the troop nearer to the closest enemy, or the enemy's own cell
    // when it stands beside it.
    static void stepTowardEnemy(
        const BattleEngine& engine, const PlayState& battle, const Troop& mover, int& column, int& row);
    // Where the player clicks next, in window coordinates: on a troop that may move (chosen by pick)
    // when none is selected, else on the step at the enemy. False when no troop of the side may move.
    static bool nextClick(BattleEngine& engine, const PlayState& battle, unsigned pick, int& x, int& y);
    // The middle of a cell in window coordinates, through the zoom and the pan.
    static void cellOnScreen(BattleEngine& engine, int column, int row, int& x, int& y);
};
