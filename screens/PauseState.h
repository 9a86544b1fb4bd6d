#pragma once

#include "game/State.h"

#include <string>

class BattleEngine;

// The paused battle's menu: back to the battle, save it, or leave it for the start menu. After a save
// it says for a few seconds under what name.
class PauseState final : public State {
public:
    PauseState(BattleEngine* owner, State* paused);

    void setupBackground() override;
    void initialiseObjects() override;
    void mouseDown(int button, int x, int y) override;
    void keyDown(int keyCode) override;
    void preUpdate() override;

    // "Saved as NAME" from now on, for savedLineMillis.
    void showSaved(const std::string& name);

    static constexpr int savedLineMillis = 3000;
    static constexpr int savedLineX = 550;
    static constexpr int savedLineY = 280;

    State* pausedState; // the battle; not owned: the battle engine hands it back or deletes it
    BattleEngine* engine; // not owned
    std::string savedLine; // empty when none is shown
    int savedLineUntil = 0; // the engine's tick at which it goes
};
