#pragma once

#include "battle/ComputerPlayer.h"

#include <array>

class PlayState;

// The computer's part in a battle on the screen. For each side the session gave it, it thinks between
// frames, a slice a pass, and then plays its turn through the battle screen's own click and skip key,
// one step every 300 ms (at once while fast), so that the people watching see every selection, mark,
// step and fight as a player's.
class ComputerTurn final {
public:
    static constexpr int stepMillis = 300;
    // Moves tried in one pass: a fraction of a millisecond, so no frame waits on the thinking.
    static constexpr int movesPerPass = 150;

    ComputerTurn(bool player1, bool player2);

    bool playsFor(Side side) const {
        return side != Side::None && computer[static_cast<std::size_t>(side) - 1];
    }
    // The computer clicks now: a person's clicks and skip key do nothing until it is done.
    bool acting(const Battle& battle) const { return playsFor(ComputerPlayer::actingSide(battle)); }
    // Once a pass, after the battle's own: think a slice, or make the next click once it is due. The
    // time is the engine's game time.
    void pass(PlayState& screen, int time);
    // F: no delay between steps and no fight display, or back.
    void toggleFast() { fast = !fast; }
    bool isFast() const { return fast; }
    // By when the next pass must come for the computer's play to keep its pace, at game time now:
    // at once while it thinks or plays fast, at its next click's time while it waits, never (INT_MAX)
    // while a person plays. For the engine's idle wait, so that it does not sleep through the turn.
    int nextPassDue(const Battle& battle, int now) const;

private:
    std::array<bool, 2> computer;
    ComputerPlayer player;
    bool planning = false;
    bool fast = false;
    int dueAt = 0;
};
