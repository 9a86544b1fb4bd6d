#pragma once

#include "engine/BaseEngine.h"
#include "engine/FilterPointsScaling.h"
#include "engine/FilterPointsTranslation.h"
#include "game/State.h"
#include "game/StateChange.h"

#include <memory>
#include <string>

// The game's engine: one current screen, the zoom and pan filters of both surfaces, and the map and
// saved-game names the load screens chose.
class BattleEngine : public BaseEngine {
public:
    BattleEngine();
    ~BattleEngine() override;

    void keyDown(int keyCode) override;
    void mouseDown(int button, int x, int y) override;
    void setupBackground() override;
    int initialiseObjects() override;
    void preUpdate() override;
    void postUpdate() override;

    // Replaces the current screen. The caller must return right after: it may have been deleted.
    virtual void changeState(StateChange code, int winner);

    State* getCurrentState() const { return currentState.get(); }

    std::string mapFileName = "default.txt";
    std::string saveFileName = "save1.txt";
    FilterPointsScaling scaling;
    FilterPointsTranslation translation;

private:
    // Makes the new current screen paint its background, build its objects and show whole.
    void finishChange();

    std::unique_ptr<State> currentState;
    std::unique_ptr<State> retiredState; // replaced while its own handler was still running
    bool retiredPending = false;
};
