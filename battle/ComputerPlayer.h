#pragma once

#include "battle/Battle.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

// One click of the computer's turn, as a player makes it: on the middle of a cell, or the skip key.
struct ComputerClick {
    enum class Kind {
        Select,
        Step,
        Skip,
    };
    Kind kind = Kind::Skip;
    int cell = Battle::noCell;
    // A step on the mover's own cell: it only uses the step up.
    bool spend = false;
    // The battle as it stands before the click, so that a battle changed behind the plan is noticed.
    int turn = 0;
    int selected = Battle::noCell;
    int stepsLeft = 0;
};

// The computer's side in a battle: sees what a player sees (the whole field), plays only the clicks the
// model allows and plans the turn on copies of it. A turn is decided troop by troop: every troop that
// may still move tries each cell it can reach and each attack it can make, the move that raises the
// standing of the side most goes first, and the turn ends when no move raises it. The standing weighs
// the troops' life, the losses the enemy's next strikes could cause and the reach of one's own, and the
// way to the enemy, which weighs more as the battle drags on, so that every battle comes to an end.
// Thinking goes in slices, so a screen can think between its frames.
class ComputerPlayer final {
public:
    static constexpr int maxClicksPerMove = 4; // select and three steps

    // Ties and near ties between moves go by this seed, so seeded battles differ.
    void seed(std::uint64_t value) { noise = value * 2 + 1; }
    // Starts deciding the turn of the side that acts now (actingSide).
    void begin(const Battle& battle);
    // Thinks about at most about budget moves, then returns; true once the turn is decided.
    bool think(int budget);
    bool decided() const { return done; }
    // begin and think to the end.
    void decide(const Battle& battle);
    Side side() const { return me; }
    const std::vector<ComputerClick>& clicks() const { return planned; }

    // The decided click to make next on this battle, or null when the turn is played out or the battle
    // is no longer what the plan was made for (then begin again).
    const ComputerClick* next(const Battle& battle);

    // Who clicks next: the owner of the selected troop (whose steps go on after its side's turn ended,
    // when it was the last to move), otherwise the side whose turn it is.
    static Side actingSide(const Battle& battle);
    // What the battle screen's passes do between two clicks: reinforcements, the new turn's troops, the
    // end of the pass, and again after a turn passed. The winner, None while the battle goes on.
    static Side settle(Battle& battle);
    // A click's step on the model, as the battle screen reads a click on the cell's middle.
    static void apply(Battle& battle, const ComputerClick& click);
    // How well the side stands when the enemy moves next (higher is better). The way to the enemy is
    // measured to the goals: the enemy's cells at the start of the turn, so that striking an enemy
    // down never reads as a longer way to the others; empty for the enemy's cells now.
    static double standing(const Battle& battle, Side side, std::span<const int> goals = {});

private:
    struct Move {
        std::array<ComputerClick, maxClicksPerMove> clicks {};
        int count = 0;
        double gain = 0.0;
    };

    // Every move of the troop on the cell (already selected on the plan when it is pending), the
    // best kept; returns the number of moves tried.
    int tryTroop(int cell, bool pending);
    // Plays the move on a copy and keeps it when it is the best so far.
    void tryMove(Move& move);
    void commit(const Move& move);
    void startRound();
    void finish();
    void addClick(Move& move, ComputerClick::Kind kind, int cell, bool spend) const;

    Battle plan; // the battle as the clicks decided so far leave it
    Battle trial; // scratch for one move
    Battle selectedStart; // the plan with the troop under trial selected
    // A little of the worth of a move that pays at all, drawn from this.
    double jitter();
    std::uint64_t noise = 1;
    Side me = Side::None;
    std::array<int, board::cells> goals {};
    int goalCount = 0;
    std::span<const int> goalCells() const { return { goals.data(), static_cast<std::size_t>(goalCount) }; }
    double planStanding = 0.0;
    bool done = true;
    std::vector<ComputerClick> planned;
    std::size_t nextClick = 0;
    std::vector<int> movers; // the troops to try in this round
    std::size_t moverIndex = 0;
    Move best;
    bool haveBest = false;
    // The search of the cells a troop reaches, kept so that no search allocates.
    std::array<int, board::cells> distance {};
    std::array<int, board::cells> parent {};
    std::array<int, board::cells> queue {};
};
