#pragma once

#include "game/State.h"

class BattleEngine;

// The victory screen: names the winner and offers the way back to the start menu.
class EndState final : public State {
public:
    EndState(BattleEngine* owner, int winningPlayer);

    void setupBackground() override;
    void initialiseObjects() override;
    void mouseDown(int button, int x, int y) override;
    // Escape as "Menu".
    void keyDown(int keyCode) override;

    int winner; // 1 is player 1, any other value player 2
    BattleEngine* engine; // not owned
};
