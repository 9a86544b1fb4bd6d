#include "game/BattleEngine.h"

#include "screens/StartState.h"

BattleEngine::BattleEngine()
    : scaling(this)
    , translation(&scaling) {
    foreground.filter = &translation;
    background.filter = &translation;
    currentState = std::make_unique<StartState>(this);
}

BattleEngine::~BattleEngine() {
    clearObjects(true);
    currentState.reset();
    retiredState.reset();
}

void BattleEngine::keyDown(int keyCode) {
    currentState->keyDown(keyCode);
}

void BattleEngine::mouseDown(int button, int x, int y) {
    currentState->mouseDown(button, x, y);
}

void BattleEngine::setupBackground() {
    currentState->setupBackground();
}

int BattleEngine::initialiseObjects() {
    currentState->initialiseObjects();
    return 0;
}

void BattleEngine::preUpdate() {
    currentState->preUpdate();
    if (retiredPending) {
        retiredState.reset();
        retiredPending = false;
    }
}

void BattleEngine::postUpdate() {
    currentState->postUpdate();
}

void BattleEngine::finishChange() {
    setupBackground();
    initialiseObjects();
    requestFullRedraw();
}

void BattleEngine::changeState(StateChange code, int /*winner*/) {
    switch (code) {
    case StartMenu:
        currentState.reset();
        currentState = std::make_unique<StartState>(this);
        finishChange();
        break;
    default:
        // Screens that are not part of the game yet are asked for like unknown codes: nothing happens.
        break;
    }
}
