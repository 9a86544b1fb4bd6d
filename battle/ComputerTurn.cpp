#include "battle/ComputerTurn.h"

#include "battle/FightHelper.h"
#include "battle/PlayState.h"
#include "game/BattleEngine.h"

#include <climits>
#include <cstdlib>

ComputerTurn::ComputerTurn(bool player1, bool player2)
    : computer { player1, player2 } {
    // From the generator the program seeds from the clock, so that a seeded soak plays the same again.
    player.seed(static_cast<std::uint64_t>(std::rand()));
}

void ComputerTurn::pass(PlayState& screen, int time) {
    const Battle& model = screen.model;
    // A turn that has just passed starts on the next pass: its troops may not move yet.
    if (model.newTurn)
        return;
    if (!acting(model)) {
        planning = false;
        return;
    }
    if (!planning || player.side() != ComputerPlayer::actingSide(model)) {
        // A turn begins, or a battle changed behind the plan: decide afresh, the first step a step away.
        player.begin(model);
        planning = true;
        dueAt = time + stepMillis;
    }
    if (!player.think(movesPerPass))
        return;
    if (!fast && time < dueAt)
        return;
    const ComputerClick* click = player.next(model);
    if (click == nullptr) {
        planning = false;
        return;
    }
    const int fightsBefore = screen.fightsShown;
    if (click->kind == ComputerClick::Kind::Skip) {
        screen.skipTurn();
    } else {
        // The middle of the cell, where a player clicks a troop.
        const int half = board::cellSize / 2;
        screen.clickAt(board::columnOf(click->cell) * board::cellSize + half,
            (board::rowOf(click->cell) + board::topRows) * board::cellSize + half);
    }
    screen.engine->requestFullRedraw();
    const bool fought = screen.fightsShown != fightsBefore;
    auto* display = dynamic_cast<FightHelper*>(screen.engine->objectAt(PlayState::fightIndex));
    if (fought && fast && display != nullptr) {
        display->visible = false;
        display->shownSince = 0;
    }
    // A fight is shown whole before the next step.
    dueAt = time + (fought && display != nullptr ? display->showMillis : stepMillis);
}

int ComputerTurn::nextPassDue(const Battle& battle, int now) const {
    if (battle.newTurn)
        return now; // the next pass starts the turn, which may be the computer's
    if (!acting(battle))
        return INT_MAX;
    if (!planning || !player.decided() || fast)
        return now;
    return dueAt;
}
