/*
 * Keeps one current screen, passes it key presses, mouse input and update steps, and swaps screens
 * in changeState. A plain change deletes the old screen, installs the next and lets finishChange
 * paint its background and build its objects. A paused battle is kept instead: it waits in
 * pausedBattle behind the pause menu and the save screen until Resume brings it back or QuitToMenu
 * drops it after an autosave.
 */
#include "game/BattleEngine.h"

#include "battle/PanBounds.h"
#include "battle/PlayState.h"
#include "game/Autosave.h"
#include "game/GameFolders.h"
#include "screens/EndState.h"
#include "screens/LoadGameState.h"
#include "screens/LoadMapState.h"
#include "screens/PauseState.h"
#include "screens/ReadMeState.h"
#include "screens/SaveGameState.h"
#include "screens/StartState.h"

#include <algorithm>

BattleEngine::BattleEngine()
    : scaling(this)
    , translation(&scaling) {
    foreground.filter = &translation;
    background.filter = &translation;
    currentState = std::make_unique<StartState>(this);
}

BattleEngine::~BattleEngine() {
    // The objects go while the screens still exist, and the current screen goes before the menu
    // and battle it may point to. The members' own reverse order would destroy currentState last
    // of the four.
    clearObjects(true);
    // A save screen's pause menu and a paused battle are released with the screen that holds them.
    currentState.reset();
    pausedMenu.reset();
    pausedBattle.reset();
    retiredState.reset();
}

void BattleEngine::keyDown(int keyCode) {
    // insert gives false in second when the code is already in the set, so a second keyDown
    // without a keyUp between is a repeat, even across a change of screen.
    keyRepeats = !heldKeys.insert(keyCode).second;
    currentState->keyDown(keyCode);
}

void BattleEngine::keyUp(int keyCode) {
    heldKeys.erase(keyCode);
}

void BattleEngine::mouseDown(int button, int x, int y) {
    currentState->mouseDown(button, x, y);
}

void BattleEngine::mouseWheel(int, int y, int, unsigned) {
    currentState->mouseWheel(y);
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

int BattleEngine::nextChangeDue() {
    return std::min(BaseEngine::nextChangeDue(), currentState->nextChangeDue(currentTick));
}

void BattleEngine::afterObjectsDrawn() {
    if (currentState)
        currentState->afterObjectsDrawn();
}

const PlayState* BattleEngine::battleInPlay() const {
    // Behind the pause menu or the save screen the current screen is no PlayState, so the paused
    // battle is tried next; casting an empty pointer gives null.
    if (const auto* battle = dynamic_cast<const PlayState*>(currentState.get()))
        return battle;
    return dynamic_cast<const PlayState*>(pausedBattle.get());
}

void BattleEngine::autosave(const PlayState* battle) const {
    if (battle != nullptr && autosaving)
        Autosave::write(battle->model);
}

void BattleEngine::beforeShutdown() {
    autosave(battleInPlay());
}

void BattleEngine::finishChange() {
    setupBackground();
    initialiseObjects();
    requestFullRedraw();
}

void BattleEngine::replaceState(std::unique_ptr<State> next) {
    // The old screen goes before the new one is built.
    currentState.reset();
    currentState = std::move(next);
    finishChange();
}

void BattleEngine::changeState(StateChange code, int winner) {
    switch (code) {
    case StartMenu:
        // The argument of replaceState is built before its body runs, so without this reset the
        // old screen would still exist during the new one's constructor.
        currentState.reset();
        replaceState(std::make_unique<StartState>(this));
        break;
    case NewGame:
        currentState.reset();
        replaceState(std::make_unique<PlayState>(this, "maps/" + mapFileName));
        break;
    case Pause: {
        // A second Pause would otherwise move the pause menu into pausedBattle and delete the
        // battle there.
        if (dynamic_cast<PlayState*>(currentState.get()) == nullptr)
            break;
        pausedBattle = std::move(currentState);
        currentState = std::make_unique<PauseState>(this, pausedBattle.get());
        finishChange();
        break;
    }
    case Resume: {
        auto* battle = dynamic_cast<PlayState*>(pausedBattle.get());
        if (dynamic_cast<PauseState*>(currentState.get()) == nullptr || battle == nullptr)
            break;
        clearObjects(true);
        objects.resize(PlayState::objectCount, nullptr);
        for (int i = 0; i < PlayState::objectCount; ++i) {
            storeObject(i, battle->parkedObjects[static_cast<size_t>(i)]);
            // The slot is emptied once the engine's list has the object, so that the battle no
            // longer holds it too.
            battle->parkedObjects[static_cast<size_t>(i)] = nullptr;
        }
        translation.setOffset(battle->pausedPanX, battle->pausedPanY);
        // Unzoomed now: a pan made while zoomed in would push the battlefield out of view.
        PanBounds::keepInView(translation, scaling, windowWidth, windowHeight);
        // Moving the battle in deletes the pause menu. The battle's objects are already back in
        // their slots, so initialiseObjects is not called.
        currentState = std::move(pausedBattle);
        setupBackground();
        break;
    }
    case QuitToMenu:
        if (dynamic_cast<PauseState*>(currentState.get()) == nullptr)
            break;
        // Must come before the reset below, since battleInPlay finds the battle in pausedBattle.
        autosave(battleInPlay()); // "Exit" never loses play
        pausedBattle.reset();
        // The pause menu is still running the handler that asked: it goes after the next preUpdate.
        retiredState = std::move(currentState);
        retiredPending = true;
        replaceState(std::make_unique<StartState>(this));
        break;
    case GameOver:
        currentState.reset();
        replaceState(std::make_unique<EndState>(this, winner));
        break;
    case ChooseMap:
        currentState.reset();
        replaceState(std::make_unique<LoadMapState>(this));
        break;
    case LoadSavedGame: {
        currentState.reset();
        // The battle starts from a fixed map, whatever mapFileName holds, and the saved game is
        // read into it before it becomes the current screen.
        auto battle = std::make_unique<PlayState>(this, "maps/test.txt");
        battle->readSavedGame(GameFolders::savedGame(saveFileName));
        currentState = std::move(battle);
        setupBackground();
        requestFullRedraw();
        break;
    }
    case ChooseSave:
        currentState.reset();
        replaceState(std::make_unique<LoadGameState>(this));
        break;
    case SaveScreen: {
        auto* menu = dynamic_cast<PauseState*>(currentState.get());
        if (menu == nullptr)
            break;
        // Only the owner changes, so menu still points to the same object afterwards.
        pausedMenu = std::move(currentState);
        auto saving = std::make_unique<SaveGameState>(this);
        saving->pauseMenu = menu;
        currentState = std::move(saving);
        finishChange();
        break;
    }
    case BackToPause:
        if (dynamic_cast<SaveGameState*>(currentState.get()) == nullptr || pausedMenu == nullptr)
            break;
        // Deletes the save screen and brings back the same menu object, whose objects finishChange
        // builds again.
        replaceState(std::move(pausedMenu));
        break;
    case Introduction:
        currentState.reset();
        replaceState(std::make_unique<ReadMeState>(this));
        break;
    default:
        // Codes outside the twelve change nothing.
        break;
    }
}
