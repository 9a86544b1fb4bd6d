#pragma once

#include "screens/TextEntryState.h"

#include <string>

class PauseState;

// Asks for a file name and writes the paused battle's saved-game text into the saves folder, then
// returns to the pause menu; a save that fails keeps the screen and says why. A name that names a save
// already is replaced only on a second Return.
class SaveGameState final : public TextEntryState {
public:
    explicit SaveGameState(BattleEngine* owner);

    void keyDown(int keyCode) override;

    static constexpr const char* defaultName = "save1.txt";

    PauseState* pauseMenu = nullptr; // not owned; set by the battle engine
    std::string replacing; // the name the question under the box asks about, empty when none

protected:
    void enter() override;
    // Back to the pause menu, nothing written.
    void leave() override;
};
