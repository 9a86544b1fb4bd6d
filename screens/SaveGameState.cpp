#include "screens/SaveGameState.h"

#include "battle/PlayState.h"
#include "game/BattleEngine.h"
#include "game/GameFolders.h"
#include "game/SaveFile.h"
#include "screens/PauseState.h"

#include <filesystem>
#include <system_error>

SaveGameState::SaveGameState(BattleEngine* owner)
    : TextEntryState(owner, "Enter file name here to save", FileListing::Kind::savedGames) {
}

void SaveGameState::keyDown(int keyCode) {
    // Any key but Return first takes the question back: the old save stays.
    if (!replacing.empty() && keyCode != returnKey && keyCode != keypadEnterKey) {
        replacing.clear();
        message.clear();
        setupBackground();
        engine->requestFullRedraw();
    }
    TextEntryState::keyDown(keyCode);
}

void SaveGameState::enter() {
    // The engine's saveFileName is the load screen's: a name typed here is not its default.
    const std::optional<std::string> name = chosenName(defaultName, "Saved game name");
    if (!name)
        return;
    // Asked afresh: the folder may have gone since the screen opened.
    const std::string saves = GameFolders::savesFolder();
    std::error_code ignored;
    if (*name != replacing && std::filesystem::exists(saves + "/" + *name, ignored)) {
        replacing = *name;
        message = *name + " exists: Return again replaces it, Escape keeps it";
        setupBackground();
        engine->requestFullRedraw();
        return;
    }
    replacing.clear();
    const auto* battle = static_cast<const PlayState*>(pauseMenu->pausedState);
    std::string error;
    // A save that fails keeps the screen, saying why, so Return can try again.
    if (!SaveFile::write(saves, *name, battle->savedText(), error)) {
        refuse(error);
        return;
    }
    pauseMenu->showSaved(*name);
    engine->changeState(BackToPause, 0);
}

void SaveGameState::leave() {
    engine->changeState(BackToPause, 0);
}
