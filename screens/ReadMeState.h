#pragma once

#include "game/State.h"

class BattleEngine;

// The introduction: twenty lines of rules over the ground strip, pictures driving across, "Menu".
class ReadMeState final : public State {
public:
    explicit ReadMeState(BattleEngine* owner);

    void setupBackground() override;
    void initialiseObjects() override;
    void mouseDown(int button, int x, int y) override;

    BattleEngine* engine; // not owned
};
