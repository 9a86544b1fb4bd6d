#pragma once

#include "game/BattleEngine.h"

#include "TestClock.h"

#include <vector>

// The game's engine with a hand-set clock, writing down every screen change it is asked for.
class RecordingBattleEngine final : public BattleEngine {
public:
    RecordingBattleEngine() { setTickSource(&TestClock::tick); }

    void changeState(StateChange code, int winner) override {
        changes.push_back(code);
        BattleEngine::changeState(code, winner);
    }

    std::vector<int> changes;
};
