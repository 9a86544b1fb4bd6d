/*
 * Writes who plays each side and switches it between human and computer. The choice lives in the
 * engine's computerPlays, so nothing is kept here. click and key find the side and leave the rest
 * to toggle, which flips the flag before the background is painted from it.
 */
#include "screens/SideLines.h"

#include "game/BattleEngine.h"
#include "screens/ScreenSetUp.h"

std::string SideLines::text(int side, bool computer) {
    return "PLAYER " + std::to_string(side + 1) + (computer ? ": COMPUTER" : ": HUMAN");
}

void SideLines::paint(BattleEngine& engine) {
    for (int side = 0; side < 2; ++side)
        ScreenSetUp::writeText(engine, left, topOf(side),
            text(side, engine.computerPlays[static_cast<std::size_t>(side)]).c_str(),
            side == 0 ? player1Colour : player2Colour, points);
}

void SideLines::toggle(BattleEngine& engine, int side) {
    bool& computer = engine.computerPlays[static_cast<std::size_t>(side)];
    computer = !computer;
    // The screen's whole background again, the lines with it.
    engine.setupBackground();
    engine.requestFullRedraw();
}

bool SideLines::click(BattleEngine& engine, int x, int y) {
    for (int side = 0; side < 2; ++side) {
        // Left and top edges count, right and bottom do not: side 0 takes y 110 to 141 and side 1
        // y 150 to 181, so a click at 145 switches neither.
        if (x >= left && x < left + width && y >= topOf(side) && y < topOf(side) + height) {
            toggle(engine, side);
            return true;
        }
    }
    return false;
}

bool SideLines::key(BattleEngine& engine, int keyCode) {
    if (keyCode != f1Key && keyCode != f2Key)
        return false;
    toggle(engine, keyCode == f1Key ? 0 : 1);
    return true;
}
