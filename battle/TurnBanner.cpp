/*
 * Keeps the text of a turn banner in step with a battle and paints it straight onto the window. A
 * pass hands follow() the battle and the tick; it derives the state, compares it with the previous
 * one and rebuilds the strings only on a difference, so draw() merely reads finished text.
 * changeDue() gives the tick by which follow() has to run again for the arrival line to go.
 */
#include "battle/TurnBanner.h"

#include "battle/Battle.h"
#include "engine/BaseEngine.h"
#include "screens/ScreenSetUp.h"

#include <algorithm>
#include <climits>
#include <cstdint>

bool TurnBanner::follow(const Battle& battle, bool arrived, int now) {
    const Look before = look();
    turn = battle.turn;
    side = battle.sideToMove();
    // The second addition and remainder keep the result from 0 up even for a negative turn: in a
    // cycle of 10, turn -3 gives 7, hence 3 turns to go.
    const int intoCycle
        = ((battle.turn % board::reinforcementTurns) + board::reinforcementTurns) % board::reinforcementTurns;
    turnsToReinforcement = intoCycle == 0 ? 0 : board::reinforcementTurns - intoCycle;
    if (arrived) {
        // A further arrival while the line still shows restarts its time. The look is then
        // unchanged and follow() answers false, yet changeDue() has moved.
        arriving = true;
        arrivedAt = now;
    } else if (arriving && static_cast<std::int64_t>(now) - arrivedAt >= arrivalMillis) {
        arriving = false;
    }
    if (look() == before)
        return false;
    writeTexts();
    return true;
}

int TurnBanner::changeDue() const {
    if (!arriving)
        return INT_MAX;
    // Added in 64 bits, since a tick near INT_MAX plus the arrival time would overflow an int; the
    // cap then reads as no change due.
    return static_cast<int>(
        std::min<std::int64_t>(static_cast<std::int64_t>(arrivedAt) + arrivalMillis, INT_MAX));
}

void TurnBanner::writeTexts() {
    texts[0] = "TURN " + std::to_string(turn);
    texts[1] = side == Side::Player1 ? "PLAYER 1" : "PLAYER 2";
    if (arriving)
        texts[2] = "REINFORCEMENTS ARRIVE";
    else if (turnsToReinforcement > 0 && turnsToReinforcement < countdownTurns)
        texts[2] = "REINFORCEMENTS IN " + std::to_string(turnsToReinforcement)
            + (turnsToReinforcement == 1 ? " TURN" : " TURNS");
    else
        texts[2].clear();
}

void TurnBanner::draw(BaseEngine& engine) const {
    // Side::None is also the state before the first follow(), when the texts are still empty.
    if (side == Side::None)
        return;
    DrawingSurface& surface = engine.foreground;
    // Past the pan and the zoom: only the engine's clip to the window and the dirty area.
    FilterPoints* const chain = surface.filter;
    surface.filter = &engine;
    Font* font = engine.fonts.getFont(ScreenSetUp::fontFile, points);
    surface.drawRectangle(left, top, right, bottom, edgeColour);
    surface.drawRectangle(left + 1, top + 1, right - 1, bottom - 1, plateColour);
    surface.drawText(textX, firstLineY, turnText().c_str(), 0, font);
    // Measured on each draw because the turn number's width varies, and the player's name starts
    // after it.
    const int width = font != nullptr ? font->textWidth(turnText().c_str()) : 0;
    surface.drawText(textX + width + wordGap, firstLineY, playerText().c_str(), playerColour(), font);
    if (!lineText().empty())
        surface.drawText(textX, secondLineY, lineText().c_str(), 0, font);
    // The foreground is shared, so later drawing needs its own chain back.
    surface.filter = chain;
}
