#pragma once

#include "game/State.h"

class BattleEngine;

// The paused battle's menu: back to the battle, save it, or leave it for the start menu.
class PauseState final : public State {
public:
    PauseState(BattleEngine* owner, State* paused);

    void setupBackground() override;
    void initialiseObjects() override;
    void mouseDown(int button, int x, int y) override;

    State* pausedState; // the battle; not owned: the battle engine hands it back or deletes it
    BattleEngine* engine; // not owned
};
