#pragma once

#include "screens/TextEntryState.h"

class PauseState;

// Asks for a file name and writes the paused battle's saved-game text into saves/, then returns to
// the pause menu; a save that fails keeps the screen and says why.
class SaveGameState final : public TextEntryState {
public:
    explicit SaveGameState(BattleEngine* owner);

    static constexpr const char* defaultName = "save1.txt";

    PauseState* pauseMenu = nullptr; // not owned; set by the battle engine

protected:
    void enter() override;
};
