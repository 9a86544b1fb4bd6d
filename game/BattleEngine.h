#pragma once

#include "engine/BaseEngine.h"
#include "engine/FilterPointsScaling.h"
#include "engine/FilterPointsTranslation.h"
#include "game/State.h"
#include "game/StateChange.h"

#include <array>
#include <memory>
#include <set>
#include <string>

class PlayState;

// The game's engine: one current screen, the zoom and pan filters of both surfaces, and the map and
// saved-game names the load screens chose.
class BattleEngine : public BaseEngine {
public:
    BattleEngine();
    ~BattleEngine() override;

    void keyDown(int keyCode) override;
    void keyUp(int keyCode) override;
    void mouseDown(int button, int x, int y) override;
    void mouseWheel(int x, int y, int which, unsigned timestamp) override;
    void setupBackground() override;
    int initialiseObjects() override;
    void preUpdate() override;
    void postUpdate() override;
    int nextChangeDue() override;
    void afterObjectsDrawn() override;
    // The loop ended on a quit (the window closed, a logout, SIGTERM): a battle on screen, paused or
    // being saved is autosaved.
    void beforeShutdown() override;

    // Replaces the current screen. The caller must return right after: it may have been deleted.
    virtual void changeState(StateChange code, int winner);

    State* getCurrentState() const { return currentState.get(); }
    // The pause menu left for the start menu, until the next preUpdate deletes it.
    const State* getRetiredState() const { return retiredState.get(); }
    State* getPausedBattle() const { return pausedBattle.get(); }

    // Whether the key being handled has been down since before: the keyboard repeating a held key, which
    // must not switch a screen back that the key's first press switched.
    bool keyRepeats = false;
    std::string mapFileName = "default.txt";
    std::string saveFileName = "save1.txt";
    // Who plays each side in this session, player 1 first: false a person, true the computer. The side
    // lines of the name screens switch them; a battle takes them when it starts or is loaded.
    std::array<bool, 2> computerPlays {};
    FilterPointsScaling scaling;
    FilterPointsTranslation translation;
    // Battles write "autosave.txt" as they go; off for tests that play many battles in a shared folder.
    bool autosaving = true;

private:
    // The battle on screen, paused or being saved; null when there is none.
    const PlayState* battleInPlay() const;
    void autosave(const PlayState* battle) const;
    // Makes the new current screen paint its background, build its objects and show whole.
    void finishChange();
    // Deletes the current screen, installs the next and finishes the change.
    void replaceState(std::unique_ptr<State> next);

    std::set<int> heldKeys;
    std::unique_ptr<State> currentState;
    std::unique_ptr<State> retiredState; // replaced while its own handler was still running
    bool retiredPending = false;
    // While paused, the battle lives here (the pause menu only points to it); while the save screen
    // is current, so does the pause menu it returns to.
    std::unique_ptr<State> pausedBattle;
    std::unique_ptr<State> pausedMenu;
};
