#include "screens/SaveGameState.h"

#include "battle/PlayState.h"
#include "game/BattleEngine.h"
#include "game/GameFolders.h"
#include "game/SaveFile.h"
#include "screens/PauseState.h"

SaveGameState::SaveGameState(BattleEngine* owner)
    : TextEntryState(owner, "Enter file name here to save") {
}

void SaveGameState::enter() {
    // The engine's saveFileName is the load screen's: a name typed here is not its default.
    const std::optional<std::string> name = chosenName(defaultName, "Saved game name");
    if (!name)
        return;
    const auto* battle = static_cast<const PlayState*>(pauseMenu->pausedState);
    std::string error;
    // A save that fails keeps the screen, saying why, so Return can try again.
    if (!SaveFile::write(GameFolders::savesFolder(), *name, battle->savedText(), error)) {
        refuse(error);
        return;
    }
    engine->changeState(BackToPause, 0);
}
