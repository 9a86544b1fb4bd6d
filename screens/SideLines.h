#pragma once

#include <SDL_keycode.h>

#include <string>

class BattleEngine;

// The two lines at the top right of the map-name and load screens that say who plays each side,
// "PLAYER 1: HUMAN" in player 1's blue and "PLAYER 2: HUMAN" in player 2's orange. A click on a line,
// or F1 and F2, switches that side between HUMAN and COMPUTER for the rest of the session.
class SideLines final {
public:
    // Where the lines stand: away from the prompt and the box of the name screens.
    static constexpr int left = 880;
    static constexpr int firstTop = 110;
    static constexpr int lineGap = 40;
    static constexpr int width = 330;
    static constexpr int height = 32;
    static constexpr int points = 24;
    static constexpr unsigned player1Colour = 0x2A62D8;
    static constexpr unsigned player2Colour = 0xF2871A;
    static constexpr int f1Key = SDLK_F1;
    static constexpr int f2Key = SDLK_F2;

    // side 0 is player 1.
    static int topOf(int side) { return firstTop + side * lineGap; }
    static std::string text(int side, bool computer);
    // Both lines on the engine's background.
    static void paint(BattleEngine& engine);
    // A click on a line or F1 and F2 switch that side and show it; true when they did.
    static bool click(BattleEngine& engine, int x, int y);
    static bool key(BattleEngine& engine, int keyCode);

private:
    static void toggle(BattleEngine& engine, int side);
};
